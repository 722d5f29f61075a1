#pragma once

#include "engine/scene/game_object.h"
#include "engine/ui/fields/input_field.h"

namespace Lightfoot {

/// Marks an engine input field for a mini-game host's keyboard. No host of this client has one, so templates that
/// carry it get the field's own text entry.
class WxInputField final : public Behaviour {
    VELLUM_CLASS(WxInputField, Behaviour)
public:
    Handle<InputField> input;

private:
    void OnEnable() override { input = GetGameObject()->GetComponent<InputField>(); }
};

}  // namespace Lightfoot
