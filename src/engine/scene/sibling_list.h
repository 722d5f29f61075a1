#pragma once

#include "base/prelude.h"

namespace Vellum {

class Transform;

/// The ordered children of a transform, or the roots of a scene. The links are inside the transforms, so adding and
/// removing take constant time however long the list is, and so does each step of a walk by index.
class SiblingList {
public:
    int GetCount() const { return count; }
    Transform* GetFirst() const { return first; }

    /// Throws when the index is out of range.
    Transform& At(int index) const;
    int IndexOf(const Transform& member) const;

    /// Inserts before `next`, or at the end when that is null.
    void Insert(Transform& member, Transform* next);
    void Remove(Transform& member);

private:
    Transform* first = nullptr;
    Transform* last = nullptr;
    int count = 0;

    // The last answer of At, from which the next one starts.
    mutable int cursorIndex = 0;
    mutable Transform* cursor = nullptr;

    // Whether the members' stored indices are right.
    mutable bool numbered = true;
};

}  // namespace Vellum
