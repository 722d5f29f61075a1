#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {

/// The one instance of a plain class, made at its first use and kept across restarts.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

/// The one instance of a behaviour T that derives from this, on an object of its own that survives scene loads.
/// It is made at its first use, and again when it has been destroyed.
template <class T>
class VellumSingleton : public Behaviour {
public:
    static Handle<T> Instance() {
        if (!instance) {
            const Handle<GameObject> object = GameObject::Create(ClassOf<T>().GetName());
            SceneManager::DontDestroyOnLoad(*object);
            instance = object->AddComponent<T>();
        }
        return instance;
    }

    static bool InstanceExisted() { return static_cast<bool>(instance); }

protected:
    void OnApplicationQuit() override {
        if (instance) {
            DestroyImmediate(instance->GetGameObject());
        }
    }

private:
    static inline Handle<T> instance;
};

}  // namespace Lightfoot
