#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "client/korbelt/ui/mesh_effect.h"
#include "engine/math/animation_curve.h"

namespace Vellum {
class Text;
}

namespace Lightfoot::Korbelt {

/// Lifts the vertices along a curve over the width of the text or the rect.
class UICurvedText final : public UIMeshEffect {
    VELLUM_CLASS(UICurvedText, UIMeshEffect)
public:
    LIGHTFOOT_MEMBER_ENUM(CurveModeEnum, int, TextArea = 0, FullRect = 1);

    CurveModeEnum GetCurveMode() const { return curveMode; }
    void SetCurveMode(CurveModeEnum value) { ChangeMesh(curveMode, value); }
    float GetStrength() const { return strength; }
    void SetStrength(float value) { ChangeMesh(strength, value); }
    float GetFrequency() const { return frequency; }
    void SetFrequency(float value) { ChangeMesh(frequency, value); }
    float GetPhase() const { return phase; }
    void SetPhase(float value) { ChangeMesh(phase, value); }

    AnimationCurve curve{.keys = {{.time = 0, .value = 0, .inTangent = 0, .outTangent = 2},
                                  {.time = 1, .value = 0, .inTangent = -2, .outTangent = 0}}};

private:
    bool Modify(UIVertexList& list) override;
    void Fields(FieldArchive& archive) override;

    CurveModeEnum curveMode = CurveModeEnum::TextArea;
    float strength = 1.0f;
    float frequency = 1.0f;
    /// In widths of the area.
    float phase = 0.0f;
};

/// Wraps the graphic round a vertical cylinder; a radius of 0 leaves it flat.
class UICylinderText final : public BaseMeshEffect {
    VELLUM_CLASS(UICylinderText, BaseMeshEffect)
public:
    void ModifyMesh(VertexHelper& geometry) override;

    float radius = 220.0f;

private:
    void Fields(FieldArchive& archive) override;
};

/// Drags the corners of the rect or of the text by four offsets, and everything between with them.
class UISkew final : public UIMeshEffect {
    VELLUM_CLASS(UISkew, UIMeshEffect)
public:
    LIGHTFOOT_MEMBER_ENUM(SkewMode, int, FullRect = 0, TextArea = 1);

    Vector2 GetUpperLeftOffset() const { return upperLeftOffset; }
    void SetUpperLeftOffset(Vector2 value) { ChangeMesh(upperLeftOffset, value); }
    Vector2 GetUpperRightOffset() const { return upperRightOffset; }
    void SetUpperRightOffset(Vector2 value) { ChangeMesh(upperRightOffset, value); }
    Vector2 GetLowerLeftOffset() const { return lowerLeftOffset; }
    void SetLowerLeftOffset(Vector2 value) { ChangeMesh(lowerLeftOffset, value); }
    Vector2 GetLowerRightOffset() const { return lowerRightOffset; }
    void SetLowerRightOffset(Vector2 value) { ChangeMesh(lowerRightOffset, value); }

    SkewMode skewMode = SkewMode::FullRect;

private:
    bool Modify(UIVertexList& list) override;
    void Fields(FieldArchive& archive) override;

    Vector2 lowerLeftOffset;
    Vector2 lowerRightOffset;
    Vector2 upperLeftOffset;
    Vector2 upperRightOffset;
};

/// Spreads a text's characters until its lines fill a width. A text that is too wide already keeps its layout.
class UITextExpand final : public UIMeshEffect {
    VELLUM_CLASS(UITextExpand, UIMeshEffect)
public:
    void ModifyMesh(VertexHelper& geometry) override;

    /// 0 or less takes the rect's width.
    float fitWidth = -1.0f;
    /// Gaps that keep their width: k after character k of a line, -1 the last gap.
    std::vector<int32_t> skips;

private:
    bool Modify(UIVertexList&) override { return false; }
    void Fields(FieldArchive& archive) override;
};

/// Mirrors the graphic inside its rect. It acts while it exists, enabled or not, and its flags show at the next
/// rebuild.
class UIFlippable final : public BaseMeshEffect {
    VELLUM_CLASS(UIFlippable, BaseMeshEffect)
public:
    void ModifyMesh(VertexHelper& geometry) override;

    bool IsHorizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool IsVertical() const { return veritical; }
    void SetVertical(bool value) { veritical = value; }

private:
    void Fields(FieldArchive& archive) override;

    bool horizontal = false;
    bool veritical = false;
};

/// Adds a fixed space, in font sizes, between the characters of each line of a text, and keeps the line aligned.
/// Rich-text tags take no place.
class UILetterSpacing final : public UIMeshEffect {
    VELLUM_CLASS(UILetterSpacing, UIMeshEffect)
public:
    void ModifyMesh(VertexHelper& geometry) override;

    float GetSpacing() const { return spacing; }
    void SetSpacing(float value) { ChangeMesh(spacing, value); }

private:
    bool Modify(UIVertexList&) override { return false; }
    void Fields(FieldArchive& archive) override;

    float spacing = 0.0f;
};

/// Moves the six vertices of each unit's quad along x by its shift. A unit without a quad moves nothing. When a unit's
/// quad lies beyond the list it returns false: all or nothing moves nothing, otherwise the units before it stay moved.
bool ShiftCharacterQuads(UIVertexList& list, const Text& text, std::span<const float> shifts, bool allOrNothing);

}  // namespace Lightfoot::Korbelt
