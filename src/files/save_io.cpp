// Saving and loading.  (Being built: placeholders that save nothing and
// load no character, so the game loop can run meanwhile.)
#include "files/save.h"

bool save_player() { return false; }
bool load_player() { return true; }
