/*
 * Gives each registered effect a lasting slot and brings its quality, culling and detail by
 * distance up to date as the main camera begins. A frame's walk goes on from the slot where the
 * last one stopped and ends when the budget is spent; changed settings send it back to slot 0.
 * Adding an effect also hands out a sorting offset by object name, and destroying one frees its
 * slot.
 */
#include "client/render/effects/effects.h"

#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/particles/multi/particle_values.h"
#include "client/render/effects/slot_table.h"
#include "client/render/frame/cameras.h"
#include "client/render/frame/executers.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/srp_engine.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

using EffectSetting = ModulesSetting::EffectSetting;

/// Sorting orders have 16 bits, and the authored order is added to the offset.
constexpr int kOrderOffsetLimit = 30000;

// The sum of the results is what this visit takes from the frame's budget. A feature that is
// switched off is not called at all, so undoing its effects is left to StartOver.
int UpdateEffect(ISrpEffect& effect, const EffectSetting& setting, SRPQualityLevel level) {
    int work = effect.SetQualityLevel(level);
    if (setting.useCulling) {
        work += effect.TryCalcBounds(setting);
        work += effect.TryEnableScreenSizeCulling(setting);
    }
    if (setting.useQualityLod) {
        work += effect.UpdateQualityLod(setting, Cameras::GetCameraCullingPosition(), level);
    }
    return work;
}

struct Registry final : IExecute {
    void Execute(ProcessStep step, PipelineContext& context) override {
        if (step != ProcessStep::CameraRenderBegin || !context.isMainCamera) {
            return;
        }
        EffectSetting& setting = context.modulesSetting->effect;
        if (std::exchange(setting.isDirty, false)) {
            StartOver(setting);
        }
        UpdateScreenSizeCulling(setting, context.quality.qualityLevel);
    }

    void StartOver(const EffectSetting& setting) {
        cullingUpdateOffset = 0;
        for (int slot = 0; slot < effectList.GetCount(); ++slot) {
            ISrpEffect* effect = effectList[slot];
            if (!effect) {
                continue;
            }
            effect->SetDirtyScreenSizeCulling();
            // Once the switch is off, later visits no longer touch culling, so renderers that it
            // had hidden must be shown here.
            if (!setting.useCulling) {
                effect->TryDisableScreenSizeCulling(true);
            }
            if (!setting.useQualityLod) {
                effect->TryDisableQualityLod();
            }
        }
    }

    // The budget is checked after an update, so the first active effect gets its turn even at a
    // budget of 0, and the last may overrun. With a budget of 10 and effects that cost 4 each,
    // what is left goes 10, 6, 2, -2: three are updated and the fourth waits for the next frame.
    // Free slots and inactive effects cost nothing.
    void UpdateScreenSizeCulling(const EffectSetting& setting, SRPQualityLevel level) {
        const int count = effectList.GetCount();
        int64_t budget = setting.budgetPerFrame;
        while (cullingUpdateOffset < count) {
            ISrpEffect* effect = effectList[cullingUpdateOffset++];
            if (!effect || !effect->IsActive()) {
                continue;
            }
            budget -= UpdateEffect(*effect, setting, level);
            if (budget < 1) {
                break;
            }
        }
        // The walk wraps only between frames, so no slot is visited twice in one.
        if (cullingUpdateOffset >= count) {
            cullingUpdateOffset = 0;
        }
    }

    // The first effect of a name fixes the offset for later ones. Starting from 0, an effect A
    // that changes 3 renderers gets 0, a B after it gets 3, and another A gets 0 again. Offsets
    // stay below 30000, which leaves at least 2768 for the authored order up to the 16-bit limit
    // of 32767.
    void TryUpateRendererOrder(ISrpEffect& effect) {
        const Handle<QevRenderPipelineAsset> asset = SRPEngine::GetPipelineAsset();
        const bool usesOrder = asset && asset->modulesSetting && asset->modulesSetting->effect.useOrder;
        if (!usesOrder || HasAny(effect.GetAssetMask(), AssetMaskFlag::Scene)) {
            return;
        }
        const int offset = offsetOrderDic.try_emplace(effect.GetGameObject()->GetName(), curOrderOffset).first->second;
        curOrderOffset += effect.UpdateRendererOrder(offset);
        if (curOrderOffset >= kOrderOffsetLimit) {
            curOrderOffset = -kOrderOffsetLimit;
        }
    }

    std::unordered_map<const ISrpEffect*, int> effectDic;
    SlotTable<ISrpEffect*> effectList;
    int cullingUpdateOffset = 0;
    StringMap<int> offsetOrderDic;
    int curOrderOffset = 0;
    bool isInitialized = false;
    bool isDynamicSimulationSpeedOff = false;
};

// The service's state. Never freed, because pooled effects are destroyed while the process exits; the disposal sets
// its switch back.
Registry& registry = *new Registry();

/// Outside the registry: the quality settings switch it, and a disposal of the engine leaves it as they set it.
bool lodTextureSwitch = true;

// Dispose leaves effects registered, so this holds only once the last of them is removed too.
bool IsAtRest() {
    return !registry.isInitialized && !registry.isDynamicSimulationSpeedOff && registry.effectDic.empty();
}

// The registry is also a step of the pipeline, so it is not a plain struct and writes its fields itself.
void WriteRegistry(Base::StateText& text, std::string_view owner) {
    text.Write(Format("{0}.effectDic", owner), registry.effectDic);
    text.Write(Format("{0}.effectList", owner), registry.effectList);
    text.Write(Format("{0}.cullingUpdateOffset", owner), registry.cullingUpdateOffset);
    text.Write(Format("{0}.offsetOrderDic", owner), registry.offsetOrderDic);
    text.Write(Format("{0}.curOrderOffset", owner), registry.curOrderOffset);
    text.Write(Format("{0}.isInitialized", owner), registry.isInitialized);
    text.Write(Format("{0}.isDynamicSimulationSpeedOff", owner), registry.isDynamicSimulationSpeedOff);
}

const Base::ServiceStates::Entry entry{"Effects", IsAtRest, WriteRegistry};

}  // namespace

const bool& Effects::isUseLodTexture = lodTextureSwitch;

void Effects::SetIsUseLodTexture(bool isUse) {
    lodTextureSwitch = isUse;
}

// The derived parts are gone by now, so RemoveEffect may use the address as a key but must not
// call the effect.
ISrpEffect::~ISrpEffect() {
    Effects::RemoveEffect(*this);
}

void Effects::Initialize() {
    if (!std::exchange(registry.isInitialized, true)) {
        Executers::AddExecuter(registry, true);
    }
}

void Effects::Dispose() {
    if (std::exchange(registry.isInitialized, false)) {
        registry.isDynamicSimulationSpeedOff = false;
        Executers::RemoveExectuter(registry);
        // The emitters' draws start over with the effects, so that every run sees the same sequence.
        GPUParticleCore::OnGameStop();
    }
}

// A repeated call keeps the slot but tries the order again, so an effect that was added before the
// pipeline asset existed can still get its offset.
void Effects::AddEffect(ISrpEffect& effect) {
    if (!registry.effectDic.contains(&effect)) {
        registry.effectDic.emplace(&effect, registry.effectList.Add(&effect));
    }
    registry.TryUpateRendererOrder(effect);
}

// An effect that was never added is passed over. Freeing a slot moves no other, so the walk's
// position stays valid.
void Effects::RemoveEffect(const ISrpEffect& effect) {
    if (const auto entry = registry.effectDic.extract(&effect)) {
        registry.effectList.Free(entry.mapped());
    }
}

void Effects::OnEffectEnable(ISrpEffect& effect) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnEffectEnable, effect);
}

void Effects::OnEffectDisable(ISrpEffect& effect) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnEffectDisable, effect);
}

void Effects::OnEffectDestroy(ISrpEffect& effect) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnEffectDestroy, effect);
}

void Effects::SetIsDynamicSimulationSpeedOff(bool value) {
    registry.isDynamicSimulationSpeedOff = value;
}

bool Effects::GetIsDynamicSimulationSpeedOff() {
    return registry.isDynamicSimulationSpeedOff;
}

}  // namespace Lightfoot
