/*
 * Connects the shared input field logic to the text components of a node tree. Settings and link
 * ids are read from the pool first, the links are resolved next, and enabling subscribes to the
 * text component before it starts the logic; disabling undoes this. The logic reaches the screen
 * through the overrides for label, placeholder and caret. A companion component loosens the
 * field's character limit and trims the text when editing ends.
 */
#include "client/rgui/controls/fields/rgui_input_field.h"

#include "base/utf.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "engine/ui/controls/character_limit.h"

namespace Lightfoot {

RGUIText* GetLinkText(const RGUINode& node, int linkId) {
    // A link that leads to no node gives null, as does a node without a text component, so callers
    // have one case to test.
    const RGUINode* linked = node.GetLinkEntityNode(linkId);
    return linked ? linked->comBlock->TryGetTextCom() : nullptr;
}

void Fields(RGUIArchive& archive, InputFieldItem& item) {
    archive.Link("textComponent", item.textLinkId);
    archive.String("text", item.textStrId);
    archive.Value("characterLimit", item.characterLimit);
    archive.Link("placeholder", item.placeholderLinkId);
    archive.Value("contentType", item.contentType);
    archive.Value("lineType", item.lineType);
}

void Fields(RGUIArchive& archive, TextInputLimitCharItem& item) {
    // The record holds the count as a byte although the member is an int, so a larger count does
    // not fit.
    archive.Value("maxCharacters", item.maxCharacters, kAsByte);
}

void RGUIInputField::ReadInPool(int index) {
    const auto& item = GetItem<InputFieldItem>(index);
    // Nodes are not looked up yet; the ids wait for OnLinkInNodeTree.
    textLinkId = item.textLinkId;
    placeholderLinkId = item.placeholderLinkId;
    characterLimit = item.characterLimit;
    contentType = item.contentType;
    lineType = item.lineType;
    // Loaded last, when the limit, content type and line type of the field are already in place.
    LoadText(GetString(item.textStrId));
}

void RGUIInputField::OnLinkInNodeTree() {
    textComponent = GetLinkText(*node, textLinkId);
    placeholder = GetLinkText(*node, placeholderLinkId);
}

void RGUIInputField::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this);
    if (textComponent) {
        // A change to the text's vertices updates the label, and a change to its material redraws
        // the caret. OnDisableInNodeTree has to remove the same two pairs, or the text would go on
        // calling a disabled field.
        textComponent->RegisterDirtyVerticesCallback({this, &RGUIInputField::UpdateLabel});
        textComponent->RegisterDirtyMaterialCallback({this, &RGUIInputField::RequestCaretDraw});
    }
    EnableField();
}

void RGUIInputField::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
    if (textComponent) {
        textComponent->UnregisterDirtyVerticesCallback({this, &RGUIInputField::UpdateLabel});
        textComponent->UnregisterDirtyMaterialCallback({this, &RGUIInputField::RequestCaretDraw});
    }
    DisableField();
}

// The label is gathered afresh on every call, so it reflects the text's present canvas, colour and
// settings. No value means there is nothing to lay text out in.
std::optional<RGUIInputField::Label> RGUIInputField::FindLabel() const {
    if (!textComponent || !textComponent->node->rectTransform) {
        return std::nullopt;
    }
    const RGUIText& text = *textComponent;
    return Label{text.node->rectTransform, text.node->canvas,       text.GetMaterial(),
                 text.GetColor(),          text.GetPixelsPerUnit(), text.GetGenerationSettings()};
}

void RGUIInputField::ShowInLabel(const std::string& value) {
    // Needs a linked text component, which is what a value from FindLabel confirms.
    textComponent->SetText(value);
}

void RGUIInputField::ShowPlaceholder(bool isShown) {
    if (placeholder) {
        placeholder->SetIsEnabled(isShown);
    }
}

void RGUIInputField::RequestCaretDraw() {
    // The caret is drawn in OnRender, so the node is marked dirty instead of drawing at once.
    RGUINodeTree::SetDirty(node);
}

Handle<GameObject> RGUIInputField::CreateCaretObject(const std::string& name) {
    return RGUIGameObjects::CreateCanvasRendererNode(name, node->transform)->GetGameObject();
}

void RGUITextInputLimitChar::OnAwakeInNodeTree() {
    textInput = ComAs<RGUIInputField>(GetCom(ComType::InputField));
    if (!textInput) {
        return;
    }
    // Replaces the limit the field read from its own record. The default of 6 gives 12, which
    // leaves room for text that TrimContent later measures by weight.
    textInput->characterLimit = 2 * settings.maxCharacters;
    // The listener is held by the field and may outlast this component, hence the check of the
    // Ref.
    textInput->onEndEdit.Add([limit = Ref<RGUITextInputLimitChar>(this)](const std::string&) {
        if (limit) {
            limit->TrimContent();
        }
    });
}

void RGUITextInputLimitChar::TrimContent() {
    if (textInput) {
        // The weights are counted over UTF-16, while the field keeps UTF-8, so the text is
        // converted both ways.
        textInput->SetText(ToUtf8(TrimToWeight(ToUtf16(textInput->GetText()), settings.maxCharacters)));
    }
}

void RGUIInputField::GetInspectorInfo(RGUINode*& textNode, RGUINode*& placeholderNode, std::string& text,
                                      int& characterLimit) const {
    const RGUIText* shown = textComponent.Get();
    const RGUIText* hint = placeholder.Get();
    textNode = shown ? shown->GetNode() : nullptr;
    placeholderNode = hint ? hint->GetNode() : nullptr;
    text = GetText();
    // The parameter hides the member of the same name, so the member needs the explicit this.
    characterLimit = this->characterLimit;
}

}  // namespace Lightfoot
