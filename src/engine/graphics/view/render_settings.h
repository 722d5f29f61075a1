#pragma once

#include <array>
#include <span>
#include <vector>

#include "base/enum_names.h"
#include "base/handle.h"
#include "engine/math/color.h"

namespace Vellum {

class Light;
class Material;
class MaterialPropertyBlock;
class Texture;

LIGHTFOOT_ENUM(AmbientMode, uint8_t, Skybox = 0, Trilight = 1, Flat = 3);
LIGHTFOOT_ENUM(FogMode, uint8_t, Linear = 1, Exponential = 2, ExponentialSquared = 3);
LIGHTFOOT_ENUM(ColorSpace, uint8_t, Gamma = 0, Linear = 1);
LIGHTFOOT_ENUM(AnisotropicFiltering, uint8_t, Disable = 0, Enable = 1, ForceEnable = 2);
LIGHTFOOT_ENUM(SkinWeights, uint8_t, OneBone = 1, TwoBones = 2, FourBones = 4);

/// Light from all directions, as the factors of 1, y, z, x, xy, yz, 3zz - 1, xz and xx - yy.
struct SphericalHarmonicsL2 {
    std::array<Vector3, 9> coefficients{};

    /// Sets the seven "vellum_SH" vectors that SampleAmbient reads.
    void CopyTo(MaterialPropertyBlock& block) const;
};

/// One lightmap of the scene.
struct LightmapData {
    Handle<Texture> lightmapColor;
    Handle<Texture> shadowMask = {};
};

/// The surroundings that all cameras share. Changes show from the next camera on; a stop resets them.
struct RenderSettings {
    static RenderSettings& Get();

    /// In the active colour space. No content carries light probes, so this is also the light at any one place.
    SphericalHarmonicsL2 GetAmbientProbe() const;

    /// Sets the uniforms of fog, ambient light and the default reflection.
    void CopyTo(MaterialPropertyBlock& globals) const;

    /// The flat ambient light and the sky's are one colour.
    Color GetAmbientLight() const { return ambientSkyColor; }
    void SetAmbientLight(const Color& value) { ambientSkyColor = value; }

    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientSkyColor{0.212f, 0.227f, 0.259f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f};
    /// Scales the light of the sky-box mode.
    float ambientIntensity = 1.0f;
    Color subtractiveShadowColor{0.42f, 0.478f, 0.627f};

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor = Color::kGray;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    Handle<Material> skybox;
    Handle<Light> sun;
    Handle<Texture> customReflection;
    float reflectionIntensity = 1.0f;
    std::vector<LightmapData> lightmaps;
};

/// The values of the quality level in force. A stop resets them.
struct QualitySettings {
    static QualitySettings& Get();

    /// An authored colour as shaders are to see it.
    Color ToActiveColorSpace(const Color& srgb) const {
        return activeColorSpace == ColorSpace::Linear ? srgb.Linear() : srgb;
    }

    /// Set it before anything is drawn: textures keep the space in which they were uploaded.
    ColorSpace activeColorSpace = ColorSpace::Gamma;
    bool lightsUseLinearIntensity = false;
    /// How many of the largest levels of textures with mips go unused.
    int masterTextureLimit = 0;
    SkinWeights skinWeights = SkinWeights::FourBones;
    float lodBias = 1.0f;
    int maximumLODLevel = 0;
    bool billboardsFaceCameraPosition = true;
    int particleRaycastBudget = 4096;

    // Kept for the quality levels that set them; this device has no use for them.
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    int antiAliasing = 0;
    int vSyncCount = 1;
    int maxQueuedFrames = 2;
    int asyncUploadTimeSlice = 2;
    int asyncUploadBufferSize = 4;
    bool useScriptableRenderPipelineBatching = false;
};

}  // namespace Vellum
