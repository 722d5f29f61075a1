/*
 * Carries draws to OpenGL. DrawPasses picks the shader and its passes, Draw issues one of them,
 * and SetUp chooses program, state and target, but only when the pass or the property values
 * differ from the last draw. Blits and the copy to the window take the same path with a
 * full-screen triangle, while Dispatch runs kernels by itself. The view matrices live in the
 * global shader values, and the culling flag and the instance buffer are shared by all painters,
 * so they outlast any one of them.
 */
#include "engine/graphics/pipeline/painter.h"

#include "engine/graphics/device/device.h"
#include "engine/graphics/pipeline/frame_targets.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader_library.h"
#include "engine/graphics/view/render_settings.h"

namespace Vellum {
namespace {

// An instance's matrix takes four locations, one for each column, directly after those of the
// mesh.
constexpr GLuint kFirstInstanceLocation = kVertexAttributeCount;
constexpr int kMatrixColumns = 4;

const PropertyId kEncodeSrgb = "VELLUM_ENCODE_SRGB";
const PropertyId kViewId = "vellum_MatrixV";
const PropertyId kInverseViewId = "vellum_MatrixInvV";
const PropertyId kProjectionId = "vellum_MatrixP";
const PropertyId kViewProjectionId = "vellum_MatrixVP";

bool invertsCulling = false;
GLuint instanceBuffer = 0;

Shader& GetErrorShader() {
    return *ShaderLibrary::GetEmbeddedShader(ShaderLibrary::kErrorShader);
}

/// One triangle that covers clip space, so that no seam runs through the picture.
Mesh& GetFullScreenMesh() {
    static Handle<Mesh> mesh;
    if (!mesh) {
        mesh = Object::Create<Mesh>();
        // The long edge runs from (-1, 3) to (3, -1) and passes through (1, 1), so the whole
        // square from -1 to 1 is covered. The coordinates run to 2 so that they are exactly 1
        // where clip space ends.
        mesh->SetVertices(std::vector<Vector3>{{-1.0f, -1.0f, 0.0f}, {-1.0f, 3.0f, 0.0f}, {3.0f, -1.0f, 0.0f}});
        mesh->SetUVs(0, std::vector<Vector2>{{0.0f, 0.0f}, {0.0f, 2.0f}, {2.0f, 0.0f}});
        mesh->SetIndices(std::vector{0, 1, 2});
    }
    return *mesh;
}

// The triple product is the determinant of the upper 3 by 3 part. A scale of (-1, 1, 1) gives -1
// and turns the winding of triangles round; (-1, -1, 1) gives 1 and does not. A flattened matrix
// gives 0 and counts as not mirrored.
bool Mirrors(const Matrix4x4& matrix) {
    const auto& columns = matrix.columns;
    return Vector3::Dot(Vector3::Cross(columns[0].XYZ(), columns[1].XYZ()), columns[2].XYZ()) < 0.0f;
}

RenderState ResolveState(const ShaderPass& pass, const PropertyChain& chain) {
    RenderState state = pass.state;
    for (const RenderStateBinding& binding : pass.stateBindings) {
        // A property without numbers leaves the pass's own setting. Of several numbers the first
        // counts, and it is held to a byte: 300 becomes 255, and -1 becomes 0.
        if (const std::span<const float> value = chain.FindValue(binding.property).numbers; !value.empty()) {
            state.Set(binding.setting, Clamp(ToInt(value.front()), 0, UINT8_MAX));
        }
    }
    return state;
}

/// The instances' matrices ride on the mesh's vertex array for the length of the draw.
void DrawInstances(GLenum mode, int count, GLenum type, const void* offset, std::span<const Matrix4x4> instances) {
    if (instanceBuffer == 0) {
        glGenBuffers(1, &instanceBuffer);
    }
    // The attribute pointers below take whichever buffer is bound here at the time, and write into
    // the vertex array that Draw has already bound.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
    for (GLuint column = 0; column < kMatrixColumns; ++column) {
        glEnableVertexAttribArray(kFirstInstanceLocation + column);
        glVertexAttribPointer(kFirstInstanceLocation + column, kMatrixColumns, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<const void*>(column * sizeof(Vector4)));
        // Moves on once per instance, not once per vertex.
        glVertexAttribDivisor(kFirstInstanceLocation + column, 1);
    }
    glDrawElementsInstanced(mode, count, type, offset, CountOf(instances));
    // The vertex array belongs to the mesh, so columns left enabled would still be read when the
    // mesh is next drawn without instances.
    for (GLuint column = 0; column < kMatrixColumns; ++column) {
        glDisableVertexAttribArray(kFirstInstanceLocation + column);
    }
}

void DrawSubMesh(const Mesh& mesh, const SubMesh& subMesh, std::span<const Matrix4x4> instances) {
    const GLenum mode = subMesh.topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
    const GLenum type = mesh.GetIndexFormat() == IndexFormat::UInt16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // OpenGL wants bytes: start index 300 with two-byte indices is offset 600.
    const auto* offset = reinterpret_cast<const void*>(subMesh.indexStart * mesh.GetIndexSize());
    if (instances.empty()) {
        glDrawElements(mode, subMesh.indexCount, type, offset);
    } else {
        DrawInstances(mode, subMesh.indexCount, type, offset, instances);
    }
    // An empty list is one plain draw. With 500 instances of 36 indices, 6000 triangles are
    // counted; lines add none. The vertices are those of the whole mesh, whichever part is drawn.
    const int64_t copies = std::max(CountOf(instances), 1);
    FrameStatistics& statistics = Device::GetStatistics();
    ++statistics.drawCalls;
    statistics.triangles += mode == GL_TRIANGLES ? copies * (subMesh.indexCount / 3) : 0;
    statistics.vertices += copies * mesh.GetVertexCount();
}

}  // namespace

Shader& Painter::GetShader(const Material& material) {
    Shader* shader = material.GetShader().Get();
    return shader && shader->IsSupported() ? *shader : GetErrorShader();
}

void Painter::Draw(const DrawItem& item, Shader& shader, const ShaderPass& pass, const DrawOptions& options) {
    if (item.mesh->GetIndexCount(item.subMesh) == 0 || pass.isKernel) {
        return;
    }
    // Runs from the item's own values to the shader's defaults, and entries may be null. The
    // full-screen draw relies on its matrices coming before the global ones.
    const PropertyChain chain{{item.properties, item.ownProperties, options.engineProperties,
                               &item.material->GetValues(), &Shader::Globals(), &shader.GetDefaults()}};
    if (&pass != lastPass || !chain.HasVersions(lastVersions)) {
        lastPass = &pass;
        lastVersions = chain.GetVersions();
        // A failure is remembered as well, so like draws that follow are dropped without trying
        // again.
        isReady = SetUp(shader, pass, chain);
    }
    const GLuint vertexArray = isReady ? item.mesh->PrepareForDrawing() : 0;
    if (vertexArray == 0) {
        return;
    }
    // A copy, because the changes below belong to this draw alone and the next may skip SetUp.
    // Two-sidedness comes after the state block and so wins over its culling.
    RenderState state = passState;
    options.stateBlock.ApplyTo(state);
    if (item.isTwoSided) {
        state.Set(RenderState::Cull, CullMode::Off);
    }
    // The winding is flipped when just one of the two holds; a mirrored object under inverted
    // culling is back to normal. With instances, the item's own matrix decides for all of them.
    Device::ApplyState(state, invertsCulling != Mirrors(*item.localToWorld));
    Device::BindVertexArray(vertexArray);
    program->SetObject(*item.localToWorld, options.lighting);
    DrawSubMesh(*item.mesh, item.mesh->GetSubMesh(item.subMesh), options.instances);
}

bool Painter::SetUp(Shader& shader, const ShaderPass& pass, const PropertyChain& chain) {
    const ShaderPass* usedPass = &pass;
    program = shader.GetProgram(pass, chain.GetKeywordMask(pass.keywords));
    if (program == nullptr) {
        // The pass is exchanged along with the program, so that the render state also comes from
        // the error shader.
        usedPass = &GetErrorShader().GetPasses().front();
        program = GetErrorShader().GetProgram(*usedPass, chain.GetKeywordMask(usedPass->keywords));
    }
    if (program == nullptr) {
        return false;
    }
    program->Use(chain);
    passState = ResolveState(*usedPass, chain);
    ++Device::GetStatistics().passes;
    // Last, because sampling a render texture for the first time binds it.
    if (drawsIntoWindow) {
        // In OpenGL, 0 is the window's own buffer, which BindActive refuses.
        Device::BindFramebuffer(0);
        return true;
    }
    return FrameTargets::BindActive();
}

void Painter::DrawPasses(const DrawItem& item, int pass, const DrawOptions& options) {
    if (item.mesh == nullptr || item.material == nullptr) {
        return;
    }
    Shader& shader = GetShader(*item.material);
    // The index counts the passes of the material's own shader. When the error shader stands in,
    // it means nothing there, so all passes are drawn. An index past the end draws nothing.
    const bool drawsAll = pass < 0 || item.material->GetShader() != &shader;
    const std::span<const ShaderPass> passes = shader.GetPasses();
    for (int index = 0; index < CountOf(passes); ++index) {
        if (drawsAll || index == pass) {
            Draw(item, shader, passes[index], options);
        }
    }
}

void Painter::Dispatch(Shader& shader, int kernel, Vector3Int groups, const MaterialPropertyBlock* properties) {
    const std::span<const ShaderPass> passes = shader.GetPasses();
    if (!IsIndexOf(kernel, passes) || !passes[kernel].isKernel || std::min({groups.x, groups.y, groups.z}) < 1 ||
        !GraphicsCapabilities::SupportsComputeShaders()) {
        return;
    }
    const PropertyChain chain{{properties, &Shader::Globals(), &shader.GetDefaults()}};
    // Without a program nothing runs; the error shader has no part in this.
    if (Program* compute = shader.GetProgram(passes[kernel], chain.GetKeywordMask(passes[kernel].keywords))) {
        compute->Use(chain);
        glDispatchCompute(groups.x, groups.y, groups.z);
        // How the results will be read is not known here, so every kind of later access has to see
        // the writes.
        glMemoryBarrier(GL_ALL_BARRIER_BITS);
    }
}

void Painter::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination, Material* material,
                   int pass) {
    // Must come before SetActive, which would change what CurrentActive means as a source.
    const Handle<Texture> texture = FrameTargets::Resolve(source);
    FrameTargets::SetActive(destination);
    Painter().DrawFullScreen(texture, material, pass, false);
}

void Painter::CopyScreenToWindow() {
    const Handle<RenderTexture> screen = FrameTargets::GetScreen();
    // Wanted for the viewport, which becomes the whole screen, and for dropping the scissor. SetUp
    // then binds the window instead.
    FrameTargets::SetActive(screen);
    Painter painter;
    painter.drawsIntoWindow = true;
    // Sampling decodes a linear screen, and the window does not encode it again.
    painter.DrawFullScreen(screen, nullptr, -1, QualitySettings::Get().activeColorSpace == ColorSpace::Linear);
}

void Painter::DrawFullScreen(const Handle<Texture>& source, Material* material, int pass, bool encodesSrgb) {
    // Used again by every full-screen draw, so each value has to be set anew on each call. The
    // identity matrices stay in this block and leave the camera's global ones alone.
    static MaterialPropertyBlock properties;
    properties.SetTexture(BuiltinId::kMainTex, source);
    properties.SetMatrix(kViewId, Matrix4x4::kIdentity);
    properties.SetMatrix(kProjectionId, Matrix4x4::kIdentity);
    properties.SetMatrix(kViewProjectionId, Matrix4x4::kIdentity);
    properties.SetKeyword(kEncodeSrgb, encodesSrgb);
    const DrawItem item{
        .mesh = &GetFullScreenMesh(),
        .material = material ? material : ShaderLibrary::GetSharedMaterial(ShaderLibrary::kBlitShader).Get(),
        .properties = &properties,
        .isTwoSided = true};
    // Whatever depth the target holds must not hide the picture.
    DrawPasses(item, pass, {.stateBlock = {.depthTest = CompareFunction::Always}});
    // The block outlives the call and should not go on referring to the source.
    properties.SetTexture(BuiltinId::kMainTex, nullptr);
}

// The four matrices belong together, so change them only through here. The product applies the
// view first, then the projection.
void Painter::SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection) {
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetMatrix(kViewId, view);
    globals.SetMatrix(kInverseViewId, view.Inverse());
    globals.SetMatrix(kProjectionId, projection);
    globals.SetMatrix(kViewProjectionId, projection * view);
}

// The inverse view's translation is the viewpoint: a view that shifts by (-3, 0, 0) gives (3, 0,
// 0). It follows the last SetViewProjection, not any camera.
Vector3 Painter::GetViewPosition() {
    return Shader::Globals().GetMatrix(kInverseViewId).GetPosition();
}

void Painter::SetInvertCulling(bool value) {
    invertsCulling = value;
}

}  // namespace Vellum
