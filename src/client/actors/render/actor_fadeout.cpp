#include "client/actors/render/actor_fadeout.h"

#include "client/widgets/optimize_shader_keyword_asset.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

void Invoke(ActorFadeout::Callback& callback) {
    if (ActorFadeout::Callback taken = std::exchange(callback, nullptr)) {
        taken();
    }
}

}  // namespace

static void Fields(FieldArchive& archive, ActorFadeout::RenderItem& item) {
    archive.Value("renderer", item.renderer);
    archive.Value("materal", item.materal);
}

void ActorFadeout::Fields(FieldArchive& archive) {
    archive.Value("renderList", renderList);
}

void ActorFadeout::Awake() {
    for (RenderItem& item : renderList) {
        item.orignalMaterial = item.renderer ? item.renderer->GetSharedMaterial() : nullptr;
    }
}

void ActorFadeout::Fadeout(float time, Callback callback) {
    fadeoutCallback = std::move(callback);
    fadeout = time;
    fadeoutTotal = time;
    endsAtNextUpdate = time <= 0.0f;
    isLastStartFadeIn = false;
    if (fadein > 0.0f) {
        ClearCache();
        fadein = kIdle;
        fadeinTotal = kIdle;
        Invoke(fadeinCallback);
    }
    for (const RenderItem& item : renderList) {
        if (item.renderer) {
            item.renderer->SetSharedMaterial(item.materal);
        }
    }
}

void ActorFadeout::Fadein(float time, Callback callback) {
    fadeinCallback = std::move(callback);
    fadein = time;
    fadeinTotal = time;
    endsAtNextUpdate = time <= 0.0f;
    isLastStartFadeIn = true;
    if (fadeout > 0.0f) {
        ClearCache();
        fadeout = kIdle;
        fadeoutTotal = kIdle;
        Invoke(fadeoutCallback);
    }
    SetAlpha(0.0f);
}

void ActorFadeout::Update() {
    if (fadeout > 0.0f) {
        Step(fadeout, fadeoutTotal, false);
    } else if (fadein > 0.0f) {
        Step(fadein, fadeinTotal, true);
    } else if (std::exchange(endsAtNextUpdate, false)) {
        // Without time there is no alpha to show; the fade ends as a finished one does.
        fadeout = fadeoutTotal = fadein = fadeinTotal = kIdle;
        Invoke(isLastStartFadeIn ? fadeinCallback : fadeoutCallback);
        ClearCache();
    }
}

bool ActorFadeout::Step(float& left, float& total, bool isFadeIn) {
    const float share = left / total;
    SetAlpha(isFadeIn ? 1.0f - share : share);
    left -= Time::GetDeltaTime();
    if (left > 0.0f) {
        return false;
    }
    Invoke(isFadeIn ? fadeinCallback : fadeoutCallback);
    ClearCache();
    left = kIdle;
    total = kIdle;
    endsAtNextUpdate = false;
    return true;
}

void ActorFadeout::ClearCache() {
    for (const RenderItem& item : renderList) {
        if (item.renderer) {
            item.renderer->SetSharedMaterial(item.orignalMaterial);
        }
    }
    SetAlpha(1.0f);
}

void ActorFadeout::SetAlpha(float alpha) {
    for (RenderItem& item : renderList) {
        if (!item.renderer) {
            continue;
        }
        if (!item.propertyBlock) {
            item.propertyBlock.emplace();
        }
        item.propertyBlock->SetColor(ShaderProperty::MainColor(), {1.0f, 1.0f, 1.0f, alpha});
        item.renderer->SetPropertyBlock(&*item.propertyBlock);
    }
}

}  // namespace Lightfoot
