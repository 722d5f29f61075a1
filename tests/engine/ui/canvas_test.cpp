/*
 * Builds canvases from squares of known pixels, changes them and checks what the next render
 * shows, counts or uploads. AddSquare counts a corner from that of the parent, so the expected
 * regions can be read off the numbers in the code. One long test compares vertex bytes instead:
 * Follow reads out a batch kept across changes and one built anew, and both must agree. The last
 * two tests, on scaling and on the root of nested canvases, ask the objects directly, without a
 * render.
 */
#include <cstddef>
#include <cstring>
#include <functional>

#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/ui/canvas/canvas_batch.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/canvas_scaling.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/layout/layout_groups.h"
#include "tests/engine/ui/ui_test.h"

namespace Vellum {
namespace {

class CanvasTest : public UITest {
protected:
    /// A square of that side around the origin. The position's w is nonsense, which must not matter.
    static void WriteSquare(Mesh& mesh, float side, Color color, Vector4 uv = {}) {
        const float half = side / 2;
        const std::vector<CanvasVertex> vertices{{{-half, -half, 0, 7}, color, uv},
                                                 {{-half, half, 0, 7}, color, uv},
                                                 {{half, half, 0, 7}, color, uv},
                                                 {{half, -half, 0, 7}, color, uv}};
        mesh.SetVertexBuffer(CanvasVertex::GetLayout(), std::span(vertices));
        mesh.SetIndices(std::array{0, 1, 2, 2, 3, 0});
    }

    static Handle<CanvasRenderer> AddSquare(const Handle<Component>& parent, Vector2 corner, float side, Color color) {
        const Handle<CanvasRenderer> renderer = Add<CanvasRenderer>(parent, {corner.x, corner.y, side, side});
        renderer->SetMesh(Object::Create<Mesh>());
        renderer->SetMaterial(CanvasMaterials::GetDefault());
        WriteSquare(*renderer->GetMesh(), side, color);
        return renderer;
    }

    static Handle<Material> MakeStencil(int value, CompareFunction test, int readMask, StencilOp operation) {
        const Handle<Material> material = Material::Create(*CanvasMaterials::GetDefault());
        material->SetInt("_Stencil", value);
        material->SetInt("_StencilComp", ToUnderlying(test));
        material->SetInt("_StencilReadMask", readMask);
        material->SetInt("_StencilOp", ToUnderlying(operation));
        // A material that changes the stencil writes no colour, so masks leave no trace of their
        // own on the screen.
        material->SetInt("_ColorMask", operation == StencilOp::Keep ? ToUnderlying(ColorWriteMask::All) : 0);
        return material;
    }

    static const FrameStatistics& Statistics() { return Graphics::GetLastFrameStatistics(); }
};

TEST_F(CanvasTest, ShowsEveryChangeToTheHierarchyUnasked) {
    const Handle<CanvasRenderer> red = AddSquare(canvas, {0, 0}, 16, Color::kRed);
    const Handle<CanvasRenderer> green = AddSquare(canvas, {8, 0}, 16, Color::kGreen);
    const Handle<CanvasRenderer> blue = AddSquare(red, {0, 32}, 16, Color::kBlue);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 8, 16}, Color::kRed));
    EXPECT_TRUE(RegionIs({8, 0, 16, 16}, Color::kGreen));
    // A child comes after its parent but before the parent's next sibling, so blue lies below
    // green.
    EXPECT_LT(blue->GetAbsoluteDepth(), green->GetAbsoluteDepth());

    red->GetTransform()->SetAsLastSibling();
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 16, 16}, Color::kRed));

    // Culling hides this renderer alone: its child still draws, moved along by 32 from {0, 32} to
    // {32, 32}.
    red->SetCull(true);
    red->GetTransform()->SetLocalPosition(red->GetTransform()->GetLocalPosition() + Vector3{32, 0, 0});
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 0);
    EXPECT_TRUE(RegionIs({32, 32, 16, 16}, Color::kBlue));

    // Red's group dims blue beneath it; over black, half alpha leaves half the blue.
    red->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    green->GetGameObject()->SetActive(false);
    Render();
    EXPECT_TRUE(RegionIs({32, 32, 16, 16}, {0, 0, 0.5f}));
    EXPECT_EQ(CountPixels(Color::kGreen), 0);

    blue->GetGameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    Render();
    EXPECT_TRUE(RegionIs({32, 32, 16, 16}, Color::kBlue));

    Object::DestroyImmediate(blue->GetMesh());
    Render();
    EXPECT_EQ(CountPixels(Color::kBlack), kScreenSide * kScreenSide);
}

TEST_F(CanvasTest, MergesNeighboursAndUploadsNothingWhileUnchanged) {
    const Handle<CanvasRenderer> first = AddSquare(canvas, {0, 0}, 8, Color::kRed);
    std::vector<Handle<CanvasRenderer>> others;
    for (const float x : {8.0f, 16.0f, 24.0f}) {
        others.push_back(AddSquare(canvas, {x, 0}, 8, Color::kWhite));
        others.back()->SetMesh(first->GetMesh());
    }
    Step();
    EXPECT_EQ(Statistics().drawCalls, 1);

    // The squares must hold their place on the screen under an odd camera pose, without a vertex
    // being sent again.
    camera->GetTransform()->SetPositionAndRotation({5.3f, 7.1f, -40}, Quaternion::Euler({10, 20, 30}));
    Render();
    EXPECT_EQ(Statistics().meshUploads, 0);
    EXPECT_TRUE(RegionIs({0, 0, 32, 8}, Color::kRed));

    WriteSquare(*first->GetMesh(), 8, Color::kGreen);
    // The clip is measured from the canvas centre: x from -32 to -12 and y from -32 to -28 are
    // pixels 0 to 20 and 0 to 4. Of the square at 16 to 24 that leaves 4 x 4 pixels. It also
    // splits the batch into the two squares before, this one and the one after, hence three draws.
    others[1]->EnableRectClipping({-32, -32, 20, 4});
    Render();
    EXPECT_EQ(Statistics().drawCalls, 3);
    EXPECT_TRUE(RegionIs({16, 0, 4, 4}, Color::kGreen));
    EXPECT_EQ(CountPixels(Color::kGreen), 3 * 64 + 16);
}

TEST_F(CanvasTest, ShowsAChangeOfOnlyTheVerticesOrOnlyTheIndices) {
    const Handle<Mesh> mesh = AddSquare(canvas, {0, 0}, 8, Color::kRed)->GetMesh();
    AddSquare(canvas, {8, 0}, 8, Color::kBlue);
    Render();

    mesh->SetColors(std::vector(4, Color::kGreen));
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 8, 8}, Color::kGreen));

    // The size stays, but all indices become 0, so each triangle shrinks to a point and green
    // vanishes; only the content tells of the change.
    mesh->SetIndexBufferData(Bytes(mesh->GetIndexBufferData().size(), 0));
    Render();
    EXPECT_EQ(CountPixels(Color::kGreen), 0);
    EXPECT_TRUE(RegionIs({8, 0, 8, 8}, Color::kBlue));
}

/// Changes an edited mesh's vertex in place and says that it was the only one.
void RecolorVertex(Mesh& mesh, int vertex, Color color) {
    // Taken before the edit, since the note below ties the changed range to the version it started
    // from.
    const uint32_t before = mesh.GetVersion();
    std::span<uint8_t> bytes = mesh.EditVertexBufferData();
    // Finds the colour by byte offset, so the mesh must have the layout of CanvasVertex and at
    // least vertex + 1 vertices.
    std::memcpy(bytes.data() + vertex * sizeof(CanvasVertex) + offsetof(CanvasVertex, color), &color, sizeof color);
    mesh.NoteChangedVertices(before, {vertex, 1});
}

/// What a batch hands the device: the bytes of its vertices, both streams, and its indices.
std::pair<std::vector<uint8_t>, std::vector<int>> Follow(CanvasBatch& batch) {
    batch.Update(Matrix4x4::kIdentity, 1.0f);
    std::vector<DrawItem> items;
    batch.AppendDrawItems(items, Matrix4x4::kIdentity);
    if (items.empty()) {
        return {};
    }
    const Mesh& mesh = *items.front().mesh;
    std::vector<uint8_t> bytes;
    for (int stream = 0; stream < 2; ++stream) {
        const ByteSpan vertices = mesh.GetVertexBufferData(stream);
        bytes.insert(bytes.end(), vertices.begin(), vertices.end());
    }
    return {bytes, mesh.GetTriangles()};
}

// A batch that keeps what it saw places again only the vertices that an edit said it changed. Whatever else happens
// in the same frame, it must end with what a batch that writes everything anew shows.
TEST_F(CanvasTest, PlacingOnlyTheEditedVerticesShowsWhatWritingAllShows) {
    // At first the drawing order is parent, child, grandchild, first, shared, last, the layout's
    // image and tail. Several steps below hinge on which of them comes earlier.
    const Handle<CanvasRenderer> parent = AddSquare(canvas, {8, 8}, 8, Color::kRed);
    const Handle<CanvasRenderer> child = AddSquare(parent, {0, 16}, 8, Color::kGreen);
    const Handle<CanvasRenderer> first = AddSquare(canvas, {24, 8}, 8, Color::kBlue);
    const Handle<CanvasRenderer> shared = AddSquare(canvas, {40, 8}, 8, Color::kWhite);
    const Handle<CanvasRenderer> last = AddSquare(canvas, {8, 40}, 8, Color::kYellow);
    const Handle<CanvasRenderer> grandchild = AddSquare(child, {2, 2}, 4, Color::kCyan);
    shared->SetMesh(first->GetMesh());
    // Starts out hidden while it has the first one's mesh, so that a step can edit that mesh
    // before the batch has placed it here.
    shared->SetCull(true);
    const Handle<CanvasGroup> group = parent->GetGameObject()->AddComponent<CanvasGroup>();
    // Another canvas shows the parent's mesh too, and its batch looks less often.
    const Handle<Canvas> other = AddCanvas(RenderMode::ScreenSpaceCamera);
    AddSquare(other, {0, 0}, 8, Color::kWhite)->SetMesh(parent->GetMesh());
    // A layout places what follows the header through their rect transforms alone.
    const Handle<VerticalLayoutGroup> column = Add<VerticalLayoutGroup>(canvas, {64, 0, 16, 0});
    column->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    const Handle<LayoutElement> header = Add<LayoutElement>(column, {});
    header->SetMinSize({-1, 8});
    const Handle<Image> laidOut = AddImage(column, {}, Color::kGreen);
    const Handle<LayoutElement> placed = laidOut->GetGameObject()->AddComponent<LayoutElement>();
    placed->SetMinSize({-1, 8});
    // Drawn after all the others, so that its vertices are the batch's last.
    const Handle<CanvasRenderer> tail = AddSquare(canvas, {56, 8}, 8, Color::kGray);
    Step();
    // These two live through all the steps and are read once now, so that the first step already
    // meets a batch with something to keep.
    CanvasBatch following(*canvas);
    CanvasBatch followingOther(*other);
    Follow(following);
    Follow(followingOther);

    // The steps run in this order, each on the state that the earlier ones left. Some use up an
    // object for good: the group, tail, shared and the child's mesh are gone after their steps, so
    // a new step that needs one must stand before that.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"one vertex", [&] { RecolorVertex(*parent->GetMesh(), 2, Color::kCyan); }},
        {"two edits in one frame",
         [&] {
             // Vertices 0 and 3 are named by separate notes in one frame; the second must not
             // displace the first.
             RecolorVertex(*parent->GetMesh(), 0, Color::kMagenta);
             RecolorVertex(*parent->GetMesh(), 3, Color::kBlack);
         }},
        {"a mesh shown again after it was edited hidden",
         [&] {
             // The batch sees this edit while the second user of the mesh is still hidden and has
             // never been placed. When that one appears, the note on vertex 2 is not enough for
             // it: all four of its vertices must be written.
             RecolorVertex(*first->GetMesh(), 1, Color::kGreen);
             Follow(following);
             shared->SetCull(false);
             RecolorVertex(*first->GetMesh(), 2, Color::kRed);
         }},
        {"the parent moves",
         [&] {
             parent->GetTransform()->SetLocalPosition({3, 5, 0});
             RecolorVertex(*child->GetMesh(), 1, Color::kBlue);
         }},
        {"the child moves", [&] { child->GetTransform()->SetLocalPosition({1, 2, 0}); }},
        {"and moves again", [&] { child->GetTransform()->SetLocalScale({2, 1, 1}); }},
        {"a new tint",
         [&] {
             child->SetColor({1, 1, 1, 0.5f});
             RecolorVertex(*child->GetMesh(), 0, Color::kWhite);
         }},
        {"an earlier mesh grows",
         [&] {
             // Growing from four to six vertices pushes everything drawn later back by two, so the
             // edit of vertex 3 must land at its new offset in the batch. From here on this mesh
             // alone has six; the steps that set four colours, UVs or normals use others.
             const std::vector<CanvasVertex> six(6, {{1, 2, 0, 1}, Color::kGray, {}});
             child->GetMesh()->SetVertexBuffer(CanvasVertex::GetLayout(), std::span(six));
             child->GetMesh()->SetIndices(std::array{0, 1, 2, 3, 4, 5});
             RecolorVertex(*last->GetMesh(), 3, Color::kGreen);
         }},
        {"an earlier one leaves and a later one comes first",
         [&] {
             // The last renderer's vertices now open the batch and push the parent's and child's
             // back by four. The edit of the inactive renderer's mesh still shows, since shared
             // has the same mesh.
             first->GetGameObject()->SetActive(false);
             last->GetTransform()->SetAsFirstSibling();
             RecolorVertex(*last->GetMesh(), 0, Color::kRed);
             RecolorVertex(*first->GetMesh(), 3, Color::kCyan);
         }},
        {"an edit, then a change that names no vertices",
         [&] {
             // The later change covers all vertices without naming them, so the range noted just
             // before must not stand for both. The next step has the same in reverse order.
             RecolorVertex(*parent->GetMesh(), 1, Color::kGreen);
             parent->GetMesh()->SetColors(std::vector(4, Color::kBlue));
         }},
        {"a change that names no vertices, then an edit",
         [&] {
             last->GetMesh()->SetUVs(0, std::vector(4, Vector2{0.5f, 0.25f}));
             RecolorVertex(*last->GetMesh(), 2, Color::kRed);
         }},
        {"the group above fades",
         [&] {
             group->SetAlpha(0.25f);
             RecolorVertex(*child->GetMesh(), 2, Color::kRed);
         }},
        {"edited while its group hid it",
         [&] {
             group->SetAlpha(0.0f);
             // Lets the batch take in the hidden state first; otherwise hiding and showing would
             // fall into one frame and go unseen.
             Follow(following);
             RecolorVertex(*parent->GetMesh(), 0, Color::kWhite);
             group->SetAlpha(1.0f);
         }},
        {"edited while its object was inactive",
         [&] {
             shared->GetGameObject()->SetActive(false);
             Follow(following);
             RecolorVertex(*shared->GetMesh(), 0, Color::kYellow);
             shared->GetGameObject()->SetActive(true);
         }},
        {"another material and a clip",
         [&] {
             last->SetMaterial(Material::Create(*CanvasMaterials::GetDefault()));
             last->EnableRectClipping({0, 0, 32, 32});
             RecolorVertex(*last->GetMesh(), 1, Color::kCyan);
         }},
        {"another mesh, edited since the version that the batch saw of the last one",
         [&] {
             const Handle<Mesh> replacement = Object::Create<Mesh>();
             WriteSquare(*replacement, 8, Color::kMagenta);
             // The loops line up the versions of two meshes and end because SetColors raises a
             // version. First the batch sees the old mesh at, say, 9. Then the new one is raised
             // to 9 or more, and from there only vertex 1 is noted as changed. A batch that
             // compared versions but not meshes would place that vertex and keep three of the old
             // mesh.
             while (last->GetMesh()->GetVersion() < replacement->GetVersion()) {
                 last->GetMesh()->SetColors(std::vector(4, Color::kYellow));
             }
             Follow(following);
             while (replacement->GetVersion() < last->GetMesh()->GetVersion()) {
                 replacement->SetColors(std::vector(4, Color::kMagenta));
             }
             RecolorVertex(*replacement, 1, Color::kBlue);
             last->SetMesh(replacement);
         }},
        {"a renderer moves to the other canvas",
         [&] {
             // The child takes the grandchild with it, so one batch loses two renderers and the
             // other gains them. The parent's mesh is shown in both, so its edit must reach both.
             child->GetTransform()->SetParent(other->GetTransform(), false);
             RecolorVertex(*child->GetMesh(), 3, Color::kGreen);
             RecolorVertex(*parent->GetMesh(), 2, Color::kBlack);
         }},
        {"and comes back",
         [&] {
             child->GetTransform()->SetParent(parent->GetTransform(), false);
             RecolorVertex(*child->GetMesh(), 1, Color::kWhite);
         }},
        {"the extra channels are asked for",
         [&] {
             // Another channel concerns every vertex, so the edit noted in the same frame must not
             // limit the work to its own range.
             canvas->additionalShaderChannels = AdditionalCanvasShaderChannels::Normal;
             parent->GetMesh()->SetNormals(std::vector(4, Vector3{0, 0, -1}));
             RecolorVertex(*last->GetMesh(), 2, Color::kWhite);
         }},
        {"an edit beside them", [&] { RecolorVertex(*child->GetMesh(), 0, Color::kRed); }},
        // Each of these changes one object of a batch that passes by those whose stamps stay.
        {"nothing", [] {}},
        {"a colour alone", [&] { last->SetColor({0.5f, 1, 1, 1}); }},
        {"culled", [&] { child->SetCull(true); }},
        {"shown again", [&] { child->SetCull(false); }},
        {"vertices set whole", [&] { last->GetMesh()->SetColors(std::vector(4, Color::kBlue)); }},
        {"another mesh", [&] { last->SetMesh(parent->GetMesh()); }},
        {"a turn", [&] { child->GetTransform()->SetLocalRotation(Quaternion::Euler({0, 0, 30})); }},
        {"the group's alpha alone", [&] { group->SetAlpha(0.5f); }},
        {"the grandparent moves", [&] { parent->GetTransform()->SetLocalPosition({6, 2, 0}); }},
        {"the grandparent's alpha", [&] { group->SetAlpha(0.75f); }},
        {"the grandparent's rectangle grows",
         [&] { parent->GetGameObject()->GetRectTransform()->SetSizeDelta({12, 10}); }},
        {"the parent's anchors", [&] { child->GetGameObject()->GetRectTransform()->SetAnchorMax({1, 1}); }},
        {"the parent's pivot", [&] { child->GetGameObject()->GetRectTransform()->SetPivot({0, 0}); }},
        {"the layout moves one",
         [&] {
             const Vector3 before = laidOut->GetTransform()->GetLocalPosition();
             // Raising the header from 8 to 18 shifts the image through its transform, with no
             // edit to its mesh by the test. The check after the frame makes sure that the layout
             // did move it, or the comparison would prove little.
             header->SetMinSize({-1, 18});
             Step();
             EXPECT_NE(laidOut->GetTransform()->GetLocalPosition(), before);
         }},
        {"and sizes it",
         [&] {
             placed->SetMinSize({-1, 12});
             Step();
             EXPECT_EQ(laidOut->GetRectTransform()->GetRect().height, 12.0f);
         }},
        {"the group switched off", [&] { group->SetEnabled(false); }},
        {"and on again, ignoring those above",
         [&] {
             group->SetEnabled(true);
             group->SetIgnoreParentGroups(true);
         }},
        {"the last renderer taken off as the extra channels go",
         [&] {
             Object::DestroyImmediate(tail);
             canvas->additionalShaderChannels = AdditionalCanvasShaderChannels::None;
         }},
        {"a renderer given a canvas of its own",
         [&] { last->GetGameObject()->AddComponent<Canvas>()->SetOverrideSorting(true); }},
        {"moved while it has it", [&] { last->GetTransform()->SetLocalPosition({20, 40, 0}); }},
        {"and its canvas taken off", [&] { Object::DestroyImmediate(last->GetGameObject()->GetComponent<Canvas>()); }},
        {"the group taken off", [&] { Object::DestroyImmediate(group); }},
        {"a mesh destroyed", [&] { Object::DestroyImmediate(child->GetMesh()); }},
        {"a mesh given to the device for good", [&] { parent->GetMesh()->UploadMeshData(true); }},
        {"one destroyed and another made",
         [&] {
             // One goes and one comes, so the number of renderers stays the same and cannot tell
             // that anything happened.
             Object::DestroyImmediate(shared->GetGameObject());
             AddSquare(canvas, {40, 24}, 8, Color::kMagenta);
         }},
        {"a renderer replaced by one in its slot",
         [&] {
             const Handle<Mesh> shown = grandchild->GetMesh();
             const Handle<GameObject> object = grandchild->GetGameObject();
             const uint32_t slot = grandchild.GetSlot();
             Object::DestroyImmediate(grandchild);
             const Handle<CanvasRenderer> replacement = object->AddComponent<CanvasRenderer>();
             // The case depends on the new renderer taking over the slot: it shows the same mesh
             // from the same object, so a batch that knew renderers by slot alone would take it
             // for the old one.
             EXPECT_EQ(replacement.GetSlot(), slot);
             replacement->SetMesh(shown);
             replacement->SetMaterial(CanvasMaterials::GetDefault());
         }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        CanvasBatch afresh(*canvas);
        EXPECT_EQ(Follow(following), Follow(afresh));
        CanvasBatch otherAfresh(*other);
        EXPECT_EQ(Follow(followingOther), Follow(otherAfresh));
    }
}

TEST_F(CanvasTest, SortsARendererBetweenCanvasesAndOverlaysOverAll) {
    const Handle<Canvas> nested = Add<Canvas>(canvas, {0, 0, 64, 64});
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(40000);
    AddSquare(nested, {0, 0}, 16, Color::kBlue);
    AddSquare(canvas, {0, 0}, 48, Color::kRed);
    const Handle<Material> blended = MakeColorMaterial(Color::kGreen, "ZWrite Off");
    blended->SetRenderQueue(RenderQueue::kTransparent);
    // Order 1 puts the quad above the canvas and below the nested one; the overlay comes last
    // despite its order of -5. Along the diagonal that gives white up to 8, blue up to 16, green
    // up to 32 and red up to 48.
    AddQuad({0, 0, 32, 32}, blended)->SetSortingOrder(1);
    AddSquare(AddCanvas(RenderMode::ScreenSpaceOverlay, -5), {0, 0}, 8, Color::kWhite);
    Render();
    EXPECT_EQ(nested->GetSortingOrder(), 32767);
    EXPECT_TRUE(PixelIs(4, 4, Color::kWhite));
    EXPECT_TRUE(PixelIs(12, 12, Color::kBlue));
    EXPECT_TRUE(PixelIs(24, 24, Color::kGreen));
    EXPECT_TRUE(PixelIs(40, 40, Color::kRed));

    // Without sorting of its own, nested draws with its parent, below the quad of order 1.
    nested->SetOverrideSorting(false);
    Render();
    EXPECT_TRUE(PixelIs(12, 12, Color::kGreen));

    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(0);
    canvas->SetSortingOrder(0);
    // In the geometry queue the quad is drawn before the canvases although its order is the higher
    // one; that leaves blue against red at equal orders.
    blended->SetRenderQueue(RenderQueue::kGeometry);
    Render();
    EXPECT_TRUE(PixelIs(12, 12, Color::kBlue)) << "a nested canvas of the same order draws after its parent";

    canvas->SetEnabled(false);
    Render();
    EXPECT_EQ(CountPixels(Color::kBlue) + CountPixels(Color::kRed), 0);
}

TEST_F(CanvasTest, NestedStencilMasksShowTheirIntersectionAndCleanUp) {
    const Handle<CanvasRenderer> outer = AddSquare(canvas, {0, 0}, 32, Color::kWhite);
    // Writes 1 over pixels 0 to 32; the pop material sets them back to 0 once the children are
    // drawn.
    outer->SetMaterial(MakeStencil(1, CompareFunction::Always, 255, StencilOp::Replace));
    outer->SetPopMaterial(MakeStencil(1, CompareFunction::Always, 255, StencilOp::Zero));
    const Handle<CanvasRenderer> inner = AddSquare(outer, {16, 16}, 32, Color::kWhite);
    // Passes where bit 0 is already set and writes 3, so only 16 to 32 gets it, where both squares
    // overlap. Its pop material turns that 3 back into 1 for the outer mask.
    inner->SetMaterial(MakeStencil(3, CompareFunction::Equal, 1, StencilOp::Replace));
    inner->SetPopMaterial(MakeStencil(1, CompareFunction::Equal, 1, StencilOp::Replace));
    // Covers the whole screen but needs both bits, which leaves the 16 x 16 overlap.
    AddSquare(inner, {-16, -16}, 64, Color::kGreen)
        ->SetMaterial(MakeStencil(3, CompareFunction::Equal, 3, StencilOp::Keep));
    // Drawn after both pops and shown wherever a 1 is left behind, so any red would mean that the
    // masks did not clean up.
    AddSquare(canvas, {0, 0}, 64, Color::kRed)->SetMaterial(MakeStencil(1, CompareFunction::Equal, 1, StencilOp::Keep));
    Render();
    EXPECT_TRUE(RegionIs({16, 16, 16, 16}, Color::kGreen));
    EXPECT_EQ(CountPixels(Color::kBlack), 64 * 64 - 16 * 16);
}

TEST_F(CanvasTest, HandsShadersAllOfUv0AndTheChannelsAskedFor) {
    const Handle<Material> material = MakeMaterial(R"(Shader Test/Channels
Queue Transparent
Pass
Code
#include "vellum.glsl"
varying vec4 shown;
#ifdef VERTEX
void main() { shown = vec4(aTexCoord0.zw, aTexCoord2.x, 1.0); gl_Position = ObjectToClip(aPosition); }
#else
void main() { fragColor = shown; }
#endif
EndCode
)");
    const Handle<CanvasRenderer> plain = AddSquare(canvas, {0, 0}, 16, Color::kWhite);
    const Handle<CanvasRenderer> rich = AddSquare(canvas, {32, 0}, 16, Color::kWhite);
    // The shader shows UV0's z and w as red and green and UV2's x as blue: here 1, 1, 0, which is
    // yellow.
    WriteSquare(*plain->GetMesh(), 16, Color::kWhite, {0, 0, 1, 1});
    rich->GetMesh()->SetUVs(2, std::vector(4, Vector2::kOne));
    plain->SetMaterial(material);
    rich->SetMaterial(material);
    // Mirroring turns the winding round; the square must still be drawn.
    rich->GetTransform()->SetLocalScale({-1, 1, 1});
    // A frame without the extra channel, so that asking for it afterwards must make the canvas
    // write its vertices again.
    Step();
    canvas->additionalShaderChannels = AdditionalCanvasShaderChannels::TexCoord2;
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 16, 16}, Color::kYellow));
    EXPECT_TRUE(RegionIs({32, 0, 16, 16}, Color::kBlue));
}

TEST_F(CanvasTest, ScalesItsRootAtOnceAndMapsScreenPointsIntoIt) {
    camera->orthographic = false;
    canvas->SetScaleFactor(2);
    const Handle<RectTransform> root = canvas->GetGameObject()->GetRectTransform();
    EXPECT_EQ(root->GetSize(), (Vector2{32, 32}));
    // Measured from the centre in canvas units: (48 - 32) / 2 = 8 and (16 - 32) / 2 = -8.
    const Vector2 local = *RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {48, 16}, camera);
    EXPECT_LT(Vector2::Distance(local, {8, -8}), 0.01f);

    canvas->SetPixelPerfect(true);
    const Handle<Image> image = AddImage(canvas, {1.2f, 0, 4, 4});
    // The left edge at 1.2 units is pixel 2.4, which snaps to 2, or 1.0 units; the rectangle thus
    // starts at -2 - 0.2.
    EXPECT_NEAR(image->GetPixelAdjustedRect().x, -2.2f, 0.01f);

    EXPECT_FLOAT_EQ(ScaleToMatchScreen({2400, 1080}, {1280, 720}, 0), 1.875f);
    // Width alone gives 2400 / 1280 = 1.875 and height 1080 / 720 = 1.5; halfway lies their
    // geometric mean, the root of 2.8125, not the average of 1.6875.
    EXPECT_NEAR(ScaleToMatchScreen({2400, 1080}, {1280, 720}, 0.5f), 1.677f, 0.001f);
    EXPECT_EQ(ScaleToMatchScreen({2400, 1080}, {0, 0}, 0.5f), 1.0f);
}

TEST_F(CanvasTest, KeepsItsRootOnlyUntilTheHierarchyAboveChanges) {
    // What a canvas answers from its root, held against a walk up made afresh, after each kind of change that can move
    // the root. Each root has a scale of its own, so a stale root shows in the glyphs and snapping that follow it.
    const auto walkToRoot = [](const Canvas& start) {
        // Climbs from canvas to canvas; each search starts at the parent, since one begun at the
        // canvas itself would find it again.
        const Canvas* top = &start;
        for (Handle<Transform> above = top->GetTransform()->GetParent(); above;
             above = top->GetTransform()->GetParent()) {
            const Handle<Canvas> found = above->GetGameObject()->GetComponentInParent<Canvas>(true);
            if (!found) {
                break;
            }
            top = found.Get();
        }
        return top;
    };
    std::vector<Handle<Canvas>> watched;
    const auto expectFresh = [&](std::string_view step) {
        for (const Handle<Canvas>& each : watched) {
            if (each) {
                const Canvas* root = walkToRoot(*each);
                EXPECT_EQ(each->GetRootCanvas().Get(), root) << step << ", " << each->GetName();
                EXPECT_EQ(each->GetScaleFactor(), root->GetScaleFactor()) << step << ", " << each->GetName();
                EXPECT_EQ(each->IsRootCanvas(), root == each.Get()) << step << ", " << each->GetName();
            }
        }
    };
    const auto addCanvas = [](const Handle<GameObject>& object, float scale) {
        const Handle<Canvas> added = object->AddComponent<Canvas>();
        added->SetScaleFactor(scale);
        return added;
    };
    canvas->SetScaleFactor(2);
    const Handle<GameObject> plain = GameObject::Create("Plain");  // A plain transform, between two canvases.
    plain->GetTransform()->SetParent(canvas->GetTransform());
    const Handle<Canvas> nested = addCanvas(GameObject::Create("Nested"), 3);
    nested->GetTransform()->SetParent(plain->GetTransform());
    const Handle<Canvas> deepest = addCanvas(GameObject::CreateWithRect("Deepest"), 4);
    deepest->GetTransform()->SetParent(nested->GetTransform());
    const Handle<GameObject> far = GameObject::Create("Far");
    far->SetActive(false);
    watched = {canvas, nested, deepest};
    expectFresh("built");

    canvas->GetTransform()->SetParent(far->GetTransform());
    expectFresh("moved under an inactive object");
    // Now the root changes for all three watched canvases, though none of them moved.
    const Handle<Canvas> farCanvas = addCanvas(far, 5);
    watched.push_back(farCanvas);
    expectFresh("a canvas added above, on an inactive object");

    farCanvas->SetEnabled(false);
    nested->GetGameObject()->SetActive(false);
    expectFresh("a canvas disabled and an object switched off");

    const Handle<GameObject> top = GameObject::Create("Top");
    addCanvas(top, 6);
    expectFresh("a canvas added alone");
    far->GetTransform()->SetParent(top->GetTransform());
    expectFresh("a parent set far above");

    // Swaps the transform between canvas and nested, through which the nested ones reach their
    // root.
    plain->AddComponent<RectTransform>();
    expectFresh("a transform replaced in the middle");

    Object::DestroyImmediate(top->GetComponent<Canvas>());
    expectFresh("the root's canvas destroyed");
    Object::DestroyImmediate(farCanvas);
    expectFresh("a disabled canvas destroyed");

    // Both nested canvases now have nested as their root, so their scale goes from 2 to 3.
    nested->GetTransform()->SetParent(nullptr);
    expectFresh("a nested canvas made a root");

    // The original is a root, the copy is not: it must find the canvas above it and not keep what
    // the original knew.
    const Handle<GameObject> copy = Object::Instantiate(nested->GetGameObject(), canvas->GetTransform());
    watched.push_back(copy->GetComponent<Canvas>());
    watched.push_back(copy->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Canvas>());
    expectFresh("a copy made beneath another canvas");

    Object::DestroyImmediate(canvas->GetGameObject());
    expectFresh("the root destroyed with the copy beneath it");
    EXPECT_EQ(deepest->GetRootCanvas(), nested);
}

}  // namespace
}  // namespace Vellum
