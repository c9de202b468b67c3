// Random artifacts built from the artifact seed, with generated names.
//
// Everything here draws from the quick generator seeded with the given seed
// and puts the generator back as it found it, so one seed always gives the
// same names and the same artifacts.  Five artifacts keep their records and
// have fixed names.
#pragma once

#include "objects/artifact.h"
#include "platform/basic_types.h"

// Rebuilds the names and, with full, the artifacts themselves.  0, or -1
// when the object kinds lack a base the rebuild needs (the artifacts are
// then left as they were).
errr do_randart(u32b randart_seed, bool full);

// The power of artifact a_idx's current record.
s32b artifact_power(int a_idx);

// One more ability, general or suited to the base.
void add_ability(artifact_type *a_ptr);
// Curses and spoils the record.
void do_curse(artifact_type *a_ptr);
// Raises (or, when negative, lowers) the pval.
void do_pval(artifact_type *a_ptr);
// Drops the flags that another flag makes pointless.
void remove_contradictory(artifact_type *a_ptr);
