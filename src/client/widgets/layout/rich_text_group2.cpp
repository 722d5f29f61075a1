/*
 * Walks a paragraph character by character, cuts it into pieces that fit the current row, and
 * hangs pieces, line breaks and added objects under the flow layout. The running width in
 * lastRowWidth ties this together: AddText reads it to choose the cuts, UpdateRowLastWidth
 * advances it after a piece or object, and AddText resets it at a cut or line break. What was
 * added is remembered in childrens, from which Clear hands it to the static pool or, when the pool
 * has no parent, destroys it.
 */
#include "client/widgets/layout/rich_text_group2.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/utf.h"
#include "client/widgets/layout/flow_layout_group2.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot::Korbelt {
namespace {

// The pool tells objects apart by name alone. AddTextObject gives this name to a new piece, which
// must keep it to be used again.
constexpr std::string_view kTextItemName = "RichTextItem";
constexpr std::string_view kPooledNewLineName = "RichTextNewLine";
constexpr std::string_view kNewLineName = "NewLine";
// Holds for each of the two lists on its own: with 30 objects waiting, the next is destroyed.
constexpr int kMaxCached = 30;

/// Keeps the line break's preferred width just short of the rest of the row, so that rounding cannot keep it there.
constexpr float kNewLineSlack = 0.001f;

struct Pool {
    Handle<Transform> poolTransform;
    RichTextGroup2::BackPool backPoolCallback;
    std::vector<Handle<GameObject>> newLineCache;
    std::vector<Handle<GameObject>> textChache;
};

Pool pool;

/// The character at a place, a surrogate pair whole, and how many units it takes.
std::pair<char32_t, size_t> CharacterAt(std::u16string_view text, size_t place) {
    size_t next = place;
    const char32_t character = NextCodePoint(text, next);
    return {character, next - place};
}

/// The advance of a character in the text's font, or 0 with a warning where the font has none.
int GetAdvance(const Text& text, char32_t character) {
    const Handle<Font> font = text.GetFont();
    const std::optional<Glyph> glyph =
        font ? font->GetCharacterInfo(character, text.GetFontSize(), text.GetFontStyle()) : std::nullopt;
    if (!glyph) {
        std::string shown;
        AppendCodePoint(shown, character);
        Log::Warning("Can not get character info: {0}, {1}", shown, font ? font->GetName() : std::string());
        return 0;
    }
    return glyph->advance;
}

void Cache(std::vector<Handle<GameObject>>& cache, const Handle<GameObject>& object) {
    if (CountOf(cache) >= kMaxCached) {
        Object::Destroy(object);
        return;
    }
    cache.push_back(object);
    object->SetActive(false);
    object->GetTransform()->SetParent(pool.poolTransform, false);
}

}  // namespace

void RichTextGroup2::SetPool(const Handle<Transform>& parent, BackPool callback) {
    pool.poolTransform = parent;
    pool.backPoolCallback = std::move(callback);
}

void RichTextGroup2::ClearPool() {
    // This drops the parent and the callback too, so PushPool does nothing until SetPool is called
    // again.
    pool = {};
}

void RichTextGroup2::PushPool(std::vector<Handle<GameObject>>& objects) {
    // Without a parent the list is left untouched and its objects stay with the caller, which is
    // why Clear tests the parent before it chooses this way.
    if (!pool.poolTransform) {
        return;
    }
    for (const Handle<GameObject>& object : objects) {
        if (!object) {
            continue;
        }
        if (object->GetName() == kTextItemName) {
            Cache(pool.textChache, object);
        } else if (object->GetName() == kPooledNewLineName) {
            Cache(pool.newLineCache, object);
        } else if (pool.backPoolCallback) {
            pool.backPoolCallback(object);
        } else {
            Object::Destroy(object);
        }
    }
    // Emptied because the objects now belong to the pool or the callback, or are gone.
    objects.clear();
}

Handle<GameObject> RichTextGroup2::PopPool(std::string_view typeName) {
    // Any other name gives no list, so the loop is skipped and the result is null.
    std::vector<Handle<GameObject>>* cache = typeName == kTextItemName        ? &pool.textChache
                                             : typeName == kPooledNewLineName ? &pool.newLineCache
                                                                              : nullptr;
    // An object destroyed while it waited is passed over.
    while (cache && !cache->empty()) {
        const Handle<GameObject> object = cache->back();
        cache->pop_back();
        if (object) {
            object->SetActive(true);
            // The object still hangs under the pool's parent here; the caller has to move it.
            object->GetTransform()->SetLocalPosition(Vector3::kZero);
            return object;
        }
    }
    return nullptr;
}

int RichTextGroup2::GetTextItemCacheCount() {
    return CountOf(pool.textChache);
}

int RichTextGroup2::GetNewLineCacheCount() {
    return CountOf(pool.newLineCache);
}

void RichTextGroup2::FetchComponents() {
    // Looked up on first use and then kept. The methods that add something call this first, so
    // they need no earlier set-up call.
    if (!rectTransform) {
        rectTransform = GetGameObject()->GetRectTransform();
    }
    if (!flowLayout) {
        flowLayout = GetGameObject()->GetComponent<FlowLayoutGroup2>();
    }
}

std::u16string RichTextGroup2::CloseAndReopen(std::u16string& piece, std::u16string_view fullTag,
                                              std::u16string_view name) const {
    // With "color=red" open, the piece "<color=red>Hel" becomes "<color=red>Hel</color>", and the
    // returned "<color=red>" starts the next piece. With no tag open, the piece stays as it is.
    if (fullTag.empty()) {
        return {};
    }
    piece.append(u"</").append(name).append(u">");
    return std::u16string(u"<").append(fullTag).append(u">");
}

void RichTextGroup2::AddText(std::string_view utf8) {
    FetchComponents();
    if (!textPrefab || !flowLayout) {
        return;
    }
    const std::u16string text = ToUtf16(utf8);
    if (const Handle<Font> font = textPrefab->GetFont()) {
        // Requested before the loop, so that GetAdvance can find the glyphs when it measures them.
        font->RequestCharactersInTexture(text, textPrefab->GetFontSize(), textPrefab->GetFontStyle());
    }
    const float rowWidth = flowLayout->workingRowWidth;
    std::u16string piece;
    int width = 0;
    // What stands between the brackets of the open tag; empty means that none is open.
    std::u16string fullTag;
    std::u16string tagName;
    for (size_t place = 0; place < text.size();) {
        const char16_t unit = text[place];
        const size_t tagEnd = unit == u'<' ? text.find(u'>', place + 1) : std::u16string::npos;
        if (unit == u'\n') {
            // The tag has to be closed before the piece is handed over. At a second line break in
            // a row the width is 0, so AddTextObject adds nothing and just the break follows.
            std::u16string reopened = CloseAndReopen(piece, fullTag, tagName);
            AddTextObject(piece, static_cast<float>(width));
            // Comes after AddTextObject, which has just added the piece's width to the row.
            lastRowWidth = 0.0f;
            AddNewLine();
            piece = std::move(reopened);
            width = 0;
            ++place;
            continue;
        }
        // A "<" that no ">" follows is an ordinary character.
        if (tagEnd != std::u16string::npos && place + 1 < text.size()) {
            // Tags are copied into the piece without adding to its width, since they are not
            // drawn.
            if (text[place + 1] == u'/') {
                piece.append(u"</").append(text.substr(place + 2, tagEnd - place - 2)).append(u">");
                fullTag.clear();
                tagName.clear();
            } else {
                fullTag = text.substr(place + 1, tagEnd - place - 1);
                // "size=20" gives "size"; a tag without "=", such as "b", is its own name.
                tagName = fullTag.substr(0, fullTag.find(u'='));
                piece.append(u"<").append(fullTag).append(u">");
            }
            place = tagEnd + 1;
            continue;
        }

        const auto [character, length] = CharacterAt(text, place);
        const int advance = GetAdvance(*textPrefab, character);
        float rest = rowWidth - lastRowWidth;
        // A row that is exactly full counts as a new one, so the next character is measured
        // against the whole width.
        if (Approximately(rest, 0.0f)) {
            lastRowWidth = 0.0f;
            rest = rowWidth;
        }
        // A piece must stay narrower than the rest. With a row of 200 and 150 used, a piece of 40
        // takes an advance of 9 but is cut before one of 10. A character wider than the whole row
        // is still appended after the cut, so the loop always moves on.
        if (rest <= static_cast<float>(width + advance)) {
            std::u16string reopened = CloseAndReopen(piece, fullTag, tagName);
            AddTextObject(piece, static_cast<float>(width));
            lastRowWidth = 0.0f;
            piece = std::move(reopened);
            width = 0;
        }
        piece.append(text.substr(place, length));
        width += advance;
        place += length;
    }
    // No line break follows the remainder, so the next text or object goes on in the same row.
    if (!piece.empty()) {
        AddTextObject(piece, static_cast<float>(width));
    }
}

void RichTextGroup2::AddTextObject(std::u16string_view text, float width) {
    FetchComponents();
    // A width of 0 also turns away pieces that hold nothing but tags.
    if (width <= 0.0f || text.empty() || !textPrefab || !flowLayout) {
        return;
    }
    Handle<GameObject> object = PopPool(kTextItemName);
    Handle<Text> label;
    if (!object) {
        label = Object::Instantiate(textPrefab, rectTransform, false);
        object = label->GetGameObject();
        object->SetName(std::string(kTextItemName));
    } else {
        label = object->GetComponent<Text>();
        // A pooled label may come from a group with another template, so these settings are copied
        // from this group's own.
        label->GetRectTransform()->SetSizeDelta(textPrefab->GetRectTransform()->GetSizeDelta());
        label->SetFontSize(textPrefab->GetFontSize());
        label->SetAlignment(textPrefab->GetAlignment());
        label->SetFont(textPrefab->GetFont());
    }
    label->SetText(ToUtf8(text));
    // The piece was already cut to fit its row, so the label must not wrap it a second time.
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label->SetVerticalOverflow(VerticalWrapMode::Overflow);
    object->GetTransform()->SetParent(flowLayout->GetTransform(), false);
    childrens.push_back(object);
    UpdateRowLastWidth(width);
}

void RichTextGroup2::AddNewLine() {
    FetchComponents();
    if (!flowLayout) {
        return;
    }
    Handle<GameObject> object = PopPool(kPooledNewLineName);
    if (!object) {
        object = GameObject::CreateWithRect(std::string(kNewLineName));
    }
    // Takes the row width that the flow layout kept from its own last pass, not this group's
    // running width, which AddText has already set to 0. With a row of 300 and 120 used, the break
    // gets 179.999.
    const float rest = flowLayout->workingRowWidth - flowLayout->GetLastRowWidth() - kNewLineSlack;
    const Handle<LayoutElement> element = object->GetOrAddComponent<LayoutElement>();
    element->SetPreferredSize({std::max(rest, 0.0f), element->GetPreferredSize().y});
    object->GetTransform()->SetParent(flowLayout->GetTransform(), false);
    childrens.push_back(object);
}

void RichTextGroup2::AddObject(const Handle<GameObject>& object) {
    FetchComponents();
    if (!object || !flowLayout) {
        return;
    }
    object->GetTransform()->SetParent(flowLayout->GetTransform(), false);
    float width = object->GetRectTransform() ? object->GetRectTransform()->GetSize().x : 0.0f;
    // The wider of the rectangle and the label counts: with a rectangle of 80 and advances of 95,
    // the margin makes it 105.
    if (const Handle<Text> label = object->GetComponentInChildren<Text>(true)) {
        constexpr float kLabelMargin = 10.0f;
        width = std::max(width, GetTextBtnWidth(*label, kLabelMargin));
    }
    if (width > 0.0f) {
        UpdateRowLastWidth(width);
        childrens.push_back(object);
    }
}

float RichTextGroup2::GetTextBtnWidth(const Text& label, float start) const {
    const std::u16string text = ToUtf16(label.GetText());
    if (const Handle<Font> font = label.GetFont()) {
        font->RequestCharactersInTexture(text, label.GetFontSize(), label.GetFontStyle());
    }
    float width = start;
    for (size_t place = 0; place < text.size();) {
        // As in AddText, a "<" that is never closed is measured like other characters.
        if (const size_t tagEnd = text[place] == u'<' ? text.find(u'>', place + 1) : std::u16string::npos;
            tagEnd != std::u16string::npos) {
            place = tagEnd + 1;
            continue;
        }
        const auto [character, length] = CharacterAt(text, place);
        width += static_cast<float>(GetAdvance(label, character));
        place += length;
    }
    return width;
}

void RichTextGroup2::UpdateRowLastWidth(float width) {
    if (!flowLayout) {
        return;
    }
    // With a row of 200, a spacing of 5 and 150 used, a width of 40 gives 195 and stays. A width
    // of 50 would give 205, so it is taken to have wrapped and the new row starts at 50.
    lastRowWidth += flowLayout->spacing.x + width;
    if (lastRowWidth > flowLayout->workingRowWidth) {
        lastRowWidth = width;
    }
}

void RichTextGroup2::Clear() {
    if (pool.poolTransform) {
        PushPool(childrens);
    } else {
        for (const Handle<GameObject>& child : childrens) {
            if (child) {
                // Detached first, so that the flow layout no longer counts it as a child, whenever
                // the destruction takes effect.
                child->GetTransform()->SetParent(nullptr, false);
                Object::Destroy(child);
            }
        }
        childrens.clear();
    }
    FetchComponents();
    if (flowLayout) {
        // Both row widths go back to 0 together, so that the next text starts on an empty row.
        flowLayout->SetLastRowWidth(0.0f);
    }
    lastRowWidth = 0.0f;
}

void RichTextGroup2::Fields(FieldArchive& archive) {
    Behaviour::Fields(archive);
    archive.Value("textPrefab", textPrefab);
}

}  // namespace Lightfoot::Korbelt
