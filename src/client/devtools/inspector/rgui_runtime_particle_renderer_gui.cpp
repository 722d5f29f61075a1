/*
 * Draws the debug window's rows for a mesh particle renderer, and a bare header for the CPU
 * multi-particle one. OnGUI writes the main rows into a header group that the caller has already
 * begun and ends that group; ModuleGUI then opens a group of its own per module, so it belongs
 * after OnGUI. Both take the component as const and write nothing back. What persists between
 * frames is the fold state, held in statics and reset by OnGameStop.
 */
#include "client/devtools/inspector/rgui_runtime_particle_renderer_gui.h"

#include "base/state_text.h"
#include "client/particles/mesh/rgui_mesh_particle_renderer.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;
using StructType = RGUIMeshParticleRendererCore::StructType;

/// A module panel: nothing when the particle lacks the module, else its header, its rows while open, and the end.
template <class Rows>
void ModulePanel(const RGUIMeshParticleRenderer& component, StructType type, RGUIRuntimeDebugWindow::SavedBool& state,
                 std::string_view header, const Rows& rows) {
    // Asking first keeps the rows from reading a module the particle was built without. The same
    // test hides the header too, so an absent module leaves no empty panel behind.
    if (!component.HasModule(type)) {
        return;
    }
    // The fold flag goes in by reference, so a click on the header can change the shared state
    // that the next frame reads.
    Layout::FoldoutPanel(state.value, header, rows);
}

// The move, rotation and scale modules each pass as an AxisCurveSet, so their three curves are
// shown by one helper under the same labels.
void CurveRows(const MeshParticleModules::AxisCurveSet& curves) {
    Layout::CurveField("curveX", curves.curveX);
    Layout::CurveField("curveY", curves.curveY);
    Layout::CurveField("curveZ", curves.curveZ);
}

}  // namespace

// Each state is defined before its entry because statics in one source file are initialized in
// order of definition, and the entry's constructor is handed the state. Swapping the two lines
// would hand it an object not yet constructed.
RGUIRuntimeMeshParticleRendererGUI::State RGUIRuntimeMeshParticleRendererGUI::state;
const ServiceStates::Entry RGUIRuntimeMeshParticleRendererGUI::stateEntry("RGUIRuntimeMeshParticleRendererGUI", state);

RGUIRuntimeMulParticleRendererGUI::State RGUIRuntimeMulParticleRendererGUI::state;
const ServiceStates::Entry RGUIRuntimeMulParticleRendererGUI::stateEntry("RGUIRuntimeMulParticleRendererGUI", state);

void RGUIRuntimeMeshParticleRendererGUI::OnGUI(const RGUIMeshParticleRenderer& component) {
    Layout::ColorField("color", component.color);
    Layout::Vector3Field("startLocalPos", component.startLocalPos);
    Layout::Vector3Field("startLocalEuler", component.startLocalEuler);
    Layout::Vector3Field("startLocalScale", component.startLocalScale);
    Layout::ToggleLeft("isLocal", component.isLocal);
    Layout::ToggleLeft("isLoop", component.isLoop);
    Layout::ToggleLeft("enableFollowScale", component.enableFollowScale);
    Layout::FloatField("duration", component.duration);
    Layout::FloatField("startTime", component.startTime);
    Layout::FloatField("startDelay", component.startDelay);
    Layout::ToggleLeft("enableBillBoard", component.enableBillBoard);
    Layout::FloatField("simulationSpeed", component.simulationSpeed);
    Layout::ToggleLeft("forceInvisiblesUpdate", component.forceInvisiblesUpdate);
    // Closes the group begun by the caller, which therefore must not end it again. A row added to
    // this method has to go above this call to stay inside the header.
    Layout::EndFoldoutHeaderGroup();
}

void RGUIRuntimeMeshParticleRendererGUI::ModuleGUI(const RGUIMeshParticleRenderer& component) {
    // The type passed here must match the member read in the rows, since HasModule is the only
    // guard before that member is used. The lambda captures by reference, which is enough because
    // ModulePanel receives it and finishes within this call.
    ModulePanel(component, StructType::ColorGradientModule, vertColorModuleIsFoldout, "vertColorModule", [&] {
        const MeshParticleModules::ColorGradient& module = component.vertColor;
        Layout::ToggleLeft("enable", module.enable);
        Layout::EnumPopup("type", module.type);
        Layout::GradientField("gradient", module.gradient);
    });
    ModulePanel(component, StructType::MoveModule, moveModuleIsFoldout, "MoveMoudle", [&] {
        const MeshParticleModules::Move& module = component.moveParticles;
        Layout::ToggleLeft("enable", module.enable);
        Layout::EnumPopup("type", module.type);
        Layout::Vector3Field("moveDistance", module.moveDistance);
        Layout::Vector3Field("moveAxesPow", module.moveAxesPow);
        // Only x and y of this distance are shown; the zero fills the third box of the field, so
        // (2, 3) reads as (2, 3, 0).
        Layout::Vector3Field("moveSquareDistance", {module.moveSquareDistance.x, module.moveSquareDistance.y, 0.0f});
        Layout::EnumPopup("squareMoveDir", module.squareMoveDir);
        CurveRows(module);
        Layout::Vector3Field("curveDisScale", module.curveDisScale);
    });
    ModulePanel(component, StructType::RotationModule, rotationModuleIsFoldout, "RotationModule", [&] {
        const MeshParticleModules::Rotation& module = component.rotationParticles;
        Layout::ToggleLeft("enable", module.enable);
        Layout::EnumPopup("type", module.type);
        Layout::Vector3Field("axesVelocity", module.axesVelocity);
        Layout::Vector3Field("axesVelocityPow", module.axesVelocityPow);
        CurveRows(module);
        Layout::Vector3Field("curveScale", module.curveScale);
    });
    ModulePanel(component, StructType::ScaleModule, scaleModuleIsFoldout, "ScaleModule", [&] {
        const MeshParticleModules::Scale& module = component.scaleParticles;
        Layout::ToggleLeft("enable", module.enable);
        Layout::EnumPopup("type", module.type);
        Layout::Vector3Field("scaleTarget", module.scaleTarget);
        // Built from x, y and z one by one, so just these three components reach the field.
        Layout::Vector3Field("scaleAxesPow", {module.scaleAxesPow.x, module.scaleAxesPow.y, module.scaleAxesPow.z});
        Layout::Vector3Field("scaleAxesOffset", module.scaleAxesOffset);
        Layout::ToggleLeft("enable", module.enableFollowCurveX);
        CurveRows(module);
        Layout::Vector3Field("curveScale", module.curveScale);
    });
    ModulePanel(component, StructType::UVAnimationModule, uvAnimtionModuleIsFoldout, "UVAnimtionModule", [&] {
        const MeshParticleModules::UVAnimation& module = component.uvAnimation;
        Layout::ToggleLeft("enable", module.enable);
        Layout::Vector2IntField("type", module.tiles);
        Layout::CurveField("lifeCurve", module.lifeCurve);
        Layout::IntField("count", module.count);
        Layout::FloatField("cycles", module.cycles);
    });
    ModulePanel(component, StructType::UV0ZWAnimationModule, uv0zwAnimtionModuleIsFoldout, "UV0ZWAnimtionModule", [&] {
        const MeshParticleModules::UV0ZWAnimation& module = component.uv0ZWAnimation;
        Layout::ToggleLeft("enable", module.enable);
        Layout::CurveField("lifeCurve", module.uvZCurve);
        Layout::CurveField("uvWCurve", module.uvWCurve);
    });
}

void RGUIRuntimeMulParticleRendererGUI::OnGUI(const RGUIMulParticleRendererCPU& /*component*/) {
    // The empty lambda stands for a panel without rows: opening it changes the saved fold flag and
    // shows nothing beneath the header.
    Layout::FoldoutPanel(SettingIsFoldout.value, "Setting", [] {});
}

}  // namespace Lightfoot
