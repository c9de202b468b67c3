// The monster line parser.  Every field is read from the zero-terminated
// line without looking past its end, and a blow slot is found free before
// anything is written into it.
#include "monsters/parse_monsters.h"

#include "monsters/race.h"
#include "platform/message.h"
#include "platform/util.h"
#include "world/datafile.h"
#include "world/flag_names.h"

#include <cstdlib>
#include <cstring>

namespace {

// The allocation tables count entries in one counter per level.
constexpr long ALLOC_LEVELS = 128;

// S:1_IN_n gives a chance of 1 in n, n from 1 to 100.
constexpr long SPELL_FREQ_MIN = 1;
constexpr long SPELL_FREQ_MAX = 100;

constexpr char UNKNOWN_FLAG[] = "Unknown monster flag '%s'.";

// Cuts the field that starts at `s` at its ':' and returns the next one
// (the end of the line when there is no ':').
char *cut_field(char *s)
{
	char *t = std::strchr(s, ':');
	if (!t) return s + std::strlen(s);
	*t = '\0';
	return t + 1;
}

// B:method:effect:dice into the first free blow slot.
errr blow_line(char *buf, monster_race *r_ptr)
{
	int slot = 0;
	while (slot < MONSTER_BLOW_MAX && r_ptr->blow[slot].method) ++slot;
	if (slot >= MONSTER_BLOW_MAX) return PARSE_ERROR_GENERIC;

	char *method = buf + 2;
	char *effect = cut_field(method);
	char *dice = cut_field(effect);

	int m = flag_name_find(r_info_blow_method, BLOW_METHOD_NAME_COUNT, method);
	if (m < 0) return PARSE_ERROR_GENERIC;
	int e = flag_name_find(r_info_blow_effect, BLOW_EFFECT_NAME_COUNT, effect);
	if (e < 0) return PARSE_ERROR_GENERIC;

	monster_blow &b = r_ptr->blow[slot];
	b.method = static_cast<byte>(m);
	b.effect = static_cast<byte>(e);
	b.d_dice = static_cast<byte>(std::strtol(dice, nullptr, 10));
	cptr d = std::strchr(dice, 'd');
	b.d_side = d ? static_cast<byte>(std::strtol(d + 1, nullptr, 10)) : 0;
	return 0;
}

// S:names: the spell frequency and the spell flags.  Names are separated as
// on F lines.
errr spell_line(char *buf, monster_race *r_ptr)
{
	char *text = buf + 2;
	while (*text) {
		char *s = info_next_name(&text);
		char *end = nullptr;
		long n = prefix(s, "1_IN_") ? std::strtol(s + 5, &end, 10) : 0;
		if (end && end != s + 5) {
			if (n < SPELL_FREQ_MIN || n > SPELL_FREQ_MAX) return PARSE_ERROR_INVALID_SPELL_FREQ;
			r_ptr->freq_inate = r_ptr->freq_spell = static_cast<byte>(100 / n);
		} else {
			bool known = grab_one_flag(&r_ptr->flags4, r_info_flags4, s) == 0 ||
			             grab_one_flag(&r_ptr->flags5, r_info_flags5, s) == 0 ||
			             grab_one_flag(&r_ptr->flags6, r_info_flags6, s) == 0 ||
			             grab_one_flag(&r_ptr->flags7, r_info_flags7, s) == 0;
			if (!known) {
				msg_format(UNKNOWN_FLAG, s);
				return PARSE_ERROR_INVALID_FLAG;
			}
		}
	}
	return 0;
}

errr origin_line(cptr buf, header *head, u32b *text)
{
	if (!add_text(text, head, "\n\nOrigin: ")) return PARSE_ERROR_OUT_OF_MEMORY;
	if (!add_text(text, head, buf + 2)) return PARSE_ERROR_OUT_OF_MEMORY;
	if (!add_text(text, head, " ")) return PARSE_ERROR_OUT_OF_MEMORY;
	return 0;
}

}  // namespace

errr parse_r_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;

	if (buf[0] == 'N') {
		monster_race *opened;
		return info_n_record(buf, head, &opened);
	}

	monster_race *r_ptr = info_current<monster_race>(head);
	if (!r_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;

	switch (buf[0]) {
	case 'G':
		return info_glyph(buf + 2, &r_ptr->d_attr, &r_ptr->d_char);

	case 'I': {
		long v[6];
		if (info_scan_sep(buf + 2, v, 6, ":d:::") < 6) return PARSE_ERROR_GENERIC;
		r_ptr->speed = static_cast<byte>(v[0]);
		r_ptr->hdice = static_cast<byte>(v[1]);
		r_ptr->hside = static_cast<byte>(v[2]);
		r_ptr->aaf = static_cast<byte>(v[3]);
		r_ptr->ac = static_cast<s16b>(v[4]);
		r_ptr->sleep = static_cast<s16b>(v[5]);
		return 0;
	}

	case 'W': {
		long v[4];
		if (info_scan(buf + 2, v, 4) < 4) return PARSE_ERROR_GENERIC;
		if (v[0] < 0 || v[0] >= ALLOC_LEVELS) return PARSE_ERROR_OUT_OF_BOUNDS;
		r_ptr->level = static_cast<byte>(v[0]);
		r_ptr->rarity = static_cast<byte>(v[1]);
		r_ptr->extra = static_cast<s16b>(v[2]);
		r_ptr->mexp = static_cast<s32b>(v[3]);
		return 0;
	}

	case 'B':
		return blow_line(buf, r_ptr);

	case 'F':
		return info_flags(buf + 2,
			{{r_info_flags1, &r_ptr->flags1}, {r_info_flags2, &r_ptr->flags2},
			 {r_info_flags3, &r_ptr->flags3}, {r_info_flags8, &r_ptr->flags8}},
			UNKNOWN_FLAG);

	case 'S':
		return spell_line(buf, r_ptr);

	case 'D':
		return info_text_line(buf, head, &r_ptr->text);

	case 'O':
		return origin_line(buf, head, &r_ptr->text);

	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}
