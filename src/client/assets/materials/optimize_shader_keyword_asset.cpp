/*
 * Switches effects on a material by changing bits in one integer property, and switches a shared
 * shader keyword on or off to follow them. The overloads that take a name look up its mask in the
 * current asset and pass it to those that take a mask, which need no asset. `OnEnable` makes an
 * asset current, and `ClearInstance` lets it go.
 */
#include "client/assets/materials/optimize_shader_keyword_asset.h"

#include "base/log.h"
#include "engine/assets/resources.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

const PropertyId kEffectBits("_PostEffectType");
const PropertyId kEffectKeyword("ENABLE_POST_EFFECT");

Handle<OptimizeShaderKeywordAsset> instance;

// Guards each change below: a null material and one without the property both end the call before
// anything is read or set.
bool HasEffects(const Handle<Material>& material) {
    return material && material->HasProperty(kEffectBits);
}

}  // namespace

static void Fields(FieldArchive& archive, OptimizeShaderKeywordAsset::Keyword& keyword) {
    archive.Value("mask", keyword.mask);
    archive.Value("key", keyword.key);
}

void OptimizeShaderKeywordAsset::Fields(FieldArchive& archive) {
    archive.Value("keywords", keywords);
}

void OptimizeShaderKeywordAsset::OnEnable() {
    instance = this;
}

Handle<OptimizeShaderKeywordAsset> OptimizeShaderKeywordAsset::Instance() {
    return instance;
}

void OptimizeShaderKeywordAsset::ClearInstance() {
    if (instance) {
        // The handle is emptied before the unloading starts, so `Instance` already returns none
        // while it runs.
        Resources::UnloadAsset(std::exchange(instance, nullptr));
    }
}

void OptimizeShaderKeywordAsset::EnableKeyword(const Handle<Material>& material, std::string_view key, bool isSingle) {
    if (int mask = 0; TryGetMask(key, mask)) {
        EnableKeyword(material, mask, isSingle);
    }
}

void OptimizeShaderKeywordAsset::EnableKeyword(const Handle<Material>& material, int mask, bool isSingle) {
    if (!HasEffects(material)) {
        return;
    }
    // With bits 5 and mask 2 the result is 7, or 2 when `isSingle` is set.
    const int bits = isSingle ? mask : material->GetInt(kEffectBits) | mask;
    material->SetInt(kEffectBits, bits);
    if (bits > 0) {
        material->EnableKeyword(kEffectKeyword);
    }
}

void OptimizeShaderKeywordAsset::DisableKeyword(const Handle<Material>& material, std::string_view key) {
    // Having no asset is not an error, so this is silent; a name that a loaded asset lacks is
    // logged.
    if (!instance) {
        return;
    }
    if (const Keyword* keyword = instance->Find(key)) {
        DisableKeyword(material, keyword->mask);
    } else {
        Log::Error("DisableKeyword Fail! Not Exist Key:{0}", key);
    }
}

void OptimizeShaderKeywordAsset::DisableKeyword(const Handle<Material>& material, int mask) {
    if (!HasEffects(material)) {
        return;
    }
    // Clearing mask 2 from 7 leaves 5, and the keyword stays on for the other effects. It goes off
    // when the last bit does.
    const int bits = material->GetInt(kEffectBits) & ~mask;
    material->SetInt(kEffectBits, bits);
    if (bits < 1) {
        material->DisableKeyword(kEffectKeyword);
    }
}

void OptimizeShaderKeywordAsset::DisablePostEffect(const Handle<Material>& material) {
    if (!HasEffects(material)) {
        return;
    }
    // Has to be read before the bits are set to 0 below, or the keyword would stay on.
    if (material->GetInt(kEffectBits) > 0) {
        material->DisableKeyword(kEffectKeyword);
    }
    material->SetInt(kEffectBits, 0);
}

// `mask` is 0 on failure, but an entry may hold 0 too, so the return value is what tells whether
// the name was found.
bool OptimizeShaderKeywordAsset::TryGetMask(std::string_view key, int& mask) {
    const Keyword* keyword = instance ? instance->Find(key) : nullptr;
    if (instance && !keyword) {
        Log::Error("EnableKeyword Fail! Not Exist Key:{0}", key);
    }
    mask = keyword ? keyword->mask : 0;
    return keyword != nullptr;
}

// The first of several equal names wins. The pointer leads into `keywords` and is void once that
// list changes.
const OptimizeShaderKeywordAsset::Keyword* OptimizeShaderKeywordAsset::Find(std::string_view key) const {
    const auto found = std::ranges::find(keywords, key, &Keyword::key);
    return found != keywords.end() ? &*found : nullptr;
}

std::string OptimizeShaderKeywordAsset::GetKeyword(int mask) const {
    // Matches the whole mask and does not split it: 3 does not find the entries for 1 and 2.
    const auto found = std::ranges::find(keywords, mask, &Keyword::mask);
    return found != keywords.end() ? found->key : "";
}

int OptimizeShaderKeywordAsset::GetKeywordMask(std::string_view key) const {
    // Unlike `TryGetMask`, this does not log an unknown name.
    const Keyword* keyword = Find(key);
    return keyword ? keyword->mask : 0;
}

PropertyId ShaderProperty::MainColor() {
    // Made at the first call, not during static initialization.
    static const PropertyId mainColor("_MainColor");
    return mainColor;
}

}  // namespace Lightfoot
