/*
 * Keeps a sky box material up to date from a gradient and the settings of sun, moon and stars. The
 * public calls only change stored state; Update makes the material when needed, redraws a
 * gradient's texture if its keys or height changed, and passes the values on. A blend runs from
 * StartBlending through UpdateBlending to StopBlending, with the caller supplying the progress.
 * Disabling destroys the material and textures, which later updates make again as they need them.
 */
#include "client/scene/atmosphere/sky.h"

#include "base/log.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

// How far the picture of the moon is shrunk at the sizes 0 and 1.
constexpr float kSmallestMoonScale = 8.0f;
constexpr float kLargestMoonScale = 0.5f;

// Alpha plays no part. The default sun colour gives about 0.34; black gives 0, which UpdateSun
// takes as no sun.
float GetLuminance(const Color& color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

}  // namespace

void Sky::Ramp::SetKeys(const Gradient& source) {
    gradient.SetKeys(source.colorKeys, source.alphaKeys);
    isDirty = true;
}

const Handle<Texture2D>& Sky::Ramp::GetTexture(int height) {
    if (!texture || texture->GetHeight() != height) {
        Destroy(texture);
        texture = Texture2D::Create(1, height, TextureFormat::RGB24);
        texture->SetWrapMode(TextureWrapMode::Clamp);
        // A new texture has none of the gradient's pixels yet, even if the keys are unchanged.
        isDirty = true;
    }
    if (std::exchange(isDirty, false)) {
        for (int y = 0; y < height; ++y) {
            // Dividing by height - 1 reaches both ends of the gradient: at height 32, row 0 reads
            // 0 and row 31 reads 1.
            texture->SetPixel(0, y, gradient.Evaluate(static_cast<float>(y) / static_cast<float>(height - 1)));
        }
        texture->Apply();
    }
    return texture;
}

Sky::Sky() {
    sky.gradient.SetKeys({{{0.94f, 0.97f, 0.83f}, 0.0f}, {{0.35f, 0.45f, 0.62f}, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

void Sky::StartBlending(const Gradient* gradient) {
    if (!gradient) {
        Log::Warning("【渐变天空盒】Gradient为null");
        return;
    }
    // Starting during a blend replaces the second gradient and goes back to factor 0, that is, to
    // the sky's own gradient.
    isBlending = true;
    blend.SetKeys(*gradient);
    blendFactor = 0.0f;
}

void Sky::UpdateBlending(float factor) {
    if (CheckIsBlending()) {
        blendFactor = factor;
    }
}

void Sky::StopBlending() {
    if (CheckIsBlending()) {
        // The full second gradient takes over whatever the factor was, so stopping before 1 makes
        // the sky jump to it.
        sky.SetKeys(blend.gradient);
        isBlending = false;
    }
}

bool Sky::CheckIsBlending() const {
    if (!isBlending) {
        Log::Warning("【渐变天空盒】没有在blending状态");
    }
    return isBlending;
}

void Sky::Update() {
    if (!material && !skyboxShader) {
        Log::Warning("【渐变天空盒】无法创建天空盒材质，天空盒已关闭");
        SetEnabled(false);
        return;
    }
    if (!material) {
        material = Material::Create(skyboxShader);
    }
    // Set on each update, so this sky takes the place of a box set elsewhere in between.
    RenderSettings::Get().skybox = material;
    material->SetMainTexture(sky.GetTexture(ToUnderlying(textureSize)));
    material->SetFloat("_Stretch", stretch);
    material->SetFloat("_Exposure", exposure);
    UpdateSun();
    UpdateMoon();
    UpdateSpace();
    material->GetValues().SetKeyword("BLEND_ON", isBlending);
    if (isBlending) {
        material->SetTexture("_BlendTex", blend.GetTexture(ToUnderlying(textureSize)));
        material->SetFloat("_BlendFactor", blendFactor);
    }
}

void Sky::UpdateSun() {
    const bool isShown = GetLuminance(sunColor) > 0.0f;
    material->GetValues().SetKeyword("SUN_ON", isShown);
    material->GetValues().SetKeyword("SUN_OFF", !isShown);
    if (isShown) {
        material->SetColor("_SunColor", sunColor);
        material->SetFloat("_SunOffset", sunOffset);
    }
}

void Sky::UpdateMoon() {
    const bool isShown = moonAlpha > 0.0f;
    material->GetValues().SetKeyword("MOON_ON", isShown);
    material->GetValues().SetKeyword("MOON_OFF", !isShown);
    if (isShown) {
        const Vector3 direction = Quaternion::Euler(moonRotation) * Vector3::kForward;
        // A larger moon needs a smaller scale: size 0.8 gives 8 - 0.8 * 7.5 = 2.
        const float scale = Lerp(kSmallestMoonScale, kLargestMoonScale, Clamp01(moonSize));
        material->SetTexture("_MoonTex", moonTex);
        material->SetVector("_MoonDirSize", {direction.x, direction.y, direction.z, scale});
        material->SetFloat("_MoonAlpha", moonAlpha);
    }
}

void Sky::UpdateSpace() {
    const bool isShown = spaceAlpha > 0.0f;
    material->GetValues().SetKeyword("SPACE_ON", isShown);
    if (isShown) {
        material->SetTexture("_SpaceTex", spaceTex);
        material->SetMatrix("_SpaceTrans", Matrix4x4::Rotate(Quaternion::Euler(spaceRotation)));
        material->SetFloat("_SpaceAlpha", spaceAlpha);
    }
}

void Sky::OnDisable() {
    Destroy(std::exchange(material, nullptr));
    // GetTexture takes an emptied handle as a reason to redraw, so isDirty need not be set here.
    Destroy(std::exchange(sky.texture, nullptr));
    Destroy(std::exchange(blend.texture, nullptr));
}

void Sky::Fields(FieldArchive& archive) {
    archive.Value("SkyboxShader", skyboxShader);
    archive.Value("SkyGradient", sky.gradient);
    archive.Value("TextureSize", textureSize);
    archive.Value("SunColor", sunColor);
    archive.Value("SunOffset", sunOffset);
    archive.Value("MoonTex", moonTex);
    archive.Value("MoonRotX", moonRotation.x);
    archive.Value("MoonRotY", moonRotation.y);
    archive.Value("MoonSize", moonSize);
    archive.Value("MoonAlpha", moonAlpha);
    archive.Value("SpaceTex", spaceTex);
    archive.Value("SpaceRotX", spaceRotation.x);
    archive.Value("SpaceRotY", spaceRotation.y);
    archive.Value("SpaceRotZ", spaceRotation.z);
    archive.Value("SpaceAlpha", spaceAlpha);
    archive.Value("Stretch", stretch);
    archive.Value("Exposure", exposure);
    // The lower limit also keeps height - 1 above zero in GetTexture.
    if (textureSize < EnumTextureSize::_32x1 || textureSize > EnumTextureSize::_1024x1) {
        archive.Fail("TextureSize", "is out of range");
    }
}

}  // namespace Lightfoot
