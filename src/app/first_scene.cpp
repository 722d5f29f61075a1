#include "app/first_scene.h"

#include "app/game_root.h"
#include "client/shell/objects/game_layers.h"
#include "engine/assets/resources.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input_module.h"

namespace Lightfoot {
namespace {

/// Above that of any camera of the world.
constexpr float kInterfaceCameraDepth = 10.0f;

/// Far from the world, so that its cameras never see a canvas.
constexpr Vector3 kInterfaceCameraPosition{0.0f, -1000.0f, 0.0f};

Handle<GameObject> AddChild(GameObject& parent, std::string_view name) {
    const Handle<GameObject> child = GameObject::CreateTemplate(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

void AddInterfaceCamera(GameObject& root) {
    const Handle<GameObject> object = AddChild(root, "UICamera");
    object->SetTag("UICamera");
    object->GetTransform()->SetLocalPosition(kInterfaceCameraPosition);
    const Handle<Camera> camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->clearFlags = CameraClearFlags::Depth;
    camera->depth = kInterfaceCameraDepth;
    camera->cullingMask =
        1 << GameLayers::UI | 1 << GameLayers::UI3D | 1 << GameLayers::UI3DEffect | 1 << GameLayers::UIEffect1;
}

/// The profiler's window, hidden until profile mode opens it. A package without the template has none.
void AddProfileWindow(GameRoot& gameRoot, GameObject& uiLayer) {
    const Handle<GameObject> prefab = Resources::Load<GameObject>("profile/ProfileWindow");
    if (!prefab) {
        return;
    }
    const Handle<GameObject> window = GameObject::CloneAsTemplates(std::span(&prefab, 1)).front();
    window->GetTransform()->SetParent(uiLayer.GetTransform(), false);
    window->SetActive(false);
    gameRoot.SetProfileView(window);
}

/// The statistics overlay, which stays hidden until it is switched on. A package without the template has none.
void AddStatisticsOverlay(GameObject& uiLayer) {
    const Handle<GameObject> prefab = Resources::Load<GameObject>("debug/FPSControl");
    if (!prefab) {
        return;
    }
    const Handle<GameObject> overlay = GameObject::CloneAsTemplates(std::span(&prefab, 1)).front();
    overlay->GetTransform()->SetParent(uiLayer.GetTransform(), false);
}

void AddEventSystem(GameObject& root) {
    const Handle<GameObject> object = AddChild(root, "EventSystem");
    object->AddComponent<EventSystem>();
    object->AddComponent<StandaloneInputModule>();
}

}  // namespace

SceneRoots BuildFirstScene() {
    const Handle<GameObject> root = GameObject::CreateTemplate("GameRoot");
    const Handle<GameRoot> gameRoot = root->AddComponent<GameRoot>();
    gameRoot->SetLoadingPrefab(Resources::Load<GameObject>("loading/LoadingView"));
    AddChild(*root, "SceneObjLayer");
    AddChild(*root, "EffectLayer");
    const Handle<GameObject> uiLayer = AddChild(*root, "UILayer");
    uiLayer->SetLayer(GameLayers::UI);
    AddProfileWindow(*gameRoot, *uiLayer);
    AddStatisticsOverlay(*uiLayer);
    AddInterfaceCamera(*root);
    AddEventSystem(*root);
    return {root};
}

}  // namespace Lightfoot
