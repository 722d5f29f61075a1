/*
 * Computes what each animation module yields at a given progress, and lists the keys through which
 * a record fills the modules. The evaluating methods keep no state: the same progress and settings
 * give the same result, and a disabled module gives its neutral value. ListKeys works on the
 * loading side: it resets the chosen module, lists its fields and hands back its switch, and the
 * caller then sets the switch and applies the list.
 */
#include "client/particles/mesh/mesh_particle_modules.h"

#include "client/particles/records/key_list.h"
#include "client/particles/sheet_cell.h"

namespace Lightfoot::MeshParticleModules {
namespace {

// An exponent of 1 is linear, and 2 starts slowly: progress 0.5 gives 0.25. An exponent of 0 gives
// 1 throughout, even at progress 0.
Vector3 Powers(float progress, Vector3 exponents) {
    return {std::pow(progress, exponents.x), std::pow(progress, exponents.y), std::pow(progress, exponents.z)};
}

/// Clockwise from the top left corner of a square around the origin.
Vector2 WalkSquare(float side, float laps) {
    constexpr float kSides = 4;
    // Whole laps are dropped and the rest is counted in sides. With side 2 and 1.375 laps, 0.375 *
    // 4 = 1.5 sides are walked, which gives (1, 0), the middle of the right edge.
    const float sidesWalked = (laps - std::trunc(laps)) * kSides;
    const float half = side / 2;
    if (sidesWalked <= 1) {
        return {side * sidesWalked - half, half};
    }
    if (sidesWalked <= 2) {
        return {half, half - side * (sidesWalked - 1)};
    }
    if (sidesWalked <= 3) {
        return {half - side * (sidesWalked - 2), -half};
    }
    // The last side climbs the left edge and ends in the corner where the lap began.
    return {-half, side * (sidesWalked - 3) - half};
}

void ListCurves(KeyList& keys, AxisCurveSet& curves) {
    keys.Value("curveX", curves.curveX);
    keys.Value("curveY", curves.curveY);
    keys.Value("curveZ", curves.curveZ);
}

void ListModule(KeyList& keys, ColorGradient& module) {
    keys.Value("type", module.type);
    keys.Value("gradient", module.gradient);
}

void ListModule(KeyList& keys, Move& module) {
    keys.Value("type", module.type);
    keys.Value("moveDistance", module.moveDistance);
    keys.Value("moveAxesPow", module.moveAxesPow);
    keys.Value("moveSquareDistance", module.moveSquareDistance);
    keys.Value("squareMoveDir", module.squareMoveDir);
    ListCurves(keys, module);
    keys.Value("curveDisScale", module.curveDisScale);
}

void ListModule(KeyList& keys, Rotation& module) {
    keys.Value("type", module.type);
    keys.Value("axesVelocity", module.axesVelocity);
    keys.Value("axesVelocityPow", module.axesVelocityPow);
    ListCurves(keys, module);
    keys.Value("curveScale", module.curveScale);
}

void ListModule(KeyList& keys, Scale& module) {
    keys.Value("type", module.type);
    keys.Value("scaleTarget", module.scaleTarget);
    keys.Value("scaleAxesPow", module.scaleAxesPow);
    keys.Value("scaleAxesOffset", module.scaleAxesOffset);
    keys.Value("enableFollowCurveX", module.enableFollowCurveX);
    ListCurves(keys, module);
    keys.Value("curveScale", module.curveScale);
}

void ListModule(KeyList& keys, UVAnimation& module) {
    keys.Value("tiles", module.tiles);
    keys.Value("lifeCurve", module.lifeCurve);
    keys.Value("count", module.count);
    keys.Value("cycles", module.cycles);
}

void ListModule(KeyList& keys, UV0ZWAnimation& module) {
    keys.Value("uvZCurve", module.uvZCurve);
    keys.Value("uvWCurve", module.uvWCurve);
}

template <class Module>
bool* ListAfresh(KeyList& keys, Module& module) {
    // A field that nothing writes later then holds its default, not a value from an earlier read.
    // This has to come before the caller sets the switch, which it would otherwise clear.
    module = {};
    ListModule(keys, module);
    return &module.enable;
}

}  // namespace

Vector3 AxisCurveSet::Evaluate(float progress) const {
    return {curveX.Evaluate(progress), curveY.Evaluate(progress), curveZ.Evaluate(progress)};
}

Vector3 Move::GetTrsMove(float progress) const {
    if (!enable) {
        return Vector3::kZero;
    }
    if (type == MoveType::TargetDistance) {
        // With distance 8 and exponent 2, progress 0.5 gives 0.25 * 8 = 2. The full distance is
        // reached at progress 1.
        return Powers(progress, moveAxesPow) * moveDistance;
    }
    if (type == MoveType::Square) {
        // With 2 laps, progress 0.75 makes 1.5 laps, so 2 sides of the current lap are walked and
        // the mesh is in the bottom right corner.
        const auto [u, w] = WalkSquare(moveSquareDistance.x, moveSquareDistance.y * progress);
        // The walk is flat, and the chosen axis stays at zero. A direction that matches no case
        // drops out of the switch to the curves below.
        switch (squareMoveDir) {
            case SquareMoveDir::Z:
                return {u, w, 0};
            case SquareMoveDir::Y:
                return {w, 0, u};
            case SquareMoveDir::X:
                return {0, u, w};
        }
    }
    return Evaluate(progress) * curveDisScale;
}

Vector3 Rotation::GetTrsRotation(float progress) const {
    if (!enable) {
        return Vector3::kZero;
    }
    // Despite its name, axesVelocity is the whole turn reached at progress 1, not a rate. With 360
    // and exponent 1, progress 0.25 gives 90 degrees.
    return type == ParticleRotationType::TargetEuler ? Powers(progress, axesVelocityPow) * axesVelocity
                                                     : Evaluate(progress) * curveScale;
}

Vector3 Scale::GetTrsScale(float progress) const {
    if (!enable) {
        return Vector3::kOne;
    }
    if (type == ParticleScaleType::TargetScale) {
        // The offset is added after the target is scaled: target 3, exponent 1 and offset 1 give
        // 2.5 at progress 0.5. The fourth exponent is not used.
        return Powers(progress, scaleAxesPow.XYZ()) * scaleTarget + scaleAxesOffset;
    }
    // One curve scales all three axes alike. The Y and Z curves, with their scales and offsets,
    // are ignored here.
    if (enableFollowCurveX) {
        return Vector3::kOne * (curveX.Evaluate(progress) * curveScale.x + scaleAxesOffset.x);
    }
    return Evaluate(progress) * curveScale + scaleAxesOffset;
}

Vector4 UVAnimation::GetSheet(float progress) const {
    if (!enable) {
        return kWholeSheetCell;
    }
    // Frames count from zero. With 8 frames, a curve value of 0.5 gives floor(0.5 * 7) = 3, and
    // the last frame, 7, needs a curve value of 1.
    const float lastFrame = static_cast<float>(count) - 1;
    return GetSheetCell(std::floor(lifeCurve.Evaluate(GetCycleShare(cycles, progress)) * lastFrame), tiles);
}

Vector4 UV0ZWAnimation::GetUV(float progress) const {
    return enable ? Vector4{uvZCurve.Evaluate(progress), uvWCurve.Evaluate(progress), 0, 0} : Vector4::kZero;
}

}  // namespace Lightfoot::MeshParticleModules

namespace Lightfoot {

bool* ListKeys(KeyList& keys, RGUIMeshParticleRendererCore::StructType type, MeshParticleSetting& setting) {
    using MeshParticleModules::ListAfresh;
    using Type = RGUIMeshParticleRendererCore::StructType;
    switch (type) {
        case Type::MainModule:
            // These fields are not reset first, because they sit directly in the setting, and
            // replacing that would also wipe the modules already read.
            setting.MainFields(keys);
            return nullptr;
        case Type::ColorGradientModule:
            return ListAfresh(keys, setting.vertColor);
        case Type::MoveModule:
            return ListAfresh(keys, setting.moveParticles);
        case Type::RotationModule:
            return ListAfresh(keys, setting.rotationParticles);
        case Type::ScaleModule:
            return ListAfresh(keys, setting.scaleParticles);
        case Type::UVAnimationModule:
            return ListAfresh(keys, setting.uvAnimation);
        case Type::UV0ZWAnimationModule:
            return ListAfresh(keys, setting.uv0ZWAnimation);
        // A type without a module lists no keys and has no switch.
        default:
            return nullptr;
    }
}

}  // namespace Lightfoot
