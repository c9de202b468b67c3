// Names of the sixteen colours as the colour editor shows them.
#pragma once

#include "platform/basic_types.h"

inline constexpr int COLOR_NAMES_MAX = 16;

extern const cptr color_names[COLOR_NAMES_MAX];
