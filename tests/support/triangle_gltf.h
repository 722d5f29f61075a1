#pragma once

namespace Lightfoot {

/// One triangle, with its corners at the origin, at x = 1 and at y = 1. The cooker mirrors it along x.
inline constexpr const char* kTriangle = R"({"asset": {"version": "2.0"},
    "buffers": [{"byteLength": 36,
        "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}]})";

}  // namespace Lightfoot
