/*
 * Compares two ways of keeping 300 name plates on moving actors. Crowd starts the engine, the RGUI
 * and a camera, and moves the actors a small step on each Walk. StepNamePlates gives every plate a
 * follow and a distance component and lets the RGUI runners do the work, while PlaceBareRects does
 * the projection, the plane mapping and the squared distance by hand on bare rectangles. Each
 * builds and tears down a Crowd of its own.
 */
#include "bench/support/bench.h"
#include "client/actors/interface/interface_classes.h"
#include "client/actors/interface/rgui_ui_followers.h"
#include "client/render/frame/cameras.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/graphics/view/camera.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

constexpr int kPlateCount = 300;
constexpr float kMaxDistance = 100.0f;
constexpr float kStep = 0.01f;

/// A main camera at the origin, looking along +z, and actors spread in front of it.
struct Crowd {
    Crowd() {
        // The engine is started before the RGUI and any object. It gets the address of the clock
        // member, which still exists when the destructor calls Engine::Stop.
        Engine::Start({.clock = &clock});
        StartRGUI();
        RegisterInterfaceComponents();
        const Handle<GameObject> eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        Cameras::SetCameras(std::span(&camera, 1));
        for (int index = 0; index < kPlateCount; ++index) {
            // Rows of 20 run from x = -10 to 9, and 15 of them from z = 5 to 75: actor 47 stands
            // at (-3, 0, 15). The farthest begins about 76 units from the camera, inside
            // kMaxDistance.
            const float across = static_cast<float>(index % 20) - 10.0f;
            const float deep = 5.0f + static_cast<float>(index / 20) * 5.0f;
            actors.push_back(GameObject::Create("Actor")->GetTransform());
            actors.back()->SetPosition({across, 0.0f, deep});
        }
    }

    ~Crowd() {
        // Stops in the reverse order of the start, so the RGUI goes while the engine is still up.
        RGUIEngine::OnGameStop();
        Engine::Stop();
    }

    /// Every actor a little further along, as walking actors are in every frame.
    void Walk() {
        for (const Handle<Transform>& actor : actors) {
            actor->SetPosition(actor->GetPosition() + Vector3{kStep, 0.0f, 0.0f});
        }
    }

    ManualClock clock;
    Handle<Camera> camera;
    std::vector<Handle<Transform>> actors;
};

void StepNamePlates(benchmark::State& state) {
    Crowd crowd;
    RGUINode* canvas = RGUIGameObjects::CreateCanvasNode("Canvas");
    for (const Handle<Transform>& actor : crowd.actors) {
        RGUINode* plate = RGUIGameObjects::CreateRectTransformNode("Plate", canvas->transform);
        auto* follow = ComAs<RGUIUIFollowTarget>(plate->entity->GetOrAddCom(ComType::UIFollowTarget));
        follow->target = actor;
        follow->canvas = canvas->canvas;
        auto* distance = ComAs<RGUIUIFollowDistance>(plate->entity->GetOrAddCom(ComType::UIFollowDistance));
        distance->SetMaxDistance(kMaxDistance);
        distance->SetTargetTransform(actor);
    }
    for (auto _ : state) {
        crowd.Walk();
        // Both runner calls come after Walk, so they work on this frame's positions.
        RGUIRunners::Update();
        RGUIRunners::OnPreWillRenderCanvases();
    }
}

/// The same points projected, put on the canvas plane and written into bare rectangles, and the same distances.
void PlaceBareRects(benchmark::State& state) {
    Crowd crowd;
    const Handle<GameObject> canvas = GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<Handle<RectTransform>> rects;
    for (int index = 0; index < kPlateCount; ++index) {
        const Handle<GameObject> plate = GameObject::CreateWithRect("Plate");
        plate->GetTransform()->SetParent(canvas->GetTransform(), false);
        rects.push_back(plate->GetRectTransform());
    }
    // Read once, as the camera stays put while the actors walk.
    const Vector3 eye = crowd.camera->GetTransform()->GetPosition();
    for (auto _ : state) {
        crowd.Walk();
        for (int index = 0; index < kPlateCount; ++index) {
            const Vector3 target = crowd.actors[index]->GetPosition();
            const Vector2 screen = crowd.camera->WorldToScreenPoint(target).XY();
            RectTransform& rect = *rects[index];
            // The mapping may give no value, and the rectangle then goes to the origin, so every
            // plate is written in every pass.
            rect.SetPosition(
                RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen, nullptr).value_or(Vector3{}));
            benchmark::DoNotOptimize((target - eye).SqrMagnitude());
        }
    }
}

const Benchmark nameplates("rgui/nameplates", 2.5, StepNamePlates, PlaceBareRects);

}  // namespace
}  // namespace Lightfoot
