/*
 * Holds a position, rotation and scale relative to a parent and derives the world pose from them.
 * A move marks the transform and everything beneath it; `RefreshWorld` later rebuilds the matrix
 * from the parent's and clears the mark. `SetParent` checks the move, converts the pose if wanted,
 * and then runs `Unlink` and `Link`, which keep the sibling lists and tree versions in step.
 * Readers compare stamps and versions to learn whether something they kept still holds.
 */
#include "engine/scene/transform.h"

#include "base/log.h"
#include "engine/scene/change_stamps.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

namespace Vellum {
namespace {

/// A scale no larger than this has flattened its axis for good.
constexpr float kLeastInvertibleScale = 1e-9f;

// A flattened axis gives 0 instead of infinity, so what is converted to local space stays finite.
Vector3 InvertScale(const Vector3& scale) {
    const auto invert = [](float factor) { return std::abs(factor) > kLeastInvertibleScale ? 1.0f / factor : 0.0f; };
    return {invert(scale.x), invert(scale.y), invert(scale.z)};
}

/// The scale that is left of a matrix once the rotation is taken out of it, skew being dropped.
Vector3 ScaleAlong(const Quaternion& rotation, const Matrix4x4& matrix) {
    // Each column is an axis as the matrix leaves it, and its length along the rotated axis is the
    // scale: a column (0, 3, 0) with a rotation that turns right to up gives 3.
    return {Vector3::Dot(rotation * Vector3::kRight, matrix.columns[0].XYZ()),
            Vector3::Dot(rotation * Vector3::kUp, matrix.columns[1].XYZ()),
            Vector3::Dot(rotation * Vector3::kForward, matrix.columns[2].XYZ())};
}

/// Skips zero when it wraps, so that readers can use that for "never read".
void Raise(uint32_t& version) {
    version = std::max(version + 1, 1u);
}

/// By handle slot, which also objects other than transforms take; slot 0, the empty handle's, stays 0.
std::vector<uint32_t>& GetPlacementStampTable() {
    // Never destroyed: transforms in statics may still move while the process exits.
    static std::vector<uint32_t>& table = *new std::vector<uint32_t>(1);
    return table;
}

/// The table's storage, for the marking of moved transforms, which is hot enough to feel a call. Set by the first
/// transform, before any can be marked.
uint32_t* placementStamps = nullptr;

}  // namespace

Transform::Transform() {
    std::vector<uint32_t>& table = GetPlacementStampTable();
    if (GetHandleSlot() >= table.size()) {
        table.resize(GetHandleSlot() + 1);
    }
    // Growing may move the table's storage, so the pointer is taken anew.
    placementStamps = table.data();
    // The slot may have had an earlier transform, whose readers must not take this one for it.
    RaisePlacementStamp();
    ChangeStamps::Raise(GetHandleSlot());
}

Transform::~Transform() {
    // Readers that kept something made from this transform must not take it as still standing.
    RaisePlacementStamp();
    ChangeStamps::Raise(GetHandleSlot());
}

uint32_t Transform::GetPlacementStamp() const {
    return placementStamps[GetHandleSlot()];
}

// The span must not be kept across the creation of a transform, which may move the table.
std::span<const uint32_t> Transform::GetPlacementStamps() {
    return GetPlacementStampTable();
}

void Transform::RaisePlacementStamp() {
    Raise(placementStamps[GetHandleSlot()]);
}

void Transform::Fields(FieldArchive& archive) {
    archive.Value("localPosition", localPosition);
    archive.Value("localRotation", localRotation);
    archive.Value("localScale", localScale);
    if (archive.IsLoading()) {
        MarkMoved();
    }
}

void Transform::DestroyNow() {
    Log::Error("The transform of \"{0}\" cannot be destroyed without its object", GetName());
}

Vector3 Transform::GetLocalEulerAngles() const {
    return localRotation.EulerAngles();
}

void Transform::SetRectLocalPosition(const Vector3& value) {
    // The cast is unchecked, so this may be called only on a transform that really is a
    // `RectTransform`.
    static_cast<RectTransform&>(*this).SetLocalPosition(value);
}

void Transform::SetLocalRotation(const Quaternion& value) {
    const Quaternion unit = value.Normalized();
    if (!localRotation.Equals(unit)) {
        localRotation = unit;
        MarkMoved();
    }
}

void Transform::SetLocalScale(const Vector3& value) {
    if (!localScale.Equals(value)) {
        localScale = value;
        MarkMoved();
    }
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

void Transform::SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
    SetLocalScale(scale);
}

Vector3 Transform::GetPosition() const {
    return GetLocalToWorldMatrix().GetPosition();
}

Quaternion Transform::GetRotation() const {
    Quaternion rotation = localRotation;
    // Multiplies the local rotations up the chain instead of reading the matrix, where scale and
    // skew are mixed in. Each parent goes on the left, since its rotation applies after the
    // child's.
    for (const Transform* above = parent; above; above = above->parent) {
        rotation = above->localRotation * rotation;
    }
    return rotation;
}

Vector3 Transform::GetEulerAngles() const {
    return GetRotation().EulerAngles();
}

Vector3 Transform::GetLossyScale() const {
    return parent ? ScaleAlong(GetRotation(), GetLocalToWorldMatrix()) : localScale;
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    // Takes the parent's rotation off: beneath a parent turned 30 degrees about up, a world
    // rotation of 90 degrees about up is stored as 60.
    SetLocalRotation(parent ? parent->GetRotation().Inverse() * value.Normalized() : value);
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::GetRight() const {
    return TransformDirection(Vector3::kRight);
}

Vector3 Transform::GetUp() const {
    return TransformDirection(Vector3::kUp);
}

Vector3 Transform::GetForward() const {
    return TransformDirection(Vector3::kForward);
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - GetPosition();
    if (direction != Vector3::kZero) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

Matrix4x4 Transform::GetWorldToLocalMatrix() const {
    // Undoes translation, rotation and scale in the reverse of the order in which they apply. The
    // parent's matrix goes on the right, because a world point has to enter the parent's space
    // first.
    const Matrix4x4 fromParent = Matrix4x4::Scale(InvertScale(localScale)) *
                                 Matrix4x4::Rotate(localRotation.Inverse()) * Matrix4x4::Translate(-localPosition);
    return parent ? fromParent * parent->GetWorldToLocalMatrix() : fromParent;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return GetLocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return GetLocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return GetRotation() * direction;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return InverseTransformVector(point - GetPosition());
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const Vector3 inParent = parent ? parent->InverseTransformVector(vector) : vector;
    return (localRotation.Inverse() * inParent) * InvertScale(localScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return GetRotation().Inverse() * direction;
}

void Transform::MarkTreeMoved() {
    moved = true;
    RaisePlacementStamp();
    // The rest beneath, in a walk that needs no stack and passes by the marked.
    Transform* at = GetFirstChild();
    while (at) {
        // A marked transform has everything beneath it marked already, as `RefreshWorld` asks the
        // parent for its matrix before it clears a mark. What lies under a marked child can
        // therefore be skipped.
        const bool isNewlyMarked = !std::exchange(at->moved, true);
        if (isNewlyMarked) {
            at->RaisePlacementStamp();
        }
        if (Transform* const firstChild = isNewlyMarked ? at->GetFirstChild() : nullptr) {
            at = firstChild;
            continue;
        }
        // Climbs until a sibling is left, but not past `this`, whose own siblings are not part of
        // the tree. With children A and C, and B beneath A, the walk goes A, B, up to A, C, up to
        // `this`, and ends.
        while (at != this && !at->nextSibling) {
            at = at->parent;
        }
        at = at == this ? nullptr : at->nextSibling;
    }
}

void Transform::RefreshWorld() const {
    // The parent's matrix comes first, and each case stores its own result, so that the local matrix goes from the
    // registers that it is made in straight into the product, instead of waiting on the stack across a call.
    if (parent) {
        const Matrix4x4& above = parent->GetLocalToWorldMatrix();
        localToWorld = above * Matrix4x4::TRS(localPosition, localRotation, localScale);
    } else {
        localToWorld = Matrix4x4::TRS(localPosition, localRotation, localScale);
    }
    moved = false;
    Raise(poseVersion);
}

void Transform::MarkTreeChanged() {
    // Goes up, where `MarkTreeMoved` goes down: each ancestor's version tells that something in
    // its tree changed.
    for (Transform* node = this; node; node = node->parent) {
        Raise(node->treeVersion);
    }
}

Handle<Transform> Transform::GetRoot() {
    return parent ? parent->GetRoot() : this;
}

Scene* Transform::FindScene() const {
    return parent ? parent->FindScene() : scene;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

void Transform::SetParent(const Handle<Transform>& newParent, bool worldPositionStays) {
    Transform* target = newParent.Get();
    if (target == parent || !MayMoveUnder(target)) {
        return;
    }
    const bool wasTemplate = owner->isTemplate;
    // The scene and the world pose are both found by way of the old parents, so they have to be
    // taken before `Unlink`. Without a new parent the transform becomes a root of the scene it was
    // in.
    Scene* home = target ? nullptr : FindScene();
    if (worldPositionStays) {
        KeepWorldPoseUnder(target);
    }
    Unlink();
    Link(target, home);
    MarkMoved();

    FitToNewParent(worldPositionStays);
    owner->RefreshActivity();
    if (!wasTemplate) {
        owner->NotifyTree(&Behaviour::OnTransformParentChanged);
    }
}

bool Transform::MayMoveUnder(const Transform* newParent) const {
    if (dying || owner->dying || (newParent && newParent->owner->dying)) {
        Log::Error("\"{0}\" cannot be moved while it or its new parent is being destroyed", GetName());
        return false;
    }
    // Such a move would close the chain of parents into a ring, in which a climb never ends.
    // `IsChildOf` is also true for the transform itself, so that case is refused too.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("\"{0}\" cannot be put beneath itself", GetName());
        return false;
    }
    return true;
}

// Writes the fields without marking anything; `SetParent` does that once the new links stand. The
// scale is what the new parent leaves to make up: a world scale of 2 beneath a parent of scale 4
// becomes 0.5. Skew cannot be stored, so under uneven scales the shape may still change.
void Transform::KeepWorldPoseUnder(const Transform* newParent) {
    Matrix4x4 pose = GetLocalToWorldMatrix();
    Quaternion rotation = GetRotation();
    localPosition = pose.GetPosition();
    if (newParent) {
        localPosition = newParent->InverseTransformPoint(localPosition);
        rotation = newParent->GetRotation().Inverse() * rotation;
        pose = newParent->GetWorldToLocalMatrix() * pose;
    }
    localRotation = rotation.Normalized();
    localScale = ScaleAlong(localRotation, pose);
}

// Null for a transform with neither parent nor scene.
SiblingList* Transform::GetSiblings() const {
    if (parent) {
        return &parent->children;
    }
    return scene ? &scene->roots : nullptr;
}

void Transform::Link(Transform* newParent, Scene* newScene, Transform* next) {
    // The links come first, since `GetSiblings` finds the list and `MarkTreeChanged` the new
    // ancestors through them.
    parent = newParent;
    scene = newScene;
    RaiseHierarchyStamp();
    if (SiblingList* siblings = GetSiblings()) {
        siblings->Insert(*this, next);
    }
    MarkTreeChanged();
}

void Transform::Unlink() {
    // In the reverse order of `Link`: the old ancestors and the old list can be reached only until
    // `parent` and `scene` are cleared.
    MarkTreeChanged();
    if (SiblingList* siblings = GetSiblings()) {
        siblings->Remove(*this);
    }
    parent = nullptr;
    scene = nullptr;
    RaiseHierarchyStamp();
}

std::vector<Handle<Transform>> Transform::GetChildren() const {
    std::vector<Handle<Transform>> snapshot;
    snapshot.reserve(children.GetCount());
    for (Transform* child = GetFirstChild(); child; child = child->nextSibling) {
        snapshot.emplace_back(child);
    }
    return snapshot;
}

int Transform::GetSiblingIndex() const {
    const SiblingList* siblings = GetSiblings();
    return siblings ? siblings->IndexOf(*this) : 0;
}

void Transform::SetSiblingIndex(int index) {
    SiblingList* siblings = GetSiblings();
    if (!siblings) {
        return;
    }
    const Transform* formerNext = nextSibling;
    siblings->Remove(*this);
    // The index counts in the list without this transform. In A B C D, moving B to 2 finds D in A
    // C D and gives A C B D. A negative index, or one past the others, puts it at the end.
    siblings->Insert(*this, index >= 0 && index < siblings->GetCount() ? &siblings->At(index) : nullptr);
    // The same next sibling means the same place, so no change is reported.
    if (nextSibling != formerNext) {
        MarkTreeChanged();
    }
}

// Gives the next transform in depth-first order, or null after the last. This one has to be `root`
// or lie beneath it, since the climb ends only there. Without `enterChildren` the whole subtree is
// passed by.
Transform* Transform::GetNextInTree(const Transform& root, bool enterChildren) const {
    if (enterChildren && GetFirstChild()) {
        return GetFirstChild();
    }
    for (const Transform* node = this; node != &root; node = node->parent) {
        if (node->nextSibling) {
            return node->nextSibling;
        }
    }
    return nullptr;
}

}  // namespace Vellum
