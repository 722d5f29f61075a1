/*
 * Ties the list logic to the scroll rect on the same object. The rect is looked up when first
 * needed and kept both as a handle, which shows whether it still exists, and as the plain pointer
 * that the layouts work on. Update and LateUpdate run the list logic only while there is a rect.
 * The grid, linear and page views add their template fields and their own measuring.
 */
#include "client/korbelt/list_view.h"

#include "base/log.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace Lightfoot::Korbelt {

Handle<ScrollRect> ListView::GetScrollRect() {
    // An empty handle is looked up again at each call, so a rect that is added later, or replaces
    // a destroyed one, is still found.
    if (!ownScrollRect) {
        ownScrollRect = GetGameObject()->GetComponent<ScrollRect>();
        scrollRect = ownScrollRect ? &*ownScrollRect : nullptr;
    }
    return ownScrollRect;
}

Handle<RectTransform> ListView::GetScrollView() {
    return GetScrollRect() ? ownScrollRect->GetViewRect() : nullptr;
}

Handle<RectTransform> ListView::GetScrollContent() {
    return GetScrollRect() ? ownScrollRect->GetContent() : nullptr;
}

void ListView::OnEnable() {
    if (GetScrollRect()) {
        ownScrollRect->onValueChanged.Add(this, &ListView::OnScrolled);
    }
}

void ListView::OnDisable() {
    // Tests the handle without a lookup, since a rect not found so far has no listener to remove.
    if (ownScrollRect) {
        ownScrollRect->onValueChanged.Remove(this, &ListView::OnScrolled);
    }
}

void ListView::Update() {
    if (Follow()) {
        UpdateList();
    }
}

void ListView::LateUpdate() {
    if (Follow()) {
        LateUpdateList();
    }
}

bool ListView::Follow() {
    if (!ownScrollRect) {
        scrollRect = nullptr;
    }
    return static_cast<bool>(GetScrollRect());
}

void GridView::Fields(FieldArchive& archive) {
    archive.Value("scrollDirection", scrollDirection);
    archive.Value("fillDirection", fillDirection);
    archive.Value("spacing", spacing);
    archive.Value("cellSize", cellSize);
    archive.Value("arrangeCount", arrangeCount);
    archive.Value("snapping", snapping);
    archive.Value("snapSpeed", snapSpeed);
}

void LinearView::Fields(FieldArchive& archive) {
    archive.Value("scrollDirection", scrollDirection);
    archive.Value("spacing", spacing);
    archive.Value("snapping", snapping);
}

Vector2 LinearView::CalculateContentSize(int count) {
    // Measures with a copy, so the function stays the same and alive even if a call to it replaces
    // the delegate.
    const auto getSize = GetCellSizeDel;
    if (!getSize) {
        Log::Error("[LinearView] {0} has no GetCellSizeDel", GetGameObject()->GetName());
        return {};
    }
    return MeasureContent(count, [&](int index) { return getSize(index); });
}

PageView::PageView() {
    // These members are inherited, and an initializer list cannot name a base's members, so they
    // are assigned in the body.
    pageScale = 0.7f;
    scaleRange = 200.0f;
    snapSpeed = 1.0f;
}

int PageView::GetActiveCellsMiddleIndex() {
    // Without content the answer is 0, which is also the index of the first page.
    return HasContent() ? FindMiddlePage(*scrollRect) : 0;
}

void PageView::Fields(FieldArchive& archive) {
    archive.Value("pageDirection", pageDirection);
    archive.Value("pageSize", pageSize);
    archive.Value("spacing", spacing);
    archive.Value("pageScale", pageScale);
    archive.Value("scaleRange", scaleRange);
    archive.Value("snapping", snapping);
    archive.Value("snapSpeed", snapSpeed);
}

}  // namespace Lightfoot::Korbelt
