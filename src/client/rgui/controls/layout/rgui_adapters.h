#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "engine/ui/layout/screen_fitting.h"

namespace Lightfoot {

class RGUICanvasScaler;
class RGUIRawImage;

struct ResolutionAdapterItem {
    int16_t canvasScalerLinkId = -1;
};

struct ResolutionImageAdapterItem {
    int16_t rawimageLinkId = -1;
    bool is_limit_scale = false;
};

void Fields(RGUIArchive& archive, ResolutionAdapterItem& item);
void Fields(RGUIArchive& archive, ResolutionImageAdapterItem& item);

/// As it wakes, tells a canvas scaler whether to match the screen's width or its height. Without a link, that is the
/// scaler on its own node.
class RGUIResolutionAdapter final : public RGUICom {
public:
    void AdaptResolution();

    void ReadInPool(int index) override { record = GetItem<ResolutionAdapterItem>(index); }
    void GetInspectorInfo(RGUICanvasScaler*& scaler) const;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override { AdaptResolution(); }

private:
    ResolutionAdapterItem record;
    Ref<RGUICanvasScaler> scaler;
};

/// Stretches its node over the parent, and keeps a backdrop picture scaled so that it covers the node.
class RGUIResolutionImageAdapter final : public RGUICom {
public:
    void AdaptResolution();

    void ReadInPool(int index) override { record = GetItem<ResolutionImageAdapterItem>(index); }
    void GetInspectorInfo(RGUIRawImage*& rawimage, bool& limit_scale) const;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override { AdaptResolution(); }

private:
    ResolutionImageAdapterItem record;
    Ref<RGUIRawImage> rawimage;
};

/// Keeps its node inside the screen's safe area, which it asks the host for each time it is enabled. All adapters
/// share the reference resolution of the first canvas scaler that one of them finds, and the last area, through
/// restarts too.
class RGUISafeAreaAdpater final : public RGUICom, public SafeAreaLogic {
public:
    /// The object's adapter. It gets nodes, and the adapter, if it lacks them.
    static RGUISafeAreaAdpater* Bind(GameObject& object);

    void AdjustSafeArea();

    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;

protected:
    ReferenceSafeArea& GetSharedArea() const override;
    std::optional<Vector2> FindScalerAbove() const override;
    void WidenParentScaler(Vector2 referenceResolution) override;
};

}  // namespace Lightfoot
