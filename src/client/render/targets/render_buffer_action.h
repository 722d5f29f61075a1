#pragma once

#include "engine/graphics/pipeline/render_target.h"

namespace Lightfoot {

struct PipelineContext;

LIGHTFOOT_ENUM(RenderBufferType, int, Color, Depth);
LIGHTFOOT_ENUM(RenderBufferActionType, int, Load_Store, Load_NoStore, NoLoad_Store, NoLoad_NoStore);

/// What is to be cleared as a target is bound, and whether its old and its new contents matter.
class RenderBufferAction {
public:
    RenderBufferAction(RenderBufferType bufferType, RenderBufferActionType actionType);
    RenderBufferAction(RenderBufferType bufferType, RenderBufferActionType actionType, ClearFlag clearFlag,
                       Color clearColor);

    static RenderBufferAction ColorOnlyStore();
    static RenderBufferAction ColorOnlyStoreClearAll();
    static RenderBufferAction ColorOnlyStoreClearColor();
    static RenderBufferAction ColorLoadStore();
    static RenderBufferAction ColorResolve() { return ColorLoadStore(); }
    static RenderBufferAction ColorLoadStoreClearAll() { return ColorOnlyStoreClearAll(); }
    static RenderBufferAction DepthNoLoadNoStore();
    static RenderBufferAction DepthMemoryless() { return DepthNoLoadNoStore(); }
    static RenderBufferAction DepthLoadStore();
    static RenderBufferAction DepthResolve() { return DepthLoadStore(); }

    void AddClear(ClearFlag flag, Color color);
    ClearFlag GetClearFlag() const { return clearFlag; }
    Color GetClearColor() const { return clearColor; }
    RenderBufferActionType GetActionType() const { return actionType; }

    /// Depth need not be stored when no camera that is still to come reads it.
    void OptimizeAction(const PipelineContext& context);

    /// Load and Store, unless the settings ask for less and the device can tell the difference.
    RenderBufferLoadAction GetLoadAction() const;
    RenderBufferStoreAction GetStoreAction() const;

    /// The name of the commands that bind a target in this way.
    static const std::string& GetCmdName(const RenderBufferAction& colorAction,
                                         const std::optional<RenderBufferAction>& depthAction = {});

    static inline bool isEnableOptimize = false;

private:
    /// What is cleared need not be loaded.
    void AutoOptimizeAction();

    RenderBufferType bufferType;
    RenderBufferActionType actionType;
    ClearFlag clearFlag = ClearFlag::None;
    Color clearColor = Color::kBlack;
};

}  // namespace Lightfoot
