// The breakage of thrown and fired objects depends on the tval alone, so
// the same object always has the same chance.
#include "player/missile.h"

#include "objects/tval.h"

int breakage_chance(const object_type *o_ptr)
{
	switch (o_ptr->tval) {
	case TV_EMPTY_BOTTLE:
	case TV_JUNK:
	case TV_POTION:
	case TV_FLASK:
	case TV_FOOD: return 100;
	case TV_SKELETONS:
	case TV_LITE:
	case TV_SCROLL: return 50;
	case TV_ARROWS: return 35;
	case TV_SPIKES:
	case TV_THROWING_WEAPONS:
	case TV_SHOTS:
	case TV_BOLTS:
	case TV_WAND: return 25;
	default: return 10;
	}
}
