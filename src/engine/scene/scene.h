#pragma once

#include <span>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/sibling_list.h"

namespace Vellum {

class GameObject;

/// An ordered list of root objects that are loaded and unloaded together. Its handles die when it is unloaded.
class Scene final : public Object {
    VELLUM_CLASS(Scene, Object)
public:
    static constexpr int kNoBuildIndex = -1;

    int GetBuildIndex() const { return buildIndex; }
    int GetRootCount() const { return roots.GetCount(); }
    std::vector<Handle<GameObject>> GetRootGameObjects() const;

    /// Null when the scene is empty. For walks during which no callback runs.
    Transform* GetFirstRoot() const { return roots.GetFirst(); }

    /// Makes root objects the last roots of this scene. Templates come to life, all of them being in place before the
    /// first callback. Throws for an object that has a parent.
    void Adopt(std::span<const Handle<GameObject>> objects);

private:
    friend class SceneManager;
    friend class Transform;

    Scene(std::string_view name, int index);

    void DestroyNow() override;

    int buildIndex;
    SiblingList roots;
};

}  // namespace Vellum
