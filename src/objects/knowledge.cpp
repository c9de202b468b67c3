// Flag assembly and knowledge of objects.
//
// A random extra power whose bit would fall outside its word (possible
// only from a damaged record) adds nothing.
#include "objects/knowledge.h"

#include "objects/kind.h"
#include "objects/object_flags.h"
#include "world/info.h"

namespace {

// These four bits are what KNOWN mode keeps of an identified artifact's third flag word and what
// RANDOM mode leaves out of it.
constexpr u32b TR3_IGNORE_MASK = TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;

void add_random_power(const object_type *o_ptr, u32b *f2, u32b *f3)
{
	const unsigned bit = o_ptr->xtra2;
	switch (o_ptr->xtra1) {
	case OBJECT_XTRA_SUSTAIN:
		if (bit < 32) *f2 |= 1U << bit;
		break;
	case OBJECT_XTRA_RESIST:
		// The family starts at bit 20, so only xtra2 values 0 to 11 fit: 3 sets bit 23, while 12
		// would need bit 32 and is skipped, since shifting a 32-bit word that far is undefined.
		if (20 + bit < 32) *f2 |= 1U << (20 + bit);
		break;
	case OBJECT_XTRA_POWER:
		if (bit < 32) *f3 |= 1U << bit;
		break;
	default:
		break;
	}
}

}  // namespace

const artifact_type *object_artifact(const object_type *o_ptr)
{
	if (!o_ptr->name1 || !a_info || !z_info || o_ptr->name1 >= z_info->a_max) return nullptr;
	return &a_info[o_ptr->name1];
}

const ego_item_type *object_ego(const object_type *o_ptr)
{
	if (!o_ptr->name2 || !e_info || !z_info || o_ptr->name2 >= z_info->e_max) return nullptr;
	return &e_info[o_ptr->name2];
}

bool object_aware_p(const object_type *o_ptr)
{
	return k_info[o_ptr->k_idx].aware;
}

bool object_tried_p(const object_type *o_ptr)
{
	return k_info[o_ptr->k_idx].tried;
}

bool object_known_p(const object_type *o_ptr)
{
	if (o_ptr->ident & IDENT_KNOWN) return true;
	const object_kind &k = k_info[o_ptr->k_idx];
	return (k.flags3 & TR3_EASY_KNOW) && k.aware;
}

void object_flags_aux(int mode, const object_type *o_ptr, u32b *f1, u32b *f2, u32b *f3)
{
	const object_kind &k = k_info[o_ptr->k_idx];
	const artifact_type *a_ptr = object_artifact(o_ptr);
	const ego_item_type *e_ptr = object_ego(o_ptr);

	*f1 = *f2 = *f3 = 0;

	if (mode == OBJECT_FLAGS_FULL) {
		*f1 = k.flags1;
		*f2 = k.flags2;
		*f3 = k.flags3;
		// An artifact's words replace those of its kind, whereas an ego type below only adds bits
		// to what is already there.
		if (a_ptr) {
			*f1 = a_ptr->flags1;
			*f2 = a_ptr->flags2;
			*f3 = a_ptr->flags3;
		}
		if (e_ptr) {
			*f1 |= e_ptr->flags1;
			*f2 |= e_ptr->flags2;
			*f3 |= e_ptr->flags3;
		}
		add_random_power(o_ptr, f2, f3);
		return;
	}

	// For an unidentified object both remaining modes return with all three words zero, so callers
	// learn nothing from them.
	if (!object_known_p(o_ptr)) return;

	if (mode == OBJECT_FLAGS_KNOWN) {
		*f1 = k.flags1;
		*f2 = k.flags2;
		*f3 = k.flags3;
		if (e_ptr) {
			*f1 |= e_ptr->flags1;
			*f2 |= e_ptr->flags2;
			*f3 |= e_ptr->flags3;
		}
		// Identifying an artifact shows its bonuses and what it withstands;
		// the rest waits for full identification.
		if (a_ptr) {
			*f1 = a_ptr->flags1 & 0xFFFFU;
			*f3 = a_ptr->flags3 & TR3_IGNORE_MASK;
		}
		// Full identification lifts the masks applied just above by assigning the artifact's whole
		// words again, and only then may the random power show.
		if (o_ptr->ident & IDENT_FULLY) {
			if (a_ptr) {
				*f1 = a_ptr->flags1;
				*f2 = a_ptr->flags2;
				*f3 = a_ptr->flags3;
			}
			add_random_power(o_ptr, f2, f3);
		}
		return;
	}

	// For an artifact this mode reports all its own flags except the four ignore bits, not just
	// the xtra1 power.
	if (mode == OBJECT_FLAGS_RANDOM && (o_ptr->ident & IDENT_FULLY)) {
		if (a_ptr) {
			*f1 = a_ptr->flags1;
			*f2 = a_ptr->flags2;
			*f3 = a_ptr->flags3 & ~TR3_IGNORE_MASK;
		}
		add_random_power(o_ptr, f2, f3);
	}
}

void object_flags(const object_type *o_ptr, u32b *f1, u32b *f2, u32b *f3)
{
	object_flags_aux(OBJECT_FLAGS_FULL, o_ptr, f1, f2, f3);
}

void object_flags_known(const object_type *o_ptr, u32b *f1, u32b *f2, u32b *f3)
{
	object_flags_aux(OBJECT_FLAGS_KNOWN, o_ptr, f1, f2, f3);
}

void object_known(object_type *o_ptr)
{
	// Values from INSCRIP_NULL up are feeling codes sharing this field with real discounts; a
	// lower value is a price reduction and survives identification.
	if (o_ptr->discount >= INSCRIP_NULL) o_ptr->discount = 0;
	o_ptr->ident &= static_cast<byte>(~(IDENT_SENSE | IDENT_EMPTY));
	o_ptr->ident |= IDENT_KNOWN;
}

void object_aware(object_type *o_ptr)
{
	k_info[o_ptr->k_idx].aware = true;
}

void object_tried(object_type *o_ptr)
{
	k_info[o_ptr->k_idx].tried = true;
}
