// The limits record, the parse-error texts and the reader's position.
//
// z_info is null until the limits file is loaded; every other array size is
// read from it.
#include "world/info.h"

header z_head;
maxima *z_info = nullptr;

const cptr err_str[PARSE_ERROR_MAX] = {
	nullptr,
	"parse error",
	"obsolete file",
	"missing record header",
	"non-sequential records",
	"invalid flag specification",
	"undefined directive",
	"out of memory",
	"value out of bounds",
	"too few arguments",
	"too many arguments",
	"too many allocation entries",
	"invalid spell frequency",
	"invalid number of items (0-99)",
	"too many entries",
};

int error_idx = -1;
int error_line = 0;
