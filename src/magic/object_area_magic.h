// Object and area magic: curses, identification, enchantment, recharging,
// cooking, earthquakes and destruction, glyphs and stairs, probing,
// genocide, aggravation and self-knowledge.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

void uncurse_object(object_type *o_ptr);
int remove_curse_aux(bool all);
bool remove_curse();
bool remove_all_curse();

bool ident_spell();
bool identify_fully();
void identify_pack();

bool enchant(object_type *o_ptr, int n, int eflag);
bool enchant_spell(int num_hit, int num_dam, int num_ac);

bool recharge(int num);

// The cooking command: 100 energy when it cooks, else none.
void do_cmd_cook();

void earthquake(int cy, int cx, int r);
void destroy_area(int y1, int x1, int r, bool full);
void warding_glyph();
void stair_creation();

bool probing();
bool analyzing();
bool kekkai();
bool genocide();
bool mass_genocide();
void aggravate_monsters(int who);

void self_knowledge();
