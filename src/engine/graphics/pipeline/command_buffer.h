#pragma once

#include <memory>
#include <string>

#include "engine/graphics/pipeline/render_target.h"
#include "engine/graphics/resources/constant_buffer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/math/rect.h"

namespace Vellum {

/// A list of commands to run later, any number of times. Values, matrices and property blocks are copied as they are
/// recorded; meshes, materials and textures are read when the command runs, and skipped if destroyed by then.
/// Wherever a pass is asked for, -1 means all of them.
class CommandBuffer {
public:
    CommandBuffer();
    ~CommandBuffer();

    void Clear();

    /// Binds the target with its depth and stencil, sets the viewport to all of it (for the camera target, to the
    /// camera's rectangle) and ends any scissor. The device always loads and stores.
    void SetRenderTarget(const RenderTargetIdentifier& target);
    /// Within the viewport. Depth includes stencil.
    void ClearRenderTarget(ClearFlag flags, const Color& color = Color::kClear, float depth = 1.0f);
    void SetViewport(const Rect& pixels);
    void EnableScissorRect(const Rect& pixels);
    void DisableScissorRect();
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    void SetInvertCulling(bool isInverted);

    /// The target also becomes the global texture of that id. It goes back to the pool at the frame's end at the
    /// latest.
    void GetTemporaryRT(PropertyId id, const RenderTextureDescriptor& descriptor,
                        FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(PropertyId id);

    /// Covers the destination with the source, as "_MainTex", and leaves the destination bound.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              const Handle<Material>& material = {}, int pass = -1);
    /// Copies depth and stencil, stretched if need be. Does nothing unless both targets have depth of one precision.
    void CopyDepth(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination);

    void DrawMesh(const Handle<Mesh>& mesh, const Matrix4x4& matrix, const Handle<Material>& material, int subMesh = 0,
                  int pass = -1, const MaterialPropertyBlock* properties = nullptr);
    /// One draw, however many matrices there are.
    void DrawMeshInstanced(const Handle<Mesh>& mesh, int subMesh, const Handle<Material>& material, int pass,
                           std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties = nullptr);
    /// The kernel's textures and images come from the block, or else from the globals.
    void DispatchCompute(const Handle<Shader>& shader, int kernel, Vector3Int groups,
                         const MaterialPropertyBlock* properties = nullptr);

    void SetGlobalFloat(PropertyId id, float value) { RecordGlobals().SetFloat(id, value); }
    void SetGlobalInt(PropertyId id, int value) { RecordGlobals().SetInt(id, value); }
    void SetGlobalVector(PropertyId id, const Vector4& value) { RecordGlobals().SetVector(id, value); }
    void SetGlobalColor(PropertyId id, const Color& value) { RecordGlobals().SetColor(id, value); }
    void SetGlobalMatrix(PropertyId id, const Matrix4x4& value) { RecordGlobals().SetMatrix(id, value); }
    void SetGlobalFloatArray(PropertyId id, std::span<const float> values);
    void SetGlobalVectorArray(PropertyId id, std::span<const Vector4> values);
    void SetGlobalMatrixArray(PropertyId id, std::span<const Matrix4x4> values);
    void SetGlobalConstantBuffer(PropertyId id, const Handle<ConstantBuffer>& buffer);
    void SetGlobalTexture(PropertyId id, const RenderTargetIdentifier& texture);

    void SetKeyword(PropertyId keyword, bool isOn);
    void EnableShaderKeyword(PropertyId keyword) { SetKeyword(keyword, true); }
    void DisableShaderKeyword(PropertyId keyword) { SetKeyword(keyword, false); }

    std::string name;

private:
    friend class RenderContext;

    struct Recording;

    /// The block of a command, last in the list, that sets globals.
    MaterialPropertyBlock& RecordGlobals();
    void Execute() const;

    std::unique_ptr<Recording> recording;
};

/// Lends out command buffers, which keep their memory from one use to the next. Main thread only.
class CommandBufferPool {
public:
    struct GiveBack {
        void operator()(CommandBuffer* buffer) const;
    };

    /// Goes back to the pool, cleared, when it leaves its scope.
    using Loan = std::unique_ptr<CommandBuffer, GiveBack>;

    static Loan Get(std::string_view name = {});
};

}  // namespace Vellum
