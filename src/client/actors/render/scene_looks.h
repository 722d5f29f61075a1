#pragma once

#include "client/scene/atmosphere/vertical_fog.h"
#include "engine/graphics/view/render_settings.h"

namespace Lightfoot {

/// On a further camera: lets the scene's one vertical fog apply when that camera renders too. It looks once, before
/// its first frame; a scene with several fogs is reported and gets none.
class VerticalFogAttach final : public Behaviour {
    VELLUM_CLASS(VerticalFogAttach, Behaviour)
public:
    const Handle<Korbelt::VerticalFog>& GetVerticalFog() const { return vertical_fog; }

private:
    void Start() override;
    void OnDestroy() override;

    void OnPreRender();
    void OnPostRender();

    Handle<Korbelt::VerticalFog> vertical_fog;
    Handle<Camera> camera;
};

/// Switches a scene between two prepared setups of its lighting, warm and cool. The switches are for the template's
/// own event bindings.
class SceneLightSwitch final : public Behaviour {
    VELLUM_CLASS(SceneLightSwitch, Behaviour)
public:
    struct LightData {
        AmbientMode ambientMode = AmbientMode::Flat;
        float ambientIntensity = 1.0f;
        Color ambientLight;
        Color ambientSkyColor;
        Color ambientEquatorColor;
        Color ambientGroundColor;
        Handle<Texture> customReflection;
        bool fog = false;
        Handle<GameObject> lightGroup;

        /// Sets the scene's render settings and shows the lights.
        void Active() const;
        /// Hides the lights; the settings stay until the other setup's Active.
        void Deactive() const;
    };

    void ActiveWarm();
    void ActiveCool();

    LightData warm;
    LightData cool;

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
