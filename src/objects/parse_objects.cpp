// The object, artifact and ego-item line parsers.  Every field is read from
// the zero-terminated line without looking past its end, and every array
// slot is checked before it is written.
#include "objects/parse_objects.h"

#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/object_flags.h"
#include "platform/message.h"
#include "world/datafile.h"
#include "world/flag_names.h"

#include <cstdlib>
#include <cstring>

namespace {

// The allocation tables count entries in one counter per level.
constexpr long ALLOC_LEVELS = 128;

constexpr int ALLOC_PAIRS = 4;

// Every artifact resists the four elements' harm to objects.
constexpr u32b ARTIFACT_IGNORE =
	TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;

bool alloc_level_ok(long level)
{
	return level >= 0 && level < ALLOC_LEVELS;
}

// The number at the start of `s` in the manner of atoi (0 when none), held
// at the limits of long.
long leading_number(cptr s)
{
	return std::strtol(s, nullptr, 10);
}

// The object flag tables, in the order a name is looked up.
errr object_flags_line(char *buf, u32b *f1, u32b *f2, u32b *f3, cptr unknown_fmt)
{
	return info_flags(buf + 2,
		{{k_info_flags1, f1}, {k_info_flags2, f2}, {k_info_flags3, f3}},
		unknown_fmt);
}

// I:tval:sval:pval, shared by kinds and artifacts.
template <class T>
errr info_line(cptr buf, T *rec)
{
	long v[3];
	if (info_scan(buf + 2, v, 3) < 3) return PARSE_ERROR_GENERIC;
	rec->tval = static_cast<byte>(v[0]);
	rec->sval = static_cast<byte>(v[1]);
	rec->pval = static_cast<s16b>(v[2]);
	return 0;
}

// P:ac:ddds:to_h:to_d:to_a, shared by kinds and artifacts.
template <class T>
errr power_line(cptr buf, T *rec)
{
	long v[6];
	if (info_scan_sep(buf + 2, v, 6, ":d:::") < 6) return PARSE_ERROR_GENERIC;
	rec->ac = static_cast<s16b>(v[0]);
	rec->dd = static_cast<byte>(v[1]);
	rec->ds = static_cast<byte>(v[2]);
	rec->to_h = static_cast<s16b>(v[3]);
	rec->to_d = static_cast<s16b>(v[4]);
	rec->to_a = static_cast<s16b>(v[5]);
	return 0;
}

// A:level/chance:level/chance:... into the kind's allocation pairs.
errr alloc_line(cptr buf, object_kind *k_ptr)
{
	cptr s = buf + 2;
	for (int i = 0; *s; ++i) {
		if (i >= ALLOC_PAIRS) return PARSE_ERROR_TOO_MANY_ALLOCATIONS;

		long level = leading_number(s);
		if (!alloc_level_ok(level)) return PARSE_ERROR_OUT_OF_BOUNDS;
		k_ptr->locale[i] = static_cast<byte>(level);
		k_ptr->chance[i] = 1;

		cptr colon = std::strchr(s, ':');
		cptr slash = std::strchr(s, '/');
		if (slash && (!colon || slash < colon)) {
			long chance = leading_number(slash + 1);
			if (chance > 0) k_ptr->chance[i] = static_cast<byte>(chance);
		}

		if (!colon) break;
		s = colon + 1;
	}
	return 0;
}

// The "\n\nOrigin: " note that an O line adds to a description.
errr origin_line(cptr buf, header *head, u32b *text)
{
	if (!add_text(text, head, "\n\nOrigin: ")) return PARSE_ERROR_OUT_OF_MEMORY;
	if (!add_text(text, head, buf + 2)) return PARSE_ERROR_OUT_OF_MEMORY;
	if (!add_text(text, head, " ")) return PARSE_ERROR_OUT_OF_MEMORY;
	return 0;
}

// A:name:time:randtime of an artifact.  An unknown name is only shown: the
// record keeps its activation and the line goes on.
errr activation_line(char *buf, artifact_type *a_ptr)
{
	char *s = buf + 2;
	char *t = std::strchr(s, ':');
	if (!t) return PARSE_ERROR_GENERIC;
	*t++ = '\0';
	if (!*t) return PARSE_ERROR_GENERIC;

	int act = flag_name_find(a_info_act, ACTIVATION_NAME_COUNT, s);
	if (act >= 0) {
		a_ptr->activation = static_cast<byte>(act);
	} else {
		msg_format("Unknown artifact activation '%s'.", s);
	}

	long v[2];
	if (info_scan(t, v, 2) < 2) return PARSE_ERROR_GENERIC;
	a_ptr->time = static_cast<u16b>(v[0]);
	a_ptr->randtime = static_cast<u16b>(v[1]);
	return 0;
}

// T lines of the ego type being filled.
int ego_tval_count = 0;

}  // namespace

errr parse_k_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;

	if (buf[0] == 'N') {
		object_kind *opened;
		return info_n_record(buf, head, &opened);
	}

	object_kind *k_ptr = info_current<object_kind>(head);
	if (!k_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;

	switch (buf[0]) {
	case 'G':
		return info_glyph(buf + 2, &k_ptr->d_attr, &k_ptr->d_char);

	case 'I':
		return info_line(buf, k_ptr);

	case 'W': {
		long v[4];
		if (info_scan(buf + 2, v, 4) < 4) return PARSE_ERROR_GENERIC;
		k_ptr->level = static_cast<byte>(v[0]);
		k_ptr->extra = static_cast<byte>(v[1]);
		k_ptr->weight = static_cast<s16b>(v[2]);
		k_ptr->cost = static_cast<s32b>(v[3]);
		return 0;
	}

	case 'P':
		return power_line(buf, k_ptr);

	case 'A':
		return alloc_line(buf, k_ptr);

	case 'F':
		return object_flags_line(buf, &k_ptr->flags1, &k_ptr->flags2, &k_ptr->flags3,
			"Unknown object flag '%s'.");

	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}

errr parse_a_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;

	if (buf[0] == 'N') {
		artifact_type *opened;
		errr err = info_n_record(buf, head, &opened);
		if (err) return err;
		opened->flags3 |= ARTIFACT_IGNORE;
		return 0;
	}

	artifact_type *a_ptr = info_current<artifact_type>(head);
	if (!a_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;

	switch (buf[0]) {
	case 'I':
		return info_line(buf, a_ptr);

	case 'W': {
		long v[4];
		if (info_scan(buf + 2, v, 4) < 4) return PARSE_ERROR_GENERIC;
		a_ptr->level = static_cast<byte>(v[0]);
		a_ptr->rarity = static_cast<byte>(v[1]);
		a_ptr->weight = static_cast<s16b>(v[2]);
		a_ptr->cost = static_cast<s32b>(v[3]);
		return 0;
	}

	case 'P':
		return power_line(buf, a_ptr);

	case 'F':
		return object_flags_line(buf, &a_ptr->flags1, &a_ptr->flags2, &a_ptr->flags3,
			"Unknown artifact flag '%s'.");

	case 'A':
		return activation_line(buf, a_ptr);

	case 'D':
		return info_text_line(buf, head, &a_ptr->text);

	case 'O':
		return origin_line(buf, head, &a_ptr->text);

	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}

errr parse_e_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;

	if (buf[0] == 'N') {
		ego_item_type *opened;
		errr err = info_n_record(buf, head, &opened);
		if (err) return err;
		ego_tval_count = 0;
		return 0;
	}

	ego_item_type *e_ptr = info_current<ego_item_type>(head);
	if (!e_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;

	switch (buf[0]) {
	case 'W': {
		// The third number is read and means nothing.
		long v[4];
		if (info_scan(buf + 2, v, 4) < 4) return PARSE_ERROR_GENERIC;
		if (!alloc_level_ok(v[0])) return PARSE_ERROR_OUT_OF_BOUNDS;
		e_ptr->level = static_cast<byte>(v[0]);
		e_ptr->rarity = static_cast<byte>(v[1]);
		e_ptr->cost = static_cast<s32b>(v[3]);
		return 0;
	}

	case 'X': {
		long v[3];
		if (info_scan(buf + 2, v, 3) < 3) return PARSE_ERROR_GENERIC;
		e_ptr->slot = static_cast<byte>(v[0]);
		e_ptr->rating = static_cast<byte>(v[1]);
		e_ptr->xtra = static_cast<byte>(v[2]);
		return 0;
	}

	case 'T': {
		if (ego_tval_count >= EGO_TVALS_MAX) return PARSE_ERROR_GENERIC;
		long v[3];
		if (info_scan(buf + 2, v, 3) < 3) return PARSE_ERROR_GENERIC;
		e_ptr->tval[ego_tval_count] = static_cast<byte>(v[0]);
		e_ptr->min_sval[ego_tval_count] = static_cast<byte>(v[1]);
		e_ptr->max_sval[ego_tval_count] = static_cast<byte>(v[2]);
		++ego_tval_count;
		return 0;
	}

	case 'C': {
		long v[4];
		if (info_scan(buf + 2, v, 4) < 4) return PARSE_ERROR_GENERIC;
		e_ptr->max_to_h = static_cast<byte>(v[0]);
		e_ptr->max_to_d = static_cast<byte>(v[1]);
		e_ptr->max_to_a = static_cast<byte>(v[2]);
		e_ptr->max_pval = static_cast<byte>(v[3]);
		return 0;
	}

	case 'F':
		return object_flags_line(buf, &e_ptr->flags1, &e_ptr->flags2, &e_ptr->flags3,
			"Unknown ego-item flag '%s'.");

	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}
