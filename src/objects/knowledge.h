// What an object is and what the player knows of it: its flag words
// assembled from kind, artifact, ego type and random extra power, the one
// "known" test shared by stacking, naming, value and identification, and
// the setters of object and kind knowledge.
//
// Artifact and ego indices outside their arrays contribute nothing, so a
// damaged record can never read past a table.
#pragma once

#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/object.h"
#include "platform/basic_types.h"

// Modes of object_flags_aux.
inline constexpr int OBJECT_FLAGS_FULL = 1;   // every flag the object has
inline constexpr int OBJECT_FLAGS_KNOWN = 2;  // the flags the player knows
inline constexpr int OBJECT_FLAGS_RANDOM = 3; // only the random powers

// Families of the random extra power (object_type::xtra1).
inline constexpr byte OBJECT_XTRA_SUSTAIN = 1; // flags2 bit xtra2
inline constexpr byte OBJECT_XTRA_RESIST = 2;  // flags2 bit 20 + xtra2
inline constexpr byte OBJECT_XTRA_POWER = 3;   // flags3 bit xtra2

void object_flags_aux(int mode, const object_type *o_ptr, u32b *f1, u32b *f2, u32b *f3);
void object_flags(const object_type *o_ptr, u32b *f1, u32b *f2, u32b *f3);
void object_flags_known(const object_type *o_ptr, u32b *f1, u32b *f2, u32b *f3);

// The object's kind is aware / tried.
bool object_aware_p(const object_type *o_ptr);
bool object_tried_p(const object_type *o_ptr);
// Known: IDENT_KNOWN, or a kind with TR3_EASY_KNOW that is aware.
bool object_known_p(const object_type *o_ptr);

// Identifies the object: a feeling code in discount is dropped, the sensed
// and empty marks are cleared and IDENT_KNOWN is set.
void object_known(object_type *o_ptr);
// The object's kind becomes aware / tried.
void object_aware(object_type *o_ptr);
void object_tried(object_type *o_ptr);

// The artifact and ego records of an object, or null for none (or an index
// outside its array).
const artifact_type *object_artifact(const object_type *o_ptr);
const ego_item_type *object_ego(const object_type *o_ptr);
