// Object names: the one text by which the player reads any object, in
// messages, lists, stores, dumps and spoilers.
//
// Guarantees: a name is at most OBJECT_DESC_MAX - 1 characters and always
// ends inside the caller's buffer (cut there when that buffer is shorter);
// nothing outside the object's own tables is read for a damaged record (a
// kind, sval, race, trap set or feeling code outside its table names
// nothing); a name the player typed is shown as typed, never read as a
// pattern.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

#include <cstddef>

// Bytes of a name with its end.
inline constexpr std::size_t OBJECT_DESC_MAX = 80;

// Names an object into buf (max bytes with the end).  `pref` puts the
// article or count in front; `mode` is ODESC_NAME, ODESC_COMBAT, ODESC_PVAL
// or ODESC_FULL, each adding the parts of the ones before it.
void object_desc(char *buf, std::size_t max, const object_type *o_ptr, int pref, int mode);

// Names an object as if it were identified and its kind aware and without
// flavour (stores, knowledge lists, spoilers); the kind is left as it was.
void object_desc_store(char *buf, std::size_t max, const object_type *o_ptr, int pref, int mode);

// A kind's name for menus: leading blanks and '&' dropped, every '~' left
// out.
void strip_name(char *buf, std::size_t max, int k_idx);
