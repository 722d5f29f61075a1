#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/handle.h"
#include "client/startup/load_steps.h"
#include "engine/tween/tween.h"

namespace Vellum {
class GameObject;
class RawImage;
class Slider;
class Text;
class Texture2D;
}  // namespace Vellum

namespace Lightfoot {

class LanguageLoadingSetting;
class QueryResponse;

/// Drives the loading screen: a bar that the loader's steps fill to 70 percent and leave to the scripts, a status
/// line, the background, and the message box of a failed start. It finds them through the screen's name table, and
/// throws when one is missing. Main thread only.
class WebGLLoaderView {
public:
    /// `restart` is what the message box's button does.
    WebGLLoaderView(const Handle<GameObject>& root, std::function<void()> restart);
    WebGLLoaderView(const WebGLLoaderView&) = delete;
    WebGLLoaderView& operator=(const WebGLLoaderView&) = delete;
    ~WebGLLoaderView();

    /// Translates the screen into the language that WebGLLanguages has chosen.
    void ApplyLanguage();

    void OnLoadProgress(LoadStepType step, float progress, const QueryResponse& answer);
    void ShowMessageBox(const std::string& reason);

    /// Frees a background that came from the host's cache.
    void DestorySdkBg();

private:
    template <class T>
    Handle<T> Find(std::string_view name) const;
    Handle<GameObject> FindObject(std::string_view name) const;

    void FlushBg();
    bool TryShowCachedBg(const std::string& url);
    void TryLoadLangFont();
    void FlushPanel(const QueryResponse& answer);
    void ShowPercent(float percent);
    void TrySetTextLangContent(Text& label, const std::string& text) const;

    Handle<GameObject> root;
    Handle<Text> progressTxt;
    Handle<Text> progressTxt2;
    Handle<Slider> slider;
    Handle<GameObject> imgBarBg;
    Handle<GameObject> messageBox;
    Handle<Text> boxTtileTxt;
    Handle<Text> boxContentTxt;
    Handle<Text> btnNameTxt;
    Handle<GameObject> bg;
    Handle<RawImage> urlBg;
    Handle<Texture2D> sdkBg;

    /// How much of its budget each step has reached.
    std::array<int, kLoadStepCount> costs{};
    float lastProgress = 0.0f;
    Tween sliderTweener;
    std::optional<bool> isIOSAudit;

    int useLangType = 0;
    bool isLangFontLoaded = false;
    Handle<LanguageLoadingSetting> languageLoadingSetting;
};

}  // namespace Lightfoot
