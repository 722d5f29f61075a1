/*
 * Works out whether a target's old contents are loaded and its new ones stored, and names the
 * command that binds it. An action type joins a load half and a store half; a clear drops the
 * first, and depth that no camera reads drops the second. Those changes are made whatever the
 * settings say. Only the two getters and GetCmdName consult IsOptimizing, and without it they
 * answer with a full load, a full store and one plain name.
 */
#include "client/render/targets/render_buffer_action.h"

#include "base/format.h"
#include "client/render/frame/pipeline_context.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

using enum RenderBufferActionType;

bool IsOptimizing() {
    return RenderBufferAction::isEnableOptimize && SystemInfos::IsUseLoadSoreActions();
}

bool Loads(RenderBufferActionType type) {
    return type == Load_Store || type == Load_NoStore;
}

bool Stores(RenderBufferActionType type) {
    return type == Load_Store || type == NoLoad_Store;
}

}  // namespace

RenderBufferAction::RenderBufferAction(RenderBufferType bufferType, RenderBufferActionType actionType)
    : bufferType(bufferType), actionType(actionType) {}

// The clear goes through AddClear, so the type given may not be the type kept: Load_Store with a
// colour clear on a colour target becomes NoLoad_Store.
RenderBufferAction::RenderBufferAction(RenderBufferType bufferType, RenderBufferActionType actionType,
                                       ClearFlag clearFlag, Color clearColor)
    : bufferType(bufferType), actionType(actionType) {
    AddClear(clearFlag, clearColor);
}

RenderBufferAction RenderBufferAction::ColorOnlyStore() {
    return {RenderBufferType::Color, NoLoad_Store};
}

RenderBufferAction RenderBufferAction::ColorOnlyStoreClearAll() {
    return {RenderBufferType::Color, NoLoad_Store, ClearFlag::All, Color::kClear};
}

RenderBufferAction RenderBufferAction::ColorOnlyStoreClearColor() {
    return {RenderBufferType::Color, NoLoad_Store, ClearFlag::Color, Color::kClear};
}

RenderBufferAction RenderBufferAction::ColorLoadStore() {
    return {RenderBufferType::Color, Load_Store};
}

RenderBufferAction RenderBufferAction::DepthNoLoadNoStore() {
    return {RenderBufferType::Depth, NoLoad_NoStore};
}

RenderBufferAction RenderBufferAction::DepthLoadStore() {
    return {RenderBufferType::Depth, Load_Store};
}

// Flags add up over several calls, but the colour of the last call replaces the earlier one, even
// when that call only adds a depth clear.
void RenderBufferAction::AddClear(ClearFlag flag, Color color) {
    clearFlag |= flag;
    clearColor = color;
    AutoOptimizeAction();
}

void RenderBufferAction::AutoOptimizeAction() {
    // Only a clear of this buffer's own kind makes its load needless. A colour action cleared with
    // ClearFlag::Depth alone still loads, since its old colour stays visible.
    if (HasAny(clearFlag, bufferType == RenderBufferType::Depth ? ClearFlag::Depth : ClearFlag::Color)) {
        actionType = Stores(actionType) ? NoLoad_Store : NoLoad_NoStore;
    }
}

void RenderBufferAction::OptimizeAction(const PipelineContext& context) {
    constexpr AttributeFlag kReadsDepth =
        AttributeFlag::DepthMap | AttributeFlag::IncludeTransparentDepthMap | AttributeFlag::ExpensivePreDepthMap;
    // The load half stays as it was: Load_Store becomes Load_NoStore, and NoLoad_Store becomes
    // NoLoad_NoStore. Colour actions pass through unchanged.
    if (bufferType == RenderBufferType::Depth && !HasAny(context.camerasAttributeFlag, kReadsDepth)) {
        actionType = Loads(actionType) ? Load_NoStore : NoLoad_NoStore;
    }
}

RenderBufferLoadAction RenderBufferAction::GetLoadAction() const {
    return IsOptimizing() && !Loads(actionType) ? RenderBufferLoadAction::DontCare : RenderBufferLoadAction::Load;
}

RenderBufferStoreAction RenderBufferAction::GetStoreAction() const {
    return IsOptimizing() && !Stores(actionType) ? RenderBufferStoreAction::DontCare : RenderBufferStoreAction::Store;
}

const std::string& RenderBufferAction::GetCmdName(const RenderBufferAction& colorAction,
                                                  const std::optional<RenderBufferAction>& depthAction) {
    static const std::string kPlainName = "SetRenderTarget";
    // The map keeps its strings in place as it grows, so references returned earlier stay valid. A
    // missing depth action has a key of its own, and an empty string marks a pair met for the
    // first time.
    static std::map<std::pair<RenderBufferActionType, std::optional<RenderBufferActionType>>, std::string> names;
    if (!IsOptimizing()) {
        return kPlainName;
    }
    const RenderBufferActionType color = colorAction.actionType;
    const std::optional depth = depthAction ? std::optional(depthAction->actionType) : std::nullopt;
    std::string& name = names[{color, depth}];
    if (name.empty()) {
        name = depth ? Format("SetRenderTarget({0}, {1})", color, *depth) : Format("SetRenderTarget({0})", color);
    }
    return name;
}

}  // namespace Lightfoot
