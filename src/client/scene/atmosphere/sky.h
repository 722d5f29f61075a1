#pragma once

#include "engine/graphics/shading/material.h"
#include "engine/math/gradient.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Makes the engine's sky box from a gradient, with a sun, a moon and stars if they are wanted. It can blend towards a
/// second gradient. Without a shader it switches itself off.
class Sky final : public Behaviour {
    VELLUM_CLASS(Sky, Behaviour)
public:
    LIGHTFOOT_MEMBER_ENUM(EnumTextureSize, int, _32x1 = 32, _64x1 = 64, _128x1 = 128, _256x1 = 256, _512x1 = 512,
                          _1024x1 = 1024);

    Sky();

    void SetGradient(const Gradient& gradient) { sky.SetKeys(gradient); }

    // A missing gradient, and either of the last two outside a blend, only warn.
    void StartBlending(const Gradient* gradient);
    void UpdateBlending(float factor);
    /// The second gradient becomes the sky's own.
    void StopBlending();

private:
    /// A gradient, and the column of pixels that is made from it.
    struct Ramp {
        void SetKeys(const Gradient& source);
        const Handle<Texture2D>& GetTexture(int height);

        Gradient gradient;
        Handle<Texture2D> texture;
        bool isDirty = true;
    };

    void Update() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    bool CheckIsBlending() const;
    void UpdateSun();
    void UpdateMoon();
    void UpdateSpace();

    Handle<Shader> skyboxShader;
    EnumTextureSize textureSize = EnumTextureSize::_32x1;
    Color sunColor{0.51f, 0.32f, 0.03f};
    float sunOffset = 0.0f;
    Handle<Texture> moonTex;
    Vector3 moonRotation{45.0f, 0.0f, 0.0f};
    float moonSize = 0.8f;
    float moonAlpha = 0.0f;
    Handle<Cubemap> spaceTex;
    Vector3 spaceRotation;
    float spaceAlpha = 0.0f;
    float stretch = 16.0f;
    float exposure = 1.0f;

    Ramp sky;
    Ramp blend;
    bool isBlending = false;
    float blendFactor = 0.0f;
    Handle<Material> material;
};

}  // namespace Lightfoot
