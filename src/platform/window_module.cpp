// The one entry of the window module (the shared object that holds the
// graphical display module): the game looks it up by this unmangled name
// after opening the module, and calls nothing else of it directly.
#include "platform/main.h"
#include "platform/main_dos.h"

extern "C" errr vesklar_window_init()
{
	return init_dos();
}
