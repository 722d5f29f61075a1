#pragma once

#include "engine/math/color.h"
#include "engine/physics/colliders.h"

namespace Vellum {
class Camera;
}

namespace Lightfoot::Korbelt {

class AreaAtmosphere;

/// The look of a fog that thickens from its top down to its bottom.
struct VerticalFogValues {
    Color color{0.35f, 0.35f, 0.65f};
    float density = 0.5f;
    float top = 0.0f;
    float bottom = -5.0f;
};

/// Fog by height, for the camera that it stands on. It blends to the values of the area that was entered last, and
/// back to its own when all are left.
class VerticalFog final : public Behaviour {
    VELLUM_CLASS(VerticalFog, Behaviour)
public:
    /// Returns the number of the area's entry, which is never 0.
    int AddAreaAtmosphere(const AreaAtmosphere& area);
    /// An entry that is gone is ignored.
    void RemoveAreaAtmosphere(int node);

    // Before and after a camera renders.
    void UpdateShaderSetting();
    void OnPostRender();

    /// In use. A blend overwrites them.
    VerticalFogValues values;

private:
    struct Override {
        int node = 0;
        VerticalFogValues values;
        float transmitTime = 0.0f;
    };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    bool IsBlending() const { return transmitLeftTime >= 0.0f; }
    void UpdateAtmosphere();

    Handle<Camera> camera;
    /// Newest last.
    std::vector<Override> atmosphereStack;
    int lastNode = 0;
    /// The values before the first override.
    VerticalFogValues keeper;
    VerticalFogValues from;
    VerticalFogValues to;
    float transmitLeftTime = -1.0f;
    float transmitTotalTime = -1.0f;
};

/// A trigger zone that gives a vertical fog, by default the main camera's, its own values while anything is inside.
class AreaAtmosphere final : public Behaviour, public ITriggerListener {
    VELLUM_CLASS(AreaAtmosphere, Behaviour)
public:
    void OnTriggerEnter(const Handle<Collider>& other) override;
    void OnTriggerExit(const Handle<Collider>& other) override;

    VerticalFogValues values;
    /// The seconds that the fog takes to come and to go.
    float transmitTime = 0.5f;

private:
    void Start() override;
    void Fields(FieldArchive& archive) override;

    Handle<VerticalFog> verticalFog;
    /// The colliders inside; never below 0.
    int enterCount = 0;
    int node = 0;
};

}  // namespace Lightfoot::Korbelt
