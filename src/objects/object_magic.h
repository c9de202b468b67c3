// The rules that object generation shares between the drawing of a new
// object (generate.cpp) and the giving of its magic (object_magic.cpp):
// when artifacts may appear at all and the chance test every artifact
// passes before it is made.
//
// apply_magic and a_m_aux_3 themselves are declared with the rest of object
// generation in objects/generate.h.
#pragma once

#include "objects/artifact.h"

// Depth beyond which bonuses and chances stop growing (levels 0..127).
inline constexpr int MAGIC_MAX_DEPTH = 128;

// Artifacts of either sort may be made: adult_no_artifacts is off and the
// player is not in the town (depth 0 at location 0).
bool artifacts_may_appear();

// The depth and rarity tests of one artifact, in that order: an artifact
// deeper than the player passes the depth test with chance 1 in
// 2 * (level - depth), and then the rarity test with chance 1 in rarity.
bool artifact_chance_passes(const artifact_type &a);
