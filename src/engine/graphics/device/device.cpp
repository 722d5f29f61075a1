/*
 * Wraps the GL context and leaves out calls that would set what is already set. The record in
 * known holds the bound objects and the render state; binding and ApplyState compare with it
 * before calling GL, and the Delete methods strike out names that GL may hand out again. Code that
 * calls GL directly must call ForgetState afterwards, or later comparisons rest on stale values.
 * Acquire has to succeed before the GL calls here, since it makes the context current and sets the
 * state that is set only once.
 */
#include "engine/graphics/device/device.h"

#include <map>
#include <set>

#include "engine/graphics/resources/vertex_layout.h"
#include "engine/platform/window.h"

namespace Vellum {
namespace {

// 0 cannot mean "unknown", because binding 0 is a valid request.
constexpr GLuint kUnknownName = UINT32_MAX;

// Indexed by the engine's enums.
constexpr GLenum kComparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// The order must follow the engine's enum. Entry 0 also serves settings out of range, here
// GL_ZERO.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kStencilOperations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                         GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
constexpr Color32 kDefaultColors[] = {Color32::kWhite, Color32::kBlack, {128, 128, 128, 255}, {128, 128, 255, 255}};

/// What the context is known to have bound and set.
struct KnownState {
    GLuint program = kUnknownName;
    GLuint vertexArray = kUnknownName;
    GLuint framebuffer = kUnknownName;
    std::array<GLuint, Device::kTextureUnits> textures{};
    std::optional<RenderState> renderState;
    std::optional<bool> isMirrored;
};

bool isRunning = false;
bool hasComputeShaders = false;
std::set<std::string, std::less<>> extensions;
std::set<std::string, std::less<>> hiddenExtensions;
std::map<std::pair<TextureKind, DefaultTexture>, GLuint> defaultTextures;
KnownState known;
// The viewport and scissor lie outside known, so ForgetState leaves them alone; Clear needs both
// to limit itself and to restore the test.
RectInt viewport;
std::optional<RectInt> scissor;
FrameStatistics statistics;
// The sum of the shares passed to Charge, in bytes.
size_t allocatedMemory = 0;

/// Materials may hold any number, so one that names nothing counts as the first entry.
template <size_t kSize>
GLenum Lookup(const GLenum (&table)[kSize], uint8_t setting) {
    // A comparison of 12 is past the table's nine entries and is read as entry 0, GL_ALWAYS.
    return table[setting < kSize ? setting : 0];
}

void Switch(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

void ReadCapabilities() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint index = 0; index < count; ++index) {
        extensions.emplace(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, index)));
    }
    GLint minorVersion = 0;
    glGetIntegerv(GL_MINOR_VERSION, &minorVersion);
    // Compute shaders came with OpenGL ES 3.1, so the minor version decides.
    hasComputeShaders = minorVersion >= 1;
}

void SetFixedState() {
    // Rows are uploaded tightly packed. With GL's default of 4, a row of three one-byte texels
    // would be read as four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    // These constants are what a shader reads for an attribute whose array is not enabled, such as
    // white for a mesh without colours and full weight on the first bone for one without weights.
    // They belong to the context, not to a vertex array, so setting them once is enough.
    glVertexAttrib4f(ToUnderlying(VertexAttribute::Normal), 0.0f, 0.0f, -1.0f, 0.0f);
    glVertexAttrib4f(ToUnderlying(VertexAttribute::Tangent), 1.0f, 0.0f, 0.0f, -1.0f);
    glVertexAttrib4f(ToUnderlying(VertexAttribute::Color), 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(ToUnderlying(VertexAttribute::BlendWeight), 1.0f, 0.0f, 0.0f, 0.0f);
}

void ApplyBlend(const RenderState& state) {
    const auto factor = [&](RenderState::Setting setting) { return Lookup(kBlendFactors, state.settings[setting]); };
    const std::array factors{factor(RenderState::SourceBlend), factor(RenderState::DestinationBlend),
                             factor(RenderState::SourceAlphaBlend), factor(RenderState::DestinationAlphaBlend)};
    // Source times one plus destination times zero simply overwrites, so blending is switched off
    // for it.
    Switch(GL_BLEND, factors != std::array<GLenum, 4>{GL_ONE, GL_ZERO, GL_ONE, GL_ZERO});
    std::apply(glBlendFuncSeparate, factors);
}

void ApplyDepth(const RenderState& state) {
    const GLenum comparison = Lookup(kComparisons, state.settings[RenderState::DepthTest]);
    const bool writes = state.settings[RenderState::DepthWrite] != 0;
    // Without the test GL writes no depth either.
    Switch(GL_DEPTH_TEST, writes || comparison != GL_ALWAYS);
    glDepthFunc(comparison);
    glDepthMask(writes);
}

void ApplyCull(const RenderState& state) {
    const auto mode = static_cast<CullMode>(state.settings[RenderState::Cull]);
    Switch(GL_CULL_FACE, mode != CullMode::Off);
    // With culling off the face passed here has no effect.
    glCullFace(mode == CullMode::Front ? GL_FRONT : GL_BACK);
}

void ApplyColorMask(const RenderState& state) {
    const auto mask = static_cast<ColorWriteMask>(state.settings[RenderState::ColorMask]);
    glColorMask(HasAny(mask, ColorWriteMask::Red), HasAny(mask, ColorWriteMask::Green),
                HasAny(mask, ColorWriteMask::Blue), HasAny(mask, ColorWriteMask::Alpha));
}

void ApplyStencil(const RenderState& state) {
    const auto& settings = state.settings;
    const auto operation = [&](RenderState::Setting setting) { return Lookup(kStencilOperations, settings[setting]); };
    const GLenum comparison = Lookup(kComparisons, settings[RenderState::StencilTest]);
    // Disabled and Always both look up GL_ALWAYS, so the raw setting is compared to tell them
    // apart.
    const bool isDisabled = settings[RenderState::StencilTest] == ToUnderlying(CompareFunction::Disabled);
    // A comparison that always passes never reaches the stencil-fail operation, so only the other
    // two need to be GL_KEEP for the test to change nothing.
    const bool doesNothing = comparison == GL_ALWAYS && operation(RenderState::StencilPass) == GL_KEEP &&
                             operation(RenderState::StencilDepthFail) == GL_KEEP;
    Switch(GL_STENCIL_TEST, !isDisabled && !doesNothing);
    glStencilFunc(comparison, settings[RenderState::StencilReference], settings[RenderState::StencilReadMask]);
    glStencilMask(settings[RenderState::StencilWriteMask]);
    glStencilOp(operation(RenderState::StencilFail), operation(RenderState::StencilDepthFail),
                operation(RenderState::StencilPass));
}

// Compares the new state with the recorded one group by group and sends only the groups that
// differ; with no record, it sends them all.
void ApplyChangedState(const RenderState& state) {
    struct Group {
        RenderState::Setting first;
        RenderState::Setting end;
        void (*apply)(const RenderState&);
    };
    // Each group covers the settings from first up to, but not including, end, in the enum's
    // order. A setting must lie within the range of the function that reads it, or a change to it
    // alone would not be sent. Changing only the stencil reference, for example, runs ApplyStencil
    // and nothing else.
    constexpr Group kGroups[] = {{RenderState::SourceBlend, RenderState::DepthWrite, ApplyBlend},
                                 {RenderState::DepthWrite, RenderState::Cull, ApplyDepth},
                                 {RenderState::Cull, RenderState::ColorMask, ApplyCull},
                                 {RenderState::ColorMask, RenderState::StencilReference, ApplyColorMask},
                                 {RenderState::StencilReference, RenderState::SettingCount, ApplyStencil}};
    const std::optional<RenderState>& old = known.renderState;
    const uint8_t* settings = state.settings.data();
    for (const Group& group : kGroups) {
        if (!old || !std::equal(settings + group.first, settings + group.end, &old->settings[group.first])) {
            group.apply(state);
        }
    }
    if (!old || old->offsetFactor != state.offsetFactor || old->offsetUnits != state.offsetUnits) {
        Switch(GL_POLYGON_OFFSET_FILL, state.offsetFactor != 0.0f || state.offsetUnits != 0.0f);
        glPolygonOffset(state.offsetFactor, state.offsetUnits);
    }
    // Comes last because old refers to this same object, and the comparisons above need the
    // earlier values.
    known.renderState = state;
}

void ApplyScissor(const std::optional<RectInt>& pixels) {
    Switch(GL_SCISSOR_TEST, pixels.has_value());
    if (pixels) {
        // GL rejects negative sizes, so they become empty boxes.
        glScissor(pixels->x, pixels->y, std::max(pixels->width, 0), std::max(pixels->height, 0));
    }
}

GLuint MakeDefaultTexture(TextureKind kind, Color32 color) {
    GLuint name = 0;
    glGenTextures(1, &name);
    // Uses the editing unit, so creating a default texture in the middle of a draw does not
    // disturb the recorded bindings.
    Device::BindTextureForEditing(kind, name);
    if (kind == TextureKind::Shadow) {
        // The largest 16-bit depth reads as 1.0. Under GL's default less-or-equal comparison every
        // reference from 0 to 1 passes, so the sample gives 1.
        constexpr uint16_t kFarthest = UINT16_MAX;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     &kFarthest);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    } else if (kind == TextureKind::Cube) {
        for (int face = 0; face < Cubemap::kFaceCount; ++face) {
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         &Color32::kBlack);
        }
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &color);
    }
    glTexParameteri(GetTextureTarget(kind), GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GetTextureTarget(kind), GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

}  // namespace

// Can be called repeatedly: a failed attempt is tried again on the next call, and after a success
// the setup is not repeated.
bool Device::Acquire() {
    if (!isRunning && Window::MakeCurrent()) {
        isRunning = true;
        ReadCapabilities();
        SetFixedState();
    }
    return isRunning;
}

bool Device::IsRunning() {
    return isRunning;
}

bool Device::HasExtension(std::string_view extension) {
    // Hiding only masks the answer; the set read from the context stays intact, so an extension
    // can be shown again.
    return extensions.contains(extension) && !hiddenExtensions.contains(extension);
}

void Device::SetExtensionHidden(std::string_view extension, bool isHidden) {
    if (isHidden) {
        hiddenExtensions.emplace(extension);
    } else if (const auto found = hiddenExtensions.find(extension); found != hiddenExtensions.end()) {
        hiddenExtensions.erase(found);
    }
}

bool Device::HasComputeShaders() {
    return hasComputeShaders;
}

void Device::ForgetState() {
    // Afterwards the next program, vertex array and framebuffer binding and the next ApplyState
    // reach GL whatever they ask for.
    known = {};
}

void Device::UseProgram(GLuint program) {
    // Exchange stores the new name and returns the old one, so recording and comparing are one
    // step.
    if (std::exchange(known.program, program) != program) {
        glUseProgram(program);
    }
}

void Device::BindVertexArray(GLuint vertexArray) {
    if (std::exchange(known.vertexArray, vertexArray) != vertexArray) {
        glBindVertexArray(vertexArray);
    }
}

void Device::BindFramebuffer(GLuint framebuffer) {
    if (std::exchange(known.framebuffer, framebuffer) != framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
}

void Device::BindTexture(int unit, TextureKind kind, GLuint texture) {
    if (std::exchange(known.textures[unit], texture) != texture) {
        // The active unit is selected on each real bind, because BindTextureForEditing leaves its
        // own unit active.
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GetTextureTarget(kind), texture);
    }
}

void Device::BindTextureForEditing(TextureKind kind, GLuint texture) {
    // This unit lies one past those BindTexture records, so known.textures stays true without an
    // update here.
    glActiveTexture(GL_TEXTURE0 + kTextureUnits);
    glBindTexture(GetTextureTarget(kind), texture);
}

void Device::ApplyState(const RenderState& state, bool isMirrored) {
    if (known.renderState != state) {
        ApplyChangedState(state);
    }
    // An empty record differs from both values, so the first call sets the winding.
    if (std::exchange(known.isMirrored, isMirrored) != isMirrored) {
        // Front faces run clockwise; mirroring reverses the order of a triangle's corners, so the
        // front is then counter-clockwise.
        glFrontFace(isMirrored ? GL_CCW : GL_CW);
    }
}

void Device::SetViewport(const RectInt& pixels) {
    viewport = pixels;
    glViewport(pixels.x, pixels.y, std::max(pixels.width, 0), std::max(pixels.height, 0));
}

void Device::SetScissor(const std::optional<RectInt>& pixels) {
    if (std::exchange(scissor, pixels) != pixels) {
        ApplyScissor(pixels);
    }
}

void Device::Clear(GLbitfield buffers, const Color& color, float depth) {
    // Clearing obeys the write masks, which the opaque state leaves open.
    ApplyChangedState(RenderState::Opaque());
    // glClear ignores the viewport but obeys the scissor, so without a scissor the viewport's
    // rectangle takes its place and the rest of the target is kept.
    ApplyScissor(scissor.value_or(viewport));
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(depth);
    glClear(buffers);
    // Puts back the recorded scissor, or switches the test off again, since SetScissor would skip
    // a value it believes is set.
    ApplyScissor(scissor);
}

void Device::DeleteProgram(GLuint program) {
    // Cleared whichever program was bound; at worst the next UseProgram repeats a bind.
    known.program = kUnknownName;
    glDeleteProgram(program);
}

void Device::DeleteVertexArray(GLuint vertexArray) {
    known.vertexArray = kUnknownName;
    glDeleteVertexArrays(1, &vertexArray);
}

void Device::DeleteFramebuffer(GLuint framebuffer) {
    known.framebuffer = kUnknownName;
    glDeleteFramebuffers(1, &framebuffer);
}

void Device::DeleteTexture(GLuint texture) {
    // The texture may be bound on several units, and each must forget it: a new texture given the
    // same name would otherwise be taken as bound already.
    std::ranges::replace(known.textures, texture, kUnknownName);
    glDeleteTextures(1, &texture);
}

GLuint Device::GetDefaultTexture(TextureKind kind, DefaultTexture color) {
    // A missing key is inserted as 0, which marks a texture still to be made. The reference writes
    // the new name straight into the map, so each pair is made once.
    GLuint& name = defaultTextures[{kind, color}];
    if (name == 0) {
        name = MakeDefaultTexture(kind, kDefaultColors[ToUnderlying(color)]);
    }
    return name;
}

FrameStatistics& Device::GetStatistics() {
    return statistics;
}

void Device::Charge(size_t& share, size_t bytes) {
    // Replaces the owner's previous share. Unsigned arithmetic wraps, so shrinking works too: a
    // share going from 100 to 40 lowers the total by 60, and charging 0 gives it all back.
    allocatedMemory += bytes - std::exchange(share, bytes);
}

size_t Device::GetAllocatedMemory() {
    return allocatedMemory;
}

}  // namespace Vellum
