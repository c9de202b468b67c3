// Colours and glyphs that preference files set beside those of the info
// arrays: one colour per object class, and the misc table, whose entries
// 0x30-0x7F are the projection pictures and 0x80-0xFF the flavour glyphs
// (a flavoured kind's flavor code indexes it).
#pragma once

#include "platform/basic_types.h"

inline constexpr int TVAL_ATTR_MAX = 128;
inline constexpr int MISC_VISUAL_MAX = 256;

extern byte tval_to_attr[TVAL_ATTR_MAX];
extern byte misc_to_attr[MISC_VISUAL_MAX];
extern char misc_to_char[MISC_VISUAL_MAX];
