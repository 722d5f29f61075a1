/*
 * Fills a panel with one button per effect template, and spawns, switches and clears rows of
 * copies for two kinds of effect. Awake wires the buttons; Spawn and Clear change the objects of
 * one kind, Switch flips isOld, and all three end by refreshing the label. The kind that GetShown
 * returns is switched on, while the other keeps its objects, switched off.
 */
#include "client/scene/staged/particle_test_ui.h"

#include "base/format.h"
#include "engine/scene/field_archive.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {
namespace {

constexpr int kRowLength = 10;
constexpr Vector3 kFirstPlace{-5.0f, -7.0f, 10.0f};

void SetAllActive(std::span<const Handle<GameObject>> objects, bool isActive) {
    for (const Handle<GameObject>& object : objects) {
        if (object) {
            object->SetActive(isActive);
        }
    }
}

}  // namespace

void ParticleTestUI::Fields(FieldArchive& archive) {
    archive.Value("oldTemplates", oldKind.templates);
    archive.Value("newTemplates", newKind.templates);
    archive.Value("buttonTemplate", buttonTemplate);
    archive.Value("oldLayout", oldKind.layout);
    archive.Value("newLayout", newKind.layout);
    archive.Value("label", label);
    archive.Value("clearButton", clearButton);
    archive.Value("switchButton", switchButton);
}

void ParticleTestUI::Awake() {
    for (Kind* kind : {&oldKind, &newKind}) {
        for (const Handle<GameObject>& effect : kind->templates) {
            AddButton(*kind, effect);
        }
    }
    AddClickListener(*clearButton, [this] { Clear(); });
    AddClickListener(*switchButton, [this] { Switch(); });
}

void ParticleTestUI::AddClickListener(Button& button, std::function<void()> action) {
    // The button holds the listener and may outlast the panel. The action carries a raw this, so
    // the handle is checked first, and a click after the panel's end does nothing.
    button.onClick.Add([panel = Handle<ParticleTestUI>(this), action = std::move(action)] {
        if (panel) {
            action();
        }
    });
}

void ParticleTestUI::AddButton(Kind& kind, const Handle<GameObject>& effect) {
    const Handle<Button> button = Instantiate(buttonTemplate, kind.layout);
    const Handle<GameObject> object = button->GetGameObject();
    object->SetActive(&kind == &GetShown());
    object->GetComponentInChildren<Text>(true)->SetText(effect->GetName());
    AddClickListener(*button, [this, &kind, effect] { Spawn(kind, effect); });
    kind.buttons.push_back(object);
}

void ParticleTestUI::Spawn(Kind& kind, const Handle<GameObject>& effect) {
    for (int count = 0; count < kRowLength; ++count) {
        // The number of objects gives the next free cell: with 23 there, row 2 and column 3 lead
        // to the place (-2, -7, 12). It is read anew in each turn because push_back has raised it.
        const auto [row, column] = std::div(CountOf(kind.objects), kRowLength);
        const Vector3 place = kFirstPlace + Vector3{static_cast<float>(column), 0.0f, static_cast<float>(row)};
        const Handle<GameObject> object = Instantiate(effect);
        object->SetActive(&kind == &GetShown());
        object->GetTransform()->SetLocalPose(place, Quaternion::kIdentity, Vector3::kOne);
        kind.objects.push_back(object);
    }
    RefreshLabel();
}

void ParticleTestUI::Switch() {
    isOld = !isOld;
    for (const Kind* kind : {&oldKind, &newKind}) {
        SetAllActive(kind->objects, kind == &GetShown());
        SetAllActive(kind->buttons, kind == &GetShown());
    }
    RefreshLabel();
}

void ParticleTestUI::Clear() {
    std::vector<Handle<GameObject>>& objects = GetShown().objects;
    // Taking from the end leaves no gaps in the grid, so Spawn can go on from the count: 25
    // objects become 15, and the next one lands in row 1, column 5.
    for (int count = 0; count < kRowLength && !objects.empty(); ++count) {
        Destroy(objects.back());
        objects.pop_back();
    }
    RefreshLabel();
}

void ParticleTestUI::RefreshLabel() {
    label->SetText(Format(isOld ? "旧粒子系统对象 数量 :{0}" : "新粒子 数量 :{0}", GetShown().objects.size()));
}

}  // namespace Lightfoot
