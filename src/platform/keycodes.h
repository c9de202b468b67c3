// Key codes that carry a meaning of their own in the key queue, shared by
// the display modules that produce keys and the reader that consumes them.
#pragma once

inline constexpr int ESCAPE = 27;             // cancel
inline constexpr int KEY_IGNORE = 29;         // dropped by the key reader
inline constexpr int KEY_MACRO_END = 30;      // ends an expanded macro action
inline constexpr int KEY_SPECIAL_START = 31;  // begins a key without a character
inline constexpr int KEY_SPECIAL_END = 13;    // ends that sequence
inline constexpr int KEY_REPEAT = 22;         // replay the last command (^V)
