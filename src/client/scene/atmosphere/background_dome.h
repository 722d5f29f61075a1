#pragma once

#include "client/render/frame/execute.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Three colours from the ground up, in place of a sky's picture.
struct ToonSky {
    void CopyTo(Material& material) const;

    Color colorTop = Color::kWhite;
    Color colorMid = Color::kWhite;
    Color colorBot = Color::kWhite;
    /// The height of the middle colour.
    float skyPos = 0.5f;
};

/// What the domes of both kinds of scene draw with.
class DomeSky : public ISkybox {
public:
    /// Draws nothing, and says so, until it has all that it needs.
    bool Draw(PipelineContext& context) final;

protected:
    bool IsComplete() const { return material && mesh && (texture || enableToonSky); }

    /// Gives the mesh bounds that no camera culls.
    void SetMesh(const Handle<Mesh>& value);

    Handle<Material> material;
    Handle<Mesh> mesh;
    Handle<Texture2D> texture;
    bool enableToonSky = false;
};

/// The sky of an engine scene, which the pipeline draws in place of its sky box while the component is enabled.
class BackgroundDome final : public Behaviour, public DomeSky {
    VELLUM_CLASS(BackgroundDome, Behaviour)
public:
    void ChangeMesh(const Handle<Mesh>& value) { SetMesh(value); }
    void ChangeTexture(const Handle<Texture2D>& value);

    /// Made when there is none; it lasts until the component is disabled. Empty without a shader.
    Handle<Material> GetMaterial();

    /// False when there is no material.
    bool UpdateMaterial();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    /// Has the mesh in its filter, unless that is streamed.
    Handle<GameObject> skyDome;
    Handle<Shader> shader;
    Vector4 mainTexST{1.0f, 1.0f, 0.0f, 0.0f};
    ToonSky toonSky;
    bool enableHightFog = false;
};

}  // namespace Lightfoot
