// The character sheet's flag grid and the solved-quest lines.
#include "files/char_sheet.h"

#include "objects/object_flags.h"

const byte display_player_flag_set[PLAYER_FLAG_GROUPS] = {2, 2, 3, 1};

const u32b display_player_flag_head[PLAYER_FLAG_GROUPS] = {
	TR2_RES_ACID,
	TR2_RES_BLIND,
	TR3_SLOW_DIGEST,
	TR1_STEALTH,
};

const cptr display_player_flag_names[PLAYER_FLAG_GROUPS][PLAYER_FLAG_ROWS] = {
	{" Acid:", " Elec:", " Fire:", " Cold:", " Pois:", " Fear:", " Lite:", " Dark:"},
	{"Blind:", "Confu:", "Sound:", "Shard:", "Nexus:", "Nethr:", "Chaos:", "Disen:"},
	{"S.Dig:", "Feath:", "PLite:", "Regen:", "Telep:", "Invis:", "FrAct:", "HLife:"},
	{"Stea.:", "Sear.:", "Infra:", "Tunn.:", "Speed:", "Blows:", "Shots:", "Might:"},
};

const cptr solved_quests[MAX_NORMAL_QUESTS] = {
	"You have made the Totoro happy.",
	"You are the puzzle master.",
	"You have avenged the Hekar clan.",
	"You are the world Martial Arts Champion.",
	"You have prevented the Land Dragons from destroying Tokyo Tower.",
	"You have helped replant Tollberg Forest.",
	"You have reached fighting enlightenment.",
	"You defended Auhu from the hententmons.",
	"You are the IRON CHEF!",
};
