/*
 * Gives each enum type that scripts may exchange with the client a fixed base number. FindCode
 * looks the base up by the C++ type, and a type without one yields an empty result instead of a
 * number. Reporting that case is a separate call, left to whoever asked.
 */
#include "app/enum_settings.h"

#include <unordered_map>

#include "base/log.h"
#include "client/actors/movement/actor_qing_gong.h"
#include "client/host/android/host_tools.h"
#include "client/host/webgl_plat_setting.h"
#include "client/korbelt/audio/audio_item.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/load_types.h"
#include "client/loading/tables/webgl_alias_atlas.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/graphics/view/camera.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scrolling/page_layout.h"
#include "engine/scrolling/scroller_tween.h"
#include "engine/text/text_settings.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/controls/joystick_logic.h"
#include "engine/ui/controls/selectable_transition.h"
#include "engine/ui/controls/track.h"
#include "engine/ui/events/event_data.h"
#include "engine/ui/meshes/image_mesh.h"

namespace Lightfoot {

std::optional<int> EnumSettings::FindCode(std::type_index type) {
    // Built once, on the first call. Bases lie at least 10000 apart, so the values of one type
    // must stay within 0 to 9999 to keep clear of the next: TextAnchor value 4 travels as 70004,
    // while 80000 already belongs to SelectableTransition. A new type needs an unused base, not a
    // renumbering of the others.
    static const std::unordered_map<std::type_index, int> kCodes = {
        {typeid(LoadSceneMode), 10000},
        {typeid(QingGongState), 20000},
        {typeid(LoadResult), 40000},
        {typeid(LogType), 50000},
        {typeid(RectTransform::Edge), 60000},
        {typeid(TextAnchor), 70000},
        {typeid(SelectableTransition), 80000},
        {typeid(ImageType), 90000},
        {typeid(SliderDirection), 100000},
        {typeid(RuntimePlatform), 110000},
        {typeid(PointerEventData::InputButton), 120000},
        {typeid(PlayState), 140000},
        {typeid(TextAlignment), 150000},
        {typeid(JoystickMode), 160000},
        {typeid(Korbelt::LocalNotification::CalendarUnit), 170000},
        {typeid(Korbelt::AudioItem::AudioPlayMode), 180000},
        {typeid(WebGLLoadUtility::ThreadPriority), 210000},
        {typeid(AnimatorCullingMode), 220000},
        {typeid(LoopType), 230000},
        {typeid(RotateMode), 260000},
        {typeid(CameraClearFlags), 270000},
        {typeid(WebGLPlatType), 280000},
        {typeid(LoadPriority), 290000},
        {typeid(WebGLAliasAtlas::AliasAtlasType), 300000},
        {typeid(WebGLGameEngineEvent::LoginStepAction), 310000},
        {typeid(KeyCode), 320000},
        {typeid(SkinQuality), 330000},
        {typeid(ImageFillMethod), 350000},
        {typeid(ScrollerTweenType), 360000},
        {typeid(PageLayout::PageDirectionEnum), 370000},
    };
    const auto found = kCodes.find(type);
    // Empty rather than 0, because 0 could be mistaken for a base and the bare value would then
    // pass as a code.
    return found != kCodes.end() ? std::optional(found->second) : std::nullopt;
}

// Only logs, so the caller must still decide what to pass on. The message says that the enum's key
// cannot be obtained and suggests exporting the Lua files again.
void EnumSettings::ReportMissingCode(std::string_view enumName) {
    Log::Error("无法获取枚举对应的key,请尝试重新导出Lua! {0}", enumName);
}

}  // namespace Lightfoot
