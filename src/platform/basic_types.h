// The basic types every module of the game uses.
//
// Record layouts that are written to disk (caches, save files, scores) are
// built from these, so their widths are fixed here once and checked.
#pragma once

#include <cstddef>
#include <cstdint>

using byte = std::uint8_t;   // unsigned 8 bits
using s16b = std::int16_t;   // signed 16 bits
using u16b = std::uint16_t;  // unsigned 16 bits
using s32b = std::int32_t;   // signed 32 bits
using u32b = std::uint32_t;  // unsigned 32 bits
using errr = int;            // result code: 0 success, -1 failure, >0 details
using cptr = const char *;   // read-only text
using vptr = void *;         // untyped pointer
using huge = std::uint32_t;  // an unsigned length

// Booleans are stored as single bytes in every record.
inline constexpr bool TRUE = true;
inline constexpr bool FALSE = false;

static_assert(sizeof(bool) == 1, "records store booleans as single bytes");
static_assert(sizeof(s16b) == 2 && sizeof(s32b) == 4, "fixed-width integers");
