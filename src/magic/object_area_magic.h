// Object and area magic: curses, identification, enchantment, recharging,
// cooking, earthquakes and destruction, glyphs and stairs, probing,
// genocide, aggravation and self-knowledge.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

#include <string>
#include <vector>

void uncurse_object(object_type *o_ptr);
int remove_curse_aux(bool all);
bool remove_curse();
bool remove_all_curse();

bool ident_spell();
// The work of the identify prompts once an item (a slot, or -i for a floor
// object) is chosen: knowledge, the report and, when fully, the full
// description screen.
void ident_aux(int item, bool fully);
bool identify_fully();
void identify_pack();

bool enchant(object_type *o_ptr, int n, int eflag);
bool enchant_spell(int num_hit, int num_dam, int num_ac);
// enchant_spell once an item is chosen.
void enchant_spell_aux(int item, int num_hit, int num_dam, int num_ac);

bool recharge(int num);
// recharge once an item is chosen; the item may be gone afterwards.
void recharge_aux(int item, int num);

// The cooking command: 100 energy when it cooks, else none.
void do_cmd_cook();
// The row of an ingredient in the cooking table, -1 for none.
int cooking_index(const object_type *o_ptr);
// Cooks the ingredients of rows a and b into *dish (a failed dish when the
// cook's skill lets it down); FALSE when the data lacks the dish's kind.
bool cook_dish(int a, int b, object_type *dish);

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

// The lines of the self-knowledge screen, in the order shown.
std::vector<std::string> self_knowledge_lines();
void self_knowledge();
