/*
 * Brings the client up on a running engine and takes it down again. Start registers the component
 * and setting types, hooks the render engine into scene loading and asks for the built-in first
 * scene; the GameRoot in that scene then carries the boot on from its own Awake and Start. No
 * handle to the root is kept here: Stop finds it through GameRoot::GetInstance and shuts it down
 * before the render engine is disposed of.
 */
#include "app/client.h"

#include "app/first_scene.h"
#include "app/game_root.h"
#include "client/actors/animation/animation_classes.h"
#include "client/actors/attach/actor_part_classes.h"
#include "client/actors/cameras/camera_classes.h"
#include "client/actors/cutscenes/cutscene_classes.h"
#include "client/actors/interface/interface_classes.h"
#include "client/actors/movement/movement_classes.h"
#include "client/actors/render/render_classes.h"
#include "client/assets/attach/bindings.h"
#include "client/assets/lods/ui_lods_setting.h"
#include "client/assets/materials/material_attach.h"
#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "client/assets/objects/async_create_policy.h"
#include "client/assets/packages/load_packages.h"
#include "client/assets/renderers/main_camera_cull_ui.h"
#include "client/assets/warmup/shader_warmup.h"
#include "client/assets/warmup/text_warmup.h"
#include "client/devtools/profiling/profiling_registration.h"
#include "client/devtools/tools/bindings.h"
#include "client/host/java/java_host.h"
#include "client/host/webgl_plat_setting.h"
#include "client/korbelt/animator_state.h"
#include "client/korbelt/audio/audio_manager.h"
#include "client/korbelt/click_sound.h"
#include "client/korbelt/effects/effect_control.h"
#include "client/korbelt/interface_classes.h"
#include "client/korbelt/scene/footprints.h"
#include "client/korbelt/ui/colour_effects.h"
#include "client/korbelt/ui/ui_material_effect.h"
#include "client/korbelt/ui/vertex_moving_effects.h"
#include "client/korbelt/ui_name_table.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/particles/particle_classes.h"
#include "client/render/render_classes.h"
#include "client/render/srp_engine.h"
#include "client/rgui/controls/com_types.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/com_types.h"
#include "client/rgui/scene/com_types.h"
#include "client/scene/rscene_engine.h"
#include "client/shell/shell_classes.h"
#include "client/startup/audio/audio_back_ends.h"
#include "client/startup/audio/webgl_wx_audio_setting.h"
#include "client/startup/language_loading_setting.h"
#include "client/widgets/effects/ui_clip_modifier.h"
#include "client/widgets/effects/ui_effect.h"
#include "client/widgets/emoji/emoji_text.h"
#include "client/widgets/emoji/emoji_text_shadow.h"
#include "client/widgets/images/image_font.h"
#include "client/widgets/images/mesh_sprite.h"
#include "client/widgets/layout/flow_layout_group2.h"
#include "client/widgets/layout/rich_text_group2.h"
#include "client/widgets/models/ui_3d_model.h"
#include "client/widgets/order/ui_override_order.h"
#include "client/widgets/text/text_input_limit_char.h"
#include "client/widgets/text/text_spacing.h"
#include "client/widgets/text/vgui_text.h"
#include "client/widgets/widget_classes.h"
#include "client/widgets/wx_input_field.h"
#include "engine/platform/window.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {

// A type has to be registered before content that names it is loaded, so a new component or
// setting needs an entry here or in one of the group functions called here. Nothing here touches a
// scene or a root, which is why it can also run alone.
void Client::RegisterClasses() {
    RegisterShellClasses();
    RegisterAttachClasses();
    RegisterRenderClasses();
    RGUIEngine::RegisterClasses();
    RSceneEngine::RegisterClasses();
    ClassRegistry::Register<WebGLWXAudioSetting, WebGLWXAudioSource>();
    RegisterRGUIGraphicsComs();
    RegisterRGUISceneComs();
    RegisterActorRenderClasses();
    RegisterActorAnimationClasses();
    RegisterParticleClasses();
    RegisterActorPartClasses();
    RegisterRGUIControlsComs();
    RegisterMovementClasses();
    RegisterDeveloperToolClasses();
    RegisterCameraClasses();
    ClassRegistry::Register<MainCameraCullUI, MaterialAttach, ShaderWarmupSetting, TextWarmupSetting>();
    ClassRegistry::Register<AsyncCreatePolicy, LoadPackageSetting, UILodsSetting>();
    ClassRegistry::Register<WebGLBaseResSetting, WebGLPlatSetting>();
    // Register takes several types in one call, so classes without a group function of their own
    // are listed directly.
    ClassRegistry::Register<Korbelt::ClickSound, Korbelt::UINameTable>();
    ClassRegistry::Register<Korbelt::EffectControl, Korbelt::FollowConstraint, Korbelt::LookAtConstraint>();
    ClassRegistry::Register<Korbelt::UIMaterialEffect, Korbelt::UIGrayscale, Korbelt::UIBlur>();
    ClassRegistry::Register<Korbelt::AudioItem, Korbelt::AudioGroup, Korbelt::AudioManager>();
    ClassRegistry::Register<Korbelt::AnimatorResetBehaviour, Korbelt::AnimatorParameterGroup,
                            Korbelt::PreserveAnimatorOnDisable>();
    ClassRegistry::Register<Korbelt::Footprint, Korbelt::FootprintMesh>();
    ClassRegistry::Register<Korbelt::UICurvedText, Korbelt::UICylinderText, Korbelt::UISkew, Korbelt::UITextExpand,
                            Korbelt::UIFlippable, Korbelt::UILetterSpacing>();
    ClassRegistry::Register<Korbelt::UIGradient, Korbelt::UIImageMirror, Korbelt::UIDepthEffect, Korbelt::UIOuterBevel,
                            Korbelt::UIInnerBevel, Korbelt::UIOverlayTexture>();
    ClassRegistry::Register<LanguageLoadingSetting, OptimizeShaderKeywordAsset, WxInputField>();
    Korbelt::RegisterInterfaceClasses();
    RegisterWidgetClasses();
    ClassRegistry::Register<EmojiText, EmojiTextShadow, TextInputLimitChar, TextSpacing, VGUIText>();
    ClassRegistry::Register<ImageFont, Korbelt::FlowLayoutGroup2, Korbelt::RichTextGroup2, UIOverrideOrder>();
    ClassRegistry::Register<ClearMaskGraphic, UI3DModel, UI3DShadow, UIEffect, UIGrey>();
    ClassRegistry::Register<Korbelt::UIClipModifier, MeshSprite>();
    RegisterCutsceneClasses();
    // Not to be confused with Korbelt::RegisterInterfaceClasses above; the two are separate
    // functions and both are called.
    RegisterInterfaceComponents();
}

void Client::Start() {
    // The first frame draws; until then the driver loads beside the rest of the start.
    Window::PrepareContext();
    // Comes before the scene is asked for, because the first scene already loads prefabs whose
    // components are looked up by name.
    RegisterClasses();
    RegisterProfiles();
    Korbelt::JavaHost::StartFromSettings();
    // Added ahead of the load below, so that the first scene passes through the hook as well.
    SceneManager::AddLoadHook(SRPEngine::OnRuntimeInitializeOnLoadMethod);
    // The builder itself is handed over, not a finished scene, so loading the scene again gives a
    // restart a fresh GameRoot. GameRoot::Restart asks for it by index 0, so "Main" must stay the
    // first built-in scene added; another one added ahead of it would be opened by a restart
    // instead.
    SceneManager::LoadScene(SceneManager::AddBuiltInScene("Main", BuildFirstScene));
    RSceneEngine::AddEmptyScene();
}

// The root goes first, since its services and scripts may still use the render engine while they
// stop. Disposing of the engine stays outside the condition, so it happens with or without a root.
void Client::Stop() {
    if (const Handle<GameRoot> root = GameRoot::GetInstance()) {
        // Shutdown also covers a restart that is still waiting for its second half: it then skips
        // the part already done and finishes the stop at once.
        root->Shutdown();
    }
    // Between the two halves of a restart there may be no root, but the render engine is running again.
    SRPEngine::DisposeEngine();
}

}  // namespace Lightfoot
