// Store upkeep.  (Being built: placeholders that change no store, so the
// game loop and character creation can call them meanwhile.)
#include "objects/store.h"

void store_init(int) {}
void store_maint(int) {}
void store_shuffle(int) {}
