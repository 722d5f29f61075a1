/*
 * Moves a record's text settings onto the node's text mesh in two steps. Apply sets all but the
 * font and notes the font's name; the awake call then loads that font from its bundle. The hold on
 * the bundle has to last as long as the font is shown, so the two are given up together.
 */
#include "client/rgui/scene/wrappers/rgui_text_mesh.h"

#include "client/loading/bundles/rgui_asset_bundle.h"
#include "engine/text/font.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, TextMeshItem& item) {
    archive.String("text", item.textStrId);
    archive.Value("offsetZ", item.offsetZ);
    archive.Value("characterSize", item.characterSize);
    archive.Value("lineSpacing", item.lineSpacing);
    archive.Value("tabSize", item.tabSize);
    archive.Value("anchor", item.anchor);
    archive.Value("alignment", item.alignment);
    archive.Value("fontSize", item.fontSize);
    archive.Value("fontStyle", item.fontStyle);
    archive.Value("richText", item.richText);
    archive.String("fontName", item.fontNameId);
}

void RGUITextMesh::OnAwakeInNodeTree() {
    if (fontAssetName.empty()) {
        return;
    }
    if (const BundlePtr bundle = fontBundle.Take("uis/fonts_bundle")) {
        GetWrapped()->SetFont(bundle->LoadAsset<Font>(fontAssetName));
    }
}

void RGUITextMesh::Release() {
    RGUIRecordWrapper::Release();
    // An empty name stops a later awake from loading the former user's font.
    fontAssetName.clear();
    fontBundle.Reset();
}

void RGUITextMesh::Clean(TextMesh& textMesh) {
    // Else the pooled text mesh keeps the font loaded after its bundle goes, and shows it to the next user whose font
    // bundle is not open at awake.
    textMesh.SetFont({});
}

void RGUITextMesh::Apply(TextMesh& textMesh, const TextMeshItem& item) {
    textMesh.SetText(GetString(item.textStrId));
    textMesh.SetOffsetZ(item.offsetZ);
    textMesh.SetCharacterSize(item.characterSize);
    textMesh.SetLineSpacing(item.lineSpacing);
    textMesh.SetTabSize(item.tabSize);
    textMesh.SetAnchor(item.anchor);
    textMesh.SetAlignment(item.alignment);
    textMesh.SetFontSize(item.fontSize);
    textMesh.SetFontStyle(item.fontStyle);
    textMesh.SetRichText(item.richText);
    // The font itself waits for OnAwakeInNodeTree, so this has to run first.
    fontAssetName = GetString(item.fontNameId);
}

void RGUITextMesh::ApplyDefaults(TextMesh& textMesh) {
    Apply(textMesh, {});
    // The font is taken off before the hold on its bundle is dropped.
    textMesh.SetFont({});
    fontBundle.Reset();
}

}  // namespace Lightfoot
