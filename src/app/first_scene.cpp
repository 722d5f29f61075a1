#include "app/first_scene.h"

#include "app/game_root.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

Handle<GameObject> AddChild(GameObject& parent, std::string_view name) {
    const Handle<GameObject> child = GameObject::CreateTemplate(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

}  // namespace

SceneRoots BuildFirstScene() {
    const Handle<GameObject> root = GameObject::CreateTemplate("GameRoot");
    root->AddComponent<GameRoot>();
    AddChild(*root, "UILayer");
    AddChild(*root, "UICamera");
    AddChild(*root, "EventSystem");
    return {root};
}

}  // namespace Lightfoot
