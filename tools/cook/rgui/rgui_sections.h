#pragma once

#include <memory>
#include <span>
#include <string>

#include "client/rgui/core/data/rgui_data.h"
#include "engine/assets/field_value.h"

namespace Lightfoot::Cook {

class RGUIRecordWriter;

/// Writes, for one data file, a section whose layout belongs to one kind of component.
class IRGUISectionWriter {
public:
    virtual ~IRGUISectionWriter() = default;

    /// Takes one component's settings and returns their index in the section. They are a null value when the source
    /// gives none. `record` has the file's pools, the template's links and the means to fail; `field` is their path.
    virtual int32_t Add(const FieldValue& settings, const std::string& field, RGUIRecordWriter& record) = 0;
    virtual void Write(ByteWriter& section) const = 0;
};

/// A whole-number field of a component's record that is an index into such a section. In a source, the member of that
/// name holds the settings themselves.
struct RGUISectionUse {
    ComType comType;
    std::string_view member;
    RGUIData::SerializeID section;
    std::unique_ptr<IRGUISectionWriter> (*createWriter)();
};

template <class Writer>
std::unique_ptr<IRGUISectionWriter> CreateSectionWriter() {
    return std::make_unique<Writer>();
}

/// Null for an ordinary field.
const RGUISectionUse* FindSectionUse(ComType comType, std::string_view member);

}  // namespace Lightfoot::Cook
