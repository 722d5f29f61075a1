#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace Vellum {

/// Owns every object, from its constructor until its memory is freed. Only the engine itself calls it.
class ObjectStore {
public:
    /// Carries out the Object::Destroy calls made so far, and those that they lead to.
    static void DestroyPending();

    /// Frees the destroyed scene objects and components. No callback may be running.
    static void FreeRetired();

    /// Destroys and frees every object, newest first. No callback may be running.
    static void DestroyAll();

private:
    friend class Component;
    friend class GameObject;
    friend class Object;
    friend class Scene;

    static void Queue(const Handle<Object>& object);
    static std::vector<Handle<Object>> FindAll(const ObjectClass& objectClass);
    static void Add(Object& object);
    static void Remove(Object& object);

    /// Kills the object's handles, but keeps its memory for the calls that may still be running on it.
    static void Retire(Object& object);
};

}  // namespace Vellum
