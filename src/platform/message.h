// Message types.
//
// A message's type chooses its colour in the log and the sound event of the
// same number, so the numbers are shared with the sound configuration and
// the preference files' message-colour lines.
#pragma once

enum : int {
	MSG_GENERIC = 0,
	MSG_HIT = 1,
	MSG_MISS = 2,
	MSG_FLEE = 3,
	MSG_DROP = 4,
	MSG_KILL = 5,
	MSG_LEVEL = 6,
	MSG_DEATH = 7,
	MSG_STUDY = 8,
	MSG_TELEPORT = 9,
	MSG_SHOOT = 10,
	MSG_QUAFF = 11,
	MSG_ZAP = 12,
	MSG_WALK = 13,
	MSG_TPOTHER = 14,
	MSG_HITWALL = 15,
	MSG_EAT = 16,
	MSG_STORE1 = 17,
	MSG_STORE2 = 18,
	MSG_STORE3 = 19,
	MSG_STORE4 = 20,
	MSG_DIG = 21,
	MSG_OPENDOOR = 22,
	MSG_SHUTDOOR = 23,
	MSG_TPLEVEL = 24,
	MSG_BELL = 25,
	MSG_NOTHING_TO_OPEN = 26,
	MSG_LOCKPICK_FAIL = 27,
	MSG_STAIRS = 28,
	MSG_LOW_HITPOINT = 29,
};

// Number of message types.
inline constexpr int MSG_MAX = 30;
