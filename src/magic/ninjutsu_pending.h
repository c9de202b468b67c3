// Stand-ins for two modules being built beside ninjutsu: the casting frame
// of book magic and the splitting throw.  When book magic and the missile
// commands are merged, delete this header and its .cpp and include
// magic/book_magic.h and player/missile.h instead.
#pragma once

// The effect of a chosen spell once its roll succeeded; FALSE ends the
// cast without cost.
using book_spell_effect = bool (*)(int spell, int lev, int beam);
// The casting frame for a realm (REALM_*), running `effect` on success.
void cast_from_book(int realm, book_spell_effect effect);

void do_cmd_shuriken_bunshin();
