/*
 * Builds in memory a small set of source files that refer to one another by name, ready for a test
 * to cook. The prefab, for instance, draws square.gltf with tint.mat, which in turn names
 * tint.shader and quarters.png. An entry that is renamed must therefore be renamed in the text of
 * the other entries that mention it.
 */
#pragma once

#include "tests/engine/graphics/test_pictures.h"
#include "tests/support/cooked_content.h"

namespace Vellum {

// Copies the encoded bytes into a string within one expression, so the result does not depend on
// how long the value from EncodePng lives.
inline std::string PngOf(const PixelImage& image) {
    return std::string(AsText(image.EncodePng()));
}

/// One source file of every graphics kind.
inline SourceFiles MakeGraphicsSources() {
    // A unit square that faces +z, as glTF has it: anticlockwise, and with v counting from the top.
    const float corners[] = {0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0};
    // Four corners of five floats, a position and then u and v, make 4 * 5 * 4 = 80 bytes. The
    // size is passed because the data contains zero bytes.
    const std::string vertices(reinterpret_cast<const char*>(corners), sizeof corners);
    // The lengths in square.gltf must match square.bin: 80 bytes of vertices at a stride of 20,
    // then six one-byte indices from offset 80, 86 in total. The index string has an explicit
    // length because its first byte is zero.
    return {
        {"quarters.png", PngOf(MakeQuartersImage())},
        {"quarters.png.import", R"({"filterMode": "Point", "sprites": [{"name": "top", "rect": [0, 1, 2, 1]}]})"},
        {"cyan.png", PngOf(PixelImage(3, 3, {0, 255, 255, 255}))},
        {"icons.spriteatlas", R"({"sprites": [{"image": "quarters.png"}, {"image": "cyan.png", "pivot": [0, 0]}]})"},
        {"sky.cubemap",
         R"({"faces": ["cyan.png", "cyan.png", "cyan.png", "cyan.png", "cyan.png", "cyan.png"], "mipmaps": true})"},
        {"tint.glsl", "uniform sampler2D _MainTex;\nuniform vec4 _Color;\nvarying vec2 uv;"},
        {"tint.shader", R"(Shader Test/Tint
Pass
Code
#include "vellum.glsl"
#include "tint.glsl"
#ifdef VERTEX
void main() { uv = aTexCoord0.xy; gl_Position = ObjectToClip(aPosition); }
#else
void main() { fragColor = texture(_MainTex, uv) * _Color; }
#endif
EndCode)"},
        {"tint.mat", R"({"shader": {"$asset": "tint.shader"}, "colors": {"_Color": "#FFFF00"},
                         "textures": {"_MainTex": {"$asset": "quarters.png"}}})"},
        {"plain.mat", R"({"shader": "Vellum/Sprite", "renderQueue": 3001, "keywords": ["_A"], "floats": {"_B": 2}})"},
        {"square.bin", vertices + std::string("\0\1\2\2\3\0", 6)},
        {"square.gltf", R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "square.bin", "byteLength": 86}],
            "bufferViews": [{"buffer": 0, "byteLength": 80, "byteStride": 20},
                            {"buffer": 0, "byteOffset": 80, "byteLength": 6}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
                          {"bufferView": 0, "byteOffset": 12, "componentType": 5126, "count": 4, "type": "VEC2"},
                          {"bufferView": 1, "componentType": 5121, "count": 6, "type": "SCALAR"}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2}]}]})"},
        {"board.prefab", R"({"components": [
            {"class": "Transform", "localRotation": [0, 180, 0], "localScale": [64, 64, 1]},
            {"class": "MeshFilter", "mesh": {"$asset": "square.gltf"}},
            {"class": "MeshRenderer", "materials": [{"$asset": "tint.mat"}]}]})"},
    };
}

}  // namespace Vellum
