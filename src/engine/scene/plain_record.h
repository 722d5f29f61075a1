#pragma once

namespace Vellum {

/// Marks a record whose described fields are all plain values, with no reference to an object among them and no state
/// besides them, so that copying it by assignment gives what copying it field by field would. A clone then takes such
/// a record whole, which matters for the many curves of a particle system. Specialise it beside the record's `Fields`.
template <class Record>
inline constexpr bool kIsPlainRecord = false;

}  // namespace Vellum
