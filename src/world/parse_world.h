// The parsers of the world's data files: "limits" (the maxima record),
// "terrain" (f_info), "vault" (v_info) and "wilds" (w_info).  Each is a line
// parser for init_info_txt (world/datafile.h).
//
// Beyond the grammar they refuse, with PARSE_ERROR_OUT_OF_BOUNDS, what the
// game could not hold: a count whose records would not fit the 16 bits of a
// cache's info_size, a vault plan or location map whose text is not exactly
// hgt x wid characters, a lesser vault larger than its 2 x 3 blocks, any
// other vault larger than the greater vault's 4 x 6 blocks, and a location
// map that would reach the level's permanent border.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

// The largest location map: the level less its border rows and columns.
inline constexpr int MAP_MAX_HGT = 64;
inline constexpr int MAP_MAX_WID = 196;

// The most bytes an info array may hold (info_size is 16 bits).
inline constexpr long INFO_SIZE_MAX = 65535;

errr parse_z_info(char *buf, header *head);
errr parse_f_info(char *buf, header *head);
errr parse_v_info(char *buf, header *head);
errr parse_w_info(char *buf, header *head);
