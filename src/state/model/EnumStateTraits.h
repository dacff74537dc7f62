#pragma once

// The number of values and the default of an enumeration held by an
// EnumState. Every enumeration an EnumState holds specialises it next to its
// declaration.
template <typename E>
struct EnumStateTraits;
