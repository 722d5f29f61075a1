/*
 * Holds what one object shows and marks its changes, so that a batch can find them by comparing
 * numbers. Change gives the renderer a fresh draw stamp and also raises the change stamp of its
 * handle slot. Colour and culling raise only the latter, so they leave the draw stamp as it was.
 * HasMoved keeps a record of its own, from one frame's question to the next.
 */
#include "engine/ui/canvas/canvas_renderer.h"

#include "engine/scene/change_stamps.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Vellum {
namespace {

// One counter for all renderers, raised before use, so the first stamp given is 1.
uint64_t lastStamp = 0;

}  // namespace

CanvasRenderer::CanvasRenderer() : drawStamp(++lastStamp) {
    ChangeStamps::Raise(GetHandleSlot());
}

template <class Value>
void CanvasRenderer::Change(Value& field, const Value& value) {
    if (field != value) {
        field = value;
        drawStamp = ++lastStamp;
        ChangeStamps::Raise(GetHandleSlot());
    }
}

void CanvasRenderer::SetMesh(const Handle<Mesh>& value) {
    Change(mesh, value);
}

void CanvasRenderer::SetMaterial(const Handle<Material>& value) {
    Change(material, value);
}

void CanvasRenderer::SetTexture(const Handle<Texture>& value) {
    Change(texture, value);
}

void CanvasRenderer::SetPopMaterial(const Handle<Material>& value) {
    Change(popMaterial, value);
}

void CanvasRenderer::SetColor(const Color& value) {
    // The canvas compares colours in the same way, so one that it takes for the same needs no new stamp.
    if (!color.Equals(value)) {
        ChangeStamps::Raise(GetHandleSlot());
    }
    // Stored in either case, so GetColor returns exactly what was set last.
    color = value;
}

void CanvasRenderer::SetCull(bool value) {
    if (culled != value) {
        ChangeStamps::Raise(GetHandleSlot());
    }
    culled = value;
}

void CanvasRenderer::EnableRectClipping(const Rect& rect) {
    Change(clipRect, std::optional(rect));
}

void CanvasRenderer::DisableRectClipping() {
    Change(clipRect, {});
}

// Colour, culling and the clip rectangle stay. A field that is empty already raises no stamp.
void CanvasRenderer::Clear() {
    SetMesh({});
    SetMaterial({});
    SetTexture({});
    SetPopMaterial({});
}

float CanvasRenderer::GetInheritedAlpha() const {
    return CanvasGroup::GetEffectOn(GetTransform()).alpha;
}

bool CanvasRenderer::HasMoved() {
    const int frame = Time::GetFrameCount();
    const uint32_t poseVersion = GetTransform()->GetPoseVersion();
    // A gap in the asking counts as movement: asked in frame 10 and next in 12, 10 < 11 holds.
    // Keeping the frame of the movement makes a second question in the same frame get the same
    // answer.
    if (poseVersion != seenPoseVersion || askedInFrame < frame - 1) {
        movedInFrame = frame;
    }
    seenPoseVersion = poseVersion;
    askedInFrame = frame;
    return movedInFrame == frame;
}

int CanvasRenderer::GetAbsoluteDepth() const {
    return drawnBy ? drawnBy->firstDepth + depth : -1;
}

}  // namespace Vellum
