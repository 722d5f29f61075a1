#pragma once

#include "client/devtools/inspector/rgui_runtime_debug_window.h"

namespace Lightfoot {

class RGUIMeshParticleRenderer;
class RGUIMulParticleRendererCPU;

/// The settings of a single-mesh particle for the entity editor: its main rows inside the caller's header, then one
/// foldable panel for each module that it has. The fold states are shared by every particle shown. Main thread only.
class RGUIRuntimeMeshParticleRendererGUI {
public:
    using SavedBool = RGUIRuntimeDebugWindow::SavedBool;

    /// The main rows, then the end of the caller's header group.
    static void OnGUI(const RGUIMeshParticleRenderer& component);
    static void ModuleGUI(const RGUIMeshParticleRenderer& component);

    /// The fold states, which every particle shown shares, and a stop closes.
    struct State {
        SavedBool mainModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.MainModule", false};
        SavedBool vertColorModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.VertColorModule", false};
        SavedBool moveModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.MoveMoudle", false};
        SavedBool rotationModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.RotationMoudle", false};
        SavedBool scaleModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.ScaleModuleIsFoldout", false};
        SavedBool uvAnimtionModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.UVAnimtionModuleIsFoldout", false};
        SavedBool uv0zwAnimtionModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.UV0ZWAnimtionModuleIsFoldout",
                                               false};

        bool operator==(const State&) const = default;
    };

    static void OnGameStop() { state = {}; }

private:
    static State state;
    static const ServiceStates::Entry stateEntry;

public:
    // The state's fields, under their own names.
    static constexpr SavedBool& mainModuleIsFoldout = state.mainModuleIsFoldout;
    static constexpr SavedBool& vertColorModuleIsFoldout = state.vertColorModuleIsFoldout;
    static constexpr SavedBool& moveModuleIsFoldout = state.moveModuleIsFoldout;
    static constexpr SavedBool& rotationModuleIsFoldout = state.rotationModuleIsFoldout;
    static constexpr SavedBool& scaleModuleIsFoldout = state.scaleModuleIsFoldout;
    static constexpr SavedBool& uvAnimtionModuleIsFoldout = state.uvAnimtionModuleIsFoldout;
    static constexpr SavedBool& uv0zwAnimtionModuleIsFoldout = state.uv0zwAnimtionModuleIsFoldout;
};

/// The CPU multi-particle renderer shows an empty "Setting" header; nothing of it is read.
class RGUIRuntimeMulParticleRendererGUI {
public:
    static void OnGUI(const RGUIMulParticleRendererCPU& component);
    static void ModuleGUI(const RGUIMulParticleRendererCPU&) {}

    struct State {
        RGUIRuntimeDebugWindow::SavedBool SettingIsFoldout{"RGUIEntityEdtior.MulPrticleRendererCPU.Setting", false};

        bool operator==(const State&) const = default;
    };

    static void OnGameStop() { state = {}; }

private:
    static State state;
    static const ServiceStates::Entry stateEntry;

public:
    static constexpr RGUIRuntimeDebugWindow::SavedBool& SettingIsFoldout = state.SettingIsFoldout;
};

}  // namespace Lightfoot
