// The pointer to the current class's spells.
//
// Character creation and the save-file loader set it whenever the class is
// set; until then it is null and no spell code may run.
#include "magic/spell_types.h"

const player_magic *mp_ptr = nullptr;
