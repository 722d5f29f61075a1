#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/actors/render/fade_timer.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {

/// One renderer of an actor with the two materials between which its material quality chooses. The materials are
/// those of the table, by id, unless the template carries them itself.
struct RenderItem {
    Handle<Renderer> renderer;
    /// For the PBR, high and low qualities.
    Handle<Material> pbrMaterial;
    int pbrMaterialId = 0;
    /// For the UI quality.
    Handle<Material> uiMaterial;
    int uiMaterialId = 0;
};

void Fields(FieldArchive& archive, RenderItem& item);

using RenderList = std::vector<RenderItem>;

/// A timed change of an actor's look, made on the renderers' private copies of their materials, never on the shared
/// ones. Its owner updates it once a frame. Main thread only.
class IActorRenderEffect {
public:
    using Callback = std::function<void()>;

    virtual ~IActorRenderEffect() = default;

    virtual ActoRenderEffectType GetEffectType() const = 0;
    virtual void PlayEffect(bool isFadeIn, float time, Callback callback) = 0;
    virtual void StopEffect() = 0;
    virtual void UpdateEffect() = 0;
    virtual void SetTexture(const Handle<Texture>& texture) = 0;
    virtual bool IsPlaying() const = 0;
};

/// An effect on the owner's own list, which must outlive it; later changes to the list reach the effect. Null for a
/// type that has no effect.
std::shared_ptr<IActorRenderEffect> CreateActorRenderEffect(ActoRenderEffectType type, const RenderList& renderList);

/// Dissolves the actor through a texture. The progress advances by update, not by second, and stays at 1 until the
/// effect is stopped.
class ActorRenderDissolveEffect final : public IActorRenderEffect {
public:
    explicit ActorRenderDissolveEffect(const RenderList& renderList) : renderList(&renderList) {}

    ActoRenderEffectType GetEffectType() const override { return ActoRenderEffectType::DissolveEffect; }

    /// Does nothing while playing, or without a texture. The arguments are not used.
    void PlayEffect(bool isFadeIn, float time, Callback callback) override;
    void StopEffect() override;
    void UpdateEffect() override;

    /// Stops the effect; the texture serves the next play.
    void SetTexture(const Handle<Texture>& texture) override;
    bool IsPlaying() const override { return isPlaying; }

private:
    bool isPlaying = false;
    Handle<Texture> dissolveTexture;
    const RenderList* renderList;
};

/// Fades the actor out to transparent or in from transparent, and gives the renderers their shared materials back at
/// the end. Starting one direction cancels the other and calls that one's callback.
class ActorRenderFadeEffect final : public IActorRenderEffect {
public:
    explicit ActorRenderFadeEffect(const RenderList& renderList) : renderList(&renderList) {}

    ActoRenderEffectType GetEffectType() const override { return ActoRenderEffectType::FadeEffect; }
    void PlayEffect(bool isFadeIn, float time, Callback callback) override;
    void StopEffect() override;
    void UpdateEffect() override;
    void SetTexture(const Handle<Texture>&) override {}
    bool IsPlaying() const override { return isPlaying; }

    /// A time of 0 or less ends the fade at the next update, which calls the callback and stops.
    void PlayFadeIn(float time, Callback callback);
    void PlayFadeout(float time, Callback callback);

private:
    void SetAlpha(float alpha) const;

    bool isPlaying = false;
    FadeTimer timer;
    const RenderList* renderList;
};

/// Holds the blink post effect for 0.15 seconds.
class ActorRenderBlinkEffect final : public IActorRenderEffect {
public:
    explicit ActorRenderBlinkEffect(const RenderList& renderList) : renderList(&renderList) {}

    ActoRenderEffectType GetEffectType() const override { return ActoRenderEffectType::BlinkEffect; }

    /// Does nothing while playing. The arguments are not used.
    void PlayEffect(bool isFadeIn, float time, Callback callback) override;
    void StopEffect() override;
    void UpdateEffect() override;
    void SetTexture(const Handle<Texture>&) override {}
    bool IsPlaying() const override { return isPlaying; }

private:
    float blinkTime = -1.0f;
    float blinkHoldTime = -1.0f;
    float blinkOutTime = -1.0f;
    float blinkFadeInTotalTime = -1.0f;
    float blinkFadeOutTotalTime = -1.0f;
    bool isPlaying = false;
    const RenderList* renderList;
};

}  // namespace Lightfoot
