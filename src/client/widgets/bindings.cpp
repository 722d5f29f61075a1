#include "client/widgets/bindings.h"

#include "client/widgets/effects/ui_effect.h"
#include "client/widgets/emoji/emoji_text.h"
#include "client/widgets/emoji/emoji_text_util.h"
#include "client/widgets/images/image_font.h"
#include "client/widgets/models/ui_3d_model.h"
#include "client/widgets/optimize_shader_keyword_asset.h"
#include "client/widgets/order/override_order_group_mgr.h"
#include "client/widgets/order/ui_override_order.h"
#include "engine/scene/game_object.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindShaderKeywords(ScriptRegistry& registry) {
    using Keywords = OptimizeShaderKeywordAsset;
    using Target = const Handle<Material>&;
    registry.Class<Keywords, Object>("OptimizeShaderKeywordAsset")
        .StaticProperty("Instance", &Keywords::Instance)
        .Static("TryGetMask", &Keywords::TryGetMask)
        .Static("EnableKeyword", static_cast<void (*)(Target, int, bool)>(&Keywords::EnableKeyword))
        .Static("EnableKeyword", static_cast<void (*)(Target, std::string_view, bool)>(&Keywords::EnableKeyword))
        .Static("DisableKeyword", static_cast<void (*)(Target, int)>(&Keywords::DisableKeyword))
        .Static("DisableKeyword", static_cast<void (*)(Target, std::string_view)>(&Keywords::DisableKeyword))
        .Static("DisablePostEffect", &Keywords::DisablePostEffect)
        .Static("ClearInstance", &Keywords::ClearInstance);
}

void BindEmojiText(ScriptRegistry& registry) {
    using Self = EmojiText;
    registry.Class<EmojiText, Text>("EmojiText")
        .Static("BuildEmojiLookUp", [](const std::vector<EmojiInfo>& rows) { EmojiTextUtil::BuildEmojiLookUp(rows); })
        .Method("Clear", &Self::Clear)
        .Method("AddClickListener", &Self::AddClickListener)
        .Method("RemoveClickListener", &Self::RemoveClickListener)
        .Method("HasEmoji", &Self::HasEmoji)
        .Method("ForceSetAllDirty", &Self::ForceSetAllDirty)
        .Property("preferredHeight", &Self::GetPreferredHeight)
        .Property("IconScale", &Self::GetIconScale, &Self::SetIconScale)
        .Property("Padding", &Self::GetPadding, &Self::SetPadding)
        .Property("EmojiPaddingY", &Self::GetEmojiPaddingY, &Self::SetEmojiPaddingY)
        .Property("BigEmojiPaddingY", &Self::GetBigEmojiPaddingY, &Self::SetBigEmojiPaddingY)
        .Property("workingRowWidth", &Self::GetWorkingRowWidth, &Self::SetWorkingRowWidth);
}

void BindImageFont(ScriptRegistry& registry) {
    registry.Class<ImageFont, Behaviour>("ImageFont").Property("Text", &ImageFont::GetText, &ImageFont::SetText);
}

void BindOverrideOrders(ScriptRegistry& registry) {
    using Mgr = OverrideOrderGroupMgr;
    registry.Class<Mgr>("OverrideOrderGroupMgr")
        .StaticProperty("Instance", [] { return ScriptBorrow(&Mgr::Instance()); })
        .Method("OnGameStop", &Mgr::OnGameStop)
        .Method("SetGroupCanvasOrderInterval", &Mgr::SetGroupCanvasOrderInterval)
        .Method("SetIsUseNodeTreeOptimize", &Mgr::SetIsUseNodeTreeOptimize)
        .Method("Update", &Mgr::Update);
    registry.Class<UIEffect, Graphic>("UIEffect")
        .Method("GetTarget", &UIEffect::GetTarget)
        .Method("SetIsSupportMask", &UIEffect::SetIsSupportMask);
    registry.Class<UIGrey, Behaviour>("UIGrey")
        .Method("GetIsGrey", &UIGrey::GetIsGrey)
        .Method("SetIsGrey", &UIGrey::SetIsGrey);
    registry.Class<UI3DModel, Behaviour>("UI3DModel")
        .Method("GetTarget", &UI3DModel::GetTarget)
        .Method("SetIsGrey", &UI3DModel::SetIsGrey)
        .Method("SetIsSupportClip", &UI3DModel::SetIsSupportClip)
        .Method("SetUI3DOverrideOrder", &UI3DModel::SetUI3DOverrideOrder)
        .Method("OnAddGameobject", &UI3DModel::OnAddGameobject)
        .Method("OnRemoveGameObject", &UI3DModel::OnRemoveGameObject);
    registry.Class<UI3DShadow, Behaviour>("UI3DShadow").Method("SetTarget", &UI3DShadow::SetTarget);
    registry.Class<UIOverrideOrder, Behaviour>("UIOverrideOrder")
        .Method("GetTarget", &UIOverrideOrder::GetTarget)
        .Method("ResetRootCanvas", &UIOverrideOrder::ResetRootCanvas);
}

}  // namespace

void BindClientWidgets(ScriptRegistry& registry) {
    BindShaderKeywords(registry);
    BindEmojiText(registry);
    BindImageFont(registry);
    BindOverrideOrders(registry);
}

}  // namespace Lightfoot
