/*
 * Describes a piece of a texture and turns it into vertices, texture coordinates and triangles.
 * Points are kept in pixels from the rectangle's lower left corner and converted on each call, by
 * the pivot and pixelsPerUnit for vertices and by ToUV for the texture. An empty outline stands
 * for the whole rectangle, and GetOutline and GetTriangles both go by that same test, so points
 * and indices stay matched.
 */
#include "engine/graphics/resources/sprite.h"

#include "engine/scene/field_archive.h"

namespace Vellum {
namespace {

// The indices follow the order of the corners in GetOutline; change one and the other must follow.
constexpr int kRectangleTriangles[] = {0, 1, 2, 2, 3, 0};

// Seven indices fail, as does an index past the last point. Two empty lists pass, which is how a
// plain rectangle is kept.
bool AreTrianglesOf(const std::vector<int>& indices, const std::vector<Vector2>& points) {
    return indices.size() % 3 == 0 && std::ranges::all_of(indices, [&](int index) { return IsIndexOf(index, points); });
}

}  // namespace

Handle<Sprite> Sprite::Create(const Handle<Texture2D>& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                              Vector4 border) {
    Require(pixelsPerUnit > 0.0f, "A sprite needs a positive number of pixels per unit");
    Handle<Sprite> sprite = Object::Create<Sprite>();
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    return sprite;
}

// A rectangle of 200 x 100 pixels with its pivot in the middle, at 100 pixels per unit, reaches
// from (-1, -0.5) to (1, 0.5).
Bounds Sprite::GetBounds() const {
    return Bounds::FromMinMax(ToVector3(-GetPivot() / pixelsPerUnit),
                              ToVector3((rect.Size() - GetPivot()) / pixelsPerUnit));
}

Vector4 Sprite::GetOuterUV() const {
    const Vector2 least = ToUV(Vector2::kZero);
    const Vector2 greatest = ToUV(rect.Size());
    return {least.x, least.y, greatest.x, greatest.y};
}

Vector4 Sprite::GetInnerUV() const {
    // For a 100-pixel rectangle at the left edge of a 200-pixel texture, a border of 10 gives u
    // from 0.05 to 0.45.
    const Vector2 least = ToUV(border.XY());
    const Vector2 greatest = ToUV(rect.Size() - border.ZW());
    return {least.x, least.y, greatest.x, greatest.y};
}

// Two empty lists bring the rectangle back.
bool Sprite::OverrideGeometry(std::vector<Vector2> points, std::vector<int> indices) {
    if (!AreTrianglesOf(indices, points)) {
        return false;
    }
    outline = std::move(points);
    triangles = std::move(indices);
    return true;
}

std::vector<Vector2> Sprite::GetVertices() const {
    std::vector<Vector2> points = GetOutline();
    for (Vector2& point : points) {
        point = (point - GetPivot()) / pixelsPerUnit;
    }
    return points;
}

std::vector<Vector2> Sprite::GetUV() const {
    std::vector<Vector2> points = GetOutline();
    for (Vector2& point : points) {
        point = ToUV(point);
    }
    return points;
}

std::span<const int> Sprite::GetTriangles() const {
    // Goes by the outline, not the triangles, so an outline without triangles draws nothing. The
    // span views the sprite's own list and does not outlive a change to it.
    return outline.empty() ? std::span<const int>(kRectangleTriangles) : triangles;
}

void Sprite::Fields(FieldArchive& archive) {
    archive.Value("texture", texture);
    archive.Value("rect", rect);
    archive.Value("pivot", pivot);
    archive.Value("border", border);
    archive.Value("pixelsPerUnit", pixelsPerUnit);
    archive.Value("outline", outline);
    archive.Value("triangles", triangles);
    if (!AreTrianglesOf(triangles, outline)) {
        archive.Fail("triangles", "do not fit the outline");
    }
    // Written as a negation so that NaN fails too.
    if (!(pixelsPerUnit > 0.0f)) {
        archive.Fail("pixelsPerUnit", "is not positive");
    }
}

std::vector<Vector2> Sprite::GetOutline() const {
    if (!outline.empty()) {
        return outline;
    }
    return {{0.0f, 0.0f}, {0.0f, rect.height}, {rect.width, rect.height}, {rect.width, 0.0f}};
}

// Zero without a texture, so every corner then has the same coordinates.
Vector2 Sprite::ToUV(Vector2 point) const {
    return texture ? (rect.Min() + point) * texture->GetTexelSize() : Vector2::kZero;
}

Handle<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    // Empty handles are passed over, and the first of several equal names wins.
    const auto found = std::ranges::find_if(
        sprites, [&](const Handle<Sprite>& sprite) { return sprite && sprite->GetName() == spriteName; });
    return found == sprites.end() ? Handle<Sprite>() : *found;
}

void SpriteAtlas::Fields(FieldArchive& archive) {
    archive.Value("sprites", sprites);
}

}  // namespace Vellum
