// The parsers of the player's data files: "p_hist" (h_info, records from
// 0 with no names), "p_race" (p_info) and "p_class" (c_info).  Each is a
// line parser for init_info_txt (world/datafile.h).
//
// Nothing is written past a record's fixed arrays: an eleventh title, a
// fifth start-kit entry, a spell index outside 0..63 and a Z line of a class
// whose index has no row of c_p are refused.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

errr parse_h_info(char *buf, header *head);
errr parse_p_info(char *buf, header *head);
errr parse_c_info(char *buf, header *head);
