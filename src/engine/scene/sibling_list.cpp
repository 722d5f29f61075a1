/*
 * Keeps siblings in a doubly linked list and makes access by index cheap with two caches. `At`
 * walks from its last answer or from the nearer end, while `IndexOf` reads numbers stored in the
 * members and renumbers them only after a change ahead of the end. `Insert` and `Remove` drop the
 * caches that their change makes wrong.
 */
#include "engine/scene/sibling_list.h"

#include <cstdlib>

#include "base/errors.h"
#include "engine/scene/transform.h"

namespace Vellum {

Transform& SiblingList::At(int index) const {
    Require(index >= 0 && index < count, "The child index is out of range");
    const int fromLast = count - 1 - index;
    // With 10 members and the cursor at 4, index 6 is 2 steps from the cursor and 3 from the last,
    // so the walk starts at the cursor; index 9 starts at the last.
    if (!cursor || std::abs(index - cursorIndex) > std::min(index, fromLast)) {
        const bool firstIsNearer = index <= fromLast;
        cursor = firstIsNearer ? first : last;
        cursorIndex = firstIsNearer ? 0 : count - 1;
    }
    for (; cursorIndex < index; ++cursorIndex) {
        cursor = cursor->nextSibling;
    }
    for (; cursorIndex > index; --cursorIndex) {
        cursor = cursor->previousSibling;
    }
    return *cursor;
}

int SiblingList::IndexOf(const Transform& member) const {
    if (&member == first) {
        return 0;
    }
    if (&member == last) {
        return count - 1;
    }
    if (!numbered) {
        int index = 0;
        for (const Transform* node = first; node; node = node->nextSibling) {
            node->siblingIndex = index++;
        }
        numbered = true;
    }
    return member.siblingIndex;
}

void SiblingList::Insert(Transform& member, Transform* next) {
    Transform* previous = next ? next->previousSibling : last;
    member.previousSibling = previous;
    member.nextSibling = next;
    (previous ? previous->nextSibling : first) = &member;
    (next ? next->previousSibling : last) = &member;
    member.siblingIndex = count++;
    // Appending shifts no other member, so the stored numbers and the cursor stay right.
    if (next) {
        numbered = false;
        cursor = nullptr;
    }
}

void SiblingList::Remove(Transform& member) {
    Transform* previous = std::exchange(member.previousSibling, nullptr);
    Transform* next = std::exchange(member.nextSibling, nullptr);
    (previous ? previous->nextSibling : first) = next;
    (next ? next->previousSibling : last) = previous;
    --count;
    if (next) {
        numbered = false;
    }

    // A walk by index that removes the member it has just reached goes on from the one before.
    cursor = cursor == &member ? previous : nullptr;
    // After index 3 is removed the cursor stands at 2, and the next `At(3)` takes at most one
    // step.
    cursorIndex = cursor ? cursorIndex - 1 : 0;
}

}  // namespace Vellum
