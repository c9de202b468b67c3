// The inputs of the save-file reader's fuzz target (fuzz_save).
//
// An input is a save file as it lies on disk, or, when its first byte is
// 'V', the values of one (the header and every value after it) whose
// chaining and sums the target makes, so that changed values still reach
// the end of the reader.
#pragma once

#include <cstdint>

// The first byte of an input given as values.
inline constexpr std::uint8_t FUZZ_SAVE_VALUES = 'V';
