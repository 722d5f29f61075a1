/*
 * Draws small scenes through a render context and a command buffer, and checks the resulting
 * pixels, counts and statistics. The pipeline asset in use hands each frame to a function that the
 * test supplies; RenderWith wraps that function with camera setup, a clear to black and a final
 * flush. Commands recorded in the buffer take effect when it is flushed, whereas the context's own
 * draws are called directly, so a test that mixes the two must flush in between. One world unit is
 * one pixel with the fixture's camera, which is why rectangles serve both to place quads and to
 * check regions.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/graphics/pipeline/render_pipeline.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/rect_transform.h"
#include "tests/engine/graphics/test_pictures.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/graphics_test.h"

namespace Vellum {
namespace {

constexpr RectInt kWholeScreen{0, 0, 64, 64};
constexpr BuiltinRenderTextureType kCameraTarget = BuiltinRenderTextureType::CameraTarget;

/// Begins a shader whose passes need only say what colour a fragment has.
constexpr std::string_view kShaderHead = R"(Shader Test/Passes
Code
#include "vellum_lighting.glsl"
varying vec3 world;
varying vec3 local;
varying vec2 uv;
#ifdef VERTEX
void main() {
    world = ObjectToWorldPosition(aPosition);
    local = aPosition;
    uv = aTexCoord0.xy;
    gl_Position = WorldToClip(world);
}
#else
vec4 Shade();
void main() {
    fragColor = Shade();
}
#endif
EndCode
)";

// Writes one pass whose fragment stage defines the Shade function that the common head declares
// and calls. The lines are pass state such as a tag or blend mode, and the colour is a GLSL
// expression: PassOf("Tag Base", "vec4(1, 0, 0, 1)") gives a pass tagged Base that paints red.
std::string PassOf(std::string_view lines, std::string_view color, std::string_view uniforms = {}) {
    return Format("Pass\n{0}\nCode\n#ifdef FRAGMENT\n{2}\nvec4 Shade() {{ return {1}; }}\n#endif\nEndCode\n", lines,
                  color, uniforms);
}

/// A pipeline that does whatever the test gives it.
class ScriptedPipelineAsset : public RenderPipelineAsset {
    VELLUM_CLASS(ScriptedPipelineAsset, RenderPipelineAsset)
public:
    // The pipeline keeps a reference to this asset and counts itself out through it when
    // destroyed, so the asset must outlive it.
    std::unique_ptr<RenderPipeline> CreatePipeline() override { return std::make_unique<Pipeline>(*this); }

    // Must be set before a frame is rendered, since calling an empty std::function throws.
    std::function<void(RenderContext&)> render;
    // Raised by the pipeline's constructor and lowered by its destructor, so it shows exactly when
    // a pipeline is made and disposed of.
    int livePipelines = 0;

private:
    struct Pipeline : RenderPipeline {
        explicit Pipeline(ScriptedPipelineAsset& owner) : asset(owner) { ++asset.livePipelines; }
        ~Pipeline() override { --asset.livePipelines; }
        // Ignores the cameras it is handed; the tests draw with the fixture's own.
        void Render(RenderContext& context, std::span<const Handle<Camera>>) override { asset.render(context); }

        ScriptedPipelineAsset& asset;
    };
};

/// Stands for a canvas: quads that must stay in the order given.
class OrderedQuads : public Drawable {
public:
    explicit OrderedQuads(GameObject& owner) { StartDrawing(owner); }

    // Lies in the middle of the screen, so that culling keeps the quads.
    Bounds GetBounds() override { return {{32, 32, 0}, {32, 32, 0}}; }
    bool KeepsItemOrder() const override { return true; }
    void AppendDrawItems(std::vector<DrawItem>& list) override { list.insert(list.end(), items.begin(), items.end()); }

    // The items hold plain pointers to a mesh, a material and a matrix, which must live until the
    // frame has been drawn.
    std::vector<DrawItem> items;
};

class RenderContextTest : public GraphicsTest {
protected:
    // The members are initialised before this body runs, so the asset already exists when it is
    // installed.
    RenderContextTest() { GraphicsSettings::SetRenderPipelineAsset(asset); }

    /// Draws a frame: the camera is set up and cleared, and the rest is the test's.
    void RenderWith(const std::function<void()>& draw) {
        // The stored function refers to the caller's function, which need last no longer than this
        // call. A test that renders in another way must first set asset->render itself, as the
        // steady frame test does.
        asset->render = [&](RenderContext&) {
            context.SetupCameraProperties(*camera);
            commands.ClearRenderTarget(ClearFlag::All, Color::kBlack);
            // The clear has to be executed before the test's function runs, because that function
            // may draw straight through the context.
            Flush();
            draw();
            // Executes whatever the test recorded and did not flush itself.
            Flush();
        };
        Render();
    }

    // Clears the buffer after executing it, so that the next flush does not repeat the same
    // commands.
    void Flush() {
        context.ExecuteCommandBuffer(commands);
        commands.Clear();
    }

    CullingResults Cull() { return context.Cull(CullingParameters(*camera)); }

    // The order of the tags is the order in which an object's passes are drawn.
    DrawingSettings WithTags(std::vector<ShaderTagId> tags) { return {*camera, tags, SortingCriteria::CommonOpaque}; }

    static Handle<Material> MakePasses(const std::string& passes) {
        return MakeMaterial(std::string(kShaderHead) + passes);
    }

    static Handle<Light> AddLight(LightType type, Vector3 position = {}) {
        const Handle<Light> light = GameObject::Create("Light")->AddComponent<Light>();
        light->type = type;
        light->GetTransform()->SetPosition(position);
        return light;
    }

    // Places the unit quad, whose corners lie at plus and minus one half, over an area: {32, 0,
    // 32, 64} gives the centre (48, 32) and the scale (32, 64, 1).
    static Matrix4x4 Covering(Rect area) {
        return Matrix4x4::TRS(ToVector3(area.Center()), Quaternion::kIdentity, ToVector3(area.Size(), 1));
    }

    Handle<ScriptedPipelineAsset> asset = Object::Create<ScriptedPipelineAsset>();
    Handle<Camera> camera = AddPixelCamera();
    RenderContext context;
    CommandBuffer commands;
};

TEST_F(RenderContextTest, ClearingTheAssetDisposesOfThePipelineButNotUnderItsFeet) {
    RenderWith([] {});
    EXPECT_EQ(asset->livePipelines, 1);
    // Outside a frame, the pipeline is disposed of at once.
    GraphicsSettings::SetRenderPipelineAsset(nullptr);
    EXPECT_EQ(asset->livePipelines, 0);

    GraphicsSettings::SetRenderPipelineAsset(asset);
    // Inside a frame the pipeline is still executing this very function, so it has to survive
    // until the frame ends and be gone after it.
    RenderWith([&] {
        GraphicsSettings::SetRenderPipelineAsset(nullptr);
        EXPECT_EQ(asset->livePipelines, 1);
    });
    EXPECT_EQ(asset->livePipelines, 0);
}

TEST_F(RenderContextTest, DrawsPassesInTagOrderAndFiltersByQueueAndMasks) {
    // The shader lists Add before Base. Drawn in tag order, green is added to red and gives
    // yellow; in shader order the opaque red would come last and hide the green. The untagged pass
    // would show as white.
    const Handle<Material> material = MakePasses(PassOf("Tag Add\nBlend One One", "vec4(0, 1, 0, 1)") +
                                                 PassOf("Tag Base", "vec4(1, 0, 0, 1)") + PassOf("", "vec4(1)"));
    // The first quad passes the filter. The others each miss it in one way: by rendering layer
    // mask, by layer, and by a queue just past the opaque range. GetMaterial has to give the
    // fourth quad a material of its own, or the new queue would move the first quad as well.
    AddQuad({0, 0, 16, 64}, material);
    AddQuad({16, 0, 16, 64}, material)->SetRenderingLayerMask(2);
    AddQuad({32, 0, 16, 64}, material)->GetGameObject()->SetLayer(5);
    AddQuad({48, 0, 16, 64}, material)->GetMaterial()->SetRenderQueue(2501);

    RenderWith([&] { context.DrawRenderers(Cull(), WithTags({"Base", "Add"}), {RenderQueueRange::kOpaque, 1, 1}); });

    EXPECT_TRUE(RegionIs({0, 0, 16, 64}, Color::kYellow));
    EXPECT_TRUE(RegionIs({16, 0, 48, 64}, Color::kBlack));
}

TEST_F(RenderContextTest, DepthEqualDrawsExactlyWhatAnOverrideMaterialLaidDown) {
    // Additive grey makes mistakes visible: a pixel shaded twice becomes lighter than grey, and
    // one that fails the depth test stays black.
    const Handle<Material> adding = MakeColorMaterial(Color::kGray, "Blend One One");
    AddQuad({-50, -50, 200, 200}, adding, 40.0f);
    AddQuad({-50, -50, 200, 200}, adding)->GetTransform()->SetEulerAngles({13, 27, 5});
    // The override uses pass 1, which writes depth and no colour. Pass 0 would paint the screen
    // white.
    const Handle<Material> depthOnly = MakePasses(PassOf("", "vec4(1)") + PassOf("ColorMask 0", "vec4(1)"));

    RenderWith([&] {
        DrawingSettings prepass = WithTags({"SRPDefaultUnlit"});
        prepass.overrideMaterial = depthOnly;
        prepass.overrideMaterialPassIndex = 1;
        context.DrawRenderers(Cull(), prepass, {});
        // Depth writes are off and the comparison is Equal, so just the nearest surface of the
        // prepass is shaded. Both draws must compute identical depths, even for the tilted quad,
        // or holes appear.
        context.DrawRenderers(Cull(), WithTags({"SRPDefaultUnlit"}), {}, {false, CompareFunction::Equal});
    });

    EXPECT_TRUE(RegionIs(kWholeScreen, Color::kGray));
}

TEST_F(RenderContextTest, CullingResultsLiveSideBySideAndLoseDestroyedRenderers) {
    const Handle<Material> white = MakeColorMaterial(Color::kWhite);
    const Handle<MeshRenderer> doomed = AddQuad({0, 0, 8, 8}, white);
    AddQuad({0, 56, 8, 8}, white);
    AddQuad({56, 0, 8, 8}, white);

    RenderWith([&] {
        CullingParameters leftHalf(*camera);
        // A plane facing left at x = 32 keeps what lies in the left half of the screen.
        leftHalf.planes[1] = Plane::FromNormalAndPoint(Vector3::kLeft, {32, 0, 0});
        const CullingResults left = context.Cull(leftHalf);
        // A second cull while the first results are still held must see the three quads without
        // disturbing those results.
        EXPECT_EQ(Cull().GetVisibleRendererCount(), 3);
        // The first results are used after one of their renderers is gone and a new one has been
        // added. The destroyed quad must be skipped and the new one, which was not culled with
        // them, must not appear.
        Object::DestroyImmediate(doomed->GetGameObject());
        AddQuad(kWholeScreen, white);
        context.DrawRenderers(left, WithTags({"SRPDefaultUnlit"}), {});
    });

    EXPECT_TRUE(RegionIs({0, 56, 8, 8}, Color::kWhite));
    // What remains is one quad of 8 * 8 = 64 pixels.
    EXPECT_EQ(CountPixels(Color::kWhite), 64);
}

TEST_F(RenderContextTest, CullingKeepsOnlyWhatItsPlanesAndMatrixLetThrough) {
    const Handle<Material> white = MakePasses(PassOf("", "vec4(1)"));
    AddQuad({0, 0, 16, 64}, white);
    AddQuad({48, 0, 16, 64}, white);

    RenderWith([&] {
        CullingParameters parameters(*camera);
        parameters.planes[0] = Plane::FromNormalAndPoint(Vector3::kLeft, {32, 0, 0});
        context.DrawRenderers(context.Cull(parameters), WithTags({"SRPDefaultUnlit"}), {});
    });
    EXPECT_TRUE(RegionIs({0, 0, 16, 64}, Color::kWhite));
    EXPECT_TRUE(RegionIs({16, 0, 48, 64}, Color::kBlack));

    // Centred on x = 64 and 64 units wide, this matrix sees from 32 to 96. It drops the left quad
    // and keeps the right one, which is still drawn in its usual place because the matrix affects
    // culling and not drawing.
    const Matrix4x4 lookingRight =
        camera->GetProjectionMatrix() * MakeViewMatrix({64, 32, -100}, Quaternion::kIdentity);
    camera->SetCullingMatrix(lookingRight);
    RenderWith([&] { context.DrawRenderers(Cull(), WithTags({"SRPDefaultUnlit"}), {}); });
    EXPECT_TRUE(RegionIs({0, 0, 48, 64}, Color::kBlack));
    EXPECT_TRUE(RegionIs({48, 0, 16, 64}, Color::kWhite));
}

TEST_F(RenderContextTest, CullingFollowsEveryChangeToARenderersBounds) {
    // The quad covers pixels 0 to 8 of the left half; a local x of 7 lies 56 pixels to the right, in the other half.
    constexpr float kToTheRight = 7.0f;
    const Handle<Material> white = MakeColorMaterial(Color::kWhite);
    // A unit quad moved along its local x. On a quad of scale 8 centred at 4, a shift of 7 gives
    // the centre 4 + 7 * 8 = 60, so it covers 56 to 64.
    const auto shiftedQuad = [](float x) {
        const Handle<Mesh> mesh = MakeQuadMesh();
        mesh->SetVertices(
            std::vector<Vector3>{{x - 0.5f, -0.5f, 0}, {x - 0.5f, 0.5f, 0}, {x + 0.5f, 0.5f, 0}, {x + 0.5f, -0.5f, 0}});
        return mesh;
    };
    const auto countInLeftHalf = [&] {
        CullingParameters leftHalf(*camera);
        leftHalf.planes[1] = Plane::FromNormalAndPoint(Vector3::kLeft, {32, 0, 0});
        return context.Cull(leftHalf).GetVisibleRendererCount();
    };
    const auto filterOf = [](MeshRenderer& quad) { return quad.GetGameObject()->GetComponent<MeshFilter>(); };
    // A parent for the reparenting case. The local position is kept there, so the centre moves
    // from 4 to 56 + 4 = 60.
    const Handle<Transform> right = GameObject::Create("Right")->GetTransform();
    right->SetPosition({56, 0, 0});
    // Shared by the two functions of one case: the first creates the mesh and the second destroys
    // it.
    Handle<Mesh> generated;

    // In each case the quad starts in the left half, after an optional preparation, and a single
    // change must take it out.
    struct Case {
        std::string_view change;
        std::function<void(MeshRenderer&)> prepare;
        std::function<void(MeshRenderer&)> leaveTheLeftHalf;
    };
    const Case cases[] = {
        {"moved", {}, [](MeshRenderer& quad) { quad.GetTransform()->SetPosition({60, 4, 0}); }},
        {"parent moved",
         [&](MeshRenderer& quad) { quad.GetTransform()->SetParent(GameObject::Create()->GetTransform()); },
         [](MeshRenderer& quad) { quad.GetTransform()->GetParent()->SetPosition({56, 0, 0}); }},
        {"reparented", {}, [&](MeshRenderer& quad) { quad.GetTransform()->SetParent(right, false); }},
        {"moved as a rect transform", [](MeshRenderer& quad) { quad.GetGameObject()->AddComponent<RectTransform>(); },
         [](MeshRenderer& quad) { quad.GetTransform()->SetPosition({60, 4, 0}); }},
        {"moved while disabled",
         {},
         [](MeshRenderer& quad) {
             // A change made while the renderer is disabled must still count once it is enabled
             // again.
             quad.SetEnabled(false);
             quad.GetTransform()->SetPosition({60, 4, 0});
             quad.SetEnabled(true);
         }},
        {"given another mesh",
         {},
         [&](MeshRenderer& quad) { filterOf(quad)->SetSharedMesh(shiftedQuad(kToTheRight)); }},
        {"its mesh reshaped",
         {},
         [&](MeshRenderer& quad) {
             filterOf(quad)->GetSharedMesh()->SetVertices(shiftedQuad(kToTheRight)->GetVertices());
         }},
        {"given a generated mesh", {}, [&](MeshRenderer& quad) { quad.SetGeneratedMesh(shiftedQuad(kToTheRight)); }},
        {"its generated mesh destroyed",
         [&](MeshRenderer& quad) {
             // The filter's mesh already lies to the right and the generated one hides that.
             // Destroying the generated mesh must bring the filter's bounds back.
             filterOf(quad)->SetSharedMesh(shiftedQuad(kToTheRight));
             generated = MakeQuadMesh();
             quad.SetGeneratedMesh(generated);
         },
         [&](MeshRenderer&) { Object::DestroyImmediate(generated); }},
        {"its filter destroyed",
         [&](MeshRenderer& quad) {
             // The object stands at x = 60 while its mesh is shifted back by 56 to x = 4. Without
             // the filter, the bounds must no longer follow that mesh, and the quad leaves the
             // left half.
             quad.GetTransform()->SetPosition({60, 4, 0});
             filterOf(quad)->SetSharedMesh(shiftedQuad(-kToTheRight));
         },
         [&](MeshRenderer& quad) { Object::DestroyImmediate(filterOf(quad)); }},
        {"its mesh destroyed",
         [&](MeshRenderer& quad) {
             // The same arrangement, but the mesh is destroyed and the filter stays.
             quad.GetTransform()->SetPosition({60, 4, 0});
             filterOf(quad)->SetSharedMesh(shiftedQuad(-kToTheRight));
         },
         [&](MeshRenderer& quad) { Object::DestroyImmediate(filterOf(quad)->GetSharedMesh()); }},
        {"given a filter", [&](MeshRenderer& quad) { Object::DestroyImmediate(filterOf(quad)); },
         [&](MeshRenderer& quad) {
             quad.GetGameObject()->AddComponent<MeshFilter>()->SetSharedMesh(shiftedQuad(kToTheRight));
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.change);
        const Handle<MeshRenderer> quad = AddQuad({0, 0, 8, 8}, white);
        if (each.prepare) {
            each.prepare(*quad);
        }
        // Counted twice, so that the bounds have been read and found unchanged before the change;
        // bounds remembered from these calls must not survive it.
        ASSERT_EQ(countInLeftHalf(), 1);
        ASSERT_EQ(countInLeftHalf(), 1);
        each.leaveTheLeftHalf(*quad);
        EXPECT_EQ(countInLeftHalf(), 0);
        // Removes the quad so that the next case starts from an empty scene.
        Object::DestroyImmediate(quad->GetGameObject());
    }
}

TEST_F(RenderContextTest, EveryMeshRendererOfAnObjectFollowsTheFiltersNewMesh) {
    const Handle<Material> white = MakeColorMaterial(Color::kWhite);
    const Handle<MeshRenderer> first = AddQuad({0, 0, 8, 8}, white);
    // Both renderers draw the mesh of the one filter on their object, so a new mesh must reach the
    // two of them and not just the first.
    const Handle<MeshRenderer> second = first->GetGameObject()->AddComponent<MeshRenderer>();
    second->SetSharedMaterial(white);
    CullingParameters leftHalf(*camera);
    leftHalf.planes[1] = Plane::FromNormalAndPoint(Vector3::kLeft, {32, 0, 0});
    ASSERT_EQ(context.Cull(leftHalf).GetVisibleRendererCount(), 2);

    // A local x of 7 lies 56 pixels to the right, in the other half.
    const Handle<Mesh> shifted = MakeQuadMesh();
    shifted->SetVertices(std::vector<Vector3>{{6.5f, -0.5f, 0}, {6.5f, 0.5f, 0}, {7.5f, 0.5f, 0}, {7.5f, -0.5f, 0}});
    first->GetGameObject()->GetComponent<MeshFilter>()->SetSharedMesh(shifted);
    EXPECT_EQ(context.Cull(leftHalf).GetVisibleRendererCount(), 0);
}

TEST_F(RenderContextTest, OrderedItemsKeepTheirOrderWhateverTheCriteria) {
    const Handle<Mesh> quad = MakeQuadMesh();
    const Handle<Material> top = MakeColorMaterial(Color::kGreen);
    const Handle<Material> bottom = MakeColorMaterial(Color::kRed);
    // Gives the sorting criteria a difference between the items to act on. The list order must win
    // all the same.
    bottom->SetRenderQueue(2400);
    const Matrix4x4 matrix = Covering({0, 0, 64, 64});
    OrderedQuads canvas(*GameObject::Create());
    // Both quads fill the screen at the same depth and red is first in the list, so green shows if
    // the order is kept. The items take the address of the local matrix, which has to outlive the
    // draw.
    canvas.items = {{quad.Get(), 0, bottom.Get(), &matrix}, {quad.Get(), 0, top.Get(), &matrix}};

    RenderWith([&] { context.DrawRenderers(Cull(), WithTags({"SRPDefaultUnlit"}), {}); });

    EXPECT_TRUE(RegionIs(kWholeScreen, Color::kGreen));
}

TEST_F(RenderContextTest, BlitChainKeepsThePictureUprightAndLeavesTheDestinationBound) {
    // Pass 0 paints white and pass 1 inverts its source, so the result tells whether the requested
    // pass was used.
    const Handle<Material> twoPasses =
        MakePasses(PassOf("", "vec4(1)") + PassOf("", "1.0 - texture(_MainTex, uv)", "uniform sampler2D _MainTex;"));
    const PropertyId first = "_First";
    const PropertyId second = "_Second";

    RenderWith([&] {
        commands.GetTemporaryRT(first, {8, 8, RenderTextureFormat::ARGBHalf});
        commands.GetTemporaryRT(second, {16, 16, RenderTextureFormat::RGB565});
        commands.Blit(MakeQuartersTexture(), first);
        commands.Blit(first, second, twoPasses, 1);
        // The target is not set again: the scissor and the clear rely on the blit having left the
        // second texture bound. Its 4 pixel corner is scaled by 64 / 16 and becomes the 16 pixel
        // red square at (48, 48).
        commands.EnableScissorRect({12, 12, 4, 4});
        commands.ClearRenderTarget(ClearFlag::Color, Color::kRed);
        // The scissor is not switched off, yet this copy has to fill the whole screen.
        commands.Blit(second, kCameraTarget);
    });

    // These are the inverses of the source's quarters: cyan at the bottom left comes from red, and
    // black at the top right from white.
    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, Color::kCyan));
    EXPECT_TRUE(RegionIs({32, 0, 32, 32}, Color::kMagenta));
    EXPECT_TRUE(RegionIs({0, 32, 32, 32}, Color::kYellow));
    EXPECT_TRUE(RegionIs({32, 32, 16, 32}, Color::kBlack));
    EXPECT_TRUE(RegionIs({48, 48, 16, 16}, Color::kRed));
}

TEST_F(RenderContextTest, EachColourFormatKeepsTheChannelsItHas) {
    using enum RenderTextureFormat;
    constexpr Color kCleared{0.5f, 0.25f, 1.0f};
    // A channel that the format lacks is expected to read as zero.
    constexpr Color kRedOnly{0.5f, 0.0f, 0.0f};
    const std::tuple<RenderTextureFormat, Color> kCases[] = {
        {ARGB32, kCleared},     {Default, kCleared}, {ARGBHalf, kCleared},
        {DefaultHDR, kCleared}, {RGB565, kCleared},  {RGB111110Float, kCleared},
        {R8, kRedOnly},         {RFloat, kRedOnly},  {RHalf, kRedOnly},
    };
    const PropertyId target = "_Target";
    for (const auto& [format, color] : kCases) {
        SCOPED_TRACE(EnumName(format));
        ASSERT_TRUE(GraphicsCapabilities::SupportsRenderTextureFormat(format));
        RenderWith([&] {
            commands.GetTemporaryRT(target, {4, 4, format});
            commands.SetRenderTarget(target);
            commands.ClearRenderTarget(ClearFlag::All, kCleared);
            commands.Blit(target, kCameraTarget);
            // The name is used again with another format in the next round, so the texture is
            // given back first.
            commands.ReleaseTemporaryRT(target);
        });
        EXPECT_TRUE(RegionIs(kWholeScreen, color));
    }
}

TEST_F(RenderContextTest, ValuesAreTakenWhenRecordedAndGlobalsPersist) {
    const Handle<Material> material = MakePasses(PassOf("", "_Tint", "uniform vec4 _Tint;"));
    const Handle<Mesh> quad = MakeQuadMesh();
    RenderWith([&] {
        MaterialPropertyBlock block;
        block.SetColor("_Tint", Color::kBlue);
        commands.SetGlobalColor("_Tint", Color::kRed);
        commands.DrawMesh(quad, Covering({0, 0, 32, 64}), material);
        commands.SetGlobalColor("_Tint", Color::kGreen);
        // The block's blue must win over the global green for this draw.
        commands.DrawMesh(quad, Covering({32, 0, 32, 64}), material, 0, -1, &block);
        // Nothing has been executed yet at this point. White on the right would mean that the
        // block was read at the flush and not when the draw was recorded; likewise, green on the
        // left would mean a late read of the global.
        block.SetColor("_Tint", Color::kWhite);
    });
    EXPECT_TRUE(PixelIs(0, 0, Color::kRed));
    EXPECT_TRUE(PixelIs(63, 0, Color::kBlue));

    // Sets no colour in this frame, so the green set last in the previous one must still hold.
    RenderWith([&] { commands.DrawMesh(quad, Covering({0, 0, 64, 64}), material); });
    EXPECT_TRUE(RegionIs(kWholeScreen, Color::kGreen));
}

TEST_F(RenderContextTest, InvertedCullingShowsBackFacesInstead) {
    const Handle<Material> white = MakePasses(PassOf("", "vec4(1)"));
    const Handle<Mesh> quad = MakeQuadMesh();
    // Half a turn about the y axis shows the quad's back to the camera.
    const Matrix4x4 turned = Covering({32, 0, 32, 64}) * Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0));
    RenderWith([&] {
        // While inverted, the front-facing left quad disappears and the turned one appears. The
        // small quad drawn after the reset is visible again, which shows that the switch applies
        // to the draws recorded between the two calls.
        commands.SetInvertCulling(true);
        commands.DrawMesh(quad, Covering({0, 0, 32, 64}), white);
        commands.DrawMesh(quad, turned, white);
        commands.SetInvertCulling(false);
        commands.DrawMesh(quad, Covering({0, 0, 16, 16}), white);
    });

    EXPECT_TRUE(RegionIs({0, 0, 16, 16}, Color::kWhite));
    EXPECT_TRUE(RegionIs({16, 0, 16, 64}, Color::kBlack));
    EXPECT_TRUE(RegionIs({32, 0, 32, 64}, Color::kWhite));
}

TEST_F(RenderContextTest, InstancesAreOneDrawAndEachReadsItsConstants) {
    const Handle<Material> material = MakeMaterial(R"(Shader Test/Instanced
Pass
Code
#include "vellum.glsl"
varying vec4 color;
#ifdef VERTEX
layout(std140) uniform PerInstance { vec4 colors[1024]; };
void main() { color = colors[gl_InstanceID]; gl_Position = ObjectToClip(aPosition); }
#else
void main() { fragColor = color; }
#endif
EndCode)");
    const Handle<ConstantBuffer> colors = Object::Create<ConstantBuffer>();
    // One colour per instance, read in the shader by gl_InstanceID: instance 0 is red and instance
    // 1 green.
    colors->SetElements<Color>(std::vector{Color::kRed, Color::kGreen});
    const Handle<Mesh> quad = MakeQuadMesh();

    RenderWith([&] {
        commands.SetGlobalConstantBuffer("PerInstance", colors);
        commands.DrawMeshInstanced(quad, 0, material, 0, std::vector{Covering({0, 0, 8, 8}), Covering({8, 56, 8, 8})});
        // A draw without instancing reads element 0, so it is red as well. Together with the first
        // instance that makes 2 * 64 = 128 red pixels.
        commands.DrawMesh(quad, Covering({56, 0, 8, 8}), material);
    });

    EXPECT_TRUE(RegionIs({8, 56, 8, 8}, Color::kGreen));
    EXPECT_EQ(CountPixels(Color::kRed), 128);
    // The two instances count as one draw call, and the plain mesh as the second. Three quads of
    // two triangles make six.
    EXPECT_EQ(Graphics::GetLastFrameStatistics().drawCalls, 2);
    EXPECT_EQ(Graphics::GetLastFrameStatistics().triangles, 6);
}

TEST_F(RenderContextTest, ACasterOutsideTheViewShadowsTheGround) {
    // The first pass fills the shadow map and the untagged one shows the comparison with it. Clip
    // coordinates from -1 to 1 are mapped to 0 to 1; the depth gets 0.49 instead of 0.5, which
    // brings it slightly nearer to the light and keeps the ground from shadowing itself.
    const Handle<Material> material =
        MakePasses(PassOf("Tag ShadowCaster", "vec4(1)") +
                   PassOf("", "vec4(texture(_Shadows, (_ToShadow * vec4(world, 1)).xyz * 0.5 + vec3(0.5, 0.5, 0.49)))",
                          "uniform sampler2DShadow _Shadows; uniform mat4 _ToShadow;"));
    AddQuad(kWholeScreen, material);
    // Outside the view at x from -192 to -168 and 200 units in front of the ground. The light is
    // turned by 45 degrees and moves as far in x as in z, so the shadow lands 200 further right,
    // at x from 8 to 32 and y from 8 to 24.
    const Handle<MeshRenderer> caster = AddQuad({-192, 8, 24, 16}, material, -200.0f);
    const Handle<Light> sun = AddLight(LightType::Directional);
    sun->shadows = LightShadows::Hard;
    sun->GetTransform()->SetEulerAngles({0, 45, 0});
    // Full depth, and the short depth that the pipeline's shadow maps ask for.
    for (const int depthBits : {0, 16}) {
        SCOPED_TRACE(depthBits);
        const Handle<RenderTexture> map =
            RenderTexture::GetTemporary({512, 512, RenderTextureFormat::Shadowmap, depthBits});

        RenderWith([&] {
            CullingParameters parameters(*camera);
            parameters.shadowDistance = 120.0f;
            const CullingResults results = context.Cull(parameters);
            // The bounds of the casters must reach beyond the view, or the map would miss this
            // quad. A failure leaves just this function, and the frame still ends.
            ASSERT_TRUE(results.GetShadowCasterBounds(0).value().Contains(caster->GetBounds().center));
            const ShadowCascade cascade =
                results.ComputeDirectionalShadowCascade(0, 1, 2, {0.5f, 0, 0}, 512, 0.2f).value();
            commands.SetRenderTarget(map);
            commands.ClearRenderTarget(ClearFlag::All);
            commands.SetViewProjectionMatrices(cascade.viewMatrix, cascade.projectionMatrix);
            // The map must be bound and cleared, and the light's matrices set, before the context
            // draws the casters directly.
            Flush();
            context.DrawShadows(results, {0, cascade.cullingSphere});
            Shader::Globals().SetTexture("_Shadows", map);
            Shader::Globals().SetMatrix("_ToShadow", cascade.projectionMatrix * cascade.viewMatrix);
            // Brings back the camera's target and matrices, which were replaced for drawing the
            // map.
            context.SetupCameraProperties(*camera);
            context.DrawRenderers(results, WithTags({"SRPDefaultUnlit"}), {});
        });

        // One pixel inside the expected shadow on each side, and the white regions start two
        // pixels beyond it, which leaves room for the map's resolution at the edges.
        EXPECT_TRUE(RegionIs({9, 9, 22, 14}, Color::kBlack));
        EXPECT_TRUE(RegionIs({34, 0, 30, 64}, Color::kWhite));
        EXPECT_TRUE(RegionIs({0, 26, 64, 38}, Color::kWhite));
    }
    // Casting a shadow into the view counts as being visible, although the quad itself is off the
    // screen.
    EXPECT_TRUE(caster->IsVisible());
}

TEST_F(RenderContextTest, ObjectsGetTheMappedIndicesOfTheLightsThatReachThem) {
    const Handle<Material> material =
        MakePasses(PassOf("", "vec4(ObjectLightCount(), ObjectLightIndex(0), 0, 4) / 4.0"));
    AddQuad({0, 0, 8, 8}, material);
    AddQuad({56, 56, 8, 8}, material);
    // Too far away to reach anything in view, so two of the three lights are left after culling.
    AddLight(LightType::Point, {500, 0, 0});
    AddLight(LightType::Point, {4, 4, -5});
    AddLight(LightType::Directional);

    RenderWith([&] {
        CullingResults results = Cull();
        ASSERT_EQ(results.GetVisibleLights().size(), 2u);
        // Visible light 0 is the directional one, which reaches both quads, and -1 removes it from
        // their lists. Light 1, the near point light, is renumbered to 2.
        results.GetLightIndexMap()[0] = -1;
        results.GetLightIndexMap()[1] = 2;
        DrawingSettings drawing = WithTags({"SRPDefaultUnlit"});
        drawing.perObjectData = PerObjectData::LightIndices;
        context.DrawRenderers(results, drawing, {});
    });

    // The near quad has one light with index 2, which gives 1 / 4 and 2 / 4. The far quad was
    // reached by the directional light alone, so its count is 0.
    EXPECT_TRUE(PixelIs(4, 4, {0.25f, 0.5f, 0}));
    EXPECT_EQ(frame.At(60, 60).r, 0);
}

TEST_F(RenderContextTest, DepthCanBeCopiedAndReadByAKernel) {
    const Handle<Shader> compute = MakeShader(R"(Shader Test/Compute
Kernel CopyDepth
Code
layout(local_size_x = 8, local_size_y = 8) in;
layout(r32f, binding = 1) uniform writeonly image2D _DestTex;
uniform sampler2D _SourceTex_Depth;
void main() {
    ivec2 texel = ivec2(gl_GlobalInvocationID.xy);
    imageStore(_DestTex, texel, texelFetch(_SourceTex_Depth, texel, 0));
}
EndCode)");
    const Handle<RenderTexture> result = RenderTexture::GetTemporary({8, 8, RenderTextureFormat::RFloat, 0, true});

    RenderWith([&] {
        // The viewport limits the depth clear to the left half; the right half keeps the depth of
        // 1 from the clear that began the frame.
        commands.SetViewport({0, 0, 32, 64});
        commands.ClearRenderTarget(ClearFlag::Depth, Color::kClear, 0.25f);
        commands.GetTemporaryRT("_SourceTex", {8, 8, RenderTextureFormat::Default, 24});
        // The copy shrinks 64 pixels to 8 texels, so the left 32 pixels become 4. The kernel reads
        // the depth of _SourceTex under the name _SourceTex_Depth.
        commands.CopyDepth(kCameraTarget, PropertyId("_SourceTex"));
        commands.SetGlobalTexture("_DestTex", result);
        // One group of 8 by 8 invocations covers the whole texture.
        commands.DispatchCompute(compute, compute->FindPass("CopyDepth"), {1, 1, 1});
    });

    // Replaces the frame so that RegionIs examines the kernel's output. Depth 1 in the red channel
    // alone reads as red.
    frame = result->ReadPixels();
    EXPECT_TRUE(RegionIs({0, 0, 4, 8}, {0.25f, 0, 0}));
    EXPECT_TRUE(RegionIs({4, 0, 4, 8}, Color::kRed));
}

TEST_F(RenderContextTest, DepthOfAnotherPrecisionIsNotCopied) {
    // A shadow map's short depth has no stencil, and the device copies depth only between equal formats.
    const Handle<RenderTexture> shortDepth = RenderTexture::GetTemporary({8, 8, RenderTextureFormat::Shadowmap, 16});

    RenderWith([&] {
        // Tried in both directions. Each copy must be skipped without raising a device error.
        commands.CopyDepth(kCameraTarget, shortDepth);
        commands.CopyDepth(shortDepth, kCameraTarget);
    });

    EXPECT_EQ(Graphics::TakeDeviceError(), 0u);
}

TEST_F(RenderContextTest, SkyLiesBehindAllAndOverlaysOverAll) {
    // With perspective, the sky's direction varies over the screen.
    camera->orthographic = false;
    // Shows the sign of the direction's components: right of and above the centre x, y and z are
    // positive, giving white, while left of and below it just z is, giving blue.
    RenderSettings::Get().skybox = MakePasses(PassOf("ZWrite Off", "vec4(step(0.0, local), 1)"));
    const Handle<Mesh> quad = MakeQuadMesh();
    const Handle<Material> red = MakeColorMaterial(Color::kRed);
    const Matrix4x4 corner = Covering({0, 0, 8, 8});
    const DrawItem item{quad.Get(), 0, red.Get(), &corner};
    // The handler refers to the local item, and the item to the local matrix, so both must live
    // through the frame. The quad is placed in pixels even though the camera is in perspective.
    Graphics::OnDrawOverlays().Add([&](RenderContext& overlay) { overlay.DrawOverlay({&item, 1}); });

    RenderWith([&] { context.DrawSkybox(*camera); });

    EXPECT_TRUE(RegionIs({32, 32, 32, 32}, Color::kWhite));
    EXPECT_TRUE(RegionIs({8, 8, 24, 24}, Color::kBlue));
    EXPECT_TRUE(RegionIs({0, 0, 8, 8}, Color::kRed));
}

TEST_F(RenderContextTest, ASteadyFrameAllocatesAndUploadsNothing) {
    const Handle<Material> material = MakeColorMaterial(Color::kWhite);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::kRed);
    // Every second quad has a property block, so draws with and without one are both measured.
    for (int index = 0; index < 20; ++index) {
        AddQuad({index, index, 4, 4}, material)->SetPropertyBlock(index % 2 ? &block : nullptr);
    }
    // Made once, outside the frame, because the vector of tags allocates.
    const DrawingSettings drawing = WithTags({"SRPDefaultUnlit"});
    const PropertyId copy = "_Copy";
    asset->render = [&](RenderContext&) {
        context.SetupCameraProperties(*camera);
        context.DrawRenderers(Cull(), drawing, {});
        // A name longer than the string's inner buffer would show up as an allocation if it were
        // copied into a new string in each frame.
        const CommandBufferPool::Loan loan = CommandBufferPool::Get("A name too long for a short string");
        loan->SetGlobalFloat("_Frame", static_cast<float>(GetAllocationCount()));
        loan->GetTemporaryRT(copy, {16, 16});
        loan->Blit(kCameraTarget, copy);
        context.ExecuteCommandBuffer(*loan);
    };
    // The first frames may allocate and upload while buffers grow and pools fill; the measurement
    // starts after them.
    Step(3);

    const size_t before = GetAllocationCount();
    Step(3);

    EXPECT_EQ(GetAllocationCount(), before);
    // Twenty quads and one blit.
    EXPECT_EQ(Graphics::GetLastFrameStatistics().drawCalls, 21);
    EXPECT_EQ(Graphics::GetLastFrameStatistics().meshUploads, 0);
}

}  // namespace
}  // namespace Vellum
