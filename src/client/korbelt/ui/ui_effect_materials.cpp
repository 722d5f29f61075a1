/*
 * Shares effect materials through two process-wide maps, one from key to counted entry and one
 * from material back to key. Get looks the key up and either adds a reference or has the key build
 * a material, which it records in both maps. Free goes the other way, from the material to its key
 * to its entry, and destroys the material with the last reference. The maps must stay in step, so
 * whatever adds or removes an entry in one does so in the other.
 */
#include "client/korbelt/ui/ui_effect_materials.h"

#include <bit>
#include <unordered_map>

#include "base/log.h"
#include "client/korbelt/ui/mesh_effect.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr std::string_view kShaderName = "UI/Effect";
constexpr size_t kHashFactor = 397;
constexpr int kFullGray = 255;

// The second map exists because Free is given only a material and has to find the entry it counts
// in.
struct State {
    std::unordered_map<UIEffectMaterialKey, UIEffectMaterials::MaterialRef, UIEffectMaterialKeyHash> materials;
    std::unordered_map<Handle<Material>, UIEffectMaterialKey> lookup;
};

// The state is built at the first call, so it is ready even for a caller that runs while other
// statics are still being set up.
State& GetState() {
    static State state;
    return state;
}

size_t HashOf(float value) {
    return std::hash<float>{}(value);
}

size_t HashOf(const Color& color) {
    // Each channel is shifted differently, since a plain xor of equal channels would cancel out
    // and many greys would hash alike.
    return HashOf(color.r) ^ (HashOf(color.g) << 2) ^ (HashOf(color.b) >> 2) ^ (HashOf(color.a) >> 1);
}

size_t Combine(size_t hash, size_t next) {
    // Multiplying before the xor makes the order count: 1 then 2 gives 397 ^ 2 = 399, while 2 then
    // 1 gives 794 ^ 1 = 795.
    return WrappingMultiply(hash, kHashFactor) ^ next;
}

}  // namespace

bool UIEffectMaterialKey::Equals(const UIEffectMaterialKey& other) const {
    // A destroyed texture tests false, as no texture does.
    const bool sameTexture = OverlayTexture ? OverlayTexture == other.OverlayTexture : !other.OverlayTexture;
    return BlurDistance == other.BlurDistance && OverlaySpeed == other.OverlaySpeed && sameTexture &&
           OverlayColorMode == other.OverlayColorMode && HighlightColorMode == other.HighlightColorMode &&
           ShadowColorMode == other.ShadowColorMode && EnableInnerBevel == other.EnableInnerBevel &&
           GrayScale == other.GrayScale && IsNearlyEqual(HighlightColor, other.HighlightColor) &&
           IsNearlyEqual(ShadowColor, other.ShadowColor) && IsNearlyEqual(HighlightOffset, other.HighlightOffset);
}

size_t UIEffectMaterialKey::GetHashCode() const {
    size_t hash = HashOf(BlurDistance);
    // The texture is tested as Equals tests it, so a key with a destroyed texture hashes like a
    // key with none.
    if (OverlayTexture) {
        hash = Combine(hash, std::hash<Handle<Texture>>{}(OverlayTexture));
    }
    hash = Combine(hash, static_cast<size_t>(OverlayColorMode));
    hash = Combine(hash, HashOf(OverlaySpeed));
    hash = Combine(hash, static_cast<size_t>(EnableInnerBevel));
    hash = Combine(hash, HashOf(HighlightColor));
    hash = Combine(hash, static_cast<size_t>(HighlightColorMode));
    hash = Combine(hash, HashOf(ShadowColor));
    hash = Combine(hash, static_cast<size_t>(ShadowColorMode));
    hash = Combine(hash, HashOf(HighlightOffset.x) ^ (HashOf(HighlightOffset.y) << 2));
    return Combine(hash, GrayScale);
}

Handle<Material> UIEffectMaterialKey::CreateMaterial() const {
    // Only these four fields switch an effect on. The rest refine them, so a key with an overlay
    // speed but no texture still gets no material.
    if (BlurDistance == 0.0f && !OverlayTexture && !EnableInnerBevel && GrayScale == 0) {
        return nullptr;
    }
    const Handle<Shader> shader = Shader::Find(kShaderName);
    if (!shader) {
        Log::Error("Can not found shader: '{0}'", kShaderName);
        return nullptr;
    }
    const Handle<Material> material = Material::Create(shader);
    if (BlurDistance > 0.0f) {
        material->EnableKeyword("UIEFFECT_BLUR");
        material->SetFloat("_BlurDistance", BlurDistance);
    }
    if (OverlayTexture) {
        // The two overlay keywords exclude each other; a speed of 0 or less selects the still one
        // and leaves the speed unset.
        if (OverlaySpeed > 0.0f) {
            material->EnableKeyword("UIEFFECT_OVERLAY_ANIMATION");
            material->SetFloat("_OverlaySpeed", OverlaySpeed);
        } else {
            material->EnableKeyword("UIEFFECT_OVERLAY");
        }
        material->SetTexture("_OverlayTex", OverlayTexture);
        material->SetInt("_OverlayColorMode", static_cast<int>(OverlayColorMode));
    }
    if (EnableInnerBevel) {
        material->EnableKeyword("UIEFFECT_INNER_BEVEL");
        material->SetColor("_HighlightColor", HighlightColor);
        material->SetInt("_HighlightColorMode", static_cast<int>(HighlightColorMode));
        material->SetColor("_ShadowColor", ShadowColor);
        material->SetInt("_ShadowColorMode", static_cast<int>(ShadowColorMode));
        material->SetVector("_HighlightOffset", {HighlightOffset.x, HighlightOffset.y, 0.0f, 0.0f});
    }
    if (GrayScale == kFullGray) {
        material->EnableKeyword("UIEFFECT_GRAYSCALE");
    } else if (GrayScale > 0) {
        material->EnableKeyword("UIEFFECT_GRAYSCALE_LERP");
        // The value is the share left after the grey, so it falls as the level rises: level 51
        // gives 1 - 51 / 255 = 0.8.
        material->SetFloat("_GrayLerp", 1.0f - static_cast<float>(GrayScale) / kFullGray);
    }
    return material;
}

Handle<Material> UIEffectMaterials::Get(const UIEffectMaterialKey& key) {
    State& state = GetState();
    if (const auto found = state.materials.find(key); found != state.materials.end()) {
        // The table outlives the engine's objects, which die with a stopped engine: such an entry is made anew.
        if (found->second.material) {
            ++found->second.refcount;
            return found->second.material;
        }
        // This goes first, because it reads the material from the entry that the next line erases.
        state.lookup.erase(found->second.material);
        state.materials.erase(found);
    }
    const Handle<Material> material = key.CreateMaterial();
    // Nothing is recorded for an empty result, so while the shader is missing each Get looks for
    // it and logs the error again.
    if (!material) {
        return nullptr;
    }
    // A new entry starts with a count of 1, which is the caller's own reference.
    state.materials.emplace(key, MaterialRef{material});
    state.lookup.emplace(material, key);
    return material;
}

void UIEffectMaterials::Free(const Handle<Material>& material) {
    State& state = GetState();
    const auto key = state.lookup.find(material);
    if (key == state.lookup.end()) {
        Log::Error("Can not find the material key.");
        return;
    }
    const auto entry = state.materials.find(key->second);
    if (entry == state.materials.end()) {
        Log::Error("Can not find the material reference.");
        return;
    }
    // After two Gets of one key the first Free lowers the count from 2 to 1 and stops here; the
    // second goes on to destroy the material.
    if (--entry->second.refcount > 0) {
        return;
    }
    Object::Destroy(material);
    // Both erasures go by iterator, so nothing is looked up by the handle of a material that was
    // just destroyed.
    state.materials.erase(entry);
    state.lookup.erase(key);
}

// Takes no reference. The pointer survives the coming and going of other keys, as the map keeps
// its elements in place, but not the erasure of its own entry.
const UIEffectMaterials::MaterialRef* UIEffectMaterials::Find(const UIEffectMaterialKey& key) {
    const auto found = GetState().materials.find(key);
    return found != GetState().materials.end() ? &found->second : nullptr;
}

int UIEffectMaterials::GetMaterialCount() {
    // Counts entries and not references; an entry whose material has died counts until it is
    // erased.
    return static_cast<int>(GetState().materials.size());
}

}  // namespace Lightfoot::Korbelt
