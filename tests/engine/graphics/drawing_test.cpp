/*
 * Draws small scenes into a 64 x 64 picture and checks regions of it against colours worked out by
 * hand. The fixture's pixel camera maps one world unit to one pixel, so a quad's rectangle is also
 * the region it should fill, and black stands for nothing drawn. Several tests draw two frames
 * before a change, because renderers keep data from one frame to the next, and the change must
 * still show in the very next frame. The rest covers sorting, culling, cameras, lighting, colour
 * space, sprites, lines and trails.
 */
#include <gmock/gmock.h>

#include "engine/graphics/frame_recorder.h"
#include "engine/graphics/renderers/line_renderer.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/shading/shader_library.h"
#include "engine/graphics/view/light.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/rect_transform.h"
#include "tests/engine/graphics/test_pictures.h"
#include "tests/support/graphics_test.h"

namespace Vellum {
namespace {

constexpr RectInt kWholeScreen{0, 0, 64, 64};
constexpr RectInt kLeft{0, 0, 32, 64};
constexpr RectInt kRight{32, 0, 32, 64};

// Adds up direct light, ambient light and the probe's cube, all looked up by the normal. With a
// lightmap, that sum is replaced, not added to. Fog is applied for a fixed distance of 10,
// whatever the camera, so its share can be worked out from the settings alone.
constexpr std::string_view kLitShader = R"(Shader Test/Lit
Property _MainTex Texture white
Keywords LIGHTMAP_ON
Pass
Tag Forward
Code
#include "vellum_lighting.glsl"
uniform sampler2D _MainTex;
uniform vec3 _ToLight;
varying vec2 uv;
varying vec3 normal;
#ifdef VERTEX
void main() {
    uv = aTexCoord0.xy;
    normal = ObjectToWorldNormal(aNormal);
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    vec3 light = vec3(max(dot(normal, _ToLight), 0.0)) + SampleAmbient(normal);
    light += texture(vellum_SpecCube0, normal).rgb * vellum_SpecCube0Intensity;
#ifdef LIGHTMAP_ON
    light = texture(vellum_Lightmap, TransformUv(uv, vellum_LightmapST)).rgb;
#endif
    fragColor = vec4(ApplyFog(texture(_MainTex, uv).rgb * light, 10.0), 1.0);
}
#endif
EndCode
)";

class DrawingTest : public GraphicsTest {
protected:
    // Without ambient light, a surface of the lit shader stays black until a test adds a light of
    // its own.
    DrawingTest() { RenderSettings::Get().SetAmbientLight(Color::kBlack); }

    static Handle<Material> MakeBlendedMaterial(Color color) {
        const Handle<Material> material = MakeColorMaterial(color, "Blend SrcAlpha OneMinusSrcAlpha\nZWrite Off");
        material->SetRenderQueue(RenderQueue::kTransparent);
        return material;
    }

    /// A probe whose cube is white but for a red back face.
    static void AddProbeAt(const Vector3& center) {
        const Handle<ReflectionProbe> probe = GameObject::Create()->AddComponent<ReflectionProbe>();
        std::vector faces(Cubemap::kFaceCount, PixelImage(1, 1, Color32::kWhite));
        // The back face is the last one. Quads turned towards the camera have a normal that points
        // back, so they pick up red and not white.
        faces.back().At(0, 0) = {255, 0, 0, 255};
        probe->mode = ReflectionProbeMode::Custom;
        probe->customBakedTexture = Cubemap::Create(faces);
        probe->center = center;
    }

    Handle<Camera> camera = AddPixelCamera();
};

TEST_F(DrawingTest, ShowsALitTextureTheRightWayRoundBehindATransparentQuad) {
    camera->orthographic = false;
    // At 90 degrees and 32 units away, the view is 64 units high at z = 0, so units and pixels
    // still agree there.
    camera->fieldOfView = 90.0f;
    camera->GetTransform()->SetPosition({32, 32, -32});
    // Added first and nearer to the camera, yet it has to be drawn last for the blending to come
    // out right.
    AddQuad({32, 32, 32, 32}, MakeBlendedMaterial({0, 0, 1, 0.5f}), -1.0f);
    const Handle<Material> lit = MakeMaterial(kLitShader);
    lit->SetMainTexture(MakeQuartersTexture());
    // Light 60 degrees off the normal has a cosine of 0.5, which halves each colour of the
    // texture.
    lit->SetVector("_ToLight", ToVector4(Quaternion::Euler(0, 60, 0) * Vector3::kBack));
    AddQuad(kWholeScreen, lit);

    Render();

    EXPECT_TRUE(RegionIs({2, 2, 28, 28}, {0.5f, 0, 0}));
    EXPECT_TRUE(RegionIs({34, 2, 28, 28}, {0, 0.5f, 0}));
    EXPECT_TRUE(RegionIs({2, 34, 28, 28}, {0, 0, 0.5f}));
    // The white quarter is lit to 0.5; half of that plus half of full blue gives (0.25, 0.25,
    // 0.75).
    EXPECT_TRUE(RegionIs({34, 34, 28, 28}, {0.25f, 0.25f, 0.75f}));
    EXPECT_EQ(Graphics::GetLastFrameStatistics().drawCalls, 2);
    EXPECT_EQ(Graphics::GetLastFrameStatistics().triangles, 4);
}

TEST_F(DrawingTest, RecordersReadTheLastFramesFiguresByName) {
    FrameRecorder passes = FrameRecorder::StartNew("SetPass Calls Count");
    FrameRecorder drawCalls = FrameRecorder::StartNew("Draw Calls Count");
    const FrameRecorder triangles = FrameRecorder::StartNew("Triangles Count");
    // A name has to match in full to give a valid recorder.
    EXPECT_FALSE(FrameRecorder::StartNew("Draw Calls").IsValid());
    AddQuad({0, 0, 32, 32}, MakeBlendedMaterial({0, 0, 1, 0.5f}), -1.0f);
    AddQuad(kWholeScreen, MakeMaterial(kLitShader));

    Render();

    EXPECT_EQ(passes.GetLastValue(), Graphics::GetLastFrameStatistics().passes);
    EXPECT_GE(passes.GetLastValue(), 2);
    EXPECT_EQ(drawCalls.GetLastValue(), 2);
    EXPECT_EQ(triangles.GetLastValue(), 4);
    drawCalls.Dispose();
    EXPECT_FALSE(drawCalls.IsValid());
    // A disposed recorder can still be read and gives 0.
    EXPECT_EQ(drawCalls.GetLastValue(), 0);
}

TEST_F(DrawingTest, CullsBackFacesButNotMirroredFronts) {
    const Handle<Material> white = MakeColorMaterial(Color::kWhite);
    // Turned by 180 degrees, the quad shows its back. A negative width reverses the winding of the
    // other one as well, but its front still faces the camera, so culling has to take the
    // mirroring into account.
    AddQuad(kLeft, white)->GetTransform()->SetEulerAngles({0, 180, 0});
    AddQuad(kRight, white)->GetTransform()->SetLocalScale({-32, 64, 1});

    Render();

    EXPECT_TRUE(RegionIs(kLeft, Color::kBlack));
    EXPECT_TRUE(RegionIs(kRight, Color::kWhite));
}

TEST_F(DrawingTest, FollowsTheRectTransformThatTakesThePlaceOfItsTransform) {
    const Handle<MeshRenderer> renderer = AddQuad(kLeft, MakeColorMaterial(Color::kWhite));
    // This frame makes the renderer take up the old transform, which the RectTransform then
    // replaces. Were the old one still followed, the quad would stay on the left.
    Render();
    renderer->GetGameObject()->AddComponent<RectTransform>();
    renderer->GetTransform()->SetPosition({48, 32, 0});

    Render();

    EXPECT_TRUE(RegionIs(kLeft, Color::kBlack));
    EXPECT_TRUE(RegionIs(kRight, Color::kWhite));
}

TEST_F(DrawingTest, DrawsEveryChangeToWhatARendererDrawsInTheNextFrame) {
    const Handle<Material> red = MakeColorMaterial(Color::kRed);
    const Handle<Material> green = MakeColorMaterial(Color::kGreen);
    MaterialPropertyBlock greenBlock;
    greenBlock.SetColor("_Color", Color::kGreen);
    MaterialPropertyBlock blueBlock;
    blueBlock.SetColor("_Color", Color::kBlue);
    const auto filterOf = [](MeshRenderer& quad) { return quad.GetGameObject()->GetComponent<MeshFilter>(); };
    // The quad is 32 wide and centred at x = 16, so moving its centre to 48 empties the left half.
    const auto moveAway = [](MeshRenderer& quad) { quad.GetTransform()->SetPosition({48, 32, 0}); };

    // A case is one change to a renderer that has already been drawn. prepare sets up what the
    // first frames show and may be empty, and apply makes the change. The defaults for the left
    // half are red before and green after.
    struct Case {
        std::string_view change;
        std::function<void(MeshRenderer&)> prepare;
        std::function<void(MeshRenderer&)> apply;
        Color before = Color::kRed;
        Color after = Color::kGreen;
    };
    const Case cases[] = {
        {"material set", {}, [&](MeshRenderer& quad) { quad.SetSharedMaterial(green); }},
        {"materials set", {}, [&](MeshRenderer& quad) { quad.SetSharedMaterials({green}); }},
        {"more materials set than are kept",
         {},
         [&](MeshRenderer& quad) { quad.SetSharedMaterials({green, green, green}); }},
        {"fewer materials set after more", [&](MeshRenderer& quad) { quad.SetSharedMaterials({red, red, red}); },
         [&](MeshRenderer& quad) { quad.SetSharedMaterials({green}); }},
        {"shared material's shader replaced",
         [&](MeshRenderer& quad) { quad.SetSharedMaterial(MakeColorMaterial(Color::kRed)); },
         [&](MeshRenderer& quad) {
             // The new shader writes no colour, so the quad vanishes. The case prepares a material
             // of its own, since the red one is shared with the cases that follow.
             quad.GetSharedMaterial()->SetShader(MakeColorMaterial(Color::kRed, "ColorMask 0")->GetShader());
         },
         Color::kRed, Color::kBlack},
        {"own copy recoloured", {}, [](MeshRenderer& quad) { quad.GetMaterial()->SetMainColor(Color::kGreen); }},
        {"material destroyed",
         {},
         [](MeshRenderer& quad) { Object::DestroyImmediate(quad.GetMaterial()); },
         Color::kRed,
         Color::kBlack},
        {"property block set", {}, [&](MeshRenderer& quad) { quad.SetPropertyBlock(&greenBlock); }},
        {"property block changed", [&](MeshRenderer& quad) { quad.SetPropertyBlock(&blueBlock); },
         [&](MeshRenderer& quad) { quad.SetPropertyBlock(&greenBlock); }, Color::kBlue},
        {"property block removed", [&](MeshRenderer& quad) { quad.SetPropertyBlock(&greenBlock); },
         [](MeshRenderer& quad) { quad.SetPropertyBlock(nullptr); }, Color::kGreen, Color::kRed},
        {"mesh removed",
         {},
         [&](MeshRenderer& quad) { filterOf(quad)->SetSharedMesh({}); },
         Color::kRed,
         Color::kBlack},
        {"mesh destroyed",
         {},
         [&](MeshRenderer& quad) { Object::DestroyImmediate(filterOf(quad)->GetSharedMesh()); },
         Color::kRed,
         Color::kBlack},
        {"filter destroyed",
         {},
         [&](MeshRenderer& quad) { Object::DestroyImmediate(filterOf(quad)); },
         Color::kRed,
         Color::kBlack},
        {"forced off", {}, [](MeshRenderer& quad) { quad.SetForceRenderingOff(true); }, Color::kRed, Color::kBlack},
        {"forced off and on again", [](MeshRenderer& quad) { quad.SetForceRenderingOff(true); },
         [](MeshRenderer& quad) { quad.SetForceRenderingOff(false); }, Color::kBlack, Color::kRed},
        // What is changed while it is switched off must not be hidden by what was kept before.
        {"material set while switched off",
         {},
         [&](MeshRenderer& quad) {
             // Switched off, changed and switched on again between two frames, so no frame is
             // drawn in which the renderer is absent.
             quad.GetGameObject()->SetActive(false);
             quad.SetSharedMaterial(green);
             quad.GetGameObject()->SetActive(true);
         }},
        {"mesh removed while switched off",
         {},
         [&](MeshRenderer& quad) {
             quad.GetGameObject()->SetActive(false);
             filterOf(quad)->SetSharedMesh({});
             quad.GetGameObject()->SetActive(true);
         },
         Color::kRed,
         Color::kBlack},
        {"rendering layers cleared",
         {},
         [](MeshRenderer& quad) { quad.SetRenderingLayerMask(0); },
         Color::kRed,
         Color::kBlack},
        {"layer left out",
         {},
         [](MeshRenderer& quad) { quad.GetGameObject()->SetLayer(1); },
         Color::kRed,
         Color::kBlack},
        {"disabled", {}, [](MeshRenderer& quad) { quad.SetEnabled(false); }, Color::kRed, Color::kBlack},
        {"destroyed", {}, [](MeshRenderer& quad) { Object::DestroyImmediate(&quad); }, Color::kRed, Color::kBlack},
        {"moved", {}, moveAway, Color::kRed, Color::kBlack},
        {"parent moved",
         [](MeshRenderer& quad) { quad.GetTransform()->SetParent(GameObject::Create()->GetTransform()); },
         [](MeshRenderer& quad) { quad.GetTransform()->GetParent()->SetPosition({64, 0, 0}); }, Color::kRed,
         Color::kBlack},
        {"moved as a rect transform", [](MeshRenderer& quad) { quad.GetGameObject()->AddComponent<RectTransform>(); },
         moveAway, Color::kRed, Color::kBlack},
        {"moved in a new rect transform",
         {},
         [&](MeshRenderer& quad) {
             quad.GetGameObject()->AddComponent<RectTransform>();
             moveAway(quad);
         },
         Color::kRed,
         Color::kBlack},
    };
    // Draws layer 0 only, which is what makes the move to layer 1 hide the quad.
    camera->cullingMask = 1;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.change);
        const Handle<MeshRenderer> quad = AddQuad(kLeft, red);
        // Taken beforehand because some cases destroy the renderer, and the object must still be
        // removed before the next case.
        const Handle<GameObject> owner = quad->GetGameObject();
        if (each.prepare) {
            each.prepare(*quad);
        }
        // The second frame draws what the first one kept.
        Render();
        Render();
        // If the starting picture is wrong, the comparison after the change would say nothing.
        ASSERT_TRUE(RegionIs(kLeft, each.before));
        each.apply(*quad);
        Render();
        EXPECT_TRUE(RegionIs(kLeft, each.after));
        Object::DestroyImmediate(owner);
    }
}

TEST_F(DrawingTest, ARendererInTheFreedPlaceOfAnotherIsCulledAndDrawnAsItself) {
    const Handle<Material> red = MakeColorMaterial(Color::kRed);
    const Handle<Material> green = MakeColorMaterial(Color::kGreen);
    // Each makes the next renderer, given the former one's object.
    const auto quadAt = [&](RectInt region) {
        // Copies the region, since it is a parameter that is gone by the time the returned
        // function runs.
        return [=](GameObject&) -> Handle<Renderer> { return AddQuad(region, green); };
    };
    const auto spriteOnTheRight = [](GameObject&) -> Handle<Renderer> {
        const Handle<SpriteRenderer> sprite = GameObject::Create()->AddComponent<SpriteRenderer>();
        // At 1/32 pixels per unit, each texel is 32 units wide, so the 1 x 2 picture fills the
        // right half.
        sprite->sprite =
            Sprite::Create(Texture2D::Create(PixelImage(1, 2, Color32::kWhite)), {0, 0, 1, 2}, {0, 0}, 1.0f / 32.0f);
        sprite->GetTransform()->SetPosition({32, 0, 0});
        return sprite;
    };
    // The new renderer shares the object, and with it the mesh and the transform, so only the
    // material tells the two apart.
    const auto secondRendererOfTheObject = [&](GameObject& object) -> Handle<Renderer> {
        const Handle<MeshRenderer> renderer = object.AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(green);
        return renderer;
    };

    // The former renderer is always red, so any red left in a half comes from data kept for it.
    struct Case {
        std::string_view change;
        RectInt former;
        std::function<Handle<Renderer>(GameObject&)> makeNext;
        /// What each half shows once the next one has taken the place.
        Color left;
        Color right;
    };
    const Case cases[] = {
        {"another mesh elsewhere", kLeft, quadAt(kRight), Color::kBlack, Color::kGreen},
        {"out of view before, in view now", {500, 0, 32, 64}, quadAt(kLeft), Color::kGreen, Color::kBlack},
        {"a drawable that keeps nothing", kLeft, spriteOnTheRight, Color::kBlack, Color::kWhite},
        {"the same mesh and place, another material", kLeft, secondRendererOfTheObject, Color::kGreen, Color::kBlack},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.change);
        const Handle<MeshRenderer> former = AddQuad(each.former, red);
        const Handle<GameObject> owner = former->GetGameObject();
        // Switched off until the former one has left its place, which it then takes.
        const Handle<Renderer> next = each.makeNext(*owner);
        next->SetEnabled(false);
        // The second frame draws what the first one kept.
        Render();
        Render();
        // Both switches happen between two frames, so the next renderer can take the place before
        // anything has been drawn without the former.
        former->SetEnabled(false);
        next->SetEnabled(true);
        Render();
        EXPECT_TRUE(RegionIs(kLeft, each.left));
        EXPECT_TRUE(RegionIs(kRight, each.right));
        EXPECT_TRUE(next->IsVisible());
        Object::DestroyImmediate(next->GetGameObject());
        // In the last case both renderers sit on one object, which the line above has already
        // destroyed.
        if (owner) {
            Object::DestroyImmediate(owner);
        }
    }
}

TEST_F(DrawingTest, ManyMaterialsInOneFrameDrawInTheirOwnQueuesWithTheirOwnPasses) {
    // More materials than gathering remembers at once, so that they share places there.
    constexpr int kCells = 10;
    constexpr int kCellSize = 6;
    const Handle<Shader> drawn = MakeColorMaterial(Color::kWhite)->GetShader();
    const Handle<Shader> onlyForShadows = MakeColorMaterial(Color::kWhite, "Tag ShadowCaster")->GetShader();
    std::vector<std::pair<RectInt, Color>> expected;
    // Every third cell is transparent and every seventh has only a shadow pass, so all four
    // combinations occur. Cell 23 is plain green at (18, 12), while cell 21 is both transparent
    // and without a visible pass, and stays black.
    for (int cell = 0; cell < kCells * kCells; ++cell) {
        const bool isTransparent = cell % 3 == 0;
        const bool castsOnly = cell % 7 == 0;
        const Handle<Material> material = Material::Create(castsOnly ? onlyForShadows : drawn);
        material->SetMainColor(isTransparent ? Color::kRed : Color::kGreen);
        if (isTransparent) {
            material->SetRenderQueue(RenderQueue::kTransparent);
        }
        const RectInt region{cell % kCells * kCellSize, cell / kCells * kCellSize, kCellSize, kCellSize};
        AddQuad(region, material);
        expected.emplace_back(region, castsOnly ? Color::kBlack : material->GetMainColor());
    }

    Render();

    for (const auto& [region, color] : expected) {
        EXPECT_TRUE(RegionIs(region, color)) << region.x << ", " << region.y;
    }
}

TEST_F(DrawingTest, StencilReadFromPropertiesMasksALaterDraw) {
    // Writes 3 into the stencil of the left half and leaves colour and depth alone.
    AddQuad(kLeft, MakeColorMaterial(Color::kRed,
                                     "ColorMask 0\nZWrite Off\nStencilRef 3\nStencilComp Always\n"
                                     "StencilPass Replace"));
    const Handle<Material> masked = MakeColorMaterial(Color::kGreen, "StencilRef [_Stencil]\nStencilComp Equal");
    // The later queue makes sure that the stencil has been written before it is tested.
    masked->SetRenderQueue(RenderQueue::kTransparent);
    // The shader state names a property instead of a number, so the reference value comes from the
    // material.
    masked->SetInt("_Stencil", 3);
    AddQuad({0, 0, 64, 32}, masked);

    Render();

    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, Color::kGreen));
    // The masked quad covers the lower half, but the stencil matches only on the left. One quarter
    // is green and three stay black.
    EXPECT_EQ(CountPixels(Color::kBlack), 3 * 32 * 32);
}

TEST_F(DrawingTest, SortsTransparentsByLayerThenOrderThenQueueThenDistance) {
    const Handle<MeshRenderer> near = AddQuad(kWholeScreen, MakeBlendedMaterial(Color::kRed), -5.0f);
    const Handle<MeshRenderer> far = AddQuad(kWholeScreen, MakeBlendedMaterial(Color::kGreen), 5.0f);
    // Both colours are opaque, so the corner pixel shows whichever quad was drawn last.
    const auto topColor = [&] { return ToColor(Render().At(0, 0)); };

    // Each step sets a stronger key against the result before it. At first the nearer quad is
    // drawn last; a later queue brings the far one to the top, a lower order puts it back
    // underneath, and a lower layer then sends the near one below it.
    EXPECT_EQ(topColor(), Color::kRed);
    far->GetSharedMaterial()->SetRenderQueue(RenderQueue::kTransparent + 1);
    EXPECT_EQ(topColor(), Color::kGreen);
    far->SetSortingOrder(-1);
    EXPECT_EQ(topColor(), Color::kRed);
    near->SetSortingLayerID(-1);
    EXPECT_EQ(topColor(), Color::kGreen);
}

TEST_F(DrawingTest, PropertyBlockIsCopiedAndOverridesValuesAndState) {
    // Lies in front of the two quads below, which are drawn later and can show only where the
    // depth test lets them through.
    AddQuad(kWholeScreen, MakeColorMaterial(Color::kBlue), -5.0f);
    const Handle<Material> shared = MakeColorMaterial(Color::kRed, "ZTest [_ZTest]");
    shared->SetRenderQueue(RenderQueue::kTransparent);
    MaterialPropertyBlock block;
    block.SetInt("_ZTest", ToUnderlying(CompareFunction::Always));
    block.SetColor("_Color", Color::kGreen);
    AddQuad(kLeft, shared)->SetPropertyBlock(&block);
    AddQuad(kRight, shared);
    // Changed after it was handed over: the left quad must stay green, because the renderer has
    // its own copy.
    block.SetColor("_Color", Color::kWhite);

    Render();

    EXPECT_TRUE(RegionIs(kLeft, Color::kGreen));
    // The same material without the block fails the depth test behind the blue quad.
    EXPECT_TRUE(RegionIs(kRight, Color::kBlue));
}

TEST_F(DrawingTest, VisibilityFollowsCullingAndNotBeingForcedOff) {
    const Handle<MeshRenderer> renderer = AddQuad(kWholeScreen, MakeColorMaterial(Color::kWhite));
    // No frame has been drawn yet, so nothing has found it in view.
    EXPECT_FALSE(renderer->IsVisible());

    renderer->SetForceRenderingOff(true);
    Render();
    // Being visible means passing the culling, which a renderer that is forced off still does
    // although it draws nothing.
    EXPECT_TRUE(renderer->IsVisible());
    EXPECT_TRUE(RegionIs(kWholeScreen, Color::kBlack));

    renderer->GetTransform()->SetPosition({500, 0, 0});
    Step();
    EXPECT_FALSE(renderer->IsVisible());

    // Culling goes by the mesh's bounds. Widened this far, they reach back into the view from x =
    // 500, even though the quad itself does not.
    renderer->GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh()->SetBounds({{}, Vector3::kOne * 2e9f});
    Step();
    EXPECT_TRUE(renderer->IsVisible());

    camera->cullingMask = ~1;
    Step();
    EXPECT_FALSE(renderer->IsVisible());
}

TEST_F(DrawingTest, DestroyedResourcesAndWildIndicesAreHarmless) {
    const Handle<Material> material = MakeColorMaterial(Color::kRed);
    material->SetMainTexture(Texture2D::Create(PixelImage(1, 1, Color32::kBlack)));
    AddQuad(kLeft, material);
    // GetMesh gives each filter a mesh of its own, so destroying one and spoiling the other leaves
    // the left quad's mesh alone.
    const Handle<Mesh> destroyed = AddQuad(kRight, material)->GetGameObject()->GetComponent<MeshFilter>()->GetMesh();
    const Handle<Mesh> wild = AddQuad(kRight, material)->GetGameObject()->GetComponent<MeshFilter>()->GetMesh();
    // Draws everything once in its intact state, so that the damage below meets data already in
    // use.
    Step();

    Object::DestroyImmediate(material->GetMainTexture());
    Object::DestroyImmediate(destroyed);
    // The last index lies far beyond the quad's vertices. The mesh is then not drawn at all, not
    // even its first, valid triangle.
    wild->SetIndices(std::vector{0, 1, 2, 2, 3, 4000000});
    Render();

    // With its black texture the quad was black. Once the texture is destroyed, the material's
    // plain red shows.
    EXPECT_TRUE(RegionIs(kLeft, Color::kRed));
    EXPECT_TRUE(RegionIs(kRight, Color::kBlack));
}

TEST_F(DrawingTest, ReadingTheMaterialClonesItOnce) {
    const Handle<Material> shared = MakeColorMaterial(Color::kRed);
    const Handle<MeshRenderer> renderer = AddQuad(kLeft, shared);

    const Handle<Material> own = renderer->GetMaterial();
    own->SetMainColor(Color::kGreen);

    // A second read must return the same copy; a new one each time would lose the green just set.
    EXPECT_EQ(renderer->GetMaterial(), own);
    EXPECT_EQ(own->GetName(), "Test/Color (Instance)");
    EXPECT_EQ(shared->GetMainColor(), Color::kRed);
}

TEST_F(DrawingTest, ObjectsGetTheirLightmapProbeAmbientAndFog) {
    const Handle<Material> lit = MakeMaterial(kLitShader);
    RenderSettings& settings = RenderSettings::Get();
    settings.lightmaps = {{MakeQuartersTexture()}};
    const Handle<MeshRenderer> baked = AddQuad({0, 0, 16, 64}, lit);
    baked->SetLightmapIndex(0);
    // Maps u to 0.55 to 0.95 and v to 0.05 to 0.45, which is inside the green lower right quarter
    // of the lightmap.
    baked->SetLightmapScaleOffset({0.4f, 0.4f, 0.55f, 0.05f});

    AddQuad({20, 0, 8, 64}, lit);
    AddProbeAt({24, 32, 0});

    AddQuad(kRight, lit);
    settings.ambientMode = AmbientMode::Trilight;
    // The quads' normals are level, so they take the equator's blue, and the white sky must not
    // show.
    settings.ambientSkyColor = Color::kWhite;
    settings.ambientEquatorColor = Color::kBlue;
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 16, 64}, Color::kGreen));
    // Red from the probe's back face plus blue ambient light gives magenta. The lightmapped quad
    // keeps its green because the lightmap replaces both.
    EXPECT_TRUE(RegionIs({20, 0, 8, 64}, Color::kMagenta));
    EXPECT_TRUE(RegionIs(kRight, Color::kBlue));

    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = Color::kRed;
    settings.fogEndDistance = 20.0f;
    Render();
    // The shader's distance of 10 is halfway to the end at 20, so blue and the red fog mix in
    // equal parts.
    EXPECT_TRUE(RegionIs(kRight, {0.5f, 0, 0.5f}));
}

TEST_F(DrawingTest, ALightmapAndAProbeAddedLaterReachObjectsDrawnBefore) {
    const Handle<Material> lit = MakeMaterial(kLitShader);
    const Handle<MeshRenderer> baked = AddQuad({0, 0, 16, 64}, lit);
    AddQuad({20, 0, 8, 64}, lit);
    // The second frame draws what the first one kept.
    Render();
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 16, 64}, Color::kBlack));
    EXPECT_TRUE(RegionIs({20, 0, 8, 64}, Color::kBlack));

    RenderSettings::Get().lightmaps = {{MakeQuartersTexture()}};
    // The object has been drawn without a lightmap and without a probe, so what was kept for it
    // has to be brought up to date.
    baked->SetLightmapIndex(0);
    baked->SetLightmapScaleOffset({0.4f, 0.4f, 0.55f, 0.05f});
    AddProbeAt({24, 32, 0});
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 16, 64}, Color::kGreen));
    EXPECT_TRUE(RegionIs({20, 0, 8, 64}, Color::kRed));
}

TEST_F(DrawingTest, CamerasDrawByDepthIntoTheirRectanglesAndTextures) {
    const Handle<Camera> inset = AddPixelCamera();
    inset->rect = {0.5f, 0, 0.5f, 1};
    inset->backgroundColor = Color::kBlue;
    inset->cullingMask = 0;
    const Handle<Camera> offscreen = AddPixelCamera();
    // The lower depth makes this camera draw first, so its texture is filled by the time the
    // monitor quad shows it.
    offscreen->depth = -1.0f;
    offscreen->targetTexture = Object::Create<RenderTexture>(RenderTextureDescriptor{8, 8});
    offscreen->backgroundColor = Color::kYellow;
    offscreen->cullingMask = 0;
    const Handle<Material> monitor = MakeColorMaterial(Color::kWhite);
    monitor->SetMainTexture(offscreen->targetTexture);
    AddQuad(kWholeScreen, monitor);
    // Multiplies the finished picture by green: the yellow from the monitor turns green, while the
    // inset's blue would turn black if the effect reached it.
    camera->imageEffect = MakeColorMaterial(Color::kGreen);

    Render();

    EXPECT_TRUE(RegionIs(kLeft, Color::kGreen));
    EXPECT_TRUE(RegionIs(kRight, Color::kBlue));
}

TEST_F(DrawingTest, AnImageEffectKeepsACameraRectangleInPlace) {
    camera->rect = {0.5f, 0, 0.5f, 1};
    camera->imageEffect = MakeColorMaterial(Color::kWhite);
    const Handle<Camera> left = AddPixelCamera();
    left->rect = {0, 0, 0.5f, 1};
    left->depth = -1.0f;
    left->backgroundColor = Color::kBlue;
    left->cullingMask = 0;
    // The camera sees x from 16 to 48 on the right half of the screen.
    AddQuad({32, 0, 16, 32}, MakeColorMaterial(Color::kRed));

    Render();

    EXPECT_TRUE(RegionIs(kLeft, Color::kBlue));
    EXPECT_TRUE(RegionIs({32, 0, 16, 64}, Color::kBlack));
    // The quad starts 16 units from the view's left edge at x = 16, so on the screen it starts 16
    // pixels into the right half, at 48.
    EXPECT_TRUE(RegionIs({48, 0, 16, 32}, Color::kRed));
}

TEST_F(DrawingTest, ACameraMayDestroyCamerasFromItsCallbacks) {
    const Handle<Camera> second = AddPixelCamera();
    const Handle<Camera> third = AddPixelCamera();
    second->backgroundColor = third->backgroundColor = Color::kRed;
    // One camera removes another that is still waiting for its turn, and the next removes itself
    // just before it draws. Either of them would have painted the screen red.
    camera->onPostRender.Add([&] { Object::DestroyImmediate(third->GetGameObject()); });
    second->onPreRender.Add([&] { Object::DestroyImmediate(second->GetGameObject()); });

    Render();

    EXPECT_TRUE(RegionIs(kWholeScreen, Color::kBlack));
}

TEST_F(DrawingTest, LinearColourSpaceBlendsLightAndKeepsPlainColours) {
    // Colours are blended as linear light here and encoded for the screen afterwards.
    QualitySettings::Get().activeColorSpace = ColorSpace::Linear;
    AddQuad(kLeft, MakeColorMaterial(Color::kGray));
    AddQuad(kRight, MakeBlendedMaterial({1, 1, 1, 0.5f}));

    Render();

    EXPECT_TRUE(RegionIs(kLeft, Color::kGray));
    // Half of white over black is 0.5 in linear light, which is about 0.735 once encoded. An
    // unblended gray goes both ways and comes back as it was.
    EXPECT_TRUE(RegionIs(kRight, Color::kGray.Gamma()));
}

TEST_F(DrawingTest, SpriteShowsItsRectangleTintedAndFlipped) {
    const Handle<SpriteRenderer> renderer = GameObject::Create()->AddComponent<SpriteRenderer>();
    // Takes the upper row of the 2 x 2 texture, blue and white. At 1/16 pixels per unit, each
    // texel is 16 units wide.
    renderer->sprite = Sprite::Create(MakeQuartersTexture(), {0, 1, 2, 1}, {0, 0}, 1.0f / 16.0f);
    renderer->GetTransform()->SetPosition({32, 0, 0});
    Render();
    EXPECT_TRUE(RegionIs({32, 0, 16, 16}, Color::kBlue));
    EXPECT_TRUE(RegionIs({48, 0, 16, 16}, Color::kWhite));

    renderer->flipX = true;
    renderer->color = Color::kCyan;
    Render();
    // The sprite is mirrored about its pivot at x = 32 and now reaches from 0 to 32, with the
    // white texel outermost. White times cyan is cyan.
    EXPECT_TRUE(RegionIs({0, 0, 16, 16}, Color::kCyan));
    EXPECT_TRUE(RegionIs(kRight, Color::kBlack));
}

TEST_F(DrawingTest, LineHasItsWidthGradientAndCaps) {
    const Handle<LineRenderer> line = GameObject::Create()->AddComponent<LineRenderer>();
    line->SetSharedMaterial(ShaderLibrary::GetSharedMaterial(ShaderLibrary::kSpriteShader));
    // The repeated first point makes a segment without length or direction, which must not upset
    // the shape of the line.
    line->positions = {{16, 32, 0}, {16, 32, 0}, {48, 32, 0}};
    line->widthMultiplier = 16.0f;
    line->numCapVertices = 4;
    line->colorGradient.colorKeys = {{Color::kRed, 0.0f}, {Color::kBlue, 1.0f}};

    Render();

    EXPECT_TRUE(RegionIs({10, 30, 6, 4}, Color::kRed));
    EXPECT_TRUE(RegionIs({48, 30, 6, 4}, Color::kBlue));
    // The line is 16 wide around y = 32, so it fills 24 to 40, and at its middle the gradient is
    // half red and half blue.
    EXPECT_TRUE(RegionIs({31, 24, 2, 16}, {0.5f, 0, 0.5f}));
    // The cap is round with a radius of 8, and this pixel is about 9 away from its centre at (16,
    // 32).
    EXPECT_TRUE(PixelIs(9, 25, Color::kBlack));
    EXPECT_TRUE(RegionIs({0, 40, 64, 24}, Color::kBlack));
}

TEST_F(DrawingTest, TrailFollowsItsObjectAndFades) {
    const Handle<TrailRenderer> trail = GameObject::Create()->AddComponent<TrailRenderer>();
    trail->SetSharedMaterial(MakeColorMaterial(Color::kWhite));
    trail->widthMultiplier = 8.0f;
    trail->time = 1.0f;
    trail->GetTransform()->SetPosition({8, 32, 0});
    // A frame at the first position gives the trail its starting point; without it there would be
    // nothing to stretch from.
    Step();
    trail->GetTransform()->SetPosition({56, 32, 0});

    Render();
    EXPECT_TRUE(RegionIs({8, 28, 48, 8}, Color::kWhite));

    // Longer than the trail's time of one second, so all its points have expired.
    Advance(1100ms);
    Render();
    EXPECT_TRUE(RegionIs(kWholeScreen, Color::kBlack));
}

}  // namespace
}  // namespace Vellum
