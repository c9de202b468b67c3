// Storage of the level's object list and the feeling words.
//
// o_list itself is allocated at start-up from the limits record; until then
// it is null and the counters describe an empty level.
#include "objects/object.h"

object_type *o_list = nullptr;
s16b o_max = 1;
s16b o_cnt = 0;

const cptr inscrip_text[MAX_INSCRIP] = {
	nullptr,
	"terrible",
	"worthless",
	"cursed",
	"broken",
	"average",
	"good",
	"excellent",
	"special",
	"uncursed",
	"indestructible",
};
