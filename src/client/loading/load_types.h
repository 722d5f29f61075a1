#pragma once

// The words in which everything that loads content speaks to the download layer.

#include <functional>
#include <memory>

#include "base/enum_names.h"

namespace Lightfoot {

class RGUIAssetBundle;

/// Higher values start first. "Steal" is background work done ahead of need.
LIGHTFOOT_ENUM(LoadPriority, int, StealLow, Steal, AttachEffect, SceneLow, Low, SceneActorLow, SceneActorNormal, Normal,
               ActorAnimationClip, SceneActorHigh, UISprite, UIRawImage, High, RenderSync, UIRenderSync, Sync,
               LogicSync, WxSync, MaxPriorityCount);

inline constexpr int kLoadPriorityCount = ToUnderlying(LoadPriority::MaxPriorityCount);

/// One bit for each module, so that a module cancels only its own interest in a bundle.
LIGHTFOOT_FLAGS(LoadRequester, int, Unknown = 1 << 0, SpritePool = 1 << 1, SpriteAtlasPool = 1 << 2,
                TexturePool = 1 << 3, MaterialPool = 1 << 4, MeshPool = 1 << 5, AvatarPool = 1 << 6,
                AnimationPool = 1 << 7, SkeletonPool = 1 << 8, PrefabPool = 1 << 9, Scene = 1 << 10, Steal = 1 << 11,
                SceneMeshLoader = 1 << 12, SceneMeshHighLoader = 1 << 13, Dependence = 1 << 14,
                SceneMeshPools = 1 << 15, AssetCheckProfile = 1 << 16, GPUSkinAttachPoint = 1 << 17,
                GPUSkinAnimClip = 1 << 18, LoadPackages = 1 << 19, RGUISpriteAtlasPool = 1 << 20);

/// NotExists: not in the manifest. ErrorFile: a wrong size, or a write that failed. BadError: the network.
/// ExceptionFile: the size was right, but the file would not open.
LIGHTFOOT_ENUM(LoadResult, int, Succ, NotExists, ErrorFile, BadError, ExceptionFile, Cancel);

/// The priorities of one group share a limit of downloads in flight.
LIGHTFOOT_ENUM(LimitCountGroup, int, Steal, Low, Middle, High, Sync, Max);

/// The base of a requester's own record. The queue never looks at it: it only hands the pointer back, so that one
/// function can serve many requests.
class ILoadItem {};

/// The bundle cache decides when a bundle is unloaded; holding one of these does not delay that.
using BundlePtr = std::shared_ptr<RGUIAssetBundle>;

/// A bundle that is delivered comes with one reference, to be given back through WebGLBundleCache.
using BundleCallback = std::function<void(ILoadItem* loadItem, const BundlePtr& bundle, LoadResult result)>;

}  // namespace Lightfoot
