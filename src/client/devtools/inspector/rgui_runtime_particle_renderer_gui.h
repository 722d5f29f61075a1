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

    static inline SavedBool mainModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.MainModule", false};
    static inline SavedBool vertColorModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.VertColorModule", false};
    static inline SavedBool moveModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.MoveMoudle", false};
    static inline SavedBool rotationModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.RotationMoudle", false};
    static inline SavedBool scaleModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.ScaleModuleIsFoldout", false};
    static inline SavedBool uvAnimtionModuleIsFoldout{"RGUIEntityEdtior.MeshPrticleRenderer.UVAnimtionModuleIsFoldout",
                                                      false};
    static inline SavedBool uv0zwAnimtionModuleIsFoldout{
        "RGUIEntityEdtior.MeshPrticleRenderer.UV0ZWAnimtionModuleIsFoldout", false};
};

/// The CPU multi-particle renderer shows an empty "Setting" header; nothing of it is read.
class RGUIRuntimeMulParticleRendererGUI {
public:
    static void OnGUI(const RGUIMulParticleRendererCPU& component);
    static void ModuleGUI(const RGUIMulParticleRendererCPU&) {}

    static inline RGUIRuntimeDebugWindow::SavedBool SettingIsFoldout{"RGUIEntityEdtior.MulPrticleRendererCPU.Setting",
                                                                     false};
};

}  // namespace Lightfoot
