// The texts of the level feelings, by the level's feeling (FEELING_NONE to
// FEELING_BORING); a larger value reads as the last.
#pragma once

#include "platform/basic_types.h"

inline constexpr int FEELING_TEXT_MAX = 11;

extern const cptr do_cmd_feeling_text[FEELING_TEXT_MAX];
