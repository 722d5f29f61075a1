/*
 * Holds two independent scene behaviours. The first looks for the scene's fog at start and then
 * passes its own camera's pre-render and post-render events on to it. The second copies one of two
 * stored lighting setups into the shared render settings, and shows that setup's light group after
 * hiding the other's.
 */
#include "client/actors/render/scene_looks.h"

#include "base/log.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

using Korbelt::VerticalFog;

void VerticalFogAttach::Start() {
    std::vector<Handle<VerticalFog>> fogs;
    for (const Handle<Object>& found : Object::FindAll(VerticalFog::StaticClass())) {
        // The search can also return fogs that belong to templates. They are left out, or they
        // would spoil the count below.
        if (const Handle<VerticalFog> fog = found.As<VerticalFog>(); fog && !fog->GetGameObject()->IsTemplate()) {
            fogs.push_back(fog);
        }
    }
    // No fog at all passes silently, as the loop below then has nothing to report. Two fogs give
    // two errors, one naming each object, and leave the handle empty.
    if (fogs.size() == 1) {
        vertical_fog = fogs[0];
    } else {
        for (const Handle<VerticalFog>& fog : fogs) {
            Log::Error("Single VerticalFog Expected! Multi In{0}", fog->GetGameObject()->GetName());
        }
    }
    camera = GetGameObject()->GetComponent<Camera>();
    if (camera) {
        // Subscribed even when no fog was found, which is why both callbacks test the handle.
        camera->onPreRender.Add(this, &VerticalFogAttach::OnPreRender);
        camera->onPostRender.Add(this, &VerticalFogAttach::OnPostRender);
    }
}

// Removes the same object and method pairs that Start added, so that the camera does not call a
// destroyed behaviour. Without a camera nothing was added.
void VerticalFogAttach::OnDestroy() {
    if (camera) {
        camera->onPreRender.Remove(this, &VerticalFogAttach::OnPreRender);
        camera->onPostRender.Remove(this, &VerticalFogAttach::OnPostRender);
    }
}

void VerticalFogAttach::OnPreRender() {
    if (vertical_fog) {
        vertical_fog->UpdateShaderSetting();
    }
}

void VerticalFogAttach::OnPostRender() {
    if (vertical_fog) {
        vertical_fog->OnPostRender();
    }
}

void SceneLightSwitch::LightData::Active() const {
    RenderSettings& settings = RenderSettings::Get();
    settings.ambientMode = ambientMode;
    settings.ambientIntensity = ambientIntensity;
    settings.SetAmbientLight(ambientLight);
    settings.ambientSkyColor = ambientSkyColor;
    settings.ambientEquatorColor = ambientEquatorColor;
    settings.ambientGroundColor = ambientGroundColor;
    settings.customReflection = customReflection;
    settings.fog = fog;
    if (lightGroup) {
        lightGroup->SetActive(true);
    }
}

void SceneLightSwitch::LightData::Deactive() const {
    if (lightGroup) {
        lightGroup->SetActive(false);
    }
}

void SceneLightSwitch::ActiveWarm() {
    // Hiding comes before showing, so a light group that both setups name ends up visible.
    cool.Deactive();
    warm.Active();
}

void SceneLightSwitch::ActiveCool() {
    warm.Deactive();
    cool.Active();
}

static void Fields(FieldArchive& archive, SceneLightSwitch::LightData& data) {
    archive.Value("ambientMode", data.ambientMode);
    archive.Value("ambientIntensity", data.ambientIntensity);
    archive.Value("ambientLight", data.ambientLight);
    archive.Value("ambientSkyColor", data.ambientSkyColor);
    archive.Value("ambientEquatorColor", data.ambientEquatorColor);
    archive.Value("ambientGroundColor", data.ambientGroundColor);
    archive.Value("customReflection", data.customReflection);
    archive.Value("fog", data.fog);
    archive.Value("lightGroup", data.lightGroup);
}

void SceneLightSwitch::Fields(FieldArchive& archive) {
    archive.Value("warm", warm);
    archive.Value("cool", cool);
}

}  // namespace Lightfoot
