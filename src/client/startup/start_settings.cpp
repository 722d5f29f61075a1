#include "client/startup/start_settings.h"

#include "client/assets/lods/ui_lods.h"
#include "client/assets/lods/ui_lods_setting.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "client/assets/packages/load_packages.h"
#include "client/assets/warmup/shader_warmup.h"
#include "client/assets/warmup/text_warmup.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_texts.h"
#include "client/scene/quality/quality_config.h"
#include "client/startup/audio/audio_back_ends.h"
#include "client/startup/audio/webgl_wx_audio_setting.h"
#include "client/widgets/emoji/emoji_texts.h"

namespace Lightfoot {
namespace {

template <class T>
Handle<T> LoadSetting(const BundlePtr& bundle, std::string_view name) {
    return bundle ? bundle->GetAssetBundle()->LoadAsset<T>(name) : nullptr;
}

void InitializeBaseRes(const BundlePtr& settings) {
    const auto baseRes = std::make_shared<WebGLBaseRes>();
    baseRes->Initialize(LoadSetting<WebGLBaseResSetting>(settings, "baseressetting.asset"));
    WebGLBundleCache::OnBaseResInitialize(baseRes);
}

}  // namespace

void TryLoadAssets() {
    const BundlePtr settings = WebGLBundleCache::GetAssetBundle("misc/bundle");
    WebGLBundleCache::GetAssetBundle("misc/material");
    const BundlePtr shaders = WebGLBundleCache::GetAssetBundle("shaders");

    ShaderWarmup::Initialize(shaders);
    TextWarmup::Initialize(settings);
    MaterialDatas::Initialize(shaders);
    InitializeBaseRes(settings);
    if (settings && RGUIEngine::IsOpen()) {
        RGUIEmojiTexts::LoadAndBuildEmojiSetting(settings);
    } else if (settings) {
        EmojiTexts::LoadAndBuildEmojiSetting(settings);
    }

    // These assets put themselves in use as they are loaded.
    Korbelt::QualityConfig::ClearInstance();
    LoadSetting<Korbelt::QualityConfig>(settings, "qualityconfig.asset");
    OptimizeShaderKeywordAsset::ClearInstance();
    LoadSetting<OptimizeShaderKeywordAsset>(settings, "optimizeshaderkeywordasset.asset");

    if (const auto lods = LoadSetting<UILodsSetting>(settings, "uilodssetting.asset")) {
        UILods::Initialize(*lods);
    }
    if (const auto packages = LoadSetting<LoadPackageSetting>(settings, "loadpackagesetting.asset")) {
        LoadPackages::Initialize(*packages);
    }
    RGUIEngine::SetRguiSetting(LoadSetting<RGUISetting>(settings, "rguisetting.asset"));
    if (const auto audio = LoadSetting<WebGLWXAudioSetting>(settings, "wxaudiosetting.asset")) {
        AudioBackEnds::SetAudioSetting(*audio);
    }
}

}  // namespace Lightfoot
