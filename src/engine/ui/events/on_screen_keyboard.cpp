#include "engine/ui/events/on_screen_keyboard.h"

namespace Vellum {
namespace {

std::unique_ptr<OnScreenKeyboard::Provider> installedProvider;

}  // namespace

void OnScreenKeyboard::SetProvider(std::unique_ptr<Provider> provider) {
    installedProvider = std::move(provider);
}

bool OnScreenKeyboard::IsSupported() {
    return installedProvider != nullptr;
}

bool OnScreenKeyboard::IsInPlaceEditingAllowed() {
    return installedProvider && installedProvider->IsInPlaceEditingAllowed();
}

std::unique_ptr<OnScreenKeyboard> OnScreenKeyboard::Open(const KeyboardRequest& request) {
    return installedProvider ? installedProvider->Open(request) : nullptr;
}

}  // namespace Vellum
