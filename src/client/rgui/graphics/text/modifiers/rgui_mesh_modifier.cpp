/*
 * Gives mesh modifiers their part of the key under which texts share a mesh, and a common way to
 * shift whole quads sideways.
 */
#include "client/rgui/graphics/text/modifiers/rgui_mesh_modifier.h"

#include "client/rgui/core/data/rgui_data.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/text/rgui_text.h"

namespace Lightfoot {

bool RGUIMeshModifier::TryGenerateModifyMeshIdentifier(RGUIGraphicMeshIdentifier& identifier) {
    // A setter has changed the values, so no record describes them and no identifier can be given.
    if (poolIndex < 0) {
        return false;
    }
    identifier.AddInt(ToUnderlying(comType));
    // An index has meaning only within its own data, so record 5 of two data sets must give
    // different identifiers.
    identifier.AddInt(rguiData->rguiDataId);
    identifier.AddInt(poolIndex);
    return true;
}

RGUIText* RGUIMeshModifier::GetText() const {
    return node->comBlock->TryGetTextCom();
}

void RGUIMeshModifier::ShiftQuads(RGUIVertexStream& stream, std::span<const float> shifts) {
    // The shorter side decides: with three quads and two shifts, the third quad stays put and is
    // not passed to CalcBounds.
    const size_t count = std::min(stream.vertices.size(), shifts.size() * RGUIVertexStream::kQuadVertexCount);
    for (size_t index = 0; index < count; ++index) {
        Vector4& position = stream.vertices[index].position;
        position.x += shifts[index / RGUIVertexStream::kQuadVertexCount];
        stream.CalcBounds(position.XY());
    }
}

}  // namespace Lightfoot
