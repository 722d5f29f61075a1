#pragma once

#include "engine/scene/behaviour.h"
#include "engine/ui/events/raycaster.h"

namespace Vellum {

class Canvas;
class Graphic;

/// Finds the graphics under a pointer, among those whose nearest canvas is the one on its object.
class GraphicRaycaster final : public Behaviour, public IRaycaster {
    VELLUM_CLASS(GraphicRaycaster, Behaviour)
public:
    bool IsActiveAndEnabled() const override { return Behaviour::IsActiveAndEnabled(); }
    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;
    Handle<Camera> GetEventCamera() const override;
    int GetSortOrderPriority() const override;

    /// Graphics that are seen from behind are not hit.
    bool ignoreReversedGraphics = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    Handle<Canvas> GetCanvas() const;
};

}  // namespace Vellum
