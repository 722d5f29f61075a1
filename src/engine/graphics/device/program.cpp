/*
 * Compiles and links shader text into a GL program, asks GL once which uniforms and blocks
 * survived linking, and from then on feeds them for each draw. Reflection sorts the uniforms by
 * where their value comes from: the property chain, a texture's own measurements, or the object
 * being drawn. Use makes the program current and sends what the chain supplies; SetObject must
 * follow it, because it writes to whichever program is current. Uniform values stay with their
 * program, so they are sent only on change, while textures, buffers and images are bound anew on
 * each Use.
 */
#include "engine/graphics/device/program.h"

#include <cstring>

#include "base/strings.h"
#include "engine/graphics/device/device.h"
#include "engine/graphics/device/gl_formats.h"
#include "engine/graphics/resources/constant_buffer.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/view/render_settings.h"

namespace Vellum {
namespace {

constexpr int kMaxNameLength = 256;
constexpr int kMaxLogLength = 2048;
constexpr int kVectorSize = 4;
// Scale 1, 1 and offset 0, 0, which lay the texture exactly once over the surface.
constexpr float kWholeTexture[] = {1.0f, 1.0f, 0.0f, 0.0f};

/// How to send one type of uniform. Types that are not listed keep their zeros.
struct UniformType {
    GLenum type;
    int components;
    // Each entry sets one of the two senders and leaves the other null; Upload picks by testing
    // this one.
    void (*sendFloats)(GLint, GLsizei, const GLfloat*);
    void (*sendIntegers)(GLint, GLsizei, const GLint*);
};

// The matrix call takes an extra transpose flag, so it needs this wrapper to fit the table.
// GL_FALSE means that the numbers are already in column order.
void SendMatrices(GLint location, GLsizei count, const GLfloat* values) {
    glUniformMatrix4fv(location, count, GL_FALSE, values);
}

constexpr UniformType kUniformTypes[] = {
    {GL_FLOAT_VEC4, 4, glUniform4fv, nullptr},  {GL_FLOAT, 1, glUniform1fv, nullptr},
    {GL_FLOAT_MAT4, 16, SendMatrices, nullptr}, {GL_FLOAT_VEC3, 3, glUniform3fv, nullptr},
    {GL_FLOAT_VEC2, 2, glUniform2fv, nullptr},  {GL_INT, 1, nullptr, glUniform1iv},
    {GL_BOOL, 1, nullptr, glUniform1iv},        {GL_INT_VEC2, 2, nullptr, glUniform2iv},
    {GL_INT_VEC4, 4, nullptr, glUniform4iv}};

std::optional<TextureKind> GetSamplerKind(GLenum type) {
    switch (type) {
        case GL_SAMPLER_2D:
            return TextureKind::Flat;
        case GL_SAMPLER_CUBE:
            return TextureKind::Cube;
        case GL_SAMPLER_2D_SHADOW:
            return TextureKind::Shadow;
        default:
            return std::nullopt;
    }
}

/// The id of the name without that ending; empty when it ends otherwise.
PropertyId StemOf(std::string_view name, std::string_view ending) {
    // For example, "_MainTex_TexelSize" with the ending "_TexelSize" gives the id of "_MainTex".
    return name.ends_with(ending) ? PropertyId(name.substr(0, name.size() - ending.size())) : PropertyId();
}

// Null when the chain has no resource under that id, so callers must have a substitute ready.
template <class T>
T* FindResource(const PropertyChain& chain, PropertyId id) {
    Object* resource = chain.FindResource(id);
    return resource ? resource->As<T>() : nullptr;
}

/// Returns the compiler's complaint, or the empty text.
std::string AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* characters = source.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    // This text stands if GL writes no log at all, as when the shader object could not be created.
    char log[kMaxLogLength] = "the device cannot compile it";
    if (isCompiled) {
        glAttachShader(program, shader);
    } else {
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    }
    // An attached shader is only marked for deletion here, and GL keeps it until the program goes.
    // One that failed is freed at once.
    glDeleteShader(shader);
    return isCompiled ? "" : log;
}

std::string CompileAndLink(GLuint program, const GlslText& text, bool isKernel) {
    std::string log = isKernel ? AttachStage(program, GL_COMPUTE_SHADER, text.ForStage(ShaderStage::Compute))
                               : AttachStage(program, GL_VERTEX_SHADER, text.ForStage(ShaderStage::Vertex));
    // The fragment stage is compiled only after the vertex stage has succeeded, so the log holds
    // the first failure alone.
    if (log.empty() && !isKernel) {
        log = AttachStage(program, GL_FRAGMENT_SHADER, text.ForStage(ShaderStage::Fragment));
    }
    if (!log.empty()) {
        return log;
    }
    glLinkProgram(program);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    char linkLog[kMaxLogLength] = "";
    glGetProgramInfoLog(program, sizeof linkLog, nullptr, linkLog);
    // The prefix matters: an empty text means success to the caller, and a driver may fail to link
    // without saying why.
    return isLinked ? "" : std::string("cannot link: ") + linkLog;
}

/// Keeps the value as sent, and returns whether it differs from the one before.
template <class T>
bool Replace(T& sent, const T& value) {
    // Comparing bytes means that T must be plain data, without padding or pointers to its
    // contents. An unchanged NaN counts as equal, while 0 and -0 count as different and merely
    // cost one more send.
    if (std::memcmp(&sent, &value, sizeof(T)) == 0) {
        return false;
    }
    sent = value;
    return true;
}

}  // namespace

// On failure returns null and fills error; on success error is left as it was. The GL name belongs
// to the new Program, so only the failing path deletes it here.
std::shared_ptr<Program> Program::Build(const GlslText& text, bool isKernel, const Shader& shader, std::string& error) {
    const GLuint name = glCreateProgram();
    if (const std::string log = CompileAndLink(name, text, isKernel); !log.empty()) {
        error = text.Explain(log);
        Device::DeleteProgram(name);
        return nullptr;
    }
    return std::make_shared<Program>(name, shader);
}

Program::Program(GLuint linkedName, const Shader& shader) : name(linkedName) {
    // Must come first, since AddSampler sets its units with glUniform1i, which writes to the
    // current program.
    Device::UseProgram(name);
    ReadUniforms(shader);
    ReadBlocks();
}

Program::~Program() {
    Device::DeleteProgram(name);
}

void Program::ReadUniforms(const Shader& shader) {
    GLint count = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char uniformName[kMaxNameLength] = "";
        GLint length = 0;
        GLenum type = 0;
        // For an array, length receives the number of elements; for anything else it is 1.
        glGetActiveUniform(name, index, sizeof uniformName, nullptr, &length, &type, uniformName);
        // The members of blocks have no location.
        if (const GLint location = glGetUniformLocation(name, uniformName); location >= 0) {
            // GL reports an array as "_Colors[0]", but properties are set under "_Colors", so the
            // name is cut at the bracket.
            AddUniform(Split(uniformName, '[').front(), location, type, length, shader);
        }
    }
}

// The first branch that fits takes the uniform, so each one ends up in a single place and is sent
// by a single method. The suffix branches also check the type: a vec4 "_MainTex_TexelSize" follows
// the texture "_MainTex", while a vec3 of that name is an ordinary property.
void Program::AddUniform(std::string_view uniformName, GLint location, GLenum type, int length, const Shader& shader) {
    const PropertyId id(uniformName);
    if (const std::optional<TextureKind> kind = GetSamplerKind(type)) {
        AddSampler(uniformName, location, *kind, shader);
    } else if (type == GL_IMAGE_2D) {
        GLint unit = 0;
        // GL ES does not let a program set the unit of an image uniform. It is fixed by the
        // binding in the shader source, so it is read back here.
        glGetUniformiv(name, location, &unit);
        images.push_back({id, static_cast<GLuint>(unit)});
    } else if (id == BuiltinId::kObjectToWorld) {
        objectToWorldLocation = location;
    } else if (id == BuiltinId::kLightmapST) {
        lightmapLocation = location;
    } else if (id == BuiltinId::kLightData) {
        lightDataLocation = location;
    } else if (id == BuiltinId::kLightIndices) {
        lightIndicesLocation = location;
    } else if (const PropertyId texture = StemOf(uniformName, "_TexelSize");
               !texture.IsEmpty() && type == GL_FLOAT_VEC4) {
        textureCompanions.push_back({.texture = texture, .location = location});
    } else if (const PropertyId biased = StemOf(uniformName, "_MipBias"); !biased.IsEmpty() && type == GL_FLOAT) {
        textureCompanions.push_back({.texture = biased, .location = location, .isMipBias = true});
    } else {
        uniforms.push_back({id, location, type, length, uniformName.ends_with("_ST")});
    }
}

void Program::AddSampler(std::string_view uniformName, GLint location, TextureKind kind, const Shader& shader) {
    // Units 0 to 15 are for shaders, and the one after them belongs to texture editing, so the
    // list must not outgrow the limit.
    if (CountOf(samplers) == Device::kTextureUnits) {
        return;
    }
    // A sampler called "_Scene_Depth" can thus read the depth of the render texture that is set as
    // "_Scene".
    Sampler sampler{.id = uniformName, .kind = kind, .depthOf = StemOf(uniformName, "_Depth")};
    if (const ShaderProperty* property = shader.FindProperty(sampler.id)) {
        sampler.fallback = property->defaultTexture;
    } else if (!sampler.depthOf.IsEmpty()) {
        sampler.fallback = DefaultTexture::White;
    }
    // Taken before the push, the count is the index the sampler is about to get. BindSamplers
    // relies on unit and index being the same. The unit stays with the program, so sending it once
    // is enough.
    glUniform1i(location, CountOf(samplers));
    samplers.push_back(sampler);
}

void Program::ReadBlocks() {
    GLint count = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORM_BLOCKS, &count);
    for (GLuint index = 0; index < static_cast<GLuint>(count); ++index) {
        char blockName[kMaxNameLength] = "";
        GLint size = 0;
        glGetActiveUniformBlockName(name, index, sizeof blockName, nullptr, blockName);
        glGetActiveUniformBlockiv(name, index, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        // The block's index doubles as its binding point. Other programs use the same points,
        // which is why the buffers are bound again on each Use.
        glUniformBlockBinding(name, index, index);
        blocks.push_back({blockName, index, static_cast<size_t>(size)});
    }
}

void Program::Use(const PropertyChain& chain) {
    Device::UseProgram(name);
    for (Uniform& uniform : uniforms) {
        const PropertyChain::Value value = chain.FindValue(uniform.id);
        // The exchange records the new stamp and yields the old one in the same step. Skipping is
        // right only as long as two different values never carry the same stamp.
        if (std::exchange(uniform.stamp, value.stamp) != value.stamp) {
            Upload(uniform, value);
        }
    }
    BindSamplers(chain);
    UpdateTextureCompanions(chain);
    BindBuffersAndImages(chain);
}

void Program::Upload(const Uniform& uniform, const PropertyChain::Value& value) {
    const UniformType* type = std::ranges::find(kUniformTypes, uniform.type, &UniformType::type);
    if (type == std::end(kUniformTypes)) {
        return;
    }
    // An unset scale and offset would otherwise go out as zeros and shrink the whole texture to a
    // single point.
    std::span<const float> numbers = value.numbers.empty() && uniform.isScaleOffset ? kWholeTexture : value.numbers;
    // Declared outside the branch because numbers may point into it until the copying below is
    // done.
    Color converted;
    if (value.isColor && numbers.size() == kVectorSize) {
        converted = QualitySettings::Get().ToActiveColorSpace({numbers[0], numbers[1], numbers[2], numbers[3]});
        // Relies on the four channels of Color lying next to each other in memory, starting with
        // r.
        numbers = {&converted.r, kVectorSize};
    }

    // Vectors are stored as four numbers whatever their uniform takes, and what the value lacks is zero.
    static std::vector<GLfloat> floats;
    // The stride is in stored numbers, while the output is packed. Two vec3 elements read numbers
    // 0 to 2 and 4 to 6 and write six floats in a row; a float array has stride 1 and a mat4 has
    // stride 16.
    const int stride = type->components == 1 ? 1 : std::max(type->components, kVectorSize);
    floats.resize(uniform.length * type->components);
    for (int element = 0; element < uniform.length; ++element) {
        for (int component = 0; component < type->components; ++component) {
            const size_t source = element * stride + component;
            // A vec4 that was given only two numbers goes out as those two followed by 0, 0.
            floats[element * type->components + component] = source < numbers.size() ? numbers[source] : 0.0f;
        }
    }
    if (type->sendFloats) {
        type->sendFloats(uniform.location, uniform.length, floats.data());
        return;
    }
    static std::vector<GLint> integers;
    integers.resize(floats.size());
    std::ranges::transform(floats, integers.begin(), ToInt);
    type->sendIntegers(uniform.location, uniform.length, integers.data());
}

void Program::BindSamplers(const PropertyChain& chain) {
    for (int unit = 0; unit < CountOf(samplers); ++unit) {
        const Sampler& sampler = samplers[unit];
        GLuint bound = 0;
        if (auto* texture = FindResource<Texture>(chain, sampler.id)) {
            // A texture of another kind than the sampler is replaced by the default, as is one
            // that yields the name 0. The depth branch is not tried in either case.
            bound = texture->GetKind() == sampler.kind ? texture->PrepareForSampling() : 0;
        } else if (!sampler.depthOf.IsEmpty() && sampler.kind == TextureKind::Flat) {
            auto* target = FindResource<RenderTexture>(chain, sampler.depthOf);
            bound = target ? target->PrepareDepthForSampling() : 0;
        }
        // Something of the right kind is bound even when nothing is set, so no texture from an
        // earlier draw shows through.
        Device::BindTexture(unit, sampler.kind,
                            bound ? bound : Device::GetDefaultTexture(sampler.kind, sampler.fallback));
    }
}

void Program::UpdateTextureCompanions(const PropertyChain& chain) {
    // These are compared by value and not by stamp, since what is sent comes from the texture
    // itself and not from numbers in the chain.
    for (TextureCompanion& companion : textureCompanions) {
        const auto* texture = FindResource<Texture>(chain, companion.texture);
        if (companion.isMipBias) {
            // A uniform starts at 0, which is also the bias of a texture that sets none.
            const float bias = texture ? texture->GetMipMapBias() : 0.0f;
            if (Replace(companion.value, {bias, 0.0f, 0.0f, 0.0f})) {
                glUniform1f(companion.location, bias);
            }
            continue;
        }
        const Vector2 texel = texture ? texture->GetTexelSize() : Vector2::kOne;
        // A 256x128 texture gives 1/256, 1/128, 256, 128, and no texture gives four ones. Rounding
        // removes the small error that the double reciprocal leaves for sizes that are not powers
        // of two.
        if (Replace(companion.value, {texel.x, texel.y, Round(1.0f / texel.x), Round(1.0f / texel.y)})) {
            glUniform4fv(companion.location, 1, &companion.value.x);
        }
    }
}

void Program::BindBuffersAndImages(const PropertyChain& chain) {
    for (const Binding& block : blocks) {
        auto* buffer = FindResource<ConstantBuffer>(chain, block.id);
        // The empty buffer fills in for a missing one, because drawing with nothing bound to a
        // block is undefined in GL. The block's size is passed along for either buffer.
        glBindBufferBase(GL_UNIFORM_BUFFER, block.point,
                         (buffer ? *buffer : ConstantBuffer::GetEmpty()).PrepareForBlock(block.size));
    }
    for (const Binding& image : images) {
        auto* target = FindResource<RenderTexture>(chain, image.id);
        if (target && target->GetDescriptor().enableRandomWrite && target->HasColor()) {
            // The target's format must be in the render target table, as the result is used
            // directly.
            const GLenum format = FindGlFormat(target->GetFormat())->internalFormat;
            glBindImageTexture(image.point, target->PrepareForSampling(), 0, GL_FALSE, 0, GL_READ_WRITE, format);
        } else {
            // Texture 0 clears the unit, so that the shader cannot write to the target of an
            // earlier dispatch. GL still demands a valid image format, though it has no effect
            // here.
            glBindImageTexture(image.point, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32F);
        }
    }
}

void Program::SetObject(const Matrix4x4& localToWorld, const ObjectLighting& lighting) {
    // The location is tested first, so a program without the uniform neither compares nor records
    // anything.
    if (objectToWorldLocation >= 0 && Replace(sentObjectToWorld, localToWorld)) {
        SendMatrices(objectToWorldLocation, 1, localToWorld.Data());
    }
    if (lightmapLocation >= 0 && Replace(sentLighting.lightmapScaleOffset, lighting.lightmapScaleOffset)) {
        glUniform4fv(lightmapLocation, 1, &lighting.lightmapScaleOffset.x);
    }
    if (lightDataLocation >= 0 && Replace(sentLighting.lightCount, lighting.lightCount)) {
        // The shader finds the number of lights in y; the other three components are always 0.
        glUniform4f(lightDataLocation, 0.0f, static_cast<float>(lighting.lightCount), 0.0f, 0.0f);
    }
    if (lightIndicesLocation >= 0 && Replace(sentLighting.lightIndices, lighting.lightIndices)) {
        // The indices travel as floats, four to a vector, so kMaxLights has to be a multiple of 4
        // for all of them to be sent.
        glUniform4fv(lightIndicesLocation, ObjectLighting::kMaxLights / kVectorSize, lighting.lightIndices.data());
    }
}

}  // namespace Vellum
