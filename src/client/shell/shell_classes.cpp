/*
 * Defines the game's layers and then enters the shell's component and settings classes in the
 * class registry, all in one call.
 */
#include "client/shell/shell_classes.h"

#include "client/shell/events/event_dispatcher.h"
#include "client/shell/objects/animator_bone_optimizer.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/ui_data/emoji_table.h"
#include "client/shell/ui_data/ui_data.h"

namespace Lightfoot {

void RegisterShellClasses() {
    GameLayers::DefineAll();
    ClassRegistry::Register<AnimatorBoneOptimizer, EmojiTableObject, EventDispatcher, RGUIEmojiTableObject, UIData,
                            UIDataAttach>();
}

}  // namespace Lightfoot
