// The parsers of the store data files: "shop_own" (b_info, record store x
// b_max + owner) and "cost_adj" (g_info, p_max x p_max price factors, one
// byte each, from record 0).  Each is a line parser for init_info_txt
// (world/datafile.h); both read b_max and p_max from z_info.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

errr parse_b_info(char *buf, header *head);
errr parse_g_info(char *buf, header *head);
