/*
 * Keeps the registrations of features and calls them at process steps and pass events, walking one
 * list in the order of registration. Each entry is checked against the quality profile and, where
 * a camera is concerned, its tag and trigger. Additions and removals made during a walk wait in
 * lists of their own until the end of MonitorRenderEnd, so they do not shift the entries being
 * walked. A destroyed feature leaves a null entry, which is skipped and then dropped at that same
 * point.
 */
#include "client/render/frame/features.h"

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/settings/features_profile.h"

namespace Lightfoot {
namespace {

/// One registration. Its feature is null once that has been destroyed.
struct FeatureItem {
    IFeature* feature;
    CameraTagFlag cameraTagFlag;
    PassEvent passEvent;
    bool isExecuteInEditMode;
    IFeatureTrigger* featureTrigger;
    bool ignoreQualityCheck;

    bool IsVisitCamera(const PipelineContext& context) const {
        // The tag's number becomes its bit: MainCamera is 3, and 1 << 3 is 8, the MainCamera flag.
        // An edit mode camera needs no matching bit if the registration allows edit mode.
        return (isExecuteInEditMode && context.isEditModeCamera) ||
               HasAny(cameraTagFlag, CameraTagFlag{1 << ToUnderlying(context.cameraTag)});
    }

    bool IsQualityOpen(const PipelineContext& context) const {
        const Handle<SrpFeaturesProfile>& profile = context.srpFeaturesSettings;
        // The null test must come first, since the name is asked of the feature itself. Without a
        // profile, only features that ignore the quality check are open.
        return feature && (ignoreQualityCheck || (profile && profile->IsQualityEnable(feature->GetFeatureTypeName())));
    }

    bool IsExecuteInPass(PipelineContext& context) const {
        // The trigger comes last, so it is asked only about features that passed the other checks.
        return IsVisitCamera(context) && IsQualityOpen(context) &&
               (!featureTrigger || featureTrigger->OnCheckTrigger(context));
    }
};

struct Registry {
    std::vector<FeatureItem> linkList;
    std::vector<FeatureItem> waitAddLinkList;
    std::vector<const IFeature*> waitDelLinkList;
    std::vector<std::string_view> singleTypesRun;
    ISkybox* overrideSkybox = nullptr;
    bool isFeaturesExecuing = false;
    // Starts as true, so the first Initialize keeps what was registered before it.
    bool isInitialized = true;
};

// Never freed, because a feature that is itself a static may be destroyed after it.
Registry& registry = *new Registry();

void EraseItemsOf(const IFeature* feature, std::vector<FeatureItem>& items) {
    std::erase_if(items, [&](const FeatureItem& item) { return item.feature == feature; });
}

/// Visits a copy of each registration, since the visit may even restart the engine.
template <class Visit>
void Walk(Visit visit) {
    // Walks can nest, as when a feature calls HasFeatureAt. Restoring the former value keeps an
    // inner walk from ending the outer one's protection.
    const bool wasExecuting = std::exchange(registry.isFeaturesExecuing, true);
    const ScopeExit finish([&] { registry.isFeaturesExecuing = wasExecuting; });
    // The size is read anew each round, so the loop ends if a visit has cleared the list.
    for (size_t index = 0; index < registry.linkList.size(); ++index) {
        visit(FeatureItem(registry.linkList[index]));
    }
}

void TryHandleWaitLinkList() {
    if (registry.isFeaturesExecuing) {
        return;
    }
    std::ranges::copy(registry.waitAddLinkList, std::back_inserter(registry.linkList));
    registry.waitAddLinkList.clear();
    for (const IFeature* feature : registry.waitDelLinkList) {
        EraseItemsOf(feature, registry.linkList);
    }
    registry.waitDelLinkList.clear();
    // Drops the entries that Forget has set to null.
    EraseItemsOf(nullptr, registry.linkList);
}

/// Of the features that want to be alone, only the first of each type gets a pass event.
bool TakeTurn(IFeature& feature, PipelineContext& context) {
    if (!HasAny(feature.GetAttributeFlag(context), AttributeFlag::SingleInPassEvent)) {
        return true;
    }
    if (std::ranges::find(registry.singleTypesRun, feature.GetFeatureTypeName()) != registry.singleTypesRun.end()) {
        return false;
    }
    registry.singleTypesRun.push_back(feature.GetFeatureTypeName());
    return true;
}

}  // namespace

IFeature::~IFeature() {
    Features::Forget(this);
}

ISkybox::~ISkybox() {
    if (registry.overrideSkybox == this) {
        registry.overrideSkybox = nullptr;
    }
}

void Features::Initialize() {
    // Clears only after a Dispose, and then also drops what was registered since. The override sky
    // box is kept.
    if (!std::exchange(registry.isInitialized, true)) {
        registry.linkList.clear();
        registry.waitAddLinkList.clear();
        registry.waitDelLinkList.clear();
    }
}

void Features::Dispose() {
    registry.isInitialized = false;
}

void Features::AddFeature(IFeature* feature, CameraTagFlag cameraTagFlag, PassEvent passEvent, bool isExecuteInEditMode,
                          FeatureAddOptions options) {
    if (feature == nullptr) {
        Log::Error("[Features] AddFeature，feauter is null");
        return;
    }
    // A feature may be registered at several pass events, but once at each. Both lists are
    // searched, so a repeated addition within one walk is caught too.
    const auto isSame = [&](const FeatureItem& item) { return item.feature == feature && item.passEvent == passEvent; };
    if (std::ranges::any_of(registry.linkList, isSame) || std::ranges::any_of(registry.waitAddLinkList, isSame)) {
        Log::Error("[Features] AddFeature，不允许重复添加Feature到同个pass中");
        return;
    }
    (registry.isFeaturesExecuing ? registry.waitAddLinkList : registry.linkList)
        .push_back(
            {feature, cameraTagFlag, passEvent, isExecuteInEditMode, options.trigger, options.ignoreQualityCheck});
}

void Features::RemoveFeature(const IFeature* feature) {
    // A feature removed during a walk can still be called until the waiting lists are handled at
    // the end of MonitorRenderEnd.
    if (registry.isFeaturesExecuing) {
        EraseItemsOf(feature, registry.waitAddLinkList);
        registry.waitDelLinkList.push_back(feature);
    } else {
        EraseItemsOf(feature, registry.linkList);
    }
}

void Features::Forget(const IFeature* feature) {
    for (FeatureItem& item : registry.linkList) {
        if (item.feature == feature) {
            // Set to null and not erased, because a feature may be destroyed during a walk, and
            // erasing would move the next entry into a place already visited.
            item.feature = nullptr;
        }
    }
    EraseItemsOf(feature, registry.waitAddLinkList);
    // Otherwise a later feature at the same address could be removed in its stead.
    std::erase(registry.waitDelLinkList, feature);
}

void Features::SetOverrideSkybox(ISkybox* skybox) {
    registry.overrideSkybox = skybox;
}

ISkybox* Features::GetOVerrideSkybox() {
    return registry.overrideSkybox;
}

void Features::DrawSkybox(PipelineContext& context) {
    // An override draws whatever the camera's clear flags say.
    if (registry.overrideSkybox) {
        registry.overrideSkybox->Draw(context);
    } else if (context.camera->clearFlags == CameraClearFlags::Skybox) {
        context.context.DrawSkybox(*context.camera);
    }
}

void Features::Execute(ProcessStep step, PipelineContext& context) {
    // Relies on the order of the ProcessStep values.
    const bool isCameraStep = step >= ProcessStep::CameraRenderBegin && step <= ProcessStep::CamerRenderEnd;
    Walk([&](const FeatureItem& item) {
        // The other steps belong to no camera, so tag and trigger do not count there. A feature
        // with two registrations has both checked, and can get the same step twice.
        if (isCameraStep ? item.IsExecuteInPass(context) : item.IsQualityOpen(context)) {
            item.feature->Execute(step, context);
        }
    });
    if (step == ProcessStep::MonitorRenderEnd) {
        // Must follow the walk, during which the call would return at once.
        TryHandleWaitLinkList();
    }
}

void Features::Execute(PassEvent passEvent, PipelineContext& context) {
    registry.singleTypesRun.clear();
    Walk([&](const FeatureItem& item) {
        // TakeTurn comes last because it records the type: a feature that fails an earlier check
        // must not use up the turn of its type.
        if (item.passEvent == passEvent && item.IsExecuteInPass(context) && TakeTurn(*item.feature, context)) {
            item.feature->Execute(passEvent, context);
        }
    });
}

bool Features::HasFeatureAt(PassEvent passEvent, PipelineContext& context) {
    bool found = false;
    Walk([&](const FeatureItem& item) {
        // Once one is found, the walk goes on but asks no further triggers.
        found = found || (item.passEvent == passEvent && item.IsExecuteInPass(context));
    });
    return found;
}

AttributeFlag Features::GetAttributeFlag(PipelineContext& context) {
    AttributeFlag flags{};
    Walk([&](const FeatureItem& item) {
        if (item.IsExecuteInPass(context)) {
            flags |= item.feature->GetAttributeFlag(context);
        }
    });
    return flags;
}

}  // namespace Lightfoot
