#pragma once

#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Vellum {

/// The number that stands for the name of a shader property, a keyword, a pass tag or a temporary target.
/// A name keeps its number until the process ends, so ids may be kept in constants. Main thread only.
class PropertyId {
public:
    /// The id of the empty name.
    constexpr PropertyId() = default;

    // Implicit, so that a name serves wherever an id is asked for. Code that runs every frame keeps the id.
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    /// The id with that number, as scripts hold it. A number that was never given out yields the empty id.
    static PropertyId FromNumber(int number);

    int GetNumber() const { return number; }
    const std::string& GetName() const;
    bool IsEmpty() const { return number == 0; }

    /// The id of this name followed by "_ST": a texture's scale (x, y) and offset (z, w).
    PropertyId GetScaleOffsetId() const;

    friend auto operator<=>(PropertyId, PropertyId) = default;

private:
    int number = 0;
};

/// The tag by which a draw chooses shader passes.
using ShaderTagId = PropertyId;

}  // namespace Vellum
