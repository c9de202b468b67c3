// The player's objects: the pack, the overflow slot and the equipment.
//
// inventory has INVEN_TOTAL slots: 0-22 the pack, INVEN_PACK (23) the
// overflow slot, 24-36 the equipment.  Item numbers in prompts use the same
// slot numbers; a negative item number -i names the floor object o_list[i].
#pragma once

#include "objects/object.h"

inline constexpr int INVEN_PACK = 23;
inline constexpr int INVEN_WIELD = 24;
inline constexpr int INVEN_SHOOT = 25;
inline constexpr int INVEN_LEFT = 26;
inline constexpr int INVEN_RIGHT = 27;
inline constexpr int INVEN_NECK = 28;
inline constexpr int INVEN_LIGHT = 29;
inline constexpr int INVEN_BODY = 30;
inline constexpr int INVEN_ABOUT = 31;
inline constexpr int INVEN_ARM = 32;
inline constexpr int INVEN_HEAD = 33;
inline constexpr int INVEN_HANDS = 34;
inline constexpr int INVEN_FEET = 35;
inline constexpr int INVEN_RIDING = 36;
inline constexpr int INVEN_TOTAL = 37;

// Where get_item may look (bits of its mode).
inline constexpr int USE_EQUIP = 0x01;
inline constexpr int USE_INVEN = 0x02;
inline constexpr int USE_FLOOR = 0x04;

// Floor lists hold at most this many objects.
inline constexpr int MAX_FLOOR_STACK = 23;

extern object_type inventory[INVEN_TOTAL];

// The item filter; get_item clears the tval and the hook whenever it returns.
extern bool item_tester_full;
extern byte item_tester_tval;
extern bool (*item_tester_hook)(const object_type *o_ptr);
