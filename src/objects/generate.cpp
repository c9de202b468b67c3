// Object generation.  (Being built: these are placeholders that make
// nothing, so the level generator can be built beside them.)
#include "objects/generate.h"

bool opening_chest = false;
byte coin_type = 0;

errr get_obj_num_prep() { return 0; }
s16b get_obj_num(int) { return 0; }
bool kind_is_good(int) { return false; }
s16b m_bonus(int, int) { return 0; }
void apply_magic(object_type *, int, bool, bool, bool) {}
void a_m_aux_3(object_type *, int, int) {}
int make_ego_item(object_type *, bool) { return 0; }
bool make_object(object_type *, bool, bool) { return false; }
bool make_gold(object_type *) { return false; }
void place_object(int, int, bool, bool) {}
void acquirement(int, int, int, bool) {}
void object_mention(const object_type *) {}
