/*
 * Builds and edits a grid of cells with four corner heights each, and shows it through segment
 * meshes. The derived class holds the cells behind GetCells and SetCells; the row and column
 * counts and the mesh arrays are kept here and have to agree with them. Initialize fills in
 * missing cells, finds or makes the root and builds the meshes under it, so it runs first. Resize
 * and FitToGround change cells and rebuild all meshes through UpdateMesh, while edits of a single
 * cell go through Locate and rewrite one segment.
 */
#include "client/korbelt/scene/scene_grid.h"

#include "base/errors.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/shading/material.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr int kDefaultCount = 32;
constexpr std::string_view kRootName = "SceneGridRoot";
constexpr std::string_view kEditorTag = "EditorOnly";
constexpr std::string_view kCellShader = "Korbelt/Editor/GridCell";
constexpr std::string_view kOutlineShader = "Korbelt/Editor/GridOutline";
constexpr Color32 kCellGray{128, 128, 128, 255};
constexpr int kCorners = 4;
constexpr float kRayHeight = 10000.0f;
constexpr float kRayLength = 100000.0f;

// Rounds up, so a partly filled segment counts: 64 cells give 1 segment, 65 give 2, and 0 give
// none.
int SegmentsOf(int count, int segment) {
    return (count + segment - 1) / segment;
}

std::vector<Color> ToColors(std::span<const Color32> colors) {
    std::vector<Color> converted;
    converted.reserve(colors.size());
    for (const Color32 color : colors) {
        converted.push_back(ToColor(color));
    }
    return converted;
}

/// An object under the root that shows one mesh of a segment with a fresh material of the shader.
Handle<GameObject> MakeSegmentObject(const std::string& name, Transform& root, std::string_view shaderName,
                                     const Handle<Mesh>& mesh) {
    const Handle<GameObject> object = GameObject::Create(name);
    object->SetTag(kEditorTag);
    object->GetTransform()->SetParent(&root, false);
    object->GetTransform()->SetLocalPosition({});
    const Handle<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    renderer->SetSharedMaterial(Material::Create(Shader::Find(shaderName)));
    return object;
}

}  // namespace

void AbstractSceneGrid::Initialize() {
    // A new grid of 0 by 0 without cells becomes 32 by 32, which makes 1024 cells.
    if (CountOf(GetCells()) != row * column || GetCells().empty()) {
        row = row == 0 ? kDefaultCount : row;
        column = column == 0 ? kDefaultCount : column;
        ResizeData(row, column);
    }
    // The root is not among the saved fields, so it is looked up by name first; one that is
    // already there is used again rather than doubled.
    if (!gridRoot) {
        gridRoot = GetTransform()->Find(kRootName);
        if (!gridRoot) {
            const Handle<GameObject> root = GameObject::Create(kRootName);
            root->GetTransform()->SetParent(GetTransform(), false);
            gridRoot = root->GetTransform();
        }
    }
    // Cell positions are computed in the grid's own space but used as they are in the root's, so
    // the two spaces have to coincide.
    gridRoot->SetLocalPosition({});
    gridRoot->SetLocalRotation(Quaternion::kIdentity);
    gridRoot->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (!HasMeshes()) {
        UpdateMesh();
    }
    SetGridVisible(editing);
}

Handle<GameObject> AbstractSceneGrid::GetGridRoot() const {
    return gridRoot ? gridRoot->GetGameObject() : nullptr;
}

void AbstractSceneGrid::SetGridVisible(bool visible) {
    if (gridRoot) {
        gridRoot->GetGameObject()->SetActive(visible);
    }
}

void AbstractSceneGrid::Resize(int newRow, int newColumn) {
    if (!GetCells().empty()) {
        ResizeData(newRow, newColumn);
    } else {
        BuildData(newRow, newColumn);
    }
    UpdateMesh();
}

void AbstractSceneGrid::Resize(int offsetX, int offsetY, int offsetR, int offsetC) {
    ResizeData(offsetX, offsetY, offsetR, offsetC);
    UpdateMesh();
}

// Keeps the cells whose row and column still exist, as the same objects, and creates the rest. An
// index depends on the column count: from 3 columns to 2, cell (1, 1) goes from index 4 to index
// 3. Row and column change only after the loop, which still reads the old layout.
void AbstractSceneGrid::ResizeData(int newRow, int newColumn) {
    const SceneCells& old = GetCells();
    const int oldColumn = column;
    SceneCells cells;
    cells.reserve(static_cast<size_t>(std::max(0, newRow * newColumn)));
    for (int r = 0; r < newRow; ++r) {
        for (int c = 0; c < newColumn; ++c) {
            const bool isOld = !old.empty() && r < row && c < oldColumn;
            cells.push_back(isOld ? old[c + r * oldColumn] : CreateCell());
        }
    }
    SetCells(std::move(cells));
    row = newRow;
    column = newColumn;
}

// With 4 rows, offsetX 1 and offsetR 2 give 7 rows: row 0 is new, rows 1 to 4 take the old rows 0
// to 3, and rows 5 and 6 are new. A negative offsetX drops rows at the front.
void AbstractSceneGrid::ResizeData(int offsetX, int offsetY, int offsetR, int offsetC) {
    // Rows added in front raise the index of the kept ones, so the grid moves back by the same
    // distance and the kept cells stay over their ground. One row of 0.5 moves it by -0.5 along x.
    if (offsetX != 0 || offsetY != 0) {
        MoveKeepingChildren(
            {-cellSize.x * static_cast<float>(offsetX), 0.0f, -cellSize.y * static_cast<float>(offsetY)});
    }
    const int newRow = row + offsetX + offsetR;
    const int newColumn = column + offsetY + offsetC;
    const SceneCells& old = GetCells();
    SceneCells cells;
    cells.reserve(static_cast<size_t>(std::max(0, newRow * newColumn)));
    for (int i = 0; i < newRow; ++i) {
        for (int j = 0; j < newColumn; ++j) {
            const int oldR = i - offsetX;
            const int oldC = j - offsetY;
            const bool isOld = !old.empty() && IsInside(oldR, oldC);
            cells.push_back(isOld ? old[oldC + oldR * column] : CreateCell());
        }
    }
    SetCells(std::move(cells));
    row = newRow;
    column = newColumn;
}

// The other children are detached while the grid moves, so the offset does not reach them. The
// root stays attached, and its meshes move along.
void AbstractSceneGrid::MoveKeepingChildren(Vector3 offset) {
    Transform& own = *GetTransform();
    // Collected before anything is detached, as that changes the child count and the indices.
    std::vector<Handle<Transform>> others;
    for (int index = 0; index < own.GetChildCount(); ++index) {
        if (const Handle<Transform> child = own.GetChild(index); child != gridRoot) {
            others.push_back(child);
        }
    }
    for (const Handle<Transform>& child : others) {
        child->SetParent(nullptr, true);
    }
    own.SetPosition(own.GetPosition() + offset);
    for (const Handle<Transform>& child : others) {
        child->SetParent(&own, true);
    }
}

void AbstractSceneGrid::BuildData(int newRow, int newColumn) {
    row = newRow;
    column = newColumn;
    if (!GetCells().empty() || row <= 0 || column <= 0) {
        return;
    }
    SceneCells cells;
    for (int index = 0; index < row * column; ++index) {
        cells.push_back(CreateCell());
    }
    SetCells(std::move(cells));
}

// The counts can be set while the cell list is still empty, so lying inside them is not enough.
std::shared_ptr<AbstractSceneCell> AbstractSceneGrid::GetCell(int r, int c) const {
    return IsInside(r, c) && !GetCells().empty() ? GetCells()[c + r * column] : nullptr;
}

// The reference outlives the local pointer because the grid's list shares ownership of the cell.
// It must not be kept past a SetCells that drops the cell.
const AbstractSceneCell& AbstractSceneGrid::CellOrFirst(int r, int c) const {
    const std::shared_ptr<AbstractSceneCell> cell = GetCell(r, c);
    Require(cell || !GetCells().empty(), "the grid has no cells");
    return cell ? *cell : *GetCells()[0];
}

Vector3 AbstractSceneGrid::GetCellPositionLT(int r, int c) const {
    return {cellSize.x * static_cast<float>(r), CellOrFirst(r, c).heightLT, cellSize.y * static_cast<float>(c)};
}

Vector3 AbstractSceneGrid::GetCellPositionRT(int r, int c) const {
    return {cellSize.x * static_cast<float>(r + 1), CellOrFirst(r, c).heightRT, cellSize.y * static_cast<float>(c)};
}

Vector3 AbstractSceneGrid::GetCellPositionLB(int r, int c) const {
    return {cellSize.x * static_cast<float>(r), CellOrFirst(r, c).heightLB, cellSize.y * static_cast<float>(c + 1)};
}

Vector3 AbstractSceneGrid::GetCellPositionRB(int r, int c) const {
    return {cellSize.x * static_cast<float>(r + 1), CellOrFirst(r, c).heightRB, cellSize.y * static_cast<float>(c + 1)};
}

// Compares the lists with each other, not with row and column, so a change of size has to be
// followed by UpdateMesh, as in both Resize methods.
bool AbstractSceneGrid::HasMeshes() const {
    const size_t count = cellMeshes.size();
    return count > 0 && cellVertices.size() == count && cellColors.size() == count && outlineMeshes.size() == count &&
           outlineVertices.size() == count;
}

int AbstractSceneGrid::GetSegmentColumns() const {
    return SegmentsOf(column, SegmentY);
}

// Segments at the far edge can be narrower, so the stride inside one is its real column count. In
// a grid of 100 by 100, cell (70, 80) lies in segment 1 + 1 × 2 = 3, which is 36 columns wide.
// There it is cell 6 × 36 + 16 = 232, and its first vertex is 928.
AbstractSceneGrid::Place AbstractSceneGrid::Locate(int r, int c) const {
    const int sx = r / SegmentX;
    const int sy = c / SegmentY;
    const int segmentColumns = std::min((sy + 1) * SegmentY, column) - sy * SegmentY;
    const int cellInSegment = (r - sx * SegmentX) * segmentColumns + (c - sy * SegmentY);
    return {sy + sx * GetSegmentColumns(), cellInSegment * kCorners};
}

// Builds all segment objects anew from the cells. Colours go back to gray, so they have to be
// filled again after Resize or FitToGround.
void AbstractSceneGrid::UpdateMesh() {
    if (gridRoot) {
        // Backwards, as each immediate removal shortens the child list.
        for (int index = gridRoot->GetChildCount(); index-- > 0;) {
            Object::DestroyImmediate(gridRoot->GetChild(index)->GetGameObject());
        }
    }
    const int count = SegmentsOf(row, SegmentX) * GetSegmentColumns();
    cellMeshes.assign(count, nullptr);
    cellVertices.assign(count, {});
    cellColors.assign(count, {});
    outlineMeshes.assign(count, nullptr);
    outlineVertices.assign(count, {});
    for (int sx = 0; sx < SegmentsOf(row, SegmentX); ++sx) {
        for (int sy = 0; sy < GetSegmentColumns(); ++sy) {
            BuildSegment(sx, sy);
        }
    }
}

// Locate, FillGridColor and UpdateCellHeight rely on the order made here: row by row within the
// segment, and LT, RT, RB, LB within a cell. Cells share no vertices, so each can have its own
// colour and corner heights. A full segment has 64 × 64 × 4 = 16384 vertices.
void AbstractSceneGrid::BuildSegment(int sx, int sy) {
    const int segment = sy + sx * GetSegmentColumns();
    const std::string suffix = std::to_string(sx) + "-" + std::to_string(sy);
    std::vector<Vector3>& vertices = cellVertices[segment];
    std::vector<int> triangles;
    std::vector<int> lines;
    for (int r = sx * SegmentX; r < std::min((sx + 1) * SegmentX, row); ++r) {
        for (int c = sy * SegmentY; c < std::min((sy + 1) * SegmentY, column); ++c) {
            const int b = CountOf(vertices);
            vertices.insert(vertices.end(), {GetCellPositionLT(r, c), GetCellPositionRT(r, c), GetCellPositionRB(r, c),
                                             GetCellPositionLB(r, c)});
            triangles.insert(triangles.end(), {b + 2, b + 1, b, b, b + 3, b + 2});
            lines.insert(lines.end(), {b, b + 1, b + 1, b + 2, b + 2, b + 3, b + 3, b});
        }
    }
    cellColors[segment].assign(vertices.size(), kCellGray);
    outlineVertices[segment] = vertices;

    const Handle<Mesh> cellMesh = Object::Create<Mesh>();
    cellMesh->SetName("GridCell: " + suffix);
    cellMesh->SetVertices(vertices);
    cellMesh->SetIndices(triangles);
    cellMesh->SetColors(ToColors(cellColors[segment]));
    cellMesh->RecalculateBounds();
    const Handle<GameObject> cellObject = MakeSegmentObject(cellMesh->GetName(), *gridRoot, kCellShader, cellMesh);
    cellObject->AddComponent<MeshCollider>()->SetSharedMesh(cellMesh);
    cellMeshes[segment] = cellMesh;

    const Handle<Mesh> outlineMesh = Object::Create<Mesh>();
    outlineMesh->SetName("GridOutline: " + suffix);
    outlineMesh->SetVertices(outlineVertices[segment]);
    outlineMesh->SetIndices(lines, MeshTopology::Lines);
    outlineMesh->RecalculateBounds();
    MakeSegmentObject(outlineMesh->GetName(), *gridRoot, kOutlineShader, outlineMesh);
    outlineMeshes[segment] = outlineMesh;
}

// Makes four casts per cell, 4096 for a grid of 32 by 32. Neighbours ask at the same points and so
// store the same height where they meet.
void AbstractSceneGrid::FitToGround() {
    if (GetCells().empty()) {
        return;
    }
    const Vector3 origin = GetTransform()->GetPosition();
    // Cell heights are relative to the grid's object: ground at 5 under a grid at 3 stores 2. The
    // base height is a world height as well, so a base of 0 would store -3 there.
    const auto heightAt = [&](int r, int c) {
        return PickHeight(origin.x + cellSize.x * static_cast<float>(r),
                          origin.z + cellSize.y * static_cast<float>(c)) -
               origin.y;
    };
    for (int r = 0; r < row; ++r) {
        for (int c = 0; c < column; ++c) {
            AbstractSceneCell& cell = *GetCells()[c + r * column];
            cell.heightLT = heightAt(r, c);
            cell.heightRT = heightAt(r + 1, c);
            cell.heightLB = heightAt(r, c + 1);
            cell.heightRB = heightAt(r + 1, c + 1);
        }
    }
    UpdateMesh();
}

// Casts from y = 10000 down to y = -90000. The highest hit is searched for, so the order of the
// hits does not matter.
float AbstractSceneGrid::PickHeight(float x, float z) const {
    const Ray down{{x, kRayHeight, z}, {0.0f, -1.0f, 0.0f}};
    const Handle<Transform> own = GetTransform();
    std::optional<float> highest;
    for (const RaycastHit& hit : Physics::RaycastAll(down, kRayLength, groundMask)) {
        // The grid's own cell meshes carry colliders too.
        if (hit.collider->GetTransform()->GetParent() == own) {
            continue;
        }
        if (!highest || hit.point.y > *highest) {
            highest = hit.point.y;
        }
    }
    return highest.value_or(baseHeight);
}

// Calls fill once for each cell, segment by segment and not in the grid's row order. The walk
// matches that of BuildSegment, so a running vertex count can stand in for Locate. Each segment is
// uploaded once.
void AbstractSceneGrid::FillGridColor(const std::function<Color(const AbstractSceneCell&)>& fill) {
    if (!HasMeshes()) {
        UpdateMesh();
    }
    for (int sx = 0; sx < SegmentsOf(row, SegmentX); ++sx) {
        for (int sy = 0; sy < GetSegmentColumns(); ++sy) {
            const int segment = sy + sx * GetSegmentColumns();
            std::vector<Color32>& colors = cellColors[segment];
            int vertex = 0;
            for (int r = sx * SegmentX; r < std::min((sx + 1) * SegmentX, row); ++r) {
                for (int c = sy * SegmentY; c < std::min((sy + 1) * SegmentY, column); ++c) {
                    const Color32 color = ToColor32(fill(*GetCells()[c + r * column]));
                    std::fill_n(colors.begin() + vertex, kCorners, color);
                    vertex += kCorners;
                }
            }
            cellMeshes[segment]->SetColors(ToColors(colors));
        }
    }
}

// Uploads the colours of the whole segment for one cell, so FillGridColor suits a change of many
// cells better.
void AbstractSceneGrid::SetCellColor(int r, int c, Color32 color) {
    Require(IsInside(r, c), "SetCellColor: the cell lies outside the grid");
    if (!HasMeshes()) {
        UpdateMesh();
    }
    const Place place = Locate(r, c);
    std::vector<Color32>& colors = cellColors[place.segment];
    std::fill_n(colors.begin() + place.vertex, kCorners, color);
    cellMeshes[place.segment]->SetColors(ToColors(colors));
}

// Reads the heights that the caller has already written into the cell. Only this cell's vertices
// move: a neighbour that meets it at a corner holds its own height and needs a call of its own.
void AbstractSceneGrid::UpdateCellHeight(int r, int c) {
    Require(IsInside(r, c), "UpdateCellHeight: the cell lies outside the grid");
    if (!HasMeshes()) {
        UpdateMesh();
    }
    const Place place = Locate(r, c);
    const AbstractSceneCell& cell = *GetCells()[c + r * column];
    // In the order of the vertices, not of the cell's fields: RB comes before LB.
    const float heights[kCorners] = {cell.heightLT, cell.heightRT, cell.heightRB, cell.heightLB};
    for (std::vector<Vector3>* vertices : {&cellVertices[place.segment], &outlineVertices[place.segment]}) {
        for (int corner = 0; corner < kCorners; ++corner) {
            (*vertices)[place.vertex + corner].y = heights[corner];
        }
    }
    cellMeshes[place.segment]->SetVertices(cellVertices[place.segment]);
    outlineMeshes[place.segment]->SetVertices(outlineVertices[place.segment]);
}

void AbstractSceneGrid::Fields(FieldArchive& archive) {
    archive.Value("row", row);
    archive.Value("column", column);
    archive.Value("cellSize", cellSize);
    archive.Value("baseHeight", baseHeight);
    archive.Value("groundMask", groundMask);
    archive.Value("editing", editing);
}

}  // namespace Lightfoot::Korbelt
