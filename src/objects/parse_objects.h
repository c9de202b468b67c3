// The line parsers of the three object data files: "object" (k_info),
// "artifact" (a_info) and "ego_item" (e_info).  They run under the shared
// reader of world/datafile.h and fill the record that error_idx names.
//
// Guarantees: a line never writes past its record's fixed arrays (a fifth
// allocation pair and a fourth ego T line are refused), an allocation level
// outside 0..127 is refused before it can overrun the allocation counters,
// and no field is read past the end of its line.  Other numbers are kept to
// the width of their field.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

errr parse_k_info(char *buf, header *head);
errr parse_a_info(char *buf, header *head);
errr parse_e_info(char *buf, header *head);
