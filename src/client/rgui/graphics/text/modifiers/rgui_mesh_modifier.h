#pragma once

#include <span>

#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIText;

/// The base of the components that rewrite the mesh of the text on their node. Texts share a mesh only while their
/// modifiers hold the values of the same records.
class RGUIMeshModifier : public RGUICom {
public:
    bool TryGenerateModifyMeshIdentifier(RGUIGraphicMeshIdentifier& identifier) override;

protected:
    /// For ReadInPool.
    template <class Item>
    const Item& TakeItem(int index) {
        poolIndex = index;
        return GetItem<Item>(index);
    }

    /// For setters.
    void StopSharing() { poolIndex = -1; }

    /// Null when the node has none.
    RGUIText* GetText() const;

    /// Moves each quad along x, for as long as there are both quads and shifts.
    static void ShiftQuads(RGUIVertexStream& stream, std::span<const float> shifts);

private:
    /// Negative when the values are not those of a record.
    int poolIndex = -1;
};

}  // namespace Lightfoot
