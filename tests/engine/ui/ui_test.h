/*
 * Builds the smallest stage on which a widget can be drawn and pressed: a camera, a canvas tied to
 * it, an event system and a queue of scripted input. A test places widgets by rectangle, queues
 * input on the script, and steps frames until the queue is empty. The camera has to exist before a
 * canvas is added, because the canvas is pointed at it.
 */
#pragma once

#include "engine/platform/scripted_input.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input_module.h"
#include "engine/ui/widgets/graphic_raycaster.h"
#include "engine/ui/widgets/image.h"
#include "tests/support/graphics_test.h"

namespace Vellum {

/// A camera canvas that fills the screen, one unit to a pixel, and an event system that reads scripted input.
class UITest : public GraphicsTest {
protected:
    explicit UITest(int width = kScreenSide, int height = kScreenSide) : GraphicsTest(width, height) {
        const Handle<GameObject> events = GameObject::Create("Events");
        events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
    }

    Handle<Canvas> AddCanvas(RenderMode mode, int sortingOrder = 0) {
        const Handle<Canvas> added = GameObject::Create("Canvas")->AddComponent<Canvas>();
        added->SetWorldCamera(camera);
        added->SetRenderMode(mode);
        added->SetSortingOrder(sortingOrder);
        added->GetGameObject()->AddComponent<GraphicRaycaster>();
        return added;
    }

    /// The area is measured from the parent's lower left corner.
    template <class T>
    static Handle<T> Add(const Handle<Component>& parent, Rect area) {
        // The component is added last, so it starts out on an object that already has its parent
        // and size. An area of {16, 16, 32, 32} covers 16 to 48 on both axes.
        const Handle<GameObject> object = GameObject::CreateWithRect("Widget");
        const Handle<RectTransform> rect = object->GetRectTransform();
        rect->SetParent(parent->GetTransform(), false);
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, area.x, area.width);
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, area.y, area.height);
        return object->AddComponent<T>();
    }

    static Handle<Image> AddImage(const Handle<Component>& parent, Rect area, Color color = Color::kWhite) {
        const Handle<Image> image = Add<Image>(parent, area);
        image->SetColor(color);
        return image;
    }

    /// Steps until the scripted input has run out.
    void Play() {
        while (!input.IsDone()) {
            Step();
        }
        // One frame more than the script asks for, run even when the script was empty from the
        // start.
        Step();
    }

    // Members are initialised in the order they are declared, and AddCanvas reads the camera, so
    // the camera must stay above the canvas.
    Handle<Camera> camera = AddPixelCamera();
    Handle<Canvas> canvas = AddCanvas(RenderMode::ScreenSpaceCamera);
    ScriptedInput& input = ScriptedInput::Install();
};

}  // namespace Vellum
