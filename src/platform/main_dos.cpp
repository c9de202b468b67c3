// Until the Allegro window exists, this module never starts, so the program
// falls back to the text display module.
#include "platform/main_dos.h"

errr init_dos()
{
	return -1;
}
