#pragma once

#include "base/format.h"
#include "tests/support/template_test.h"

namespace Lightfoot {

/// A node whose area is measured from the lower left corner of its parent.
inline std::string Node(std::string_view name, Rect area, std::string_view components, std::string_view children = "") {
    return Format(R"({{"name": "{0}", "children": [{1}], "components": [{{"class": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [{2}, {3}], "sizeDelta": [{4}, {5}]}}{6}{7}]}})",
                  name, children, area.Center().x, area.Center().y, area.width, area.height,
                  components.empty() ? "" : ", ", components);
}

/// A view of hand-placed nodes, whose scripts note what they hear.
class ControlTest : public TemplateTest {
protected:
    using TemplateTest::TemplateTest;

    /// Scripts get `com(path, class)`, and `note(word)`, which makes a listener that notes the word and its argument.
    void ShowNodes(std::initializer_list<std::string> nodes, SourceFiles files = {}) {
        std::string children;
        for (const std::string& node : nodes) {
            children += (children.empty() ? "" : ", ") + node;
        }
        Show(Node("View", {0, 0, 64, 64}, "", children), std::move(files));
        Run(R"(notes = {}
            function com(path, class) return view.transform:Find(path):GetComponent(class) end
            function note(word)
                return function(value)
                    local isPlain = value ~= nil and type(value) ~= "userdata"
                    notes[#notes + 1] = isPlain and word .. "=" .. tostring(value) or word
                end
            end)");
        Step(2);
    }

    std::string TakeNotes() {
        const auto words = Eval<std::string>("table.concat(notes, ' ')");
        Run("notes = {}");
        return words;
    }

    std::string Tap(Vector2 point) {
        input.Tap(point);
        Play();
        return TakeNotes();
    }
};

}  // namespace Lightfoot
