#pragma once

#include "base/byte_writer.h"
#include "base/prelude.h"

// A scene data file and a grid table, put together without the descriptions that read them.

namespace Lightfoot {

/// The values one after the other, each in the width of its type.
template <class... Values>
Bytes Packed(const Values&... values) {
    ByteWriter writer;
    const auto write = [&]<class T>(const T& value) {
        if constexpr (std::is_same_v<T, Bytes>) {
            writer.WriteBytes(value);
        } else {
            writer.Write<T>(value);
        }
    };
    (write(values), ...);
    return writer.TakeBytes();
}

inline Bytes WithSectionTable(const std::vector<Bytes>& sections) {
    Bytes table = Packed(static_cast<int32_t>(sections.size()));
    Bytes bodies;
    for (const Bytes& section : sections) {
        table = Packed(table, static_cast<int32_t>(bodies.size()), static_cast<int32_t>(section.size()));
        bodies = Packed(bodies, section);
    }
    return Packed(table, bodies);
}

/// Each record's fields count up, so that two that are swapped show.
inline std::vector<Bytes> MakeSceneSections() {
    using S = int16_t;
    using B = uint8_t;
    const Bytes transform = Packed(S{1}, 2, B{3}, S{4}, S{5}, S{6}, S{7}, S{8});
    const Bytes renderer = Packed(transform, S{9}, B{10}, B{2}, S{12}, S{13}, B{14}, S{15}, B{3}, 17, B{1});
    return {
        Packed(S{2}, S{0}, S{2}, 'h', 'i'),
        Packed(S{1}, 1.f, 2.f, 3.f, S{1}, 4.f, 5.f, 6.f, 7.f),
        Packed(S{1}, S{2}, S{3}, S{4}, S{5}, B{3}, 7.f, S{8}, B{2}, 10.f, 11.f, B{2}, 13.f),
        Packed(0, S{1}, 2, 3, 4, 5, B{1}, 7, 8, 9, 10.f, B{1}, 11, 12, B{1}, 13, 14),
        Packed(S{2}, S{36}, renderer, S{-1}, renderer),
        Packed(S{1}, S{26}, transform, B{1}, 2, 3),
        Packed(S{1}, S{0}, transform, B{1}, B{0}, 3.f, B{4}, S{5}, 6, 7.f, 8.f, 9.f, 10.f, B{1}, 12, 13, 14.f),
        Packed(S{1}, S{32}, transform, B{1}, S{2}, 3.f, 4, 5),
        Packed(S{1}, S{37}, transform, 1, 2, 3.f, 4.f, S{5}, S{6}),
        Packed(B{1}, S{2}, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f),
        Packed(S{1}, transform),
        Packed(S{1}, 1, S{2}),
        Packed(B{1}, 2.f, S{3}, S{4}, S{5}, S{8}, 7),
        Packed(S{1}, S{8}, S{1}, S{2}, 3.f),
    };
}

/// The scenes 1 to 3, of two by two cells: a sound one, one that is short of a cell, and one with a negative run.
inline Bytes MakeGridTable() {
    using S = int16_t;
    using B = uint8_t;
    const auto scene = [](int id) { return Packed(id, -1, S{2}, S{2}, 3, static_cast<S>(id - 1)); };
    return WithSectionTable({Packed(S{3}, S{18}, scene(1), scene(2), scene(3)),
                             Packed(3, 2, 1, B{0}, 3, B{7}, 1, 3, B{1}, 2, -4, B{1}, 8, B{1})});
}

}  // namespace Lightfoot
