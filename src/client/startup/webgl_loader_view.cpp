#include "client/startup/webgl_loader_view.h"

#include "base/log.h"
#include "base/strings.h"
#include "client/host/webgl_channel_agent.h"
#include "client/korbelt/ui_name_table.h"
#include "client/loading/cache/encrypt_mgr.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/webgl_load_interface.h"
#include "client/rgui/graphics/text/rgui_fonts.h"
#include "client/startup/language_loading_setting.h"
#include "client/startup/query_response.h"
#include "client/widgets/raw_image_extensions.h"
#include "client/widgets/text_extensions.h"
#include "engine/assets/resources.h"
#include "engine/graphics/resources/texture.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {
namespace {

constexpr int kWholePercent = 100;

/// Each step's percent of the chain.
constexpr std::array<int, kLoadStepCount> kBudgets = {10, 5, 5, 40, 10, 10, 20};
static_assert(std::accumulate(kBudgets.begin(), kBudgets.end(), 0) == kWholePercent);

/// The chain's share of the bar.
constexpr float kTotalCostPercent = 0.7f;
constexpr float kCountUpSeconds = 2.0f;

/// The picture that a channel has put into the package, as a URL. Empty when there is none.
std::string FindChannelBackground() {
    constexpr std::string_view kPicture = "AgentAssets/loading_bg.png";
    const Path& package = Application::GetPackagedRoot();
    const Path list = package / "file_list.txt";
    const bool isEncrypted = EncryptMgr::IsEncryptAsset();
    if (!Contains(isEncrypted ? EncryptMgr::ReadEncryptFile(list) : ReadTextFile(list).value_or(""), kPicture)) {
        return "";
    }
    const Path file = isEncrypted ? EncryptMgr::DecryptAgentAssets(package / kPicture) : package / kPicture;
    return file.empty() ? "" : "file://" + file.string();
}

}  // namespace

Handle<GameObject> WebGLLoaderView::FindObject(std::string_view name) const {
    const Handle<Korbelt::UINameTable> names = root->GetComponent<Korbelt::UINameTable>();
    const Handle<GameObject> object = names ? names->Find(name) : nullptr;
    if (!object) {
        throw ContractError(Format("the loading view has no element named {0}", name));
    }
    return object;
}

template <class T>
Handle<T> WebGLLoaderView::Find(std::string_view name) const {
    return FindObject(name)->GetComponent<T>();
}

WebGLLoaderView::WebGLLoaderView(const Handle<GameObject>& root, std::function<void()> restart)
    : root(root),
      progressTxt(Find<Text>("ProgressTxt")),
      progressTxt2(Find<Text>("progressTxt2")),
      slider(Find<Slider>("Slider")),
      imgBarBg(FindObject("img_bar_bg")),
      messageBox(FindObject("MessageBox")),
      boxTtileTxt(Find<Text>("title")),
      boxContentTxt(Find<Text>("box_content")),
      btnNameTxt(Find<Text>("btn_name")),
      bg(FindObject("Background")),
      urlBg(Find<RawImage>("BackgroundURL")) {
    Find<Button>("box_btn")->onClick.Add([box = messageBox, restart = std::move(restart)] {
        box->SetActive(false);
        restart();
    });
    progressTxt->SetText("正在请求网络");
    progressTxt2->SetText("0%");
    slider->SetValue(0.0f);
    FlushBg();
}

WebGLLoaderView::~WebGLLoaderView() {
    sliderTweener.Kill();
    DestorySdkBg();
}

void WebGLLoaderView::FlushBg() {
    const auto showUrlBg = [builtIn = bg, supplied = urlBg->GetGameObject()](bool isShown) {
        builtIn->SetActive(!isShown);
        supplied->SetActive(isShown);
    };
    const std::string url = WebGLChannelAgent::NeedSDK() ? FindChannelBackground() : "";
    const bool isCached = !url.empty() && TryShowCachedBg(url);
    showUrlBg(isCached);
    if (!isCached) {
        RawImageExtensions::LoadUrlImg(urlBg, url, [showUrlBg](const Handle<Texture2D>&) { showUrlBg(true); });
    }
}

bool WebGLLoaderView::TryShowCachedBg(const std::string& url) {
    IWebGLLoad* host = WebGLLoadUtility::iWebglLoad;
    int size = 0;
    if (!host || !host->IsExistLzmaDecompressInWxCache(url, size) || size <= 0) {
        return false;
    }
    SharedBuffer* buffer = WebGLSharedBuffers::Allocate(WebGLSharedBuffers::BufferSizeType::Zero, "SdkLoadingImg");
    buffer->bytes.resize(static_cast<size_t>(size));
    buffer->length = host->TryLoadBytesInWxCache(url, *buffer);
    sdkBg = Texture2D::Create(1, 1, TextureFormat::RGB24);
    const bool isImage = sdkBg->LoadImage(buffer->GetContent());
    WebGLSharedBuffers::Release(buffer, WebGLSharedBuffers::DestroyType::Immediate);
    if (isImage) {
        urlBg->SetTexture(sdkBg);
    }
    return isImage;
}

void WebGLLoaderView::DestorySdkBg() {
    if (sdkBg) {
        Object::Destroy(std::exchange(sdkBg, nullptr));
    }
}

void WebGLLoaderView::ApplyLanguage() {
    useLangType = WebGLLanguages::GetUseLangType();
    languageLoadingSetting = Resources::Load<LanguageLoadingSetting>("LanguageLoadingSetting");
    if (!languageLoadingSetting) {
        return;
    }
    languageLoadingSetting->Initialize();
    const Handle<Font> font = languageLoadingSetting->TryGetDefaultFont(useLangType);
    for (const Handle<Text>& label : root->GetComponentsInChildren<Text>(true)) {
        if (font) {
            label->SetFont(font);
        }
        TrySetTextLangContent(*label, label->GetText());
    }
}

void WebGLLoaderView::TryLoadLangFont() {
    if (!WebGLLanguages::IsUseLang() || WebGLLanguages::IsCnLang() || std::exchange(isLangFontLoaded, true)) {
        return;
    }
    const int langType = WebGLLanguages::GetUseLangType();
    const std::string suffix = "_" + WebGLLanguages::GetLangName(langType);
    for (const Handle<Text>& label : root->GetComponentsInChildren<Text>(true)) {
        const std::string name = label->GetFont() ? ToLower(label->GetFont()->GetName()) : "";
        if (name.empty() || name.ends_with(suffix)) {
            continue;
        }
        const std::string fontName = Format("{0}.ttf", Replace(name, suffix, ""));
        if (const Handle<Font> font = RGUIFonts::GetOrLoadFont(label, fontName, langType)) {
            label->SetFont(font);
        }
    }
}

void WebGLLoaderView::TrySetTextLangContent(Text& label, const std::string& text) const {
    label.SetText(languageLoadingSetting ? languageLoadingSetting->ConvertToLang(useLangType, text) : text);
}

void WebGLLoaderView::OnLoadProgress(LoadStepType step, float progress, const QueryResponse& answer) {
    const auto index = static_cast<size_t>(step);
    if (index >= kBudgets.size()) {
        Log::Error("[WebGLLoaderView] OnLoadProgress 没有配置对应的加载步类型 {0}", step);
        return;
    }
    if (step == LoadStepType::LanguagePackage && progress >= 1.0f) {
        TryLoadLangFont();
    }
    costs[index] = RoundToInt(static_cast<float>(kBudgets[index]) * progress);
    const int cost = std::accumulate(costs.begin(), costs.end(), 0);
    const float target = static_cast<float>(cost) * kTotalCostPercent;
    sliderTweener.Kill();
    if (cost >= kWholePercent) {
        ShowPercent(target);
    } else {
        sliderTweener = TextExtensions::DoFloatNumberTo(*progressTxt, lastProgress, target, kCountUpSeconds, {},
                                                        [this](float percent) { ShowPercent(percent); });
        sliderTweener.SetEase(Ease::OutCirc);
    }
    FlushPanel(answer);
}

void WebGLLoaderView::ShowPercent(float percent) {
    if (progressTxt) {
        TrySetTextLangContent(*progressTxt, "正在加载资源，请稍等");
        progressTxt2->SetText(Format("{0:0.0}%", percent));
        slider->SetValue(percent / kWholePercent);
        lastProgress = percent;
    }
}

/// A build under review by a store shows no progress.
void WebGLLoaderView::FlushPanel(const QueryResponse& answer) {
    if (!isIOSAudit) {
        isIOSAudit = answer.GetSwitch("newui_audit_version");
    }
    if (isIOSAudit) {
        for (const Handle<GameObject>& element : {slider->GetGameObject(), progressTxt->GetGameObject(), imgBarBg}) {
            element->SetActive(!*isIOSAudit);
        }
    }
}

void WebGLLoaderView::ShowMessageBox(const std::string& reason) {
    TrySetTextLangContent(*boxTtileTxt, "提示");
    TrySetTextLangContent(*boxContentTxt, reason);
    TrySetTextLangContent(*btnNameTxt, "确定");
    messageBox->SetActive(true);
}

}  // namespace Lightfoot
