/*
 * Registers the script classes for drawing: textures, meshes, sprites, shaders, materials,
 * renderers, cameras and lights. BindGraphics runs four helpers in turn, and each makes its
 * classes with the registry and chains members onto the binding that it gets back. Each Describe
 * documents what was declared just before it, so the order within a chain matters. Plain fields
 * are read and written directly, while properties go through getters and setters that may do more
 * work.
 */
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/resources/sprite.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader.h"
#include "engine/graphics/view/camera.h"
#include "engine/graphics/view/light.h"
#include "script/engine/bindings.h"
#include "script/engine/property_id_convert.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

// Apart from GetSprite, which looks a sprite up, the members bound here are getters without
// setters, so scripts can inspect these resources but not resize or re-cut them.
void BindResources(ScriptRegistry& registry) {
    registry.Class<Texture, Asset>("Vellum.Texture")
        .Describe("An image on the graphics card that materials and interface draw with.")
        .Property("width", &Texture::GetWidth)
        .Describe("the width in pixels.")
        .Property("height", &Texture::GetHeight)
        .Describe("the height in pixels.");

    // The second template argument names the base class, through which a Texture2D also has the
    // width and height bound on Texture. The base is registered first here, as it is for renderers
    // below.
    registry.Class<Texture2D, Texture>("Vellum.Texture2D")
        .Describe("A texture loaded from content or made from pixels.");
    registry.Class<RenderTexture, Texture>("Vellum.RenderTexture").Describe("A texture that a camera draws into.");
    registry.Class<Mesh, Asset>("Vellum.Mesh")
        .Describe("Triangles or lines with their vertices, for a mesh filter or a collider.");

    // Pivot and rectangle use different origins. A sprite with its rect at (32, 64), 16 by 16
    // pixels, and a pivot of (8, 0) has that pivot at (40, 64) in the texture. The border's order
    // of left, bottom, right, top also differs from RectOffset, which goes left, right, top,
    // bottom.
    registry.Class<Sprite, Asset>("Vellum.Sprite")
        .Describe("A rectangle of a texture with a pivot and a border for slicing, as interface images draw it.")
        .Property("texture", &Sprite::GetTexture)
        .Describe("the texture that the sprite lies in.")
        .Property("rect", &Sprite::GetRect)
        .Describe("the sprite's rectangle in its texture, in pixels.")
        .Property("border", &Sprite::GetBorder)
        .Describe("the slicing border in pixels as left, bottom, right, top.")
        .Property("pivot", &Sprite::GetPivot)
        .Describe("the pivot in pixels from the rectangle's lower left corner.");

    // A missing name gives nil, so a script has to test the result before it uses the sprite.
    registry.Class<SpriteAtlas, Asset>("Vellum.SpriteAtlas")
        .Describe("A set of sprites packed into shared textures, found by name.")
        .Method("GetSprite", &SpriteAtlas::GetSprite)
        .Describe("the sprite of that name, or nil when the atlas has none.");
}

void BindShading(ScriptRegistry& registry) {
    // The script's Find is bound to FindOrWarn, so a script that merely probes for an optional
    // shader gets a warning in addition to nil.
    registry.Class<Shader, Asset>("Vellum.Shader")
        .Describe("A program that draws with a material's values and keywords.")
        .Static("Find", &Shader::FindOrWarn)
        .Describe(
            "the shader of a declared name such as \"Pipeline/Unlit\", or nil, with a warning that names it, when no "
            "loaded shader has it.");

    // The two New overloads are told apart by their argument, a Shader or a Material, and the one
    // Describe between them speaks for both. The getters for numbers, vectors and colours fall
    // back to the shader's default, but GetTexture stops at the material's own value, so nil says
    // just that this material sets none. A misspelt name passed to SetFloat is kept without
    // effect; HasProperty is the way to find out. If the shader's queue is 2000, setting
    // renderQueue to 2450 and then to -1 brings back 2000.
    registry.Class<Material, Asset>("Vellum.Material")
        .Describe(
            "A shader with values and keywords of its own. Properties and keywords are named as in the shader, such as "
            "\"_Color\".")
        .Static("New", [](Shader& shader) { return Material::Create(&shader); })
        .Describe("a new material of a shader, or a copy of a material under the same name.")
        .Static("New", [](const Material& original) { return Material::Create(original); })
        .Property("shader", &Material::GetShader, &Material::SetShader)
        .Describe("the shader; without one the material draws as the error shader.")
        .Property("color", &Material::GetMainColor, &Material::SetMainColor)
        .Describe("the value of \"_Color\".")
        .Property("mainTexture", &Material::GetMainTexture, &Material::SetMainTexture)
        .Describe("the value of \"_MainTex\", or nil.")
        .Property("renderQueue", &Material::GetRenderQueue, &Material::SetRenderQueue)
        .Describe(
            "the order in which it draws among others, lowest first; the shader's own unless set, and -1 goes back to "
            "that.")
        .Method("HasProperty", &Material::HasProperty)
        .Describe("true when the shader declares the property.")
        .Method("GetFloat", &Material::GetFloat)
        .Describe("the number of a property: the material's value, else the shader's default, else 0.")
        .Method("SetFloat", &Material::SetFloat)
        .Describe("sets a number property; one that the shader does not use is kept and does nothing.")
        .Method("GetVector", &Material::GetVector)
        .Describe("the vector of a property: the material's value, else the shader's default, else zero.")
        .Method("SetVector", &Material::SetVector)
        .Describe("sets a vector property.")
        .Method("GetColor", &Material::GetColor)
        .Describe("the colour of a property: the material's value, else the shader's default, else clear.")
        .Method("SetColor", &Material::SetColor)
        .Describe("sets a colour property.")
        .Method("GetTexture", &Material::GetTexture)
        .Describe("the texture that the material sets for a property, or nil.")
        .Method("SetTexture", &Material::SetTexture)
        .Describe("sets a texture property; nil clears it.")
        .Method("EnableKeyword", &Material::EnableKeyword)
        .Describe("switches a shader keyword on for this material.")
        .Method("DisableKeyword", &Material::DisableKeyword)
        .Describe("switches a shader keyword off for this material.")
        .Method("IsKeywordEnabled", &Material::IsKeywordEnabled)
        .Describe("true when the keyword is switched on for this material.");
}

// MeshRenderer adds no members of its own, so what scripts do with one goes through the members
// bound on Renderer here.
void BindRenderers(ScriptRegistry& registry) {
    // Reading material or materials has a side effect, because a shared material is replaced by a
    // copy. If two renderers share M and a script reads the first one's material, that renderer
    // now holds "M (Instance)", and a colour set on it leaves the second renderer alone. Code that
    // just wants to look, or to change the look of both, must use sharedMaterial or
    // sharedMaterials instead.
    registry.Class<Renderer, Behaviour>("Vellum.Renderer")
        .Describe("A component that draws its object with a list of materials.")
        .Property("material", &Renderer::GetMaterial, &Renderer::SetMaterial)
        .Describe(
            "the first material; reading it first replaces a shared material by the renderer's own copy, named \"NAME "
            "(Instance)\".")
        .Property("materials", &Renderer::GetMaterials, &Renderer::SetMaterials)
        .Describe("all the materials, the shared ones replaced by the renderer's own copies when read.")
        .Property("sharedMaterial", &Renderer::GetSharedMaterial, &Renderer::SetSharedMaterial)
        .Describe("the first material, which stays shared with other renderers.")
        .Property("sharedMaterials", &Renderer::GetSharedMaterials, &Renderer::SetSharedMaterials)
        .Describe("all the materials, one for each sub-mesh, as they are shared.")
        .Property("bounds", &Renderer::GetBounds)
        .Describe("the box in world space that holds what it draws.")
        .Property("sortingOrder", &Renderer::GetSortingOrder, &Renderer::SetSortingOrder)
        .Describe("the order among renderers of the same queue, lowest first.")
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Describe("kept for content; whether a surface takes shadows is up to its shader.");

    registry.Class<MeshRenderer, Renderer>("Vellum.MeshRenderer")
        .Describe("Draws the mesh of its object's mesh filter.");

    // Unlike a renderer's material, the mesh has no property that makes a private copy on reading.
    // A script that gets it here holds the same mesh as the other filters that use it.
    registry.Class<MeshFilter, Component>("Vellum.MeshFilter")
        .Describe("Holds the mesh that the object's mesh renderer draws.")
        .Property("sharedMesh", &MeshFilter::GetSharedMesh, &MeshFilter::SetSharedMesh)
        .Describe("the mesh, or nil.");
}

void BindView(ScriptRegistry& registry) {
    // Only the C++ type and the script name are given, so the names of the values are not set
    // here. The camera's clearFlags below takes these values.
    registry.Enum<CameraClearFlags>("Vellum.CameraClearFlags")
        .Describe("What a camera clears its target to before it draws: sky, a solid colour, depth only or nothing.");

    // Most settings are plain fields, whereas aspect needs a setter because it follows the target
    // until a script sets it. An orthographicSize of 5 shows 10 units from bottom to top, and at
    // an aspect of 2 that makes 20 units across. A rect of (0.5, 0, 0.5, 1) on a target of 1920 by
    // 1080 gives a pixelWidth of 960 and a pixelHeight of 1080. The points' z matters when going
    // back to the world: in a perspective view, z = 0 gives the camera's own position for any
    // screen point, so scripts must pass a distance ahead.
    registry.Class<Camera, Behaviour>("Vellum.Camera")
        .Describe(
            "A view of the scenes. Screen points are pixels from the lower left; viewport points shares 0 to 1 of the "
            "camera's rectangle; z is the distance ahead.")
        .StaticProperty("main", &Camera::GetMain)
        .Describe("the first enabled camera tagged \"MainCamera\", or nil.")
        .Field("clearFlags", &Camera::clearFlags)
        .Describe("what the camera clears its target to before it draws.")
        .Field("backgroundColor", &Camera::backgroundColor)
        .Describe("the colour that a solid-colour clear fills with.")
        .Field("cullingMask", &Camera::cullingMask)
        .Describe("the bit mask of the layers that the camera draws; -1, the default, is all.")
        .Field("orthographic", &Camera::orthographic)
        .Describe("true for a view without perspective.")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Describe("half the height of an orthographic view, in world units; 5 by default.")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Describe("the vertical angle of a perspective view, in degrees; 60 by default.")
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Describe("the distance of the nearest thing drawn, 0.3 by default.")
        .Field("farClipPlane", &Camera::farClipPlane)
        .Describe("the distance of the farthest thing drawn, 1000 by default.")
        .Field("rect", &Camera::rect)
        .Describe("the share of the target that the camera draws into, (0, 0, 1, 1) by default.")
        .Field("depth", &Camera::depth)
        .Describe("the camera's place in the order of drawing, lowest first.")
        .Field("targetTexture", &Camera::targetTexture)
        .Describe("the texture that the camera draws into, or nil for the screen.")
        .Property("aspect", &Camera::GetAspect, &Camera::SetAspect)
        .Describe("the width of the view divided by its height; follows the target until set.")
        .Property("pixelWidth", &Camera::GetPixelWidth)
        .Describe("the width of the camera's rectangle, in pixels.")
        .Property("pixelHeight", &Camera::GetPixelHeight)
        .Describe("the height of the camera's rectangle, in pixels.")
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Describe("the screen point of a world point, with its distance ahead of the camera as z.")
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Describe("the viewport point of a world point, with its distance ahead of the camera as z.")
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Describe("the world point at a screen point and the distance ahead given as z.")
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Describe("the world point at a viewport point and the distance ahead given as z.")
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Describe("the ray from the near plane through a screen point, as for picking.");

    // These are plain fields, so a write runs no code of the light. Intensity multiplies the
    // colour: (0.5, 0.5, 0.5) at intensity 2 counts as (1, 1, 1). In the mask, -1 has every bit
    // set, which is why it stands for all layers.
    registry.Class<Light, Behaviour>("Vellum.Light")
        .Describe("A source of light, shining along its object's z.")
        .Field("color", &Light::color)
        .Describe("the light's colour, white by default.")
        .Field("intensity", &Light::intensity)
        .Describe("a factor on the colour, 1 by default.")
        .Field("range", &Light::range)
        .Describe("how far a point or spot light reaches, in world units; 10 by default.")
        .Field("cullingMask", &Light::cullingMask)
        .Describe("the bit mask of the layers that it lights and that cast its shadows; -1, the default, is all.");
}

}  // namespace

// The helpers sit in the unnamed namespace, so this is the one entry point to them. A new helper
// has no effect until it is called here.
void BindGraphics(ScriptRegistry& registry) {
    BindResources(registry);
    BindShading(registry);
    BindRenderers(registry);
    BindView(registry);
}

}  // namespace Lightfoot
