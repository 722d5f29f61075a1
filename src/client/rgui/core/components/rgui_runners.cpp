/*
 * Runs lists of components at five moments of the frame, one Runner for each moment. Requests to
 * join or leave are only noted, and the next walk merges them into the member sets and rebuilds
 * the flat calling order from these. A walk therefore goes over a list that no request alters,
 * though it does look at the waiting removals. Initialize must come before the first registration,
 * and the stop empties every runner.
 */
#include "client/rgui/core/components/rgui_runners.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>
#include "base/state_text.h"

#include "base/ordered_map.h"
#include "client/rgui/core/components/rgui_com.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

constexpr int kPriorityCount = 2;

/// The runners below are the rest of the service's state; the stop clears each.
bool isInitialized = false;

/// The components that are called at one moment of the frame, and the changes that wait for its next walk.
class Runner {
public:
    // All also reaches components whose node is inactive or that are disabled; the two canvas
    // runners use it.
    enum class Reach { ActiveAndEnabled, All };

    Runner(void (RGUICom::*operation)(), Reach reach) : operation(operation), reach(reach) {}

    // The priority is an index into members, so it is clamped: 5 becomes 1, and -3 becomes 0.
    void Add(RGUICom* com, int priority = 0) { Request(com, std::clamp(priority, 0, kPriorityCount - 1)); }
    void Remove(RGUICom* com) { Request(com, std::nullopt); }

    void Walk() {
        // Merging happens only here, before the first call. What a component adds during the walk
        // thus waits for the next one.
        ApplyChanges();
        // By index, because a call may stop RGUI.
        for (size_t index = 0; index < order.size(); ++index) {
            // A copy, since a stop during the call empties the vector that holds the original. The
            // size is then 0, and the loop ends.
            const Ref<RGUICom> com = order[index];
            if (!com) {
                // Only noted here, because taking it out now would shift the components behind it;
                // the next ApplyChanges drops it.
                isStale = true;
            } else if (!IsLeaving(com) && (reach == Reach::All || com->IsActiveAndEnabled())) {
                GuardedCall([&] { (*com.*operation)(); });
            }
        }
    }

    void Clear() {
        members = {};
        changes.Clear();
        order.clear();
        isStale = false;
    }

    // The order is checked too, since it is a copy of the members that has to be emptied
    // separately.
    bool IsEmpty() const {
        return std::ranges::all_of(members, &OrderedSet<Ref<RGUICom>>::empty) && changes.empty() && order.empty();
    }

private:
    /// The priority to join, or none to leave. The last request for a component wins.
    using Change = std::optional<int>;

    void Request(RGUICom* com, Change change) {
        if (isInitialized && com) {
            // A component has one entry at most, so an addition followed by a removal before the
            // next walk ends as a removal.
            changes[com] = change;
        }
    }

    // Makes a removal count at once, though the component stays in the order until the next walk.
    // A waiting addition has a priority and does not count as leaving.
    bool IsLeaving(const Ref<RGUICom>& com) const {
        const Change* change = changes.empty() ? nullptr : changes.Find(com);
        return change && !change->has_value();
    }

    void ApplyChanges() {
        // In most frames nothing has changed, and the order of the last walk is used again.
        if (changes.empty() && !isStale) {
            return;
        }
        for (const auto& [com, priority] : changes) {
            if (priority) {
                // A removal does not say which priority the component had, so the last set is
                // tried first and then the first.
                members[*priority].Add(com);
            } else if (!members.back().Remove(com)) {
                members.front().Remove(com);
            }
        }
        changes.Clear();
        isStale = false;
        order.clear();
        for (OrderedSet<Ref<RGUICom>>& set : members) {
            // This follows the changes, so a component that was released between its request and
            // this walk drops out as well.
            set.RemoveIf([](const Ref<RGUICom>& com) { return !com; });
            // Priority 0 comes first: with A at priority 0 and B and C at priority 1, the order is
            // A, B, C, even if A was added last.
            order.insert(order.end(), set.begin(), set.end());
        }
    }

    void (RGUICom::*operation)();
    Reach reach;
    std::array<OrderedSet<Ref<RGUICom>>, kPriorityCount> members;
    OrderedMap<Ref<RGUICom>, Change> changes;
    std::vector<Ref<RGUICom>> order;
    bool isStale = false;  ///< A released component is among the members.
};

Runner update(&RGUICom::OnUpdate, Runner::Reach::ActiveAndEnabled);
Runner fixedUpdate(&RGUICom::OnFixedUpdate, Runner::Reach::ActiveAndEnabled);
Runner lateUpdate(&RGUICom::OnLateUpdate, Runner::Reach::ActiveAndEnabled);
Runner preRender(&RGUICom::OnPreWillRenderCanvases, Runner::Reach::All);
Runner postRender(&RGUICom::OnPostWillRenderCanvases, Runner::Reach::All);

// True before the first Initialize and again after OnGameStop.
bool IsAtRest() {
    return !isInitialized &&
           std::ranges::all_of(std::array{&update, &fixedUpdate, &lateUpdate, &preRender, &postRender},
                               &Runner::IsEmpty);
}

// The runners are not one value, since each is built for its own operation, so they are written one by one.
void WriteRunners(Base::StateText& text, std::string_view owner) {
    text.Write(Format("{0}.isInitialized", owner), isInitialized);
    text.Write(Format("{0}.update", owner), update);
    text.Write(Format("{0}.fixedUpdate", owner), fixedUpdate);
    text.Write(Format("{0}.lateUpdate", owner), lateUpdate);
    text.Write(Format("{0}.preRender", owner), preRender);
    text.Write(Format("{0}.postRender", owner), postRender);
}

const Base::ServiceStates::Entry entry{"RGUIRunners", IsAtRest, WriteRunners};

}  // namespace

void RGUIRunners::Initialize() {
    isInitialized = true;
}

void RGUIRunners::OnGameStop() {
    // With the flag down, requests are ignored, so the cleared runners stay empty until the next
    // Initialize.
    isInitialized = false;
    for (Runner* runner : {&update, &fixedUpdate, &lateUpdate, &preRender, &postRender}) {
        runner->Clear();
    }
}

void RGUIRunners::AddLateUpdate(RGUICom* com, int priority) {
    lateUpdate.Add(com, priority);
}

void RGUIRunners::RemoveLateUpdate(RGUICom* com) {
    lateUpdate.Remove(com);
}

void RGUIRunners::AddUpdate(RGUICom* com) {
    update.Add(com);
}

void RGUIRunners::RemoveUpdate(RGUICom* com) {
    update.Remove(com);
}

void RGUIRunners::AddPreRenderCanvasesUpdate(RGUICom* com) {
    preRender.Add(com);
}

void RGUIRunners::RemovePreRenderCanvasesUpdate(RGUICom* com) {
    preRender.Remove(com);
}

void RGUIRunners::AddPostRenderCanvasesUpdate(RGUICom* com) {
    postRender.Add(com);
}

void RGUIRunners::RemovePostRenderCanvasesUpdate(RGUICom* com) {
    postRender.Remove(com);
}

void RGUIRunners::Update() {
    update.Walk();
}

void RGUIRunners::FixedUpdate() {
    fixedUpdate.Walk();
}

void RGUIRunners::LateUpdate() {
    lateUpdate.Walk();
}

void RGUIRunners::OnPreWillRenderCanvases() {
    preRender.Walk();
}

void RGUIRunners::OnPostWillRenderCanvases() {
    postRender.Walk();
}

}  // namespace Lightfoot
