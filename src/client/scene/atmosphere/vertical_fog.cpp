/*
 * Blends a camera's height fog between its own values and those of the zones entered, and hands
 * the result to the shaders while that camera renders. Zones count the colliders inside them and
 * add or remove one entry on the fog's stack; the latest entry sets the goal. Update moves the
 * values in use, and the camera's render callbacks switch the fog on and off around its drawing.
 */
#include "client/scene/atmosphere/vertical_fog.h"

#include "client/shell/objects/game_layers.h"
#include "engine/graphics/shading/shader.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot::Korbelt {
namespace {

const PropertyId kVerticalFogKeyword = "ENABLE_VERTICAL_FOG";
const PropertyId kVerticalFogColorKey = "_VerticalFogColor";
const PropertyId kVerticalFogParamKey = "_VerticalFogParam";

/// Exact at the end, so that a fog comes back to the very values that it had.
VerticalFogValues Blend(const VerticalFogValues& from, const VerticalFogValues& to, float share) {
    if (share >= 1.0f) {
        return to;
    }
    return {Color::Lerp(from.color, to.color, share), Lerp(from.density, to.density, share),
            Lerp(from.top, to.top, share), Lerp(from.bottom, to.bottom, share)};
}

}  // namespace

int VerticalFog::AddAreaAtmosphere(const AreaAtmosphere& area) {
    // Half-way through the blend back, the values in use are not yet the fog's own.
    if (atmosphereStack.empty() && !IsBlending()) {
        keeper = values;
    }
    atmosphereStack.push_back({++lastNode, area.values, area.transmitTime});
    UpdateAtmosphere();
    return lastNode;
}

void VerticalFog::RemoveAreaAtmosphere(int node) {
    // Taking entries out by number lets zones be left in any order. If one below the top goes, the
    // goal stays and the blend starts anew from the present values.
    if (std::erase_if(atmosphereStack, [node](const Override& entry) { return entry.node == node; }) > 0) {
        UpdateAtmosphere();
    }
}

void VerticalFog::UpdateAtmosphere() {
    // Starting from the values in use avoids a jump when the goal changes in mid-blend.
    from = values;
    if (atmosphereStack.empty()) {
        // The total time is left alone here, so the way back takes the time set by the last entry
        // on top.
        to = keeper;
    } else {
        to = atmosphereStack.back().values;
        transmitTotalTime = atmosphereStack.back().transmitTime;
    }
    transmitLeftTime = transmitTotalTime;
}

void VerticalFog::Update() {
    if (IsBlending()) {
        transmitLeftTime -= Time::GetDeltaTime();
        // With 0.5 of 2 seconds left the share is 0.75. Overshooting the end gives more than 1,
        // which Blend takes as the end, and a total of zero skips the division.
        values = Blend(from, to, transmitTotalTime > 0.0f ? 1.0f - transmitLeftTime / transmitTotalTime : 1.0f);
    }
}

void VerticalFog::UpdateShaderSetting() {
    // The callbacks stay attached while the component is disabled, so the check is made here.
    if (IsActiveAndEnabled()) {
        Shader::Globals().SetKeyword(kVerticalFogKeyword, true);
        Shader::Globals().SetColor(kVerticalFogColorKey, values.color);
        Shader::Globals().SetVector(kVerticalFogParamKey, {values.density, values.top, values.bottom, 0.0f});
    }
}

void VerticalFog::OnPostRender() {
    // Shader globals are shared, so a keyword left on would carry this fog into the drawing of
    // other cameras.
    Shader::Globals().SetKeyword(kVerticalFogKeyword, false);
}

void VerticalFog::Awake() {
    camera = GetGameObject()->GetComponent<Camera>();
    if (camera) {
        camera->onPreRender.Add(this, &VerticalFog::UpdateShaderSetting);
        camera->onPostRender.Add(this, &VerticalFog::OnPostRender);
    }
}

void VerticalFog::OnDestroy() {
    if (camera) {
        camera->onPreRender.Remove(this, &VerticalFog::UpdateShaderSetting);
        camera->onPostRender.Remove(this, &VerticalFog::OnPostRender);
    }
}

void VerticalFog::Fields(FieldArchive& archive) {
    archive.Value("color", values.color);
    archive.Value("density", values.density);
    archive.Value("top", values.top);
    archive.Value("bottom", values.bottom);
}

void AreaAtmosphere::Start() {
    GetGameObject()->SetLayer(GameLayers::AreaAtmosphere);
    if (const Handle<Camera> camera = Camera::GetMain(); camera && !verticalFog) {
        verticalFog = camera->GetGameObject()->GetComponent<VerticalFog>();
    }
}

void AreaAtmosphere::OnTriggerEnter(const Handle<Collider>&) {
    // With two colliders, only the first to enter adds the entry and only the last to leave
    // removes it.
    if (enterCount++ == 0 && verticalFog) {
        node = verticalFog->AddAreaAtmosphere(*this);
    }
}

void AreaAtmosphere::OnTriggerExit(const Handle<Collider>&) {
    // A collider that was inside before the zone began to count leaves without having entered. Counting it would keep
    // the zone's values off for the next one that comes in.
    if (enterCount == 0) {
        return;
    }
    if (--enterCount == 0 && verticalFog) {
        verticalFog->RemoveAreaAtmosphere(node);
    }
}

void AreaAtmosphere::Fields(FieldArchive& archive) {
    archive.Value("verticalFog", verticalFog);
    archive.Value("vfogColor", values.color);
    archive.Value("vfogDensity", values.density);
    archive.Value("vfogStartHeight", values.top);
    archive.Value("vfogEndHeight", values.bottom);
    archive.Value("transmitTime", transmitTime);
}

}  // namespace Lightfoot::Korbelt
