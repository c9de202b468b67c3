// The score file's state: closed, and no new entry yet.
#include "files/score.h"

int highscore_fd = -1;
int score_idx = -1;
