#pragma once
// Fixed-size integer and boolean types the host object model spells its signatures with.
#include <cstdint>

namespace Adesk {
typedef std::int8_t Int8;
typedef std::int16_t Int16;
typedef std::int32_t Int32;
typedef std::int64_t Int64;
typedef std::uint8_t UInt8;
typedef std::uint16_t UInt16;
typedef std::uint32_t UInt32;
typedef std::uint64_t UInt64;
typedef bool Boolean;
constexpr Boolean kTrue = true;
constexpr Boolean kFalse = false;
typedef std::intptr_t IntPtr;
typedef std::uintptr_t UIntPtr;
typedef std::intptr_t LongPtr;
typedef std::uintptr_t ULongPtr;
}  // namespace Adesk
