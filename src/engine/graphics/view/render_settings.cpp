/*
 * The one shared instance of the render settings and of the quality settings lives here, and the
 * render settings are turned into shader uniforms. GetAmbientProbe reduces the ambient colours to
 * spherical harmonics, and CopyTo writes them out with fog and reflection. Colour conversion
 * depends on the quality settings, so a changed colour space shows up at the next copy.
 */
#include "engine/graphics/view/render_settings.h"

#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/shading/property_block.h"

namespace Vellum {
namespace {

/// The places of the coefficients.
enum Term { kConstant, kY, kZ, kX, kXY, kYZ, kZZ, kXZ, kXXMinusYY };

const PropertyId kLinearTerms[] = {"vellum_SHAr", "vellum_SHAg", "vellum_SHAb"};
const PropertyId kQuadraticTerms[] = {"vellum_SHBr", "vellum_SHBg", "vellum_SHBb"};
const PropertyId kLastTerm = "vellum_SHC";
const PropertyId kFogColor = "vellum_FogColor";
const PropertyId kFogParams = "vellum_FogParams";

RenderSettings renderSettings;
QualitySettings qualitySettings;

Vector3 ToLight(const Color& authored) {
    return ToVector4(qualitySettings.ToActiveColorSpace(authored)).XYZ();
}

}  // namespace

// The zz factor belongs to 3zz - 1, so it is split: c(3zz - 1) = 3c zz - c. The -c joins the
// constant in the first vector, and the 3c goes into the quadratic one.
void SphericalHarmonicsL2::CopyTo(MaterialPropertyBlock& block) const {
    for (int channel = 0; channel < CountOf(kLinearTerms); ++channel) {
        const auto term = [&](Term place) { return coefficients[place][channel]; };
        block.SetVector(kLinearTerms[channel], {term(kX), term(kY), term(kZ), term(kConstant) - term(kZZ)});
        block.SetVector(kQuadraticTerms[channel], {term(kXY), term(kYZ), 3.0f * term(kZZ), term(kXZ)});
    }
    block.SetVector(kLastTerm, ToVector4(coefficients[kXXMinusYY], 1.0f));
}

RenderSettings& RenderSettings::Get() {
    return renderSettings;
}

SphericalHarmonicsL2 RenderSettings::GetAmbientProbe() const {
    SphericalHarmonicsL2 probe;
    const Vector3 sky = ToLight(ambientSkyColor);
    // Outside the three-colour mode the light is the same from everywhere, so only the constant is
    // set and the rest stay zero.
    if (ambientMode != AmbientMode::Trilight) {
        probe.coefficients[kConstant] = sky * (ambientMode == AmbientMode::Skybox ? ambientIntensity : 1.0f);
        return probe;
    }
    // The parabola in y through the three colours, with yy = 1/3 - (3zz - 1)/6 - (xx - yy)/2 on the unit sphere.
    const Vector3 equator = ToLight(ambientEquatorColor);
    const Vector3 ground = ToLight(ambientGroundColor);
    // With sky 1, equator 0.5 and ground 0.2, curvature is 0.1. Straight up (y = 1) the terms give
    // 0.533 + 0.4 + 0.017 + 0.05 = 1, the sky again.
    const Vector3 curvature = (sky + ground) / 2.0f - equator;
    probe.coefficients[kConstant] = equator + curvature / 3.0f;
    probe.coefficients[kY] = (sky - ground) / 2.0f;
    probe.coefficients[kZZ] = curvature / -6.0f;
    probe.coefficients[kXXMinusYY] = curvature / -2.0f;
    return probe;
}

void RenderSettings::CopyTo(MaterialPropertyBlock& globals) const {
    GetAmbientProbe().CopyTo(globals);
    // Fog modes start at 1, which leaves 0 free to mean no fog.
    const float mode = fog ? ToUnderlying(fogMode) : 0.0f;
    globals.SetColor(kFogColor, fogColor);
    globals.SetVector(kFogParams, {mode, fogDensity, fogStartDistance, fogEndDistance});
    globals.SetTexture(BuiltinId::kSpecCube, customReflection);
    globals.SetFloat(BuiltinId::kSpecCubeIntensity, reflectionIntensity);
}

QualitySettings& QualitySettings::Get() {
    return qualitySettings;
}

}  // namespace Vellum
