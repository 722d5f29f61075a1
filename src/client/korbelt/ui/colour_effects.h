#pragma once

#include "client/korbelt/ui/mesh_effect.h"
#include "client/korbelt/ui/ui_material_effect.h"
#include "engine/ui/effects/vertex_effects.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace Vellum {
class Image;
}

namespace Lightfoot::Korbelt {

/// Two colours over the rect, over the vertices' bounds, or inside every quad: each character or piece of an image.
class UIGradient final : public UIMeshEffect {
    VELLUM_CLASS(UIGradient, UIMeshEffect)
public:
    using GradientModeEnum = GradientEffect::GradientModeEnum;
    using GradientDirectionEnum = GradientEffect::GradientDirectionEnum;
    using ColorModeEnum = GradientEffect::ColorModeEnum;

    UIGradient();

    GradientModeEnum GetGradientMode() const { return gradient.gradientMode; }
    void SetGradientMode(GradientModeEnum value) { ChangeMesh(gradient.gradientMode, value); }
    GradientDirectionEnum GetGradientDirection() const { return gradient.gradientDirection; }
    void SetGradientDirection(GradientDirectionEnum value) { ChangeMesh(gradient.gradientDirection, value); }
    ColorModeEnum GetColorMode() const { return gradient.colorMode; }
    void SetColorMode(ColorModeEnum value) { ChangeMesh(gradient.colorMode, value); }
    const Color& GetColor1() const { return gradient.vertex1; }
    void SetColor1(const Color& value) { ChangeMesh(gradient.vertex1, value); }
    const Color& GetColor2() const { return gradient.vertex2; }
    void SetColor2(const Color& value) { ChangeMesh(gradient.vertex2, value); }
    bool GetUseGraphicAlpha() const { return gradient.useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { ChangeMesh(gradient.useGraphicAlpha, value); }

private:
    bool Modify(UIVertexList& list) override;
    void Fields(FieldArchive& archive) override;
    void Paint(UIVertex& vertex, float share) const;

    GradientEffect gradient;
};

/// Squeezes a simple image into a half or a quarter of its rect and fills the rest with mirrored copies. It asks
/// layouts for twice the image's size along the mirrored axes.
class UIImageMirror final : public UIMeshEffect, public ILayoutElement {
    VELLUM_CLASS(UIImageMirror, UIMeshEffect)
public:
    LIGHTFOOT_MEMBER_ENUM(MirrorModeType, int, Horizontal = 0, Vertical = 1, Quad = 2);

    void ModifyMesh(VertexHelper& geometry) override;
    LayoutElementSize GetLayoutElementSize(int axis) const override;

    MirrorModeType GetMirrorMode() const { return mirrorMode; }
    void SetMirrorMode(MirrorModeType value) { ChangeMesh(mirrorMode, value); }
    Handle<Image> GetImage() const;

private:
    bool Modify(UIVertexList& list) override;
    void OnEnable() override;
    void Fields(FieldArchive& archive) override;

    MirrorModeType mirrorMode = MirrorModeType::Horizontal;
    mutable Handle<Image> image;
    Vector2 xy;
};

/// Four copies in one colour behind the text, at a quarter, half, three quarters and all of a direction, optionally
/// drawn in towards the middle with depth.
class UIDepthEffect final : public UIMeshEffect {
    VELLUM_CLASS(UIDepthEffect, UIMeshEffect)
public:
    const Color& GetEffectColor() const { return effectColor; }
    void SetEffectColor(const Color& value) { ChangeMesh(effectColor, value); }
    Vector2 GetDirectionAndDepth() const { return directionAndDepth; }
    void SetDirectionAndDepth(Vector2 value) { ChangeMesh(directionAndDepth, value); }
    Vector2 GetDepthPerspectiveStrength() const { return depthPerspectiveStrength; }
    void SetDepthPerspectiveStrength(Vector2 value) { ChangeMesh(depthPerspectiveStrength, value); }
    bool GetOnlyInitialCharactersGenerateDepth() const { return onlyInitialCharactersGenerateDepth; }
    void SetOnlyInitialCharactersGenerateDepth(bool value) { ChangeMesh(onlyInitialCharactersGenerateDepth, value); }
    bool GetUseGraphicAlpha() const { return useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { ChangeMesh(useGraphicAlpha, value); }

private:
    bool Modify(UIVertexList& list) override;
    void Fields(FieldArchive& archive) override;
    /// The quads of the text's visible characters, at most as many as the list holds.
    int CountCharacterQuads(size_t listSize) const;
    void Measure(std::span<const UIVertex> source);
    void MoveCopy(UIVertex& vertex, float share, Color32 color) const;

    Color effectColor = Color::kBlack;
    Vector2 directionAndDepth{-1.0f, 1.0f};
    Vector2 depthPerspectiveStrength;
    bool onlyInitialCharactersGenerateDepth = true;
    bool useGraphicAlpha = true;
    Vector2 overallTextSize;
    Vector2 topLeftPos;
    Vector2 bottomRightPos;
    /// Where the copies are built, kept so that a rebuild allocates nothing.
    UIVertexList source;
};

/// Three copies in a shadow colour and two in a highlight colour around the graphic.
class UIOuterBevel final : public UIMeshEffect {
    VELLUM_CLASS(UIOuterBevel, UIMeshEffect)
public:
    const Color& GetHighlightColor() const { return highlightColor; }
    void SetHighlightColor(const Color& value) { ChangeMesh(highlightColor, value); }
    const Color& GetShadowColor() const { return shadowColor; }
    void SetShadowColor(const Color& value) { ChangeMesh(shadowColor, value); }
    Vector2 GetBevelDirectionAndDepth() const { return bevelDirectionAndDepth; }
    void SetBevelDirectionAndDepth(Vector2 value) { ChangeMesh(bevelDirectionAndDepth, value); }
    bool GetUseGraphicAlpha() const { return useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { ChangeMesh(useGraphicAlpha, value); }

private:
    bool Modify(UIVertexList& list) override;
    void Fields(FieldArchive& archive) override;

    Color highlightColor = Color::kWhite;
    Color shadowColor = Color::kBlack;
    Vector2 bevelDirectionAndDepth{1.0f, 1.0f};
    bool useGraphicAlpha = true;
};

/// Lights and shades the inner edges of each quad through the effect material; the mesh carries each quad's edge
/// directions in texture space in its tangents.
class UIInnerBevel final : public UIMeshEffect {
    VELLUM_CLASS(UIInnerBevel, UIMeshEffect)
public:
    void Refresh();

    const Color& GetHighlightColor() const { return highlightColor; }
    void SetHighlightColor(const Color& value) { ChangeMaterial(highlightColor, value); }
    ColorModeEnum GetHighlightColorMode() const { return highlightColorMode; }
    void SetHighlightColorMode(ColorModeEnum value) { ChangeMaterial(highlightColorMode, value); }
    const Color& GetShadowColor() const { return shadowColor; }
    void SetShadowColor(const Color& value) { ChangeMaterial(shadowColor, value); }
    ColorModeEnum GetShadowColorMode() const { return shadowColorMode; }
    void SetShadowColorMode(ColorModeEnum value) { ChangeMaterial(shadowColorMode, value); }
    Vector2 GetBevelDirectionAndDepth() const { return bevelDirectionAndDepth; }
    void SetBevelDirectionAndDepth(Vector2 value) { ChangeMaterial(bevelDirectionAndDepth, value); }

private:
    template <class Value>
    void ChangeMaterial(Value& field, const Value& value) {
        if (!IsSame(field, value)) {
            field = value;
            Refresh();
        }
    }

    bool Modify(UIVertexList& list) override;
    void Awake() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    Color highlightColor = Color::kWhite;
    ColorModeEnum highlightColorMode = ColorModeEnum::Blend;
    Color shadowColor = Color::kBlack;
    ColorModeEnum shadowColorMode = ColorModeEnum::Blend;
    Vector2 bevelDirectionAndDepth{1.0f, 1.0f};
    Handle<UIMaterialEffect> materialEffect;
};

/// Lays a texture over the graphic through the effect material, still or scrolling; the mesh carries the overlay's
/// coordinates in uv1, per quad or over an area.
class UIOverlayTexture final : public UIMeshEffect {
    VELLUM_CLASS(UIOverlayTexture, UIMeshEffect)
public:
    LIGHTFOOT_MEMBER_ENUM(TextureModeEnum, int, Local = 0, GlobalTextArea = 1, GlobalFullRect = 2);

    void Refresh();

    const Handle<Texture>& GetOverlayTexture() const { return overlayTexture; }
    void SetOverlayTexture(const Handle<Texture>& value);
    ColorModeEnum GetColorMode() const { return colorMode; }
    void SetColorMode(ColorModeEnum value);
    TextureModeEnum GetTextureMode() const { return textureMode; }
    void SetTextureMode(TextureModeEnum value) { ChangeMesh(textureMode, value); }
    float GetSpeed() const { return speed; }
    void SetSpeed(float value);

private:
    bool Modify(UIVertexList& list) override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    Handle<Texture> overlayTexture;
    ColorModeEnum colorMode = ColorModeEnum::Blend;
    TextureModeEnum textureMode = TextureModeEnum::Local;
    float speed = 0.0f;
    Handle<UIMaterialEffect> materialEffect;
};

}  // namespace Lightfoot::Korbelt
