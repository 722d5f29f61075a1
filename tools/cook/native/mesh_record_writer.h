#pragma once

#include <optional>

#include "client/assets/native/rgui_meshs.h"

namespace Lightfoot::Cook {

/// The record of a mesh, whose sub-meshes become one. Attributes are added until the format has such a vertex. Nothing
/// when it has none that holds the mesh's own.
std::optional<Bytes> WriteMeshRecord(const MeshData& mesh, VertexFormatType format);

}  // namespace Lightfoot::Cook
