/*
 * Makes the default materials on demand and keeps them in one record, so that callers of the same
 * getter share one material until Stop empties it.
 */
#include "engine/ui/canvas/canvas_materials.h"

#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader_library.h"
#include "engine/text/font.h"

namespace Vellum {
namespace {

struct Materials {
    Handle<Material> textured;
    Handle<Material> white;
    Handle<Material> font;
};

Materials materials;

// Takes the entry by reference, so the material made here is what the next call finds; after Stop
// the entry is filled anew.
Handle<Material> GetOrCreate(Handle<Material>& material, std::string_view name, std::string_view shaderName) {
    if (!material) {
        material = Material::Create(ShaderLibrary::GetEmbeddedShader(shaderName));
        material->SetName(name);
    }
    return material;
}

}  // namespace

Handle<Material> CanvasMaterials::GetDefault() {
    return GetOrCreate(materials.textured, "Canvas", kShaderName);
}

// Shares its shader with GetDefault but is a separate material, so properties set on one leave the
// other alone.
Handle<Material> CanvasMaterials::GetDefaultWhite() {
    return GetOrCreate(materials.white, "Canvas White", kShaderName);
}

Handle<Material> CanvasMaterials::GetDefaultFont() {
    return GetOrCreate(materials.font, "Canvas Font", Font::kShaderName);
}

void CanvasMaterials::Stop() {
    materials = {};
}

}  // namespace Vellum
