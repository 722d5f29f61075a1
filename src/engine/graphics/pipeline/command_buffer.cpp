/*
 * Records rendering work as small structs in one list of variants, to be run later in the same
 * order. The recording methods append structs whose Run calls the frame targets, the painter or
 * the global property block, and Execute visits them one after another. Property blocks and
 * instance matrices are copied into recyclers that belong to the recording, and the commands only
 * point at them, so both last until Clear empties everything together. The pool at the end lends
 * out whole buffers and clears them on their return, which lets the recyclers' memory serve again.
 */
#include "engine/graphics/pipeline/command_buffer.h"

#include <deque>
#include <variant>

#include "engine/graphics/pipeline/frame_targets.h"
#include "engine/graphics/pipeline/painter.h"
#include "engine/graphics/shading/builtin_properties.h"

namespace Vellum {
namespace {

struct BindTarget {
    RenderTargetIdentifier target;
    void Run() const { FrameTargets::SetActive(target); }
};

struct ClearTarget {
    ClearFlag flags;
    Color color;
    float depth;
    void Run() const { FrameTargets::Clear(flags, color, depth); }
};

struct Viewport {
    Rect pixels;
    void Run() const { FrameTargets::SetViewport(pixels); }
};

struct Scissor {
    // Empty stands for no scissor at all, which is how DisableScissorRect records itself.
    std::optional<Rect> pixels;
    void Run() const { FrameTargets::SetScissor(pixels); }
};

struct ViewProjection {
    Matrix4x4 view;
    Matrix4x4 projection;
    void Run() const { Painter::SetViewProjection(view, projection); }
};

struct InvertCulling {
    bool isInverted;
    void Run() const { Painter::SetInvertCulling(isInverted); }
};

struct TakeTemporary {
    PropertyId id;
    RenderTextureDescriptor descriptor;
    FilterMode filter;
    void Run() const { FrameTargets::GetTemporary(id, descriptor, filter); }
};

struct GiveUpTemporary {
    PropertyId id;
    void Run() const { FrameTargets::ReleaseTemporary(id); }
};

struct BlitColor {
    RenderTargetIdentifier source;
    RenderTargetIdentifier destination;
    Handle<Material> material;
    int pass;
    // The handle is tested when the command runs. Without a material a pass number has nothing to
    // refer to, so -1 goes in its place.
    void Run() const { Painter::Blit(source, destination, material.Get(), material ? pass : -1); }
};

struct BlitDepth {
    RenderTargetIdentifier source;
    RenderTargetIdentifier destination;
    void Run() const { FrameTargets::CopyDepth(source, destination); }
};

struct DrawGeometry {
    Handle<Mesh> mesh;
    int subMesh;
    Handle<Material> material;
    int pass;
    // Points into the recording's recycler, or is null when the caller gave no properties.
    const MaterialPropertyBlock* properties;
    Matrix4x4 matrix = Matrix4x4::kIdentity;
    // A view of a list in the recycler; empty for a plain draw.
    std::span<const Matrix4x4> instances;

    void Run() const {
        // One block serves every draw, so the keyword must be written both ways each time. Set
        // only when on, it would stay on for the plain draw after an instanced one.
        static MaterialPropertyBlock keywords;
        keywords.SetKeyword(BuiltinId::kInstancingOn, !instances.empty());
        Painter().DrawPasses({mesh.Get(), subMesh, material.Get(), &matrix, properties}, pass,
                             {.engineProperties = &keywords, .instances = instances});
    }
};

struct RunKernel {
    Handle<Shader> shader;
    int kernel;
    Vector3Int groups;
    const MaterialPropertyBlock* properties;

    void Run() const {
        if (shader) {
            Painter::Dispatch(*shader, kernel, groups, properties);
        }
    }
};

struct GlobalValues {
    // Not const, because RecordGlobals goes on writing to the block for as long as this is the
    // last command.
    MaterialPropertyBlock* values;
    void Run() const { Shader::Globals().Merge(*values); }
};

struct GlobalTexture {
    PropertyId id;
    RenderTargetIdentifier texture;
    // The identifier is resolved only now, after the earlier commands have run, so it can refer to
    // a target that one of them has set up.
    void Run() const { Shader::Globals().SetTexture(id, FrameTargets::Resolve(texture)); }
};

struct GlobalKeyword {
    PropertyId keyword;
    bool isOn;
    void Run() const { Shader::Globals().SetKeyword(keyword, isOn); }
};

using Command = std::variant<BindTarget, ClearTarget, Viewport, Scissor, ViewProjection, InvertCulling, TakeTemporary,
                             GiveUpTemporary, BlitColor, BlitDepth, DrawGeometry, RunKernel, GlobalValues,
                             GlobalTexture, GlobalKeyword>;

/// Hands out containers that stay in place, and keep their memory when they are all taken back.
template <class Container>
class Recycler {
public:
    Container& Take() {
        // Grows only when every item is taken. With 3 items and 1 used, the size stays 3, the
        // second item is handed out and the count becomes 2.
        items.resize(std::max(items.size(), used + 1));
        return items[used++];
    }

    template <class Reset>
    void TakeBack(Reset reset) {
        // The exchange yields the old count and sets it to 0 in one step. With 5 items and 2 used,
        // only the first 2 are reset, since the others have been clean since they were last taken
        // back.
        std::for_each_n(items.begin(), std::exchange(used, 0), reset);
    }

private:
    // A deque, because growing at its end leaves references to the items valid. A vector would
    // move them and break the pointers held by commands already recorded.
    std::deque<Container> items;
    size_t used = 0;
};

std::vector<std::unique_ptr<CommandBuffer>> idleBuffers;

}  // namespace

struct CommandBuffer::Recording {
    std::vector<Command> commands;
    Recycler<MaterialPropertyBlock> blocks;
    Recycler<std::vector<Matrix4x4>> matrixLists;

    // Gives a copy whose address holds until Clear, so the caller may change or destroy its own
    // block straight after recording. Null stays null.
    const MaterialPropertyBlock* Copy(const MaterialPropertyBlock* block) {
        return block ? &(blocks.Take() = *block) : nullptr;
    }
};

CommandBuffer::CommandBuffer() : recording(std::make_unique<Recording>()) {}

// Defined here, where Recording is a complete type, as the unique_ptr needs that to delete it.
CommandBuffer::~CommandBuffer() = default;

// The three belong together: a command that outlived this would point at a block or list that the
// next recording fills with something else.
void CommandBuffer::Clear() {
    recording->commands.clear();
    recording->blocks.TakeBack([](MaterialPropertyBlock& block) { block.Clear(); });
    recording->matrixLists.TakeBack([](std::vector<Matrix4x4>& matrices) { matrices.clear(); });
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target) {
    recording->commands.push_back(BindTarget{target});
}

void CommandBuffer::ClearRenderTarget(ClearFlag flags, const Color& color, float depth) {
    recording->commands.push_back(ClearTarget{flags, color, depth});
}

void CommandBuffer::SetViewport(const Rect& pixels) {
    recording->commands.push_back(Viewport{pixels});
}

void CommandBuffer::EnableScissorRect(const Rect& pixels) {
    recording->commands.push_back(Scissor{pixels});
}

void CommandBuffer::DisableScissorRect() {
    recording->commands.push_back(Scissor{});
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    recording->commands.push_back(ViewProjection{view, projection});
}

void CommandBuffer::SetInvertCulling(bool isInverted) {
    recording->commands.push_back(InvertCulling{isInverted});
}

void CommandBuffer::GetTemporaryRT(PropertyId id, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    recording->commands.push_back(TakeTemporary{id, descriptor, filter});
}

void CommandBuffer::ReleaseTemporaryRT(PropertyId id) {
    recording->commands.push_back(GiveUpTemporary{id});
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         const Handle<Material>& material, int pass) {
    recording->commands.push_back(BlitColor{source, destination, material, pass});
}

void CommandBuffer::CopyDepth(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination) {
    recording->commands.push_back(BlitDepth{source, destination});
}

void CommandBuffer::DrawMesh(const Handle<Mesh>& mesh, const Matrix4x4& matrix, const Handle<Material>& material,
                             int subMesh, int pass, const MaterialPropertyBlock* properties) {
    // The instances are left out and so stay empty, which makes Run turn the instancing keyword
    // off.
    recording->commands.push_back(DrawGeometry{mesh, subMesh, material, pass, recording->Copy(properties), matrix});
}

void CommandBuffer::DrawMeshInstanced(const Handle<Mesh>& mesh, int subMesh, const Handle<Material>& material, int pass,
                                      std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties) {
    // An empty list must not be recorded, since Run would take it for a plain draw and draw the
    // mesh once at the identity matrix.
    if (matrices.empty()) {
        return;
    }
    std::vector<Matrix4x4>& instances = recording->matrixLists.Take();
    instances.assign(matrices.begin(), matrices.end());
    // The command keeps a span over the copied list. That holds because nothing touches the list
    // again before Clear.
    recording->commands.push_back(
        DrawGeometry{mesh, subMesh, material, pass, recording->Copy(properties), Matrix4x4::kIdentity, instances});
}

void CommandBuffer::DispatchCompute(const Handle<Shader>& shader, int kernel, Vector3Int groups,
                                    const MaterialPropertyBlock* properties) {
    recording->commands.push_back(RunKernel{shader, kernel, groups, recording->Copy(properties)});
}

void CommandBuffer::SetGlobalFloatArray(PropertyId id, std::span<const float> values) {
    RecordGlobals().SetFloatArray(id, values);
}

void CommandBuffer::SetGlobalVectorArray(PropertyId id, std::span<const Vector4> values) {
    RecordGlobals().SetVectorArray(id, values);
}

void CommandBuffer::SetGlobalMatrixArray(PropertyId id, std::span<const Matrix4x4> values) {
    RecordGlobals().SetMatrixArray(id, values);
}

void CommandBuffer::SetGlobalConstantBuffer(PropertyId id, const Handle<ConstantBuffer>& buffer) {
    RecordGlobals().SetConstantBuffer(id, buffer);
}

void CommandBuffer::SetGlobalTexture(PropertyId id, const RenderTargetIdentifier& texture) {
    recording->commands.push_back(GlobalTexture{id, texture});
}

void CommandBuffer::SetKeyword(PropertyId keyword, bool isOn) {
    recording->commands.push_back(GlobalKeyword{keyword, isOn});
}

MaterialPropertyBlock& CommandBuffer::RecordGlobals() {
    std::vector<Command>& commands = recording->commands;
    // Values set in a row share one command, but any other command between them starts a new
    // block, so that each draw sees just the values set before it. Two floats, a draw and a third
    // float make three commands: values, draw, values.
    if (commands.empty() || !std::holds_alternative<GlobalValues>(commands.back())) {
        commands.push_back(GlobalValues{&recording->blocks.Take()});
    }
    return *std::get<GlobalValues>(commands.back()).values;
}

void CommandBuffer::Execute() const {
    // The order matters, because commands act on shared state: a draw goes to the target, and uses
    // the matrices, that earlier ones have set.
    for (const Command& command : recording->commands) {
        // The lambda must compile for every alternative, so a new kind of command needs a const
        // Run and a place in the variant.
        std::visit([](const auto& step) { step.Run(); }, command);
    }
}

void CommandBufferPool::GiveBack::operator()(CommandBuffer* buffer) const {
    // Clearing on return rather than on the next loan lets go of the handles at once, so an idle
    // buffer does not hold on to them. The name stays until Get overwrites it.
    buffer->Clear();
    idleBuffers.emplace_back(buffer);
}

CommandBufferPool::Loan CommandBufferPool::Get(std::string_view name) {
    if (idleBuffers.empty()) {
        idleBuffers.push_back(std::make_unique<CommandBuffer>());
    }
    // Ownership passes to the loan before the slot is popped; popping first would destroy the
    // buffer. The one returned last is lent first.
    Loan loan(idleBuffers.back().release());
    idleBuffers.pop_back();
    loan->name = name;
    return loan;
}

}  // namespace Vellum
