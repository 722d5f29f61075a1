/*
 * Builds one profile's row of buttons by copying a template and placing each copy behind the
 * profile's own button. SetView has to come first, then Begin, the AddButton calls and Finish,
 * since the handles are used without a test. The copies gathered in viewList are what SetVisible
 * later switches together.
 */
#include "client/devtools/profiling/profile_panel.h"

#include "client/devtools/profiling/profile_controls.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {

void ProfilePanel::SetView(const Handle<GameObject>& buttonTemplate, const Handle<Text>& console,
                           const Handle<Button>& listButton) {
    btnPrefab = buttonTemplate;
    consoleText = console;
    parentBtn = listButton;
}

void ProfilePanel::Begin() {
    btnPrefab->SetActive(true);
    parentIndex = parentBtn->GetTransform()->GetSiblingIndex();
}

Handle<Text> ProfilePanel::AddButton(const std::string& label, std::function<void()> onClick) {
    const Handle<GameObject> copy = CopyButton(btnPrefab, btnPrefab->GetTransform()->GetParent()->GetGameObject());
    viewList.push_back(copy);
    // The copy is already in viewList, so the offset starts at one: with the parent button at
    // index 4, the first copy goes to 5 and the second to 6.
    copy->GetTransform()->SetSiblingIndex(parentIndex + static_cast<int>(viewList.size()));
    const Handle<Text> text = FindLabel(copy);
    SetLabel(text, label);
    ListenButtonClick(copy->GetComponent<Button>(), std::move(onClick));
    return text;
}

void ProfilePanel::Finish() {
    btnPrefab->SetActive(false);
    isViewCreated = true;
}

void ProfilePanel::SetVisible(bool isVisible) const {
    for (const Handle<GameObject>& view : viewList) {
        if (view) {
            view->SetActive(isVisible);
        }
    }
}

void ProfilePanel::SetConsole(const std::string& text) const {
    SetLabel(consoleText, text);
}

}  // namespace Lightfoot
