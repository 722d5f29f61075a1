/*
 * Keeps a text element of the host page in step with an input field. Selecting creates the element
 * and stores its id; callbacks checked against that id bring back text, blur and tab, and the
 * update loop aligns focus and selection until deactivation deletes it. On a mobile page a second
 * component creates the element from the end of a touch and removes it after focus is lost. A
 * third one only asks a mini-game host to show or hide its keyboard.
 */
#include "client/rgui/controls/fields/rgui_webgl_input.h"

#include "base/log.h"
#include "base/utf.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_bridge.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/ui/events/event_system.h"

namespace Lightfoot {
namespace {

using Plugin = WebGLBridge::WebGLInputPlugin;
using LineType = InputFieldLogic::LineType;

constexpr std::string_view kCanvasId = "game-canvas";
// A floor for the element's font: a field with size 10 gets 14.
constexpr int kMinFontSize = 14;
// Passed as the maximum length when the field has no limit of its own.
constexpr int kUnlimitedLength = 524288;
constexpr int kBackward = -1;

// Shared by all components, so only the first one to wake initialises the plugin.
bool isPluginInitialized = false;

/// The enabled components.
std::vector<Ref<RGUIWebGLInput>> tabOrder;

/// An empty slot answers 0 or false.
template <class Result, class... Parameters, class... Arguments>
Result CallHost(const WebGLBridge::Slot<Result(Parameters...)>& slot, Arguments&&... arguments) {
    return slot ? slot(std::forward<Arguments>(arguments)...) : Result();
}

}  // namespace

void RGUIWebGLInput::OnAwakeInNodeTree() {
    if (!std::exchange(isPluginInitialized, true)) {
        CallHost(Plugin::WebGLInputInit);
    }
    input = WrappedInputField(ComAs<RGUIInputField>(GetCom(ComType::InputField)));
    SetIsEnabled(false);
    if (SystemInfos::GetIsMobileWeb()) {
        GetOrAddCom(ComType::WebGLInputMobile);
    }
}

void RGUIWebGLInput::OnEnableInNodeTree() {
    // OnTab moves through this list, so a component takes part only while it is enabled.
    tabOrder.push_back(this);
    RGUIRunners::AddUpdate(this);
}

void RGUIWebGLInput::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    std::erase_if(tabOrder, [this](const Ref<RGUIWebGLInput>& entry) { return entry.Get() == this; });
}

RectInt RGUIWebGLInput::GetElemetRect() const {
    const Rect rect = input.GetScreenRect();
    const bool isShown = showHtmlElement || SystemInfos::GetIsMobileWeb();
    // The page measures from the top, the field's rectangle from the bottom. On a screen 1000
    // high, a field at y 200 with height 50 gives 750 when shown, its upper edge. When hidden it
    // gives 800, the lower edge, with a height of 1.
    const float fromTop = static_cast<float>(Screen::GetHeight()) - (isShown ? rect.YMax() : rect.y);
    return {ToInt(rect.x), ToInt(fromTop), ToInt(rect.width), isShown ? ToInt(rect.height) : 1};
}

void RGUIWebGLInput::OnSelect() {
    // One element at a time: the previous one has to be removed through DeactivateInputField
    // first.
    if (id) {
        Log::Error("OnSelect : id != -1");
        return;
    }
    if (!input) {
        return;
    }
    const RectInt rect = GetElemetRect();
    const bool isHidden = !showHtmlElement && !SystemInfos::GetIsMobileWeb();
    // Comes before the other calls, which all need the id. If the bridge's slot is empty the id
    // becomes 0, which still counts as having an element.
    id =
        CallHost(Plugin::WebGLInputCreate, kCanvasId, rect.x, rect.y, rect.width, rect.height,
                 std::max(input.GetFontSize(), kMinFontSize), input->GetText(), input.GetPlaceholder(),
                 input->lineType != LineType::SingleLine, input->IsSecret(), isHidden, Application::IsMobilePlatform());
    // Enter inserts a line break only for MultiLineNewline. A line type that is neither that nor
    // SingleLine gets a multi-line element whose enter key submits.
    CallHost(Plugin::WebGLInputEnterSubmit, *id, input->lineType != LineType::MultiLineNewline);
    ListenToElement();
    CallHost(Plugin::WebGLInputMaxLength, *id, input->characterLimit > 0 ? input->characterLimit : kUnlimitedLength);
    CallHost(Plugin::WebGLInputFocus, *id);
    windowBlurListener = WebGLBridge::OnWindowBlurEvent.Add([self = Ref<RGUIWebGLInput>(this)] {
        if (self) {
            self->blurBlock = true;
        }
    });
}

template <class... Args>
auto RGUIWebGLInput::Callback(void (RGUIWebGLInput::*method)(Args...)) {
    // Drops calls that arrive late. If element 3 has been replaced by element 4, a blur reported
    // for 3 no longer matches and is ignored.
    return [self = Ref<RGUIWebGLInput>(this), method](int elementId, Args... arguments) {
        if (self && self->id == elementId && self->GetGameObject()) {
            (self.Get()->*method)(arguments...);
        }
    };
}

void RGUIWebGLInput::ListenToElement() {
    CallHost(Plugin::WebGLInputOnFocus, *id, Callback(&RGUIWebGLInput::OnFocus));
    CallHost(Plugin::WebGLInputOnBlur, *id, Callback(&RGUIWebGLInput::OnBlur));
    CallHost(Plugin::WebGLInputOnValueChange, *id, Callback(&RGUIWebGLInput::OnValueChange));
    CallHost(Plugin::WebGLInputOnEditEnd, *id, Callback(&RGUIWebGLInput::OnEditEnd));
    CallHost(Plugin::WebGLInputTab, *id, Callback(&RGUIWebGLInput::OnTab));
}

void RGUIWebGLInput::DeactivateInputField() {
    // The id is emptied before anything is called, so a call that leads back here finds no element
    // and stops. For the same reason this may be called at any time, as on destruction.
    if (const std::optional<int> elementId = std::exchange(id, std::nullopt)) {
        WebGLBridge::OnWindowBlurEvent.Remove(windowBlurListener);
        CallHost(Plugin::WebGLInputDelete, *elementId);
        input->DeactivateInputField();
    }
}

void RGUIWebGLInput::OnUpdate() {
    if (!input || !input->IsFocused()) {
        // KeepElementFocused answers true only with an id in place, which SynchroniseSelection
        // relies on when it dereferences it.
        CheckOutFocus();
    } else if (KeepElementFocused()) {
        SynchroniseSelection();
        input.Rebuild();
    }
}

void RGUIWebGLInput::CheckOutFocus() const {
    const Handle<EventSystem> system = EventSystem::GetCurrent();
    // On a mobile page the element keeps its focus when nothing is selected any more, so it is
    // told to give it up. It is not deleted here.
    if (SystemInfos::GetIsMobileWeb() && id && system && !system->GetCurrentSelectedGameObject()) {
        CallHost(Plugin::WebGLInputForceBlur, *id);
    }
}

bool RGUIWebGLInput::KeepElementFocused() {
    if (id && CallHost(Plugin::WebGLInputIsFocus, *id)) {
        return true;
    }
    // A mobile browser opens its keyboard only from a touch, so neither focusing nor creating the
    // element is tried from the update loop.
    if (SystemInfos::GetIsMobileWeb()) {
        return false;
    }
    if (id) {
        CallHost(Plugin::WebGLInputFocus, *id);
    } else {
        OnSelect();
    }
    return true;
}

void RGUIWebGLInput::SynchroniseSelection() {
    // After typing, the page knows the selection best, so it is copied into the field once.
    // Otherwise the field leads, and its selection is sent when the pointer is down or it has
    // changed.
    if (std::exchange(input.isUseHtml5InputSelect, false)) {
        const int start = CallHost(Plugin::WebGLInputSelectionStart, *id);
        const int end = CallHost(Plugin::WebGLInputSelectionEnd, *id);
        const bool isBackward = CallHost(Plugin::WebGLInputSelectionDirection, *id) == kBackward;
        // The anchor comes first: a range from 2 to 5 selected backwards becomes an anchor of 5
        // and a focus of 2.
        input->SetSelection(isBackward ? end : start, isBackward ? start : end);
    } else if (input->IsPointerDown() || input.GetSelection() != oldSelection) {
        const auto [anchor, focus] = input.GetSelection();
        CallHost(Plugin::WebGLInputSetSelectionRange, *id, std::min(anchor, focus), std::max(anchor, focus));
    }
    // Recorded after either direction, so a selection just taken from the page is not sent back on
    // the next update.
    oldSelection = input.GetSelection();
}

void RGUIWebGLInput::OnValueChange(std::string_view text) {
    // A local copy stays usable even if setting the text leads to the id being emptied.
    const int elementId = *id;
    const int hostLength = static_cast<int>(Utf16Length(text));
    input->SetText(text);

    // The field may have refused some of the text, so the element gets what is left, and a selection that suits it.
    const std::string kept = input->GetText();
    // Counted in UTF-16 units, as the page counts its selection. If the element sent 8 units and
    // the field kept 5, the shift is -3 and a caret at 8 moves to 5.
    const int shift = static_cast<int>(Utf16Length(kept)) - hostLength;
    // Read before the text is written, because assigning a value to a page element can move its
    // caret.
    const int start = CallHost(Plugin::WebGLInputSelectionStart, elementId);
    const int end = CallHost(Plugin::WebGLInputSelectionEnd, elementId);
    CallHost(Plugin::WebGLInputText, elementId, kept);
    CallHost(Plugin::WebGLInputSetSelectionRange, elementId, start + shift, end + shift);
    input.isUseHtml5InputSelect = true;
}

void RGUIWebGLInput::OnBlur() {
    if (node->entity->IsActiveAndEnabled()) {
        node->entity->StartRoutine(DeactivateAfterBlur(this, *id));
    }
}

Routine RGUIWebGLInput::DeactivateAfterBlur(Ref<RGUIWebGLInput> self, int elementId) {
    // The window's own blur, if that is the cause, arrives after the element's.
    co_await Wait::NextFrame();
    // The id is compared again because a new element may have been created during the wait. A
    // window blur uses up the block and leaves the field in editing, so the next ordinary blur
    // counts.
    if (self && self->id == elementId && !std::exchange(self->blurBlock, false)) {
        self->DeactivateInputField();
    }
}

void RGUIWebGLInput::OnTab(int direction) {
    // A restart leaves components behind without disabling them.
    std::erase_if(tabOrder,
                  [](const Ref<RGUIWebGLInput>& entry) { return !entry || !entry->input || !entry->GetGameObject(); });
    if (tabOrder.size() < 2) {
        return;
    }
    std::ranges::stable_sort(tabOrder, {}, [](const Ref<RGUIWebGLInput>& entry) {
        const Rect rect = entry->input.GetScreenRect();
        // Higher fields come first, and fields with the same y go from left to right.
        return std::pair(-rect.y, rect.x);
    });
    const auto count = std::ssize(tabOrder);
    const auto place = std::ranges::find(tabOrder, this, &Ref<RGUIWebGLInput>::Get) - tabOrder.begin() + direction;
    // Wraps at both ends. With three fields, stepping on from place 2 gives 3 and leads to 0, and
    // stepping back from 0 gives -1 and leads to 2.
    tabOrder[place < 0 ? count - 1 : (place < count ? place : 0)]->input->ActivateInputField();
}

void RGUIWebGLInputMobile::OnPointerDown(PointerEventData& /*pointer*/) {
    // A registration lasts until focus is lost, so further touches before that do not register
    // again.
    if (id) {
        return;
    }
    id = CallHost(RGUIWebGLInputMobilePlugin::WebGLInputMobileRegister,
                  [self = Ref<RGUIWebGLInputMobile>(this)](int registrationId) {
                      if (self && self->Owns(registrationId)) {
                          self->OnTouchEnd();
                      }
                  });
}

void RGUIWebGLInputMobile::OnTouchEnd() {
    if (RGUIWebGLInput* input = FindInput()) {
        input->OnSelect();
    }
    // Started after the element is created, so the listener for losing focus is attached one frame
    // later.
    node->entity->StartRoutine(ListenForFocusOut(this));
}

Routine RGUIWebGLInputMobile::ListenForFocusOut(Ref<RGUIWebGLInputMobile> self) {
    co_await Wait::NextFrame();
    // The component or its registration may be gone after the wait.
    if (!self || !self->id) {
        co_return;
    }
    CallHost(RGUIWebGLInputMobilePlugin::WebGLInputMobileOnFocusOut, *self->id, [self](int registrationId) {
        if (self && self->Owns(registrationId)) {
            self->node->entity->StartRoutine(DeactivateAfterFocusOut(self));
        }
    });
}

Routine RGUIWebGLInputMobile::DeactivateAfterFocusOut(Ref<RGUIWebGLInputMobile> self) {
    co_await Wait::NextFrame();
    if (!self) {
        co_return;
    }
    // Cleared even if there is no input component, so that the next touch can register again.
    self->id.reset();
    if (RGUIWebGLInput* input = self->FindInput()) {
        input->DeactivateInputField();
    }
}

void RGUIWXInputField::OnAwakeInNodeTree() {
    if (WebGLBridge::isWeb) {
        // Only a web host needs the mirrored element. One that is already on the node is reused.
        GetOrAddCom(ComType::WebGLInput);
    }
}

EventKinds RGUIWXInputField::GetHandledEvents() const {
    return {EventTriggerType::PointerClick, EventTriggerType::PointerExit};
}

void RGUIWXInputField::OnPointerClick(PointerEventData& /*pointer*/) {
    if (input) {
        CallHost(WebGLBridge::ShowKeyboard, *input);
    }
}

void RGUIWXInputField::OnPointerExit(PointerEventData& /*pointer*/) {
    // Leaving the field with the pointer while it is being edited keeps the keyboard open.
    if (input && !input->IsFocused()) {
        HideKeyboard();
    }
}

void RGUIWXInputField::HideKeyboard() {
    // The field is looked up on enabling, so a component destroyed before that has no keyboard to
    // hide.
    if (input) {
        CallHost(WebGLBridge::HideKeyboard, *input);
    }
}

}  // namespace Lightfoot
