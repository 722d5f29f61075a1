#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace Vellum {
class InputField;
}

namespace Lightfoot {

/// Limits the input field on its object to a weight of characters, where an ASCII character weighs 0.65 and any other
/// UTF-16 unit 1, so that a name fits its plate in either script. The field itself takes twice as many units.
class TextInputLimitChar final : public Behaviour {
    VELLUM_CLASS(TextInputLimitChar, Behaviour)
public:
    /// Cuts the field's text to the longest start within the weight, keeping a surrogate pair whole or not at all.
    void TrimContent();
    void OnValueChange(const std::string&) { TrimContent(); }
    void OnEditEnd(const std::string&) { TrimContent(); }

    int maxCharacters = 6;

protected:
    void Awake() override;
    void Fields(FieldArchive& archive) override;

private:
    Handle<InputField> textInput;
};

}  // namespace Lightfoot
