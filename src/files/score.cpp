// The score file's state: closed, and no new entry yet.
#include "files/score.h"

int player_uid = 0;
int highscore_fd = -1;
int score_idx = -1;
