// The map display's fixed tables.
#include "world/map.h"

#include "world/feature.h"

// Treasure veins are the known ones: hidden treasure shows as a plain vein.
const priority_entry priority_table[PRIORITY_TABLE_SIZE] = {
	{FEAT_NOTHING, 2},
	{FEAT_FLOOR, 5},
	{FEAT_SECRET_DOOR, 10},
	{FEAT_QUARTZ, 11},
	{FEAT_MAGMA, 12},
	{FEAT_RUBBLE, 13},
	{FEAT_OPEN_DOOR, 15},
	{FEAT_BROKEN_DOOR, 15},
	{FEAT_CLOSED_DOOR, 17},
	{FEAT_QUARTZ_GOLD, 19},
	{FEAT_MAGMA_GOLD, 19},
	{FEAT_UP_STAIR, 25},
	{FEAT_DOWN_STAIR, 25},
	{0, 0},
};

const char image_object_hack[IMAGE_OBJECT_COUNT + 1] = "?/|\\\"!$()_-=[]{},~";
const char image_monster_hack[IMAGE_MONSTER_COUNT + 1] =
	"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
