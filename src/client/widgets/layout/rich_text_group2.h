#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace Vellum {
class RectTransform;
class Text;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

class FlowLayoutGroup2;

/// Lays a paragraph of text pieces, line breaks and interface objects out in the rows of the flow layout on its object.
/// It cuts text into pieces that fit the rest of the current row, measured glyph by glyph, each shown by a copy of the
/// template text. Pieces and line breaks come from a pool that all groups share, once a parent for it is set.
class RichTextGroup2 final : public Behaviour {
    VELLUM_CLASS(RichTextGroup2, Behaviour)
public:
    using BackPool = std::function<void(const Handle<GameObject>& object)>;

    /// Pooled objects wait inactive under the transform. Objects of other kinds go to the callback, or are destroyed.
    static void SetPool(const Handle<Transform>& parent, BackPool callback);
    /// Forgets the pool without destroying what it holds.
    static void ClearPool();
    static void PushPool(std::vector<Handle<GameObject>>& objects);
    static Handle<GameObject> PopPool(std::string_view typeName);
    static int GetTextItemCacheCount();
    static int GetNewLineCacheCount();

    /// The text may hold rich-text tags; a piece that ends inside one closes it, and the next opens it again.
    void AddText(std::string_view text);
    void AddTextObject(std::u16string_view text, float width);
    void AddNewLine();
    void AddObject(const Handle<GameObject>& object);

    /// The start plus the advances of the text's characters, tags left out.
    float GetTextBtnWidth(const Text& text, float start) const;
    void UpdateRowLastWidth(float width);

    /// Takes back all that was added.
    void Clear();

    Handle<Text> textPrefab;

protected:
    void Fields(FieldArchive& archive) override;

private:
    void FetchComponents();
    std::u16string CloseAndReopen(std::u16string& piece, std::u16string_view fullTag, std::u16string_view name) const;

    Handle<RectTransform> rectTransform;
    Handle<FlowLayoutGroup2> flowLayout;
    std::vector<Handle<GameObject>> childrens;
    float lastRowWidth = 0.0f;
};

}  // namespace Lightfoot::Korbelt
