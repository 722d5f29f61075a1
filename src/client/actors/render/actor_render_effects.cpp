/*
 * Changes the look of an actor for a time by writing to private copies of its renderers'
 * materials. The factory picks one of three effects, and each keeps a pointer to the caller's list
 * and walks it again at every step. Playing writes the starting state and sets isPlaying, updating
 * moves the effect on only while that flag is set, and stopping undoes the change. Dissolve and
 * blink undo it by switching a shader keyword off, while fade hands the shared materials back.
 */
#include "client/actors/render/actor_render_effects.h"

#include <algorithm>

#include "client/assets/materials/material_mgr.h"
#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kDissolveKeyword = "Dissolve";
// Play and stop must pass the same mask, or the blink would stay switched on in the copies.
constexpr int kBlinkMask = 16;
constexpr float kBlinkSeconds = 0.15f;

// The blending that a fade gives the copies: source alpha over one minus source alpha, with depth and back faces.
constexpr float kBlendSourceAlpha = 5.0f;
constexpr float kBlendOneMinusSourceAlpha = 10.0f;
constexpr float kDepthWriteOn = 1.0f;
constexpr float kCullBackFaces = 2.0f;

// The x component of this vector holds the dissolve's progress. It lives in each material copy and
// not in the effect, so updating has to read it back from there.
const PropertyId& PostEffectParam() {
    static const PropertyId id("_PostEffectParam");
    return id;
}

/// The dissolve slows at both ends, so that it starts and finishes gently: the step for each fifth of the progress.
float DissolveStep(float progress) {
    // Each limit belongs to the slower band before it. From 0 to 1 takes about 59 updates: roughly
    // 20 in the first fifth, then 14, 10, 5 and 10.
    if (progress <= 0.2f) {
        return 0.01f;
    }
    if (progress <= 0.4f) {
        return 0.015f;
    }
    if (progress <= 0.6f) {
        return 0.02f;
    }
    if (progress <= 0.8f) {
        return 0.04f;
    }
    return 0.02f;
}

/// Calls `visit` with each renderer's first private copy, making it when it is missing.
template <class Visit>
void ForEachCopy(const RenderList& renderList, Visit visit) {
    for (const RenderItem& item : renderList) {
        // An item that yields no copy is skipped, so visit can use the material without a null
        // check.
        if (const Handle<Material> copy = MaterialMgr::GetClonedMaterial(item.renderer)) {
            visit(*copy, copy);
        }
    }
}

}  // namespace

void Fields(FieldArchive& archive, RenderItem& item) {
    archive.Value("renderer", item.renderer);
    archive.Value("pbrMaterial", item.pbrMaterial);
    archive.Value("pbrMaterialId", item.pbrMaterialId);
    archive.Value("uiMaterial", item.uiMaterial);
    archive.Value("uiMaterialId", item.uiMaterialId);
}

std::shared_ptr<IActorRenderEffect> CreateActorRenderEffect(ActoRenderEffectType type, const RenderList& renderList) {
    switch (type) {
        case ActoRenderEffectType::DissolveEffect:
            return std::make_shared<ActorRenderDissolveEffect>(renderList);
        case ActoRenderEffectType::FadeEffect:
            return std::make_shared<ActorRenderFadeEffect>(renderList);
        case ActoRenderEffectType::BlinkEffect:
            return std::make_shared<ActorRenderBlinkEffect>(renderList);
    }
    return nullptr;
}

void ActorRenderDissolveEffect::PlayEffect(bool, float, Callback) {
    // Starting again during a dissolve would write 0 over the progress and make the actor jump
    // back to whole.
    if (isPlaying || !dissolveTexture) {
        return;
    }
    isPlaying = true;
    static const PropertyId texture("_PostEffectTex");
    ForEachCopy(*renderList, [&](Material& copy, const Handle<Material>& handle) {
        OptimizeShaderKeywordAsset::EnableKeyword(handle, kDissolveKeyword, /*isSingle=*/true);
        // Stopping takes only the keyword off, so a copy may still hold a progress of 1 from an
        // earlier play. Without this reset the next dissolve would begin finished.
        copy.SetVector(PostEffectParam(), Vector4::kZero);
        copy.SetTexture(texture, dissolveTexture);
        copy.SetTextureScale(texture, {1.0f, 1.0f});
    });
}

void ActorRenderDissolveEffect::UpdateEffect() {
    if (!isPlaying) {
        return;
    }
    ForEachCopy(*renderList, [](Material& copy, const Handle<Material>&) {
        const float progress = copy.GetVector(PostEffectParam()).x;
        if (progress < 1.0f) {
            // The cap matters at the last step: 0.99 plus 0.02 would be 1.01 and becomes 1. After
            // that the test above fails and the copy is no longer written.
            copy.SetVector(PostEffectParam(), {std::min(progress + DissolveStep(progress), 1.0f), 0.0f, 0.0f, 0.0f});
        }
    });
}

void ActorRenderDissolveEffect::StopEffect() {
    // The exchange clears the flag and tells whether it was set, so a second stop leaves the
    // materials alone.
    if (!std::exchange(isPlaying, false)) {
        return;
    }
    ForEachCopy(*renderList, [](Material&, const Handle<Material>& copy) {
        OptimizeShaderKeywordAsset::DisableKeyword(copy, kDissolveKeyword);
    });
}

void ActorRenderDissolveEffect::SetTexture(const Handle<Texture>& texture) {
    // Stopping first clears isPlaying, so the next PlayEffect gets past its check and starts at 0
    // with the new texture.
    StopEffect();
    dissolveTexture = texture;
}

void ActorRenderFadeEffect::PlayEffect(bool isFadeIn, float time, Callback callback) {
    // There is no early return for a running fade, unlike in the other two effects: a new request
    // goes to the timer even in the middle of one.
    isPlaying = true;
    if (isFadeIn) {
        PlayFadeIn(time, std::move(callback));
    } else {
        PlayFadeout(time, std::move(callback));
    }
}

void ActorRenderFadeEffect::PlayFadeIn(float time, Callback callback) {
    // A cancelled fade-out leaves the actor invisible, where the fade-in starts.
    timer.Start(/*isFadeIn=*/true, time, std::move(callback), [this] { SetAlpha(0.0f); });
}

void ActorRenderFadeEffect::PlayFadeout(float time, Callback callback) {
    timer.Start(/*isFadeIn=*/false, time, std::move(callback));
}

void ActorRenderFadeEffect::UpdateEffect() {
    if (!isPlaying) {
        return;
    }
    const std::optional<FadeTimer::Step> step = timer.Advance(Time::GetDeltaTime());
    if (!step) {
        return;
    }
    if (step->alpha) {
        SetAlpha(*step->alpha);
    }
    // The callback runs before StopEffect, while the faded copies are still on the renderers. The
    // shared materials come back only afterwards.
    if (step->isEnd) {
        timer.Idle(step->isFadeIn);
        timer.Call(step->isFadeIn);
        StopEffect();
    }
}

void ActorRenderFadeEffect::SetAlpha(float alpha) const {
    static const PropertyId srcBlend("_SrcBlend");
    static const PropertyId dstBlend("_DstBlend");
    static const PropertyId zWrite("_ZWrite");
    static const PropertyId cullMode("_CullMode");
    static const PropertyId color("_Color");
    static const std::vector<std::string> keywords{"ENABLE_MAIN_TEX_USE_CHANNEL_RGB", "ENABLE_ALPHA_BLEND"};
    ForEachCopy(*renderList, [&](Material& copy, const Handle<Material>&) {
        // With these factors an alpha of 0.25 gives a quarter of the actor's colour plus three
        // quarters of what lies behind it.
        copy.SetFloat(srcBlend, kBlendSourceAlpha);
        copy.SetFloat(dstBlend, kBlendOneMinusSourceAlpha);
        copy.SetFloat(zWrite, kDepthWriteOn);
        copy.SetFloat(cullMode, kCullBackFaces);
        copy.SetShaderKeywords(keywords);
        const PropertyId colorId = copy.HasProperty(ShaderProperty::MainColor()) ? ShaderProperty::MainColor() : color;
        // The colour is read first so that red, green and blue survive. The alpha is replaced, not
        // multiplied, so the material's own alpha has no say during a fade.
        Color faded = copy.GetColor(colorId);
        faded.a = alpha;
        copy.SetColor(colorId, faded);
    });
}

void ActorRenderFadeEffect::StopEffect() {
    if (!isPlaying) {
        return;
    }
    timer.Reset();
    // Blend factors, keywords and colour are not undone one by one; going back to the shared
    // materials drops them all together.
    for (const RenderItem& item : *renderList) {
        MaterialMgr::ResumeSharedMaterials(item.renderer);
    }
    isPlaying = false;
}

void ActorRenderBlinkEffect::PlayEffect(bool, float, Callback) {
    if (isPlaying) {
        return;
    }
    isPlaying = true;
    blinkTime = 0.0f;
    blinkHoldTime = 0.0f;
    // Only this phase gets any time, so the update passes over the first two and the blink lasts
    // 0.15 seconds.
    blinkOutTime = kBlinkSeconds;
    blinkFadeInTotalTime = 0.0f;
    blinkFadeOutTotalTime = kBlinkSeconds;
    ForEachCopy(*renderList, [](Material&, const Handle<Material>& copy) {
        OptimizeShaderKeywordAsset::EnableKeyword(copy, kBlinkMask, /*isSingle=*/true);
    });
}

void ActorRenderBlinkEffect::UpdateEffect() {
    if (!isPlaying) {
        return;
    }
    // One phase a step. With the start values only the last runs.
    const float deltaTime = Time::GetDeltaTime();
    if (blinkTime > 0.0f) {
        blinkTime -= deltaTime;
    } else if (blinkHoldTime > 0.0f) {
        blinkHoldTime -= deltaTime;
    } else if (blinkOutTime > 0.0f) {
        // With frames of 0.06 seconds the time left goes 0.09, 0.03, -0.03, and the third update
        // stops the blink. The end thus falls on the first frame at or past 0.15 seconds.
        blinkOutTime -= deltaTime;
        if (blinkOutTime <= 0.0f) {
            StopEffect();
        }
    }
}

void ActorRenderBlinkEffect::StopEffect() {
    if (!std::exchange(isPlaying, false)) {
        return;
    }
    ForEachCopy(*renderList, [](Material&, const Handle<Material>& copy) {
        OptimizeShaderKeywordAsset::DisableKeyword(copy, kBlinkMask);
    });
}

}  // namespace Lightfoot
