#include "client/widgets/bindings.h"

#include "client/widgets/optimize_shader_keyword_asset.h"
#include "client/widgets/page_view_simple_delegate.h"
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

void BindListFeeders(ScriptRegistry& registry) {
    using Pages = PageViewSimpleDelegate;
    registry.Class<Pages, Behaviour>("PageViewSimpleDelegate")
        .Field("NumberOfCellsDel", &Pages::NumberOfCellsDel)
        .Field("CellRefreshDel", &Pages::CellRefreshDel);
}

}  // namespace

void BindClientWidgets(ScriptRegistry& registry) {
    BindShaderKeywords(registry);
    BindListFeeders(registry);
}

}  // namespace Lightfoot
