/*
 * Checks components that rewrite a graphic's vertices before it is drawn: copies for depth and
 * bevels, gradients, spacing, bending, mirroring, and texture coordinates for overlays. A test
 * adds effects to a label or an image, has Draw render and copy the mesh, and compares single
 * vertices by index. Effects run in the order in which they were added, each on the output of the
 * one before, and they hand on six vertices to a quad where an untouched graphic has four. Bevel
 * and overlay also change a material key shared through a material component, which the later
 * tests read.
 */
#include <cstring>
#include <numeric>

#include "client/korbelt/ui/colour_effects.h"
#include "client/korbelt/ui/vertex_moving_effects.h"
#include "engine/graphics/resources/sprite.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/effects/shadow.h"
#include "engine/ui/widgets/text.h"
#include "tests/client/korbelt/ui_effect_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

using namespace Korbelt;

constexpr int kFontSize = 20;

class MeshEffectsTest : public UIEffectTest {
protected:
    // The default font is set before any label is made, so the text does not depend on the fonts
    // of the machine.
    MeshEffectsTest() : UIEffectTest(256, 64) { Text::SetDefaultFont(Vellum::CreateTestFont()); }

    Handle<Text> AddLabel(const std::string& content, TextAnchor alignment = TextAnchor::MiddleLeft) {
        const Handle<Text> label = Add<Text>(canvas, {0, 0, 256, 64});
        label->SetText(content);
        label->SetFontSize(kFontSize);
        label->SetAlignment(alignment);
        label->SetSupportRichText(true);
        return label;
    }

    /// The vertices that the graphic draws, as they were last built.
    std::vector<UIVertex> Draw(const Graphic& graphic) {
        // The render comes first, as changes to an effect reach the mesh only when the graphic is
        // rebuilt. The bytes are then copied out, so a result stays valid after later draws; this
        // relies on the buffer having the layout of UIVertex.
        Render();
        const ByteSpan bytes = graphic.GetCanvasRenderer()->GetMesh()->GetVertexBufferData(0);
        std::vector<UIVertex> vertices(bytes.size() / sizeof(UIVertex));
        std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(UIVertex));
        return vertices;
    }

    /// How far each quad of the drawn stream lies to the right of where it lay before.
    static std::vector<float> QuadShifts(const std::vector<UIVertex>& before, const std::vector<UIVertex>& after) {
        // Both streams must hold the same quads in the same order. The first vertex stands for its
        // quad, and rounding to hundredths lets the tests compare floats exactly.
        std::vector<float> shifts;
        for (size_t index = 0; index < after.size(); index += kQuadVertices) {
            shifts.push_back(std::round((after[index].position.x - before[index].position.x) * 100.0f) / 100.0f);
        }
        return shifts;
    }
};

TEST_F(MeshEffectsTest, DepthAndGradientStackInComponentOrder) {
    const Handle<Text> label = AddLabel("A");
    GameObject& object = *label->GetGameObject();
    object.AddComponent<UIDepthEffect>();
    object.AddComponent<UIGradient>();
    const std::vector<UIVertex> depthFirst = Draw(*label);
    // Four copies and the character itself make five quads of six vertices. The character comes
    // last, from 24 on, and the copies before it go from the shallowest, a quarter of the way out,
    // to the deepest at 18.
    ASSERT_EQ(depthFirst.size(), 30u);
    const Vector3 character = depthFirst[24].position;
    EXPECT_EQ(depthFirst[0].position.XY(), character.XY() + Vector2(-0.25f, 0.25f));
    EXPECT_EQ(depthFirst[18].position.XY(), character.XY() + Vector2(-1, 1));
    // The gradient came after, so it paints the copies too: white at the top, black at the bottom.
    EXPECT_EQ(depthFirst[0].color, Color32::kWhite);
    EXPECT_EQ(depthFirst[4].color, Color32::kBlack);

    // Removing the depth and adding it again puts it behind the gradient. It has to be gone at
    // once, so that the new one is the only one when the label is drawn.
    Object::DestroyImmediate(object.GetComponent<UIDepthEffect>());
    object.AddComponent<UIDepthEffect>();
    const std::vector<UIVertex> gradientFirst = Draw(*label);
    ASSERT_EQ(gradientFirst.size(), 30u);
    // This is a top corner of a copy, which the gradient would have made white. It has the depth's
    // own black, while the character after it still runs from white to black.
    EXPECT_EQ(gradientFirst[0].color, Color32::kBlack);
    EXPECT_EQ(gradientFirst[24].color, Color32::kWhite);
    EXPECT_EQ(gradientFirst[28].color, Color32::kBlack);
}

TEST_F(MeshEffectsTest, DepthCopiesOnlyTheCharactersAndNeedsAText) {
    const Handle<Text> label = AddLabel("AB");
    GameObject& object = *label->GetGameObject();
    object.AddComponent<Outline>();
    const Handle<UIDepthEffect> depth = object.AddComponent<UIDepthEffect>();
    // Without a direction the copies are moved by the perspective alone.
    depth->SetDirectionAndDepth({0, 0});
    depth->SetDepthPerspectiveStrength({10, 0});
    const std::vector<UIVertex> drawn = Draw(*label);
    // Four copies of the two characters, then the outline's four copies, then the characters.
    ASSERT_EQ(drawn.size(), (4 * 2 + 4 * 2 + 2) * 6u);
    // Twelve from the end is the first corner of A, on its left; four from the end is a right-hand
    // corner of B. The offsets 0 and 8 below pick the same corners in the deepest copy, which is
    // the fourth group of twelve.
    const float left = drawn[drawn.size() - 12].position.x;
    const float right = drawn[drawn.size() - 4].position.x;
    // The deepest copy is drawn in towards the middle: by 5 at either edge.
    EXPECT_NEAR(drawn[3 * 12].position.x, left + 5, 0.01f);
    EXPECT_NEAR(drawn[3 * 12 + 8].position.x, right - 5, 0.01f);

    const Handle<Image> image = AddImage(canvas, {0, 0, 10, 10});
    image->GetGameObject()->AddComponent<UIDepthEffect>();
    // An image has no text to find characters in, so its four corners stay as they were.
    EXPECT_EQ(Draw(*image).size(), 4u);
}

TEST_F(MeshEffectsTest, AnOuterBevelFramesAQuadWithFiveCopies) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 10, 10}, Color{1, 1, 1, 0.5f});
    image->GetGameObject()->AddComponent<UIMaterialEffect>();
    image->GetGameObject()->AddComponent<UIOuterBevel>();
    const std::vector<UIVertex> drawn = Draw(*image);
    ASSERT_EQ(drawn.size(), 36u);
    // The offsets stand in the order of the copies, three dark ones and then two light ones. The
    // image itself follows from vertex 30, and its alpha of one half, 128, is carried into every
    // copy.
    const Vector2 offsets[] = {{0.75f, -0.75f}, {1, 0.5f}, {-0.5f, -1}, {-1, 0.5f}, {-0.5f, 1}};
    for (int copy = 0; copy < 5; ++copy) {
        EXPECT_EQ(drawn[copy * 6].position.XY(), drawn[30].position.XY() + offsets[copy]) << copy;
        EXPECT_EQ(drawn[copy * 6].color, (copy < 3 ? Color32{0, 0, 0, 128} : Color32{255, 255, 255, 128})) << copy;
    }
}

TEST_F(MeshEffectsTest, LetterSpacingCountsUnitsButGivesTagsNoPlace) {
    // In "ab<b>cd</b> e" the space takes place 4, so e is number 5 and moves by 10, while the tags
    // push nothing along. The space that ends "ab " does not count for centring: two characters
    // lie at -1 and 1, where three would put them at -2 and 0.
    struct Case {
        const char* text;
        TextAnchor alignment;
        std::vector<float> shifts;
    };
    // g = 2. Spaces and tags have no quads, but a space is a character and a tag is not.
    for (const Case& test :
         {Case{"ab<b>cd</b> e", TextAnchor::MiddleLeft, {0, 2, 4, 6, 10}},
          Case{"abcde", TextAnchor::MiddleRight, {-8, -6, -4, -2, 0}}, Case{"ab ", TextAnchor::MiddleCenter, {-1, 1}},
          // Each half of a surrogate pair takes a place of its own.
          Case{"a\xF0\x9F\x98\x80"
               "b",
               TextAnchor::MiddleLeft,
               {0, 2, 4, 6}}}) {
        const Handle<Text> label = AddLabel(test.text, test.alignment);
        // The effect is attached before the first draw and set only after it, so that both streams
        // have the same six vertices to a quad.
        const Handle<UILetterSpacing> spacing = label->GetGameObject()->AddComponent<UILetterSpacing>();
        const std::vector<UIVertex> before = Draw(*label);
        spacing->SetSpacing(0.1f);
        EXPECT_EQ(QuadShifts(before, Draw(*label)), test.shifts) << test.text;
        // Every label covers the same area, so the last one is taken away before the next is
        // drawn.
        Object::DestroyImmediate(label->GetGameObject());
    }
}

TEST_F(MeshEffectsTest, ExpandingSpreadsTheCharactersToTheWidth) {
    const Handle<Text> label = AddLabel("ab de", TextAnchor::MiddleCenter);
    const Handle<UITextExpand> expand = label->GetGameObject()->AddComponent<UITextExpand>();
    // With the width the text already has, there is nothing to spread, and this draw serves as the
    // measure for the next.
    expand->fitWidth = label->GetPreferredWidth();
    const std::vector<UIVertex> before = Draw(*label);
    // The five characters have four gaps, so each grows by 10. Centred, they move by -20, -10, 0,
    // 10 and 20, and the 0 belongs to the space, which has no quad.
    expand->fitWidth += 40;
    // fitWidth is a plain field, so the graphic has to be told to rebuild.
    label->SetVerticesDirty();
    EXPECT_EQ(QuadShifts(before, Draw(*label)), (std::vector<float>{-20, -10, 10, 20}));

    // Too narrow a width leaves the mesh as the text made it, four corners to a quad.
    expand->fitWidth -= 80;
    label->SetVerticesDirty();
    EXPECT_EQ(Draw(*label).size(), 4u * 4u);
}

TEST_F(MeshEffectsTest, CurvesSkewsAndCylindersMoveTheCornersAsAsked) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 100, 40});
    GameObject& object = *image->GetGameObject();
    const Handle<UISkew> skew = object.AddComponent<UISkew>();
    // The skew is already there but has no offset yet, so these are the unmoved corners in the
    // same order as in the streams that follow.
    const std::vector<UIVertex> plain = Draw(*image);
    skew->SetUpperRightOffset({10, 0});
    const std::vector<UIVertex> skewed = Draw(*image);
    // Image corners: bottom left, top left, top right, top right, bottom right, bottom left.
    EXPECT_EQ(skewed[2].position.x - plain[2].position.x, 10.0f);
    EXPECT_EQ(skewed[1].position, plain[1].position);
    EXPECT_EQ(skewed[4].position, plain[4].position);

    Object::DestroyImmediate(skew);
    const Handle<UICurvedText> curve = object.AddComponent<UICurvedText>();
    curve->SetStrength(10);
    const std::vector<UIVertex> curved = Draw(*image);
    // An image has corners only at its two ends, where the curve is expected to lift nothing,
    // whatever the strength.
    EXPECT_EQ(curved[0].position, plain[0].position);
    EXPECT_EQ(curved[2].position, plain[2].position);

    Object::DestroyImmediate(curve);
    const Handle<UICylinderText> cylinder = object.AddComponent<UICylinderText>();
    const std::vector<UIVertex> wrapped = Draw(*image);
    // The distance from the middle is taken as a length along the arc, so dividing it by the
    // radius of 220 gives the angle in radians.
    const float angle = plain[0].position.x / 220.0f;
    EXPECT_NEAR(wrapped[0].position.x, 220.0f * std::sin(angle), 1e-3f);
    EXPECT_NEAR(wrapped[0].position.z, -220.0f * std::cos(angle), 1e-3f);
    // A radius of zero has no angle to offer, and the depth must stay that of the flat image.
    cylinder->radius = 0;
    image->SetVerticesDirty();
    EXPECT_EQ(Draw(*image)[0].position.z, plain[0].position.z);
}

// Both effects place a vertex by its share of the area's height, and 0 / 0 would give NaN. The
// quad must still come out whole, with finite numbers.
TEST_F(MeshEffectsTest, AnAreaWithoutHeightMovesNothingToNaN) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 100, 0});
    GameObject& object = *image->GetGameObject();
    const Handle<UISkew> skew = object.AddComponent<UISkew>();
    skew->skewMode = UISkew::SkewMode::TextArea;
    skew->SetUpperRightOffset({10, 0});
    const Handle<UIOverlayTexture> overlay = object.AddComponent<UIOverlayTexture>();
    overlay->SetTextureMode(UIOverlayTexture::TextureModeEnum::GlobalTextArea);
    const std::vector<UIVertex> drawn = Draw(*image);
    EXPECT_EQ(drawn.size(), 6u);
    for (const UIVertex& vertex : drawn) {
        EXPECT_TRUE(std::isfinite(vertex.position.x));
        EXPECT_TRUE(std::isfinite(vertex.uv1.y));
    }
}

TEST_F(MeshEffectsTest, AGradientOverARectWithoutHeightTakesItsFirstColour) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 100, 0});
    GameObject& object = *image->GetGameObject();
    // The skew moves the vertices off the flat rect, where the share across it would be infinite.
    const Handle<UISkew> skew = object.AddComponent<UISkew>();
    skew->SetLowerLeftOffset({0, -10});
    skew->SetLowerRightOffset({0, -10});
    // The gradient is added after the skew, so it gets the vertices 10 below a rect whose height
    // is zero.
    const Handle<UIGradient> gradient = object.AddComponent<UIGradient>();
    gradient->SetGradientMode(UIGradient::GradientModeEnum::GlobalFullRect);
    for (const UIVertex& vertex : Draw(*image)) {
        EXPECT_EQ(vertex.color, Color32::kWhite);
    }
}

TEST_F(MeshEffectsTest, AFlipMirrorsInTheRectWhileItExists) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 100, 40});
    // With the pivot in the middle the rect is centred on x = 0, so a mirrored corner is simply
    // the negated one.
    image->GetRectTransform()->SetPivot({0.5f, 0.5f});
    const std::vector<UIVertex> plain = Draw(*image);
    const Handle<UIFlippable> flip = image->GetGameObject()->AddComponent<UIFlippable>();
    flip->SetHorizontal(true);
    // Switching the component off does not undo the flip; it lasts until the component is
    // destroyed.
    flip->SetEnabled(false);
    image->SetVerticesDirty();
    const std::vector<UIVertex> flipped = Draw(*image);
    EXPECT_EQ(flipped[0].position.x, -plain[0].position.x);
    EXPECT_EQ(flipped[0].position.y, plain[0].position.y);
}

TEST_F(MeshEffectsTest, AGradientPaintsEachQuadOrTheAreaAndKeepsTheGraphicsAlpha) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 64, 64}, Color{1, 1, 1, 128 / 255.0f});
    const Handle<UIGradient> gradient = image->GetGameObject()->AddComponent<UIGradient>();
    std::vector<UIVertex> drawn = Draw(*image);
    // Vertex 1 is a top corner and vertex 0 a bottom one. The colours are the gradient's, the
    // alpha of 128 the image's.
    EXPECT_EQ(drawn[1].color, (Color32{255, 255, 255, 128}));
    EXPECT_EQ(drawn[0].color, (Color32{0, 0, 0, 128}));
    // Two rows below the top the gradient is still nearly white, and at half alpha over black it
    // shows as about 0.49.
    EXPECT_TRUE(PixelIs(32, 62, Color{0.5f, 0.5f, 0.5f}, 0.06f));

    // Multiplying keeps the image's alpha of 128 even with this switch off, as an opaque red
    // leaves it unchanged. Overriding, further down, replaces it, and the alpha becomes 255.
    gradient->SetUseGraphicAlpha(false);
    gradient->SetColorMode(UIGradient::ColorModeEnum::Multiply);
    gradient->SetColor1(Color::kRed);
    gradient->SetColor2(Color::kRed);
    drawn = Draw(*image);
    EXPECT_EQ(drawn[0].color, (Color32{255, 0, 0, 128}));

    gradient->SetColorMode(UIGradient::ColorModeEnum::Override);
    gradient->SetColor2(Color::kBlue);
    gradient->SetGradientMode(UIGradient::GradientModeEnum::GlobalFullRect);
    // The first colour is now at the left, where vertex 0 lies, and the second at the right, at
    // vertex 2.
    gradient->SetGradientDirection(UIGradient::GradientDirectionEnum::Horizontal);
    drawn = Draw(*image);
    EXPECT_EQ(drawn[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(drawn[2].color, (Color32{0, 0, 255, 255}));
}

TEST_F(MeshEffectsTest, AMirrorFillsTheRectWithFlippedCopies) {
    const Handle<Texture2D> texture = Texture2D::Create(100, 50);
    const Handle<Image> image = AddImage(canvas, {0, 0, 100, 50});
    image->SetSprite(Sprite::Create(texture, {0, 0, 100, 50}));
    const Handle<UIImageMirror> mirror = image->GetGameObject()->AddComponent<UIImageMirror>();
    const std::vector<UIVertex> drawn = Draw(*image);
    ASSERT_EQ(drawn.size(), 12u);
    const float left = drawn[0].position.x;
    // The image is squeezed into the left half and its copy fills the right. Both quads have their
    // vertex 2 on the seam at 50, and vertex 6 lies on the far edge with the texture coordinates
    // of vertex 0, which makes the copy a mirror image.
    EXPECT_EQ(drawn[2].position.x, left + 50);
    EXPECT_EQ(drawn[8].position.x, left + 50);
    EXPECT_EQ(drawn[6].position.x, left + 100);
    EXPECT_EQ(drawn[6].uv0, drawn[0].uv0);
    // The preferred width is twice the sprite's 100, as two halves stand side by side. The height
    // stays as it is.
    EXPECT_EQ(mirror->GetLayoutElementSize(0).preferredSize, 200.0f);
    EXPECT_EQ(mirror->GetLayoutElementSize(1).preferredSize, 50.0f);

    mirror->SetMirrorMode(UIImageMirror::MirrorModeType::Quad);
    EXPECT_EQ(Draw(*image).size(), 24u);
    image->SetType(ImageType::Sliced);
    // A sliced image is not mirrored, so its one quad is all that is left.
    EXPECT_EQ(Draw(*image).size(), 6u);
}

TEST_F(MeshEffectsTest, AnInnerBevelGivesEachQuadItsEdgeDirections) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 64, 64});
    const Handle<UIInnerBevel> bevel = image->GetGameObject()->AddComponent<UIInnerBevel>();
    bevel->SetBevelDirectionAndDepth({5, -5});
    const std::vector<UIVertex> drawn = Draw(*image);
    for (const UIVertex& vertex : drawn) {
        // The tangent and uv1 carry the directions of the quad's edges, so all corners of a quad
        // have the same values.
        EXPECT_EQ(vertex.tangent, (Vector4{0, 1, -1, 0}));
        EXPECT_EQ(vertex.uv1, (Vector4{1, 1, 0, 0}));
    }
    // The test never added this component; it came with the bevel.
    const Handle<UIMaterialEffect> effect = image->GetGameObject()->GetComponent<UIMaterialEffect>();
    EXPECT_TRUE(effect->GetMaterialKey().EnableInnerBevel);
    EXPECT_EQ(effect->GetMaterialKey().HighlightOffset, (Vector2{0.01f, -0.01f}));
    bevel->SetEnabled(false);
    // The key changes as soon as the bevel is switched off. The material is let go only when the
    // graphic is drawn again, so the count is read after a render.
    EXPECT_FALSE(effect->GetMaterialKey().EnableInnerBevel);
    Render();
    EXPECT_EQ(UIEffectMaterials::GetMaterialCount(), 0);
}

TEST_F(MeshEffectsTest, AnInnerBevelLeavesATrailingGroupOfFewerThanSixAlone) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 64, 64});
    const Handle<UIInnerBevel> bevel = image->GetGameObject()->AddComponent<UIInnerBevel>();
    // One whole quad and two vertices more, which make no quad; a read past them would run off the list's end.
    const Vector4 quadUvs[kQuadVertices] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0},
                                            {1, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
    // The mesh is built by hand, with one index for each vertex, and given straight to the effect.
    // Only the texture coordinates are set, so the directions must come from those and not from
    // positions.
    VertexHelper geometry;
    for (const Vector4& uv : quadUvs) {
        geometry.vertices.push_back({.uv0 = uv});
    }
    const UIVertex loose{.uv0 = {0.5f, 0.5f, 0, 0}};
    geometry.vertices.insert(geometry.vertices.end(), {loose, loose});
    geometry.indices.resize(geometry.vertices.size());
    std::iota(geometry.indices.begin(), geometry.indices.end(), 0);

    bevel->ModifyMesh(geometry);
    ASSERT_EQ(geometry.vertices.size(), 8u);
    EXPECT_EQ(geometry.vertices[5].tangent, (Vector4{0, 1, -1, 0}));
    for (const UIVertex& vertex : {geometry.vertices[6], geometry.vertices[7]}) {
        EXPECT_EQ(vertex.tangent, loose.tangent);
        EXPECT_EQ(vertex.uv1, loose.uv1);
    }
}

TEST_F(MeshEffectsTest, AnOverlayLaysItsCoordinatesAndFollowsItsSwitch) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 64, 64});
    const Handle<UIOverlayTexture> overlay = image->GetGameObject()->AddComponent<UIOverlayTexture>();
    overlay->SetOverlayTexture(Texture2D::GetWhiteTexture());
    overlay->SetTextureMode(UIOverlayTexture::TextureModeEnum::GlobalFullRect);
    const std::vector<UIVertex> drawn = Draw(*image);
    // Over the full rect the overlay runs from 0 to 1 both ways: the top left corner has (0, 1)
    // and the bottom right (1, 0).
    EXPECT_EQ(drawn[1].uv1, (Vector4{0, 1, 0, 0}));
    EXPECT_EQ(drawn[4].uv1, (Vector4{1, 0, 0, 0}));

    const Handle<UIMaterialEffect> effect = image->GetGameObject()->GetComponent<UIMaterialEffect>();
    EXPECT_THAT(effect->GetModifiedMaterial(nullptr)->GetShaderKeywords(), testing::ElementsAre("UIEFFECT_OVERLAY"));
    // A speed exchanges the plain keyword for the animated one. The matcher wants exactly one, so
    // the two must never be set together.
    overlay->SetSpeed(1);
    Render();
    EXPECT_THAT(effect->GetModifiedMaterial(nullptr)->GetShaderKeywords(),
                testing::ElementsAre("UIEFFECT_OVERLAY_ANIMATION"));
    overlay->SetEnabled(false);
    EXPECT_FALSE(effect->GetMaterialKey().OverlayTexture);
    // The overlay keeps its texture while it is off, so switching it on puts the texture back into
    // the key without a new call to set it.
    overlay->SetEnabled(true);
    EXPECT_TRUE(effect->GetMaterialKey().OverlayTexture);
}

}  // namespace
}  // namespace Lightfoot
