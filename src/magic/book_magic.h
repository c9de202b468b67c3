// Book magic: the failure chance and choice rules of spells, the spell
// table and the spell prompt, browsing and studying books, and the casting
// frame shared by the realms, with the effects of the arcane spells and
// the prayers.
//
// Every command spends a full turn (energy_use 100) when it completes and
// none when it is refused or cancelled, a cancelled aim included; a failed
// cast costs the same time and mana as a successful one.  Spell indices
// from outside (a repeated command, the tables of a data file) are checked
// before they index anything.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>
#include <string>

// The failure percent of a spell for the current character, 0..95; 100
// for a class without book magic or a spell index outside the realm.
s16b spell_chance(int spell);
// Whether a spell may be chosen: to cast (known) or to learn (!known).
bool spell_okay(int spell, bool known);
// The short info text of a spell (empty or starting with a blank).
void spell_info(char *p, std::size_t max, int spell);
// The table of the num spells of the list, its header on row y from
// column x; the callers save and restore the screen.
void print_spells(const byte *spells, int num, int y, int x);
// The spells the class finds in its book of sval `sval`, in ascending
// order, into list (room for 64); their count.
int book_spell_list(int sval, byte *list);
// Asks for a spell of the book of sval `sval`, `prompt` being the verb.
// FALSE: *sn is -1 when cancelled, -2 when the book offers nothing.
bool get_spell(int *sn, cptr prompt, int sval, bool known);

void do_cmd_browse();
void do_cmd_study();
void do_cmd_cast();
void do_cmd_pray();

// The effect of a chosen spell once its roll succeeded; FALSE when the
// player cancelled (its aim), which ends the cast without cost.
using book_spell_effect = bool (*)(int spell, int lev, int beam);
// The casting frame for a realm (REALM_*), running `effect` on success.
void cast_from_book(int realm, book_spell_effect effect);

// The effects of the two realms built here.
bool arcane_spell_effect(int spell, int lev, int beam);
bool prayer_effect(int spell, int lev, int beam);
// The info texts of the book realms at character level lev (ninjutsu's
// are with the techniques).
void arcane_spell_info(char *p, std::size_t max, int spell, int lev);
void prayer_info(char *p, std::size_t max, int spell, int lev);

// Test seam: when set, every call a spell effect makes into the effect
// library, the teleports and the timed setters is reported first, as its
// name and numbers ("fire_ball(18,6,35,3)").
extern void (*book_effect_trace)(const std::string &call);
