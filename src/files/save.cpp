// The save file's path and the saved flag.
#include "files/save.h"

char savefile[SAVEFILE_LEN] = "";
bool character_saved = false;
