#pragma once

#include "engine/scene/game_object.h"

namespace Vellum {
class Button;
class Text;
}  // namespace Vellum

namespace Lightfoot {

/// A developer's panel that compares effects on the engine's particle system ("old") with those on the client's own
/// ("new"). Each template gets a button that spawns a row of it.
class ParticleTestUI final : public Behaviour {
    VELLUM_CLASS(ParticleTestUI, Behaviour)
private:
    /// The old effects, or the new.
    struct Kind {
        std::vector<Handle<GameObject>> templates;
        Handle<Transform> layout;
        std::vector<Handle<GameObject>> buttons;
        std::vector<Handle<GameObject>> objects;
    };

    void Awake() override;
    void Fields(FieldArchive& archive) override;

    Kind& GetShown() { return isOld ? oldKind : newKind; }
    void AddClickListener(Button& button, std::function<void()> action);
    void AddButton(Kind& kind, const Handle<GameObject>& effect);
    void Spawn(Kind& kind, const Handle<GameObject>& effect);
    void Switch();
    void Clear();
    void RefreshLabel();

    Kind oldKind;
    Kind newKind;
    Handle<Button> buttonTemplate;
    Handle<Text> label;
    Handle<Button> clearButton;
    Handle<Button> switchButton;
    bool isOld = true;
};

}  // namespace Lightfoot
