#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/scene/change_stamps.h"
#include "engine/scene/component.h"
#include "engine/scene/sibling_list.h"

namespace Vellum {

class Scene;

/// The size of the cache lines that the layout of a transform is fitted to.
inline constexpr std::size_t kCacheLineSize = 64;

/// An object's pose and its place in the hierarchy. World values are worked out when they are read, and kept until the
/// transform or one of its ancestors moves.
class alignas(kCacheLineSize) Transform : public Component {
    VELLUM_CLASS(Transform, Component)
public:
    Transform();
    ~Transform() override;

    const Vector3& GetLocalPosition() const { return localPosition; }
    const Quaternion& GetLocalRotation() const { return localRotation; }
    const Vector3& GetLocalScale() const { return localScale; }
    Vector3 GetLocalEulerAngles() const;
    /// Inline and without a virtual call, so that a move does not read the table pointer at the head of the object
    /// as well as the line that holds the position. A rect transform also keeps its anchored position in step.
    void SetLocalPosition(const Vector3& value) {
        if (isRect) [[unlikely]] {
            SetRectLocalPosition(value);
        } else {
            MoveTo(value);
        }
    }
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    Vector3 GetPosition() const;
    Quaternion GetRotation() const;
    Vector3 GetEulerAngles() const;

    /// The world scale along the transform's own axes; only near the truth under a rotated, unevenly scaled parent.
    Vector3 GetLossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 GetRight() const;
    Vector3 GetUp() const;
    Vector3 GetForward() const;
    void SetForward(const Vector3& direction);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::kUp);

    const Matrix4x4& GetLocalToWorldMatrix() const {
        if (moved) {
            RefreshWorld();
        }
        return localToWorld;
    }

    /// An axis of zero scale maps to zero.
    Matrix4x4 GetWorldToLocalMatrix() const;

    /// Points are moved, turned and scaled; vectors are turned and scaled; directions are only turned.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    /// Differs from an earlier reading when the world pose may have changed since. Never zero.
    uint32_t GetPoseVersion() const {
        GetLocalToWorldMatrix();
        return poseVersion;
    }

    /// Rises at the change itself, where the pose version waits for the next reading: when the world pose may change,
    /// and for a rect transform also when its rectangle or pivot may. Taken after reading the world matrix, the same
    /// number later means that none of them has changed since, so a reader that keeps something worked out from them
    /// need not visit the transform to know that it still holds. It rises too when the transform is destroyed, so the
    /// same number also means that the transform is still there. Never zero.
    uint32_t GetPlacementStamp() const;

    /// The placement stamps of all transforms, by the slots of their handles (Handle::GetSlot), for a reader that
    /// watches many without visiting them. A slot that holds no transform holds some number that means nothing. Good
    /// until the next transform is made.
    static std::span<const uint32_t> GetPlacementStamps();

    /// Differs from an earlier reading when, here or anywhere beneath, an object has come, gone, been switched or
    /// changed its place among its siblings, or a component has been added or destroyed. Never zero.
    uint32_t GetTreeVersion() const { return treeVersion; }

    /// Rises whenever, anywhere, a transform is given another parent or leaves one, or a component is added to or
    /// removed from an object: whatever may change which components lie above an object. A reader that finds the
    /// number it took still knows what it found by walking up. Never zero; too wide to come round again.
    static uint64_t GetHierarchyStamp() { return hierarchyStamp; }

    /// Whether neither the world pose nor the tree beneath has changed since these versions were read. It reads no
    /// matrix, for caches that are checked every frame and lie far from the transform.
    bool HasStayedSince(uint32_t pose, uint32_t tree) const {
        return !moved && poseVersion == pose && treeVersion == tree;
    }

    Handle<Transform> GetParent() const { return parent; }
    Handle<Transform> GetRoot();

    /// Makes this the last child of the parent, or with an empty handle the last root of its scene. A move beneath
    /// itself, or of or under an object that is being destroyed, logs an error and changes nothing.
    void SetParent(const Handle<Transform>& newParent, bool worldPositionStays = true);

    /// True also for the transform itself.
    bool IsChildOf(const Transform& ancestor) const;

    int GetChildCount() const { return children.GetCount(); }
    Handle<Transform> GetChild(int index) const { return &children.At(index); }

    /// A snapshot, for walks during which the hierarchy may change.
    std::vector<Handle<Transform>> GetChildren() const;

    /// The descendant, active or not, at a path of names such as "Arm/Hand". The empty path is this transform.
    Handle<Transform> Find(std::string_view path);

    int GetSiblingIndex() const;

    /// An index that is out of range means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Plain pointers, null at the end, for hot walks during which no callback runs.
    Transform* GetFirstChild() const { return children.GetFirst(); }
    Transform* GetNextSibling() const { return nextSibling; }

    /// The next in a pre-order walk of the tree of `root`.
    Transform* GetNextInTree(const Transform& root, bool enterChildren = true) const;

protected:
    void Fields(FieldArchive& archive) override;

private:
    friend class GameObject;
    friend class RectTransform;
    friend class Scene;
    friend class SiblingList;

    void DestroyNow() override;

    /// Lets a rect transform fit itself to the parent that it has just been given.
    virtual void FitToNewParent(bool /*worldPositionStays*/) {}

    bool MayMoveUnder(const Transform* newParent) const;
    void KeepWorldPoseUnder(const Transform* newParent);
    Scene* FindScene() const;
    SiblingList* GetSiblings() const;
    void Link(Transform* newParent, Scene* newScene, Transform* next = nullptr);
    void Unlink();

    /// The change stamp rises on every call, the placement stamps only where the walk marks; the test whether the
    /// transform is still marked is inline, since most of the transforms that a frame moves lie under one that has
    /// just been marked.
    void MarkMoved() {
        // Its own pose or parent has changed. Those beneath only move with it, which their watchers see in it.
        ChangeStamps::Raise(GetHandleSlot());
        // A transform that is still marked has raised its placement stamp when it was marked, and has not been read
        // since; nor has anything beneath it.
        if (!moved) {
            MarkTreeMoved();
        }
    }

    void MarkTreeMoved();
    void SetRectLocalPosition(const Vector3& value);

    /// What setting the local position does, inline: a caller's new vector then stays in registers, where an
    /// out-of-line setter read it back from the stack before its stores had landed, and waited for them.
    void MoveTo(Vector3 value) {
        if (!localPosition.Equals(value)) {
            localPosition = value;
            MarkMoved();
        }
    }

    void RaisePlacementStamp();
    void MarkTreeChanged();
    static void RaiseHierarchyStamp() { ++hierarchyStamp; }
    void RefreshWorld() const;

    // The fields are ordered so that moving a transform and reading its world matrix touch few cache lines: right
    // after the base, which ends in the second line, come what a move, the marking walk and the caches that are
    // checked every frame read (the flag and the versions first and together, since those caches read nothing else;
    // the child list runs into the third line), then the rest of the pose, then the world matrix on a line of its
    // own. The links that only changes of the tree read come last.
    //
    // While a transform is marked as moved, so are all its descendants.
    mutable bool moved = true;
    bool isRect = false;  // A flag rather than a virtual setter, whose call would read one more cache line.
    mutable uint32_t poseVersion = 0;
    uint32_t treeVersion = 1;
    Vector3 localPosition;
    Transform* parent = nullptr;
    Transform* nextSibling = nullptr;
    SiblingList children;

    Quaternion localRotation = Quaternion::kIdentity;
    Vector3 localScale = Vector3::kOne;
    mutable int siblingIndex = 0;

    alignas(kCacheLineSize) mutable Matrix4x4 localToWorld;

    Transform* previousSibling = nullptr;
    Scene* scene = nullptr;  // Only of a root.

    static inline uint64_t hierarchyStamp = 1;
};

}  // namespace Vellum
