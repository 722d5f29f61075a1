#pragma once

#include "base/enum_names.h"
#include "base/prelude.h"

namespace Lightfoot {

/// The steps between the first frame and the scripts, in their order.
LIGHTFOOT_ENUM(LoadStepType, int, QueryUrl, ApkUpdate, VersionTxt, InitCfgLzma, LanguagePackage, InitResLzma,
               LoginLuaLzma, Max);

/// What is fetched in the background afterwards, in its order. "Xinshou" is the novice area.
LIGHTFOOT_ENUM(PreLoadStepType, int, LoginBaseLzma, LoginCgAB, XinshouLuaLzma, GameLuaLzma, GamebaseLzma,
               GamebasePackage, GamebaseXinshouLzma, FontDefaultTTF, GameAttachLzma, GameAttachXinshouLzma,
               SmallGameLzma, MainUIAliasSpriteAtlas, XinshouSceneLzma, XinshouScenePackage, GameSceneAB, Xinshou0Lzma,
               Xinshou1Lzma, StealXinshou, Max);

LIGHTFOOT_ENUM(LoadStepState, int, None, WaitLoad, Loading, LoadSucc, LoadFail, LoadCancel);

inline constexpr int kLoadStepCount = ToUnderlying(LoadStepType::Max);
inline constexpr int kPreLoadStepCount = ToUnderlying(PreLoadStepType::Max);

}  // namespace Lightfoot
