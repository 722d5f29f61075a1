/*
 * Runs the platform services as one unit: Start brings them up, BeginFrame and EndFrame enclose
 * each frame, and Stop takes them down. The console starts first and stops last.
 */
#include "engine/platform/platform.h"

#include "engine/platform/application.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/console.h"
#include "engine/platform/crash_reporter.h"
#include "engine/platform/headless_context.h"
#include "engine/platform/http_client.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/stored_settings.h"

namespace Vellum {

constexpr const char* kSettingsFileName = "settings.bin";

bool Platform::Start(const PlatformOptions& options) {
    Console::Start(options.verbose);
    if (!options.persistentRoot.empty()) {
        StoredSettings::Open(options.persistentRoot / kSettingsFileName);
    }
    // Applied after the file is opened, so these values replace stored ones with the same key.
    for (const auto& [key, text] : options.settings) {
        StoredSettings::SetFromText(key, text);
    }
    StoredSettings::Save();
    Application::Start(options.packagedRoot, options.persistentRoot);
    return Window::Open(options.window);
}

void Platform::BeginFrame() {
    Input::Update();
    HttpClient::Update();
    StoredSettings::Update();
}

void Platform::EndFrame() {
    Console::Deliver();
}

void Platform::Stop() {
    HttpClient::Stop();
    // Input and Screen stop before the window closes, because both reach the desktop window to
    // undo what they asked of it.
    Input::Stop();
    Clipboard::Stop();
    Screen::Stop();
    FinishHeadlessPreparation();
    Window::Close();
    Application::Stop();
    StoredSettings::Close();
    CrashReporter::Stop();
    Console::Stop();
}

}  // namespace Vellum
