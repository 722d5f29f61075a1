#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/device/gl.h"
#include "engine/graphics/device/property_chain.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/glsl_text.h"

namespace Vellum {

/// The values that change with nearly every object, and so go past the property blocks.
struct ObjectLighting {
    static constexpr int kMaxLights = 8;

    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    int lightCount = 0;
    std::array<float, kMaxLights> lightIndices{};
};

/// One linked variant of a pass. It remembers what its uniforms hold, and sends only what differs.
class Program {
public:
    /// Null, with "FILE:LINE: cause" in `error`, when it does not compile or link.
    static std::shared_ptr<Program> Build(const GlslText& text, bool isKernel, const Shader& shader,
                                          std::string& error);

    Program(GLuint linkedName, const Shader& shader);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// Makes it the program in use, with the chain's values, textures and buffers.
    void Use(const PropertyChain& chain);

    /// It must be in use.
    void SetObject(const Matrix4x4& localToWorld, const ObjectLighting& lighting);

private:
    struct Uniform {
        PropertyId id;
        GLint location = -1;
        GLenum type = 0;
        int length = 1;
        bool isScaleOffset = false;
        uint64_t stamp = 0;
    };

    /// A uniform that tells the shader about one of its textures: "NAME_TexelSize", or the float "NAME_MipBias".
    struct TextureCompanion {
        PropertyId texture;
        GLint location = -1;
        bool isMipBias = false;
        Vector4 value;
    };

    struct Sampler {
        PropertyId id;
        TextureKind kind = TextureKind::Flat;
        DefaultTexture fallback = DefaultTexture::Black;
        /// The render texture whose depth it reads when nothing has its own name.
        PropertyId depthOf;
    };

    /// An image or a uniform block.
    struct Binding {
        PropertyId id;
        GLuint point = 0;
        size_t size = 0;
    };

    void ReadUniforms(const Shader& shader);
    void AddUniform(std::string_view uniformName, GLint location, GLenum type, int length, const Shader& shader);
    void AddSampler(std::string_view uniformName, GLint location, TextureKind kind, const Shader& shader);
    void ReadBlocks();

    static void Upload(const Uniform& uniform, const PropertyChain::Value& value);
    void BindSamplers(const PropertyChain& chain);
    void UpdateTextureCompanions(const PropertyChain& chain);
    void BindBuffersAndImages(const PropertyChain& chain);

    GLuint name;
    std::vector<Uniform> uniforms;
    std::vector<TextureCompanion> textureCompanions;
    /// By texture unit.
    std::vector<Sampler> samplers;
    std::vector<Binding> images;
    std::vector<Binding> blocks;

    GLint objectToWorldLocation = -1;
    GLint lightmapLocation = -1;
    GLint lightDataLocation = -1;
    GLint lightIndicesLocation = -1;
    Matrix4x4 sentObjectToWorld;
    ObjectLighting sentLighting{.lightmapScaleOffset = {}};
};

}  // namespace Vellum
