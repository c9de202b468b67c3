// The worth of an object in gold, on which store prices, random-artifact
// power and pack order rest.
//
// The result is that of a single item of the stack, never negative and
// never above the largest s32b (sums are made in 64 bits and clamped).
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

// What the player would take one item of the stack to be worth: an unknown
// object is judged by its kind or class, a known one by all its parts; a
// plain discount (1-99) is taken off, a feeling code takes nothing.
s32b object_value(const object_type *o_ptr);
// The worth of a known object before any discount.
s32b object_value_real(const object_type *o_ptr);
