#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/graphics/shading/property_block.h"
#include "engine/graphics/shading/shader_definition.h"

namespace Vellum {

/// A shader's text, or a file that it includes.
struct ShaderFile {
    std::string name;
    std::string text;
};

void Fields(FieldArchive& archive, ShaderFile& file);

/// Passes for drawing, or kernels for computing, written as text (see docs/content.md). Variants are compiled when
/// first drawn. A shader that cannot be read or compiled logs its file and line once, and draws as the error shader.
class Shader : public Asset {
    VELLUM_CLASS(Shader, Asset)
public:
    Shader();
    ~Shader() override;

    /// Included files are looked for among `includes`, then among the embedded ones.
    static Handle<Shader> Create(ShaderFile source, std::vector<ShaderFile> includes = {});

    /// By its declared name: the newest loaded shader, else an embedded one, else one of the built-in resources, else
    /// empty.
    static Handle<Shader> Find(std::string_view shaderName);

    /// As Find, but a miss logs a warning that names the shader asked for. For lookups whose miss is a mistake of the
    /// caller's, such as those of scripts.
    static Handle<Shader> FindOrWarn(std::string_view shaderName);

    /// The values and keywords that every draw sees. They last until the engine stops.
    static MaterialPropertyBlock& Globals();

    /// A shader uses its first sub-shader whose level of detail is not above this, or else its last.
    static int GetGlobalMaximumLOD();
    static void SetGlobalMaximumLOD(int value);

    /// The declared name.
    const std::string& GetName() const override { return definition.name; }
    bool IsSupported() const { return !definition.subShaders.empty(); }
    int GetRenderQueue() const { return definition.renderQueue; }

    /// In the order of their declaration.
    std::span<const ShaderProperty> GetProperties() const { return definition.properties; }
    const ShaderProperty* FindProperty(PropertyId id) const;
    const MaterialPropertyBlock& GetDefaults() const { return defaults; }

    /// Of the sub-shader in use.
    std::span<const ShaderPass> GetPasses() const;
    /// A pass or a kernel by its name, in any case; -1 when there is none.
    int FindPass(std::string_view passName) const;

    /// Compiles every pass with those of the keywords that it has. Returns whether all of them compiled.
    bool WarmUp(std::span<const PropertyId> keywords = {});

    /// For the device: the pass's variant, compiled on first use. Null when it does not compile.
    Program* GetProgram(const ShaderPass& pass, uint64_t keywordMask);

protected:
    void Fields(FieldArchive& archive) override;

private:
    /// The newest loaded shader of that declared name, or empty.
    static Handle<Shader> FindLoaded(std::string_view shaderName);

    /// Returns "FILE:LINE: cause" when the text is not a shader.
    std::string Read();

    ShaderFile source;
    std::vector<ShaderFile> includes;
    ShaderDefinition definition;
    MaterialPropertyBlock defaults;
};

/// The variants that content is known to use, so that they can be compiled before they are first seen.
class ShaderVariantCollection : public Asset {
    VELLUM_CLASS(ShaderVariantCollection, Asset)
public:
    struct Variant {
        Handle<Shader> shader;
        std::vector<std::string> keywords;
    };

    void WarmUp() const;
    /// Only the variants of that shader.
    void WarmUpShader(const Shader& shader) const;

    std::vector<Variant> variants;

protected:
    void Fields(FieldArchive& archive) override;

private:
    static void WarmUpVariant(const Variant& variant);
};

}  // namespace Vellum
