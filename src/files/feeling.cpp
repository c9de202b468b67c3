// The level-feeling texts.
#include "files/feeling.h"

// Holds the level-feeling messages as a plain table indexed by the feeling's number, so the order
// of the lines is their meaning and must not change.
const cptr do_cmd_feeling_text[FEELING_TEXT_MAX] = {
	"Looks like any other level.",
	"You feel there is something special about this level.",
	"You have a superb feeling about this level.",
	"You have an excellent feeling...",
	"You have a very good feeling...",
	"You have a good feeling...",
	"You feel strangely lucky...",
	"You feel your luck is turning...",
	"You like the look of this place...",
	"This level can't be all bad...",
	"What a boring place...",
};
