// The train's stops: their names and the locations they lead to, in the
// order of the station's menu keys (a, b, ...).
#pragma once

#include "platform/basic_types.h"

inline constexpr int TRAIN_STOPS = 7;

extern const cptr train_stops[TRAIN_STOPS];
extern const s16b train_jump[TRAIN_STOPS];
