#pragma once

#include <functional>

#include "engine/scene/behaviour.h"
#include "engine/ui/layout/screen_fitting.h"

namespace Vellum {
class Canvas;
class CanvasScaler;
class RawImage;
}  // namespace Vellum

namespace Lightfoot {

/// Keeps a panel that is stretched over its parent inside the screen's safe area, which it asks the host for each
/// time it is enabled, and widens the parent's canvas scaler by half the width lost. All adapters share the
/// reference resolution of the first canvas scaler that one of them finds above it, and the last area computed.
class SafeAreaAdpater final : public Behaviour, public SafeAreaLogic {
    VELLUM_CLASS(SafeAreaAdpater, Behaviour)
public:
    /// The object's adapter, added when it has none.
    static Handle<SafeAreaAdpater> Bind(GameObject& object);

    /// Whether an area other than the whole screen has been applied.
    static bool IsHasSafeArea();

    /// Called at once when an area has already been applied.
    static void SetSafeAreaChangeCallBack(std::function<void()> action);

    /// Drops the callback, which belongs to the stopped scripts. The area and the reference resolution stay.
    static void OnGameStop();

    void AdjustSafeArea();

protected:
    ReferenceSafeArea& GetSharedArea() const override;
    std::optional<Vector2> FindScalerAbove() const override;
    void WidenParentScaler(Vector2 referenceResolution) override;

private:
    void Awake() override;
    void OnEnable() override;

    Handle<RectTransform> rectTransform;
};

/// Tells the canvas scaler of a root canvas to match the screen's height on screens wider than its reference, else
/// its width.
class ResolutionAdapter final : public Behaviour {
    VELLUM_CLASS(ResolutionAdapter, Behaviour)
public:
    void AdaptResolution();

private:
    void Start() override;

    Handle<Canvas> canvas;
    Handle<CanvasScaler> scaler;
};

/// Stretches its object over the parent, and keeps a backdrop picture at its native size scaled so that it covers the
/// object. Only with `is_limit_scale` does the picture shrink below its native size.
class ResolutionImageAdapter final : public Behaviour {
    VELLUM_CLASS(ResolutionImageAdapter, Behaviour)
public:
    void AdaptResolution();

    Handle<RawImage> rawimage;
    bool is_limit_scale = false;

private:
    void Fields(FieldArchive& archive) override;
    void Start() override;
    void Update() override { AdaptResolution(); }
};

/// A mark that templates carry; it does nothing.
class UIReAdjustLocalPosToInt final : public Behaviour {
    VELLUM_CLASS(UIReAdjustLocalPosToInt, Behaviour)
};

}  // namespace Lightfoot
