/*
 * Holds the built-in texts by file name and, for those ending in .shader, an entry under the name
 * the text declares. Adding a file only records it: the shader is created on the first
 * GetEmbeddedShader, and its material on the first GetSharedMaterial, which asks for the shader
 * first.
 */
#include "engine/graphics/shading/shader_library.h"

#include <map>

#include "engine/graphics/shading/material.h"

namespace Vellum {
namespace {

struct EmbeddedShader {
    std::string_view fileName;
    Handle<Shader> shader;
    Handle<Material> material;
};

std::map<std::string_view, std::string_view> files;
/// By declared name.
std::map<std::string, EmbeddedShader, std::less<>> shaders;

}  // namespace

void ShaderLibrary::AddEmbeddedFile(std::string_view fileName, std::string_view text) {
    if (files.emplace(fileName, text).second && fileName.ends_with(".shader")) {
        // Reads the text only for its name; Shader::Create reads it again later.
        shaders[ShaderDefinition::Parse(text).name].fileName = fileName;
    }
}

std::optional<std::string_view> ShaderLibrary::FindEmbeddedFile(std::string_view fileName) {
    const auto found = files.find(fileName);
    return found == files.end() ? std::nullopt : std::optional(found->second);
}

Handle<Shader> ShaderLibrary::GetEmbeddedShader(std::string_view shaderName) {
    const auto found = shaders.find(shaderName);
    if (found == shaders.end()) {
        return {};
    }
    EmbeddedShader& embedded = found->second;
    if (!embedded.shader) {
        embedded.shader = Shader::Create({std::string(embedded.fileName), std::string(files[embedded.fileName])});
    }
    return embedded.shader;
}

Handle<Material> ShaderLibrary::GetSharedMaterial(std::string_view shaderName) {
    const Handle<Shader> shader = GetEmbeddedShader(shaderName);
    if (!shader) {
        return {};
    }
    Handle<Material>& material = shaders.find(shaderName)->second.material;
    // A material that has lost its shader is replaced by a new one.
    if (!material || !material->GetShader()) {
        material = Material::Create(shader);
    }
    return material;
}

bool ShaderLibrary::IsEmbedded(const Shader& shader) {
    const auto found = shaders.find(shader.GetName());
    // The name alone is not enough, as another shader may declare the same one.
    return found != shaders.end() && found->second.shader == &shader;
}

}  // namespace Vellum
