#pragma once

#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// How a record names the template of its cells: by a link to a node, or else by bundle and asset.
struct CellTemplateItem {
    int32_t cellAbNameStrId = -1;
    int32_t cellAssetNameStrId = -1;
    int32_t cellLinkId = -1;
};

// Records have other fields between these two.
void DescribeCellNames(RGUIArchive& archive, CellTemplateItem& item);
void DescribeCellLink(RGUIArchive& archive, CellTemplateItem& item);

/// The object from which a list makes its cells.
class CellTemplate {
public:
    /// For the owner's link step. A named template has to be loaded by then.
    void Link(const RGUICom& owner);

    /// Gives a named template back.
    void Release();

    /// Empty when there is none, or when its node has been destroyed.
    Handle<GameObject> Get() const;

    /// The same, but the first lack is logged.
    Handle<GameObject> GetOrReport(const RGUICom& owner);
    void Set(const Handle<GameObject>& value);

    CellTemplateItem item;
    std::string abName;
    std::string assetName;

private:
    Handle<GameObject> prefab;

    /// The objects of nodes are pooled, so the handle alone does not tell that one is gone.
    std::optional<Ref<RGUINode>> prefabNode;
    bool isBorrowed = false;
    bool hasReported = false;
};

}  // namespace Lightfoot
