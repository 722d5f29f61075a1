/*
 * Declares the settings that a volume can hold for each effect, with their defaults and limits.
 * Each parameter is built with its owning component and a name, followed where needed by a default
 * and a range. Each component derives IsActive from its current values, so callers ask it before
 * they spend work on the effect. BloomPost does so through the volume stack and then reads the
 * Bloom parameters one by one.
 */
#pragma once

#include <cfloat>

#include "client/render/settings/render_enums.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/view/volume.h"

// What the volume profiles of scenes may carry. Of these effects the pipeline draws only bloom.

namespace Lightfoot {

// Off comes first here and in DistortionMode, as None does in TonemappingMode. The IsActive
// methods compare with these names.
LIGHTFOOT_ENUM(DepthOfFieldMode, int, Off, Gaussian, Kernels);
LIGHTFOOT_ENUM(KernelSize, int, Small, Medium, Large, VeryLarge);
LIGHTFOOT_ENUM(DistortionMode, int, Off, Wave);
LIGHTFOOT_ENUM(TonemappingMode, int, None, Neutral);

using RtDimensionSizeParameter = VolumeParameter<RtDimensionSize>;
using DepthOfFieldModeParameter = VolumeParameter<DepthOfFieldMode>;
using KernelSizeParameter = VolumeParameter<KernelSize>;
using DistortionModeParameter = VolumeParameter<DistortionMode>;
using TonemappingModeParameter = VolumeParameter<TonemappingMode>;

/// The glow around what is brighter than a threshold.
class Bloom : public VolumeComponent {
    VELLUM_CLASS(Bloom, VolumeComponent)
public:
    // Intensity defaults to 0, so bloom stays off until a volume raises it, whatever the other
    // values are.
    bool IsActive() const { return intensity.GetValue() > 0.0f; }

    // Given in gamma space; BloomPost converts it to linear before the shader gets it.
    VolumeParameter<float> threshold{*this, "threshold", 0.9f, 0.0f, FLT_MAX};
    VolumeParameter<float> intensity{*this, "intensity", 0.0f, 0.0f, FLT_MAX};
    // BloomPost remaps this from 0..1 to 0.05..0.95, so the default 0.7 reaches the shader as 0.68
    // and neither end is taken literally.
    VolumeParameter<float> scatter{*this, "scatter", 0.7f, 0.0f, 1.0f};
    VolumeParameter<float> clamp{*this, "clamp", 65472.0f, 0.0f, FLT_MAX};
    VolumeParameter<Color> tint{*this, "tint", Color::kWhite};
    // May stay unset, in which case BloomPost puts a black texture in its place.
    VolumeParameter<Handle<Texture>> dirtTexture{*this, "dirtTexture"};
    VolumeParameter<float> dirtIntensity{*this, "dirtIntensity", 0.0f, 0.0f, FLT_MAX};
};

/// The darkening of creases.
class AmbientOcclusion : public VolumeComponent {
    VELLUM_CLASS(AmbientOcclusion, VolumeComponent)
public:
    // The switch alone decides. An intensity of 0 still counts as active.
    bool IsActive() const { return openSSAO.GetValue(); }

    VolumeParameter<bool> openSSAO{*this, "openSSAO"};
    RtDimensionSizeParameter mode{*this, "mode", RtDimensionSize::Full};
    VolumeParameter<float> radius{*this, "radius", 0.25f};
    // A whole number from 1 to 12, unlike mode, which picks a texture size from an enum.
    VolumeParameter<int> quaility{*this, "quaility", 4, 1, 12};
    VolumeParameter<float> intensity{*this, "intensity", 0.25f, 0.0f, 1.0f};
    VolumeParameter<Color> color{*this, "color", Color::kBlack};
};

/// Exposure, hue, saturation and contrast.
class ColorAdjustments : public VolumeComponent {
    VELLUM_CLASS(ColorAdjustments, VolumeComponent)
public:
    bool IsActive() const {
        // Zero is the neutral value of all four, and one that differs is enough. The exact
        // comparison with 0 works because the defaults are exactly 0, so even a tiny change made
        // by blending counts as active.
        return postExposure.GetValue() != 0.0f || contrast.GetValue() != 0.0f || hueShift.GetValue() != 0.0f ||
               saturation.GetValue() != 0.0f;
    }

    VolumeParameter<float> postExposure{*this, "postExposure"};
    VolumeParameter<Color> colorFilter{*this, "colorFilter", Color::kWhite};
    VolumeParameter<float> hueShift{*this, "hueShift", 0.0f, -180.0f, 180.0f};
    VolumeParameter<float> saturation{*this, "saturation", 0.0f, -100.0f, 100.0f};
    VolumeParameter<float> contrast{*this, "contrast", 0.0f, -100.0f, 100.0f};
};

/// A table that maps each colour to another.
class ColorLookup : public VolumeComponent {
    VELLUM_CLASS(ColorLookup, VolumeComponent)
public:
    static constexpr int kLutHeight = 32;

    // The contribution defaults to 1, so assigning a valid table is enough to switch this on, and
    // lowering it to 0 switches it off again.
    bool IsActive() const { return ValidateLUT() && contribution.GetValue() > 0.0f; }
    // The handle is tested before its height is read, so an unset texture is simply not valid.
    // Only the height is checked: a 1024 by 32 texture passes and a 256 by 16 one does not.
    bool ValidateLUT() const { return texture.GetValue() && texture.GetValue()->GetHeight() == kLutHeight; }
    bool IsTileCompatible() const { return true; }

    VolumeParameter<Handle<Texture>> texture{*this, "texture"};
    VolumeParameter<float> contribution{*this, "contribution", 1.0f, 0.0f, 1.0f};
};

/// The blur of what is out of focus.
class DepthOfField : public VolumeComponent {
    VELLUM_CLASS(DepthOfField, VolumeComponent)
public:
    // Only the mode counts, so a blurFactor of 0 does not make this inactive.
    bool IsActive() const { return mode.GetValue() != DepthOfFieldMode::Off; }

    DepthOfFieldModeParameter mode{*this, "mode"};
    // The limits of gaussianStart and gaussianEnd are independent, so code that uses the pair
    // cannot take for granted that the end lies beyond the start.
    VolumeParameter<float> gaussianStart{*this, "gaussianStart", 10.0f, 0.0f, FLT_MAX};
    VolumeParameter<float> gaussianEnd{*this, "gaussianEnd", 30.0f, 0.0f, FLT_MAX};
    VolumeParameter<float> gaussianMaxRadius{*this, "gaussianMaxRadius", 1.0f, 0.5f, 1.5f};
    // The lower limit is above 0, as it is for aperture and focalLength, so these three can serve
    // as divisors.
    VolumeParameter<float> focusDistance{*this, "focusDistance", 0.1f, 0.1f, FLT_MAX};
    VolumeParameter<float> aperture{*this, "aperture", 1.0f, 0.05f, 32.0f};
    VolumeParameter<float> focalLength{*this, "focalLength", 1.0f, 1.0f, 300.0f};
    VolumeParameter<float> blurFactor{*this, "blurFactor", 0.0f, 0.0f, 3.0f};
    KernelSizeParameter kernelSize{*this, "kernelSize", KernelSize::Medium};
};

/// A wave that runs through the picture.
class Distortion : public VolumeComponent {
    VELLUM_CLASS(Distortion, VolumeComponent)
public:
    // Needs a mode and a strength above 0. The strength defaults to 1, so choosing a mode is
    // enough, while 0 or a negative strength turns the effect off.
    bool IsActive() const { return mode.GetValue() != DistortionMode::Off && waveStrength.GetValue() > 0.0f; }

    DistortionModeParameter mode{*this, "mode"};
    VolumeParameter<float> waveStrength{*this, "waveStrength", 1.0f};
    VolumeParameter<float> totalFactor{*this, "totalFactor", 20.0f};
    VolumeParameter<float> waveWith{*this, "waveWith", 20.0f};
};

/// The curve that brings bright light into the screen's range.
class Tonemapping : public VolumeComponent {
    VELLUM_CLASS(Tonemapping, VolumeComponent)
public:
    // The factors below have no part in this: with the mode at None they are kept but count for
    // nothing.
    bool IsActive() const { return mode.GetValue() != TonemappingMode::None; }

    TonemappingModeParameter mode{*this, "mode"};
    // The six factors share the range 0..1 and differ only in their defaults, whereas whiteLevel
    // and whiteClip have wider ranges of their own.
    VolumeParameter<float> factorA{*this, "factorA", 0.2f, 0.0f, 1.0f};
    VolumeParameter<float> factorB{*this, "factorB", 0.29f, 0.0f, 1.0f};
    VolumeParameter<float> factorC{*this, "factorC", 0.24f, 0.0f, 1.0f};
    VolumeParameter<float> factorD{*this, "factorD", 0.272f, 0.0f, 1.0f};
    VolumeParameter<float> factorE{*this, "factorE", 0.02f, 0.0f, 1.0f};
    VolumeParameter<float> factorF{*this, "factorF", 0.3f, 0.0f, 1.0f};
    VolumeParameter<float> whiteLevel{*this, "whiteLevel", 5.3f, 0.0f, 20.0f};
    VolumeParameter<float> whiteClip{*this, "whiteClip", 1.0f, 0.0f, 5.0f};
};

/// Which colour counts as white.
class WhiteBalance : public VolumeComponent {
    VELLUM_CLASS(WhiteBalance, VolumeComponent)
public:
    // Both values are neutral at 0 and may go either way, so the test is for a difference from 0,
    // not for a positive value.
    bool IsActive() const { return temperature.GetValue() != 0.0f || tint.GetValue() != 0.0f; }

    VolumeParameter<float> temperature{*this, "temperature", 0.0f, -100.0f, 100.0f};
    VolumeParameter<float> tint{*this, "tint", 0.0f, -100.0f, 100.0f};
};

}  // namespace Lightfoot
