#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/graphics/resources/mesh.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot::Korbelt {

/// One cell of a scene grid: the heights of its four corners over the grid's object. L and R run along x, T and B
/// along z. A game's cells derive from it and add data of their own.
class AbstractSceneCell {
public:
    virtual ~AbstractSceneCell() = default;

    float heightLT = 0.0f;
    float heightRT = 0.0f;
    float heightLB = 0.0f;
    float heightRB = 0.0f;
};

using SceneCells = std::vector<std::shared_ptr<AbstractSceneCell>>;

/// A regular grid of cells over an area of a scene, its corners fitted to the ground by ray casts, shown as coloured
/// cells and outlines. The meshes come in segments of 64 by 64 cells under a root "SceneGridRoot", each tagged
/// "EditorOnly": they are an aid to authors. The derived class keeps the cells, row by row, and makes new ones.
/// Initialize comes first. Main thread only.
class AbstractSceneGrid : public Behaviour {
    VELLUM_CLASS(AbstractSceneGrid, Behaviour)
public:
    static constexpr int SegmentX = 64;
    static constexpr int SegmentY = 64;

    virtual int MaxRow() const { return 1280; }
    virtual int MaxColumn() const { return 1280; }

    /// The cell of (row r, column c) is at c + r × column.
    virtual const SceneCells& GetCells() const = 0;
    virtual void SetCells(SceneCells cells) = 0;
    virtual std::shared_ptr<AbstractSceneCell> CreateCell() = 0;

    void Initialize();
    Handle<GameObject> GetGridRoot() const;
    void SetGridVisible(bool visible);

    void Resize(int newRow, int newColumn);
    /// Rows are added before the first and after the last, columns likewise; negative counts remove.
    void Resize(int offsetX, int offsetY, int offsetR, int offsetC);

    /// Takes every corner's height from the ground. The grid is taken as unrotated and unscaled.
    void FitToGround();

    /// Null outside the grid.
    std::shared_ptr<AbstractSceneCell> GetCell(int r, int c) const;

    // In the grid's own space. Outside the grid they take the heights of cell (0, 0).
    Vector3 GetCellPositionLT(int r, int c) const;
    Vector3 GetCellPositionRT(int r, int c) const;
    Vector3 GetCellPositionLB(int r, int c) const;
    Vector3 GetCellPositionRB(int r, int c) const;

    void FillGridColor(const std::function<Color(const AbstractSceneCell&)>& fill);
    /// The cell must lie inside the grid.
    void SetCellColor(int r, int c, Color32 color);
    /// Writes the cell's heights into both meshes of its segment. The cell must lie inside the grid.
    void UpdateCellHeight(int r, int c);
    void UpdateMesh();

    /// The highest ground at that world position, or the base height where there is none.
    float PickHeight(float x, float z) const;

    int GetRow() const { return row; }
    int GetColumn() const { return column; }
    Vector2 GetCellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { cellSize = value; }
    int GetSegmentCount() const { return static_cast<int>(cellMeshes.size()); }
    const std::vector<Handle<Mesh>>& GetCellMeshes() const { return cellMeshes; }
    const std::vector<Handle<Mesh>>& GetOutlineMeshes() const { return outlineMeshes; }

    float baseHeight = 0.0f;
    int groundMask = 1 << 8;
    bool editing = true;

protected:
    AbstractSceneGrid() = default;
    void Fields(FieldArchive& archive) override;

private:
    struct Place {
        int segment = 0;
        /// The cell's first vertex in its segment.
        int vertex = 0;
    };

    void ResizeData(int newRow, int newColumn);
    void ResizeData(int offsetX, int offsetY, int offsetR, int offsetC);
    void BuildData(int newRow, int newColumn);
    bool IsInside(int r, int c) const { return r >= 0 && r < row && c >= 0 && c < column; }
    bool HasMeshes() const;
    int GetSegmentColumns() const;
    Place Locate(int r, int c) const;
    const AbstractSceneCell& CellOrFirst(int r, int c) const;
    void BuildSegment(int sx, int sy);
    void MoveKeepingChildren(Vector3 offset);

    int row = 0;
    int column = 0;
    Vector2 cellSize{0.5f, 0.5f};
    Handle<Transform> gridRoot;
    std::vector<Handle<Mesh>> cellMeshes;
    std::vector<std::vector<Vector3>> cellVertices;
    std::vector<std::vector<Color32>> cellColors;
    std::vector<Handle<Mesh>> outlineMeshes;
    std::vector<std::vector<Vector3>> outlineVertices;
};

}  // namespace Lightfoot::Korbelt
