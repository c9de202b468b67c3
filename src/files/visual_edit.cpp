// The colour editor's colour names, in colour order.
#include "files/visual_edit.h"

const cptr color_names[COLOR_NAMES_MAX] = {
	"Dark",       "White",       "Slate",      "Orange",
	"Red",        "Green",       "Blue",       "Umber",
	"Light Dark", "Light Slate", "Violet",     "Yellow",
	"Light Red",  "Light Green", "Light Blue", "Light Umber",
};
