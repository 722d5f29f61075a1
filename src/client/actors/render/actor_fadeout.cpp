/*
 * Fades a list of renderers by writing an alpha into each one's property block, driven by a timer
 * that Update advances once a frame. A fade-out also puts each item's fade material on its
 * renderer, while a fade-in keeps the current materials and starts from alpha 0. Awake has to run
 * before either ends, since ClearCache puts back the materials recorded there.
 */
#include "client/actors/render/actor_fadeout.h"

#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"

namespace Lightfoot {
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
    timer.Start(/*isFadeIn=*/false, time, std::move(callback), [this] { ClearCache(); });
    for (const RenderItem& item : renderList) {
        if (item.renderer) {
            item.renderer->SetSharedMaterial(item.materal);
        }
    }
}

void ActorFadeout::Fadein(float time, Callback callback) {
    timer.Start(/*isFadeIn=*/true, time, std::move(callback), [this] { ClearCache(); });
    // Set at once, so that the renderers are not drawn opaque before the next Update brings an
    // alpha.
    SetAlpha(0.0f);
}

void ActorFadeout::Update() {
    const std::optional<FadeTimer::Step> step = timer.Advance(Time::GetDeltaTime());
    if (!step) {
        return;
    }
    if (step->alpha) {
        SetAlpha(*step->alpha);
    }
    if (!step->isEnd) {
        return;
    }
    if (step->alpha) {
        // A fade that ran out calls back before its renderers are given their own materials again.
        timer.Call(step->isFadeIn);
        ClearCache();
        timer.Idle(step->isFadeIn);
    } else {
        // Without time there was no alpha to show; the fade ends as a finished one does.
        timer.Idle(step->isFadeIn);
        timer.Call(step->isFadeIn);
        ClearCache();
    }
}

void ActorFadeout::ClearCache() {
    for (const RenderItem& item : renderList) {
        if (item.renderer) {
            item.renderer->SetSharedMaterial(item.orignalMaterial);
        }
    }
    // The property block stays on the renderer with alpha 1; it is not taken off.
    SetAlpha(1.0f);
}

void ActorFadeout::SetAlpha(float alpha) {
    for (RenderItem& item : renderList) {
        if (!item.renderer) {
            continue;
        }
        // Made at first use and kept in the item, so later frames only overwrite its colour: an
        // alpha of 0.25 gives {1, 1, 1, 0.25}.
        if (!item.propertyBlock) {
            item.propertyBlock.emplace();
        }
        item.propertyBlock->SetColor(ShaderProperty::MainColor(), {1.0f, 1.0f, 1.0f, alpha});
        item.renderer->SetPropertyBlock(&*item.propertyBlock);
    }
}

}  // namespace Lightfoot
