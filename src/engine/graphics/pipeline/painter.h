#pragma once

#include "engine/graphics/device/program.h"
#include "engine/graphics/pipeline/render_target.h"
#include "engine/graphics/renderers/drawable.h"

namespace Vellum {

/// What a draw has besides its item and its pass.
struct DrawOptions {
    RenderStateBlock stateBlock;
    /// What the engine adds: a lightmap, a reflection cube, a blit's source.
    const MaterialPropertyBlock* engineProperties = nullptr;
    ObjectLighting lighting;
    /// With any, the item is drawn once for each of these in place of its own matrix.
    std::span<const Matrix4x4> instances;
};

/// The one place through which every draw reaches the device. A painter skips the set-up of a draw that is like the
/// one before, so it must not outlast a run of draws: any other use of the device spoils what it remembers.
class Painter {
public:
    /// The material's shader, or the error shader when that cannot be used.
    static Shader& GetShader(const Material& material);

    /// The pass is one of that shader's.
    void Draw(const DrawItem& item, Shader& shader, const ShaderPass& pass, const DrawOptions& options);

    /// By its index; -1 is all of them.
    void DrawPasses(const DrawItem& item, int pass, const DrawOptions& options = {});

    static void Dispatch(Shader& shader, int kernel, Vector3Int groups, const MaterialPropertyBlock* properties);
    static void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                     Material* material = nullptr, int pass = -1);

    /// Copies the screen into the window's own buffer.
    static void CopyScreenToWindow();

    static void SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection);
    static Vector3 GetViewPosition();
    static void SetInvertCulling(bool value);

private:
    bool SetUp(Shader& shader, const ShaderPass& pass, const PropertyChain& chain);
    void DrawFullScreen(const Handle<Texture>& source, Material* material, int pass, bool encodesSrgb);

    bool isReady = false;
    bool drawsIntoWindow = false;
    const ShaderPass* lastPass = nullptr;
    PropertyChain::Versions lastVersions{};
    Program* program = nullptr;
    RenderState passState;
};

}  // namespace Vellum
