// The train's stops.
#include "player/train.h"

#include "world/location.h"

const cptr train_stops[TRAIN_STOPS] = {
	"The Town",
	"The Grave of Lord Hekar",
	"Fun City",
	"Happy Fun Puzzle Land",
	"Tokyo Tower",
	"Town of Tollberg",
	"Tollberg Forest",
};

// Paired by index with train_stops: key 'c' picks entry 2 of both, so reorder the two tables
// together.
const s16b train_jump[TRAIN_STOPS] = {
	LOC_TOWN,
	LOC_HEKAR_TOMB,
	LOC_FUN_CITY,
	LOC_PUZZLE_LAND,
	LOC_TOKYO_TOWER,
	LOC_TOLLBERG,
	LOC_FOREST,
};
