/*
 * Reads shaders from text at once, but compiles them pass by pass and variant by variant when a
 * program is asked for. Create and loading both go through Read, which fills the definition and
 * the defaults; GetProgram then stores its results in the pass itself, so a later request finds
 * them. The constructor and destructor maintain a list of live shaders, which the lookups by name
 * search. The global properties and the level-of-detail limit are shared by all shaders, and a
 * variant collection just replays WarmUp for its stored shaders and keywords.
 */
#include "engine/graphics/shading/shader.h"

#include <climits>

#include "base/log.h"
#include "base/strings.h"
#include "engine/assets/resources.h"
#include "engine/graphics/device/device.h"
#include "engine/graphics/device/program.h"
#include "engine/graphics/shading/shader_library.h"
#include "engine/scene/field_archive.h"

namespace Vellum {
namespace {

/// Oldest first.
std::vector<Shader*> liveShaders;
MaterialPropertyBlock globals;
// No limit at first, so a shader uses its first sub-shader.
int globalMaximumLod = INT_MAX;

// Textures get no entry here; their default stays in the property's defaultTexture.
MaterialPropertyBlock MakeDefaults(std::span<const ShaderProperty> properties) {
    MaterialPropertyBlock defaults;
    for (const ShaderProperty& property : properties) {
        if (property.type == ShaderPropertyType::Color) {
            defaults.SetColor(property.id, ToColor(property.defaultValue));
        } else if (property.type == ShaderPropertyType::Vector) {
            defaults.SetVector(property.id, property.defaultValue);
        } else if (property.type != ShaderPropertyType::Texture) {
            // Float, Range and Int keep their default in x, where the reader of the definition
            // puts it.
            defaults.SetFloat(property.id, property.defaultValue.x);
        }
    }
    return defaults;
}

}  // namespace

void Fields(FieldArchive& archive, ShaderFile& file) {
    archive.Value("name", file.name);
    archive.Value("text", file.text);
}

void Fields(FieldArchive& archive, ShaderVariantCollection::Variant& variant) {
    archive.Value("shader", variant.shader);
    archive.Value("keywords", variant.keywords);
}

Shader::Shader() {
    liveShaders.push_back(this);
}

Shader::~Shader() {
    std::erase(liveShaders, this);
}

Handle<Shader> Shader::Create(ShaderFile source, std::vector<ShaderFile> includes) {
    Handle<Shader> shader = Object::Create<Shader>();
    shader->source = std::move(source);
    shader->includes = std::move(includes);
    // A fault is only logged. The caller still gets a shader, one without passes, for which
    // IsSupported is false.
    if (const std::string fault = shader->Read(); !fault.empty()) {
        Log::Error("Shader '{0}' cannot be read: {1}", shader->GetName(), fault);
    }
    return shader;
}

Handle<Shader> Shader::FindLoaded(std::string_view shaderName) {
    // Going backwards makes the newest win when several share a name. A shader that failed to read
    // may still have its name, so IsSupported has to rule it out.
    const auto found = std::find_if(liveShaders.rbegin(), liveShaders.rend(), [&](const Shader* shader) {
        return shader->IsSupported() && shader->GetName() == shaderName;
    });
    return found != liveShaders.rend() ? *found : nullptr;
}

Handle<Shader> Shader::Find(std::string_view shaderName) {
    if (Handle<Shader> loaded = FindLoaded(shaderName)) {
        return loaded;
    }
    if (Handle<Shader> embedded = ShaderLibrary::GetEmbeddedShader(shaderName)) {
        return embedded;
    }
    // A built-in resource is known by its declared name only once it is loaded, so a miss loads them all; they stay
    // loaded while anything holds them, and later lookups find them among the loaded ones.
    const std::vector<Handle<Object>> heldWhileSearching = Resources::LoadAll(ClassOf<Shader>());
    return FindLoaded(shaderName);
}

Handle<Shader> Shader::FindOrWarn(std::string_view shaderName) {
    Handle<Shader> shader = Find(shaderName);
    if (!shader) {
        Log::Warning("Shader.Find(\"{0}\") found nothing: no shader is declared by that name", shaderName);
    }
    return shader;
}

MaterialPropertyBlock& Shader::Globals() {
    return globals;
}

int Shader::GetGlobalMaximumLOD() {
    return globalMaximumLod;
}

void Shader::SetGlobalMaximumLOD(int value) {
    globalMaximumLod = value;
}

const ShaderProperty* Shader::FindProperty(PropertyId id) const {
    const auto found = std::ranges::find(definition.properties, id, &ShaderProperty::id);
    return found == definition.properties.end() ? nullptr : &*found;
}

std::span<const ShaderPass> Shader::GetPasses() const {
    for (const SubShader& subShader : definition.subShaders) {
        // With sub-shaders of 300 and 100, a limit of 200 picks the second, and so does a limit of
        // 50, because the last one is taken whatever its level.
        if (subShader.lod <= globalMaximumLod || &subShader == &definition.subShaders.back()) {
            return subShader.passes;
        }
    }
    return {};
}

int Shader::FindPass(std::string_view passName) const {
    const std::span<const ShaderPass> passes = GetPasses();
    const auto found =
        std::ranges::find_if(passes, [&](const ShaderPass& pass) { return EqualsIgnoreCase(pass.name, passName); });
    return found == passes.end() ? -1 : static_cast<int>(found - passes.begin());
}

bool Shader::WarmUp(std::span<const PropertyId> keywords) {
    MaterialPropertyBlock block;
    for (PropertyId keyword : keywords) {
        block.SetKeyword(keyword, true);
    }
    bool allCompiled = IsSupported();
    for (const ShaderPass& pass : GetPasses()) {
        // The &= does not stop at the first failure as && would, so the remaining passes are still
        // compiled.
        allCompiled &= GetProgram(pass, PropertyChain{{&block}}.GetKeywordMask(pass.keywords)) != nullptr;
    }
    return allCompiled;
}

Program* Shader::GetProgram(const ShaderPass& pass, uint64_t keywordMask) {
    if (const auto found = std::ranges::find(pass.variants, keywordMask, &ShaderPass::Variant::keywordMask);
        found != pass.variants.end()) {
        return found->program.get();
    }
    // This comes before anything is stored: without a device no variant is recorded, and a later
    // call can still compile it.
    if (!Device::Acquire()) {
        return nullptr;
    }
    std::string error;
    const GlslText text(pass, keywordMask, source.name, includes);
    // A failed build is recorded too, with a null program, so it is neither compiled nor logged
    // again. Growing the vector leaves programs handed out earlier in place, since each is held by
    // pointer.
    pass.variants.push_back({keywordMask, Program::Build(text, pass.isKernel, *this, error)});
    if (!error.empty()) {
        Log::Error("Shader '{0}' does not compile: {1}", GetName(), error);
    }
    return pass.variants.back().program.get();
}

void Shader::Fields(FieldArchive& archive) {
    archive.Value("source", source);
    archive.Value("includes", includes);
    // The definition and defaults are not archived but made again from the text, and only on
    // loading.
    if (const std::string fault = archive.IsLoading() ? Read() : ""; !fault.empty()) {
        archive.Fail("source", fault);
    }
}

// Replaces the whole definition, and with it the compiled variants. Pointers and spans from
// FindProperty, GetProperties or GetPasses must not be kept across it.
std::string Shader::Read() {
    definition = ShaderDefinition::Parse(source.text);
    defaults = MakeDefaults(definition.properties);
    SetMemorySize(source.text.size());
    if (definition.error.empty()) {
        return {};
    }
    // Without sub-shaders IsSupported turns false and GetPasses is empty, while the name stays for
    // messages. An error "12: wrong number of values" in a.shader is returned as "a.shader:12:
    // wrong number of values".
    definition.subShaders.clear();
    return Format("{0}:{1}", source.name, definition.error);
}

void ShaderVariantCollection::WarmUp() const {
    for (const Variant& variant : variants) {
        WarmUpVariant(variant);
    }
}

void ShaderVariantCollection::WarmUpShader(const Shader& shader) const {
    for (const Variant& variant : variants) {
        if (variant.shader == &shader) {
            WarmUpVariant(variant);
        }
    }
}

void ShaderVariantCollection::WarmUpVariant(const Variant& variant) {
    // An entry whose shader is empty is skipped.
    if (variant.shader) {
        variant.shader->WarmUp(std::vector<PropertyId>(variant.keywords.begin(), variant.keywords.end()));
    }
}

void ShaderVariantCollection::Fields(FieldArchive& archive) {
    archive.Value("variants", variants);
}

}  // namespace Vellum
