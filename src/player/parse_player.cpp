// The history, race and class parsers.  Every index into a record's fixed
// arrays is checked before it is used, so a data file can never write past
// the record it fills.
#include "player/parse_player.h"

#include "player/race_class.h"
#include "world/datafile.h"
#include "world/flag_names.h"

#include <cstddef>

namespace {

// Title and start-kit lines of the class being filled; they start again at
// each N line, which every other line of a class must follow.
int title_count = 0;
int equip_count = 0;

// Reads exactly `n` numbers from the fields of a line (buf + 2): 1 when
// fewer are there.
errr scan_fields(cptr buf, long *vals, int n)
{
	return info_scan(buf + 2, vals, n) == n ? 0 : PARSE_ERROR_GENERIC;
}

// The class numbers of a C line, separated by runs of blanks and '|': bit n
// of the choice byte for each class 0..7; higher (and negative) numbers name
// no class that can be offered.
errr parse_choice(char *s, byte *choice)
{
	while (*s == ' ' || *s == '|') ++s;
	while (*s) {
		long n;
		if (info_scan(info_next_name(&s), &n, 1) != 1) return PARSE_ERROR_GENERIC;
		if (n >= 0 && n < 8) *choice |= static_cast<byte>(1U << n);
	}
	return 0;
}

// The skill fields in the order an R line (race) and a C or X line (class:
// the base and the gain per ten levels) give them.
constexpr s16b player_race::*RACE_SKILLS[] = {
	&player_race::r_dis, &player_race::r_dev, &player_race::r_sav,
	&player_race::r_stl, &player_race::r_srh, &player_race::r_fos,
	&player_race::r_thn, &player_race::r_thb, &player_race::r_rlb,
};
constexpr s16b player_class::*CLASS_SKILLS[] = {
	&player_class::c_dis, &player_class::c_dev, &player_class::c_sav, &player_class::c_stl,
	&player_class::c_srh, &player_class::c_fos, &player_class::c_thn, &player_class::c_thb,
};
constexpr s16b player_class::*CLASS_SKILL_GAINS[] = {
	&player_class::x_dis, &player_class::x_dev, &player_class::x_sav, &player_class::x_stl,
	&player_class::x_srh, &player_class::x_fos, &player_class::x_thn, &player_class::x_thb,
};

// A line of exactly one number per field of `fields`.
template <class Rec, std::size_t N>
errr skill_line(cptr buf, Rec &rec, s16b Rec::*const (&fields)[N])
{
	long v[N];
	if (scan_fields(buf, v, static_cast<int>(N))) return PARSE_ERROR_GENERIC;
	for (std::size_t i = 0; i < N; ++i) rec.*fields[i] = static_cast<s16b>(v[i]);
	return 0;
}

}  // namespace

errr parse_h_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;

	if (buf[0] == 'N') {
		long v[4];
		if (scan_fields(buf, v, 4)) return PARSE_ERROR_GENERIC;
		errr err = info_open_record(head, error_idx + 1L);
		if (err) return err;
		hist_type *h_ptr = info_current<hist_type>(head);
		h_ptr->chart = static_cast<byte>(v[0]);
		h_ptr->next = static_cast<byte>(v[1]);
		h_ptr->roll = static_cast<byte>(v[2]);
		h_ptr->bonus = static_cast<byte>(v[3]);
		return 0;
	}
	hist_type *h_ptr = info_current<hist_type>(head);
	if (!h_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;

	if (buf[0] == 'D') return info_text_line(buf, head, &h_ptr->text);
	return PARSE_ERROR_UNDEFINED_DIRECTIVE;
}

errr parse_p_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;

	if (buf[0] == 'N') {
		player_race *opened;
		return info_n_record(buf, head, &opened);
	}
	player_race *r_ptr = info_current<player_race>(head);
	if (!r_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;
	player_race &r = *r_ptr;
	long v[9];

	switch (buf[0]) {
	case 'S':
		if (scan_fields(buf, v, 6)) return PARSE_ERROR_GENERIC;
		for (int i = 0; i < 6; ++i) r.r_adj[i] = static_cast<s16b>(v[i]);
		return 0;
	case 'R':
		return skill_line(buf, r, RACE_SKILLS);
	case 'X':
		if (scan_fields(buf, v, 3)) return PARSE_ERROR_GENERIC;
		r.r_mhp = static_cast<byte>(v[0]);
		r.r_exp = static_cast<byte>(v[1]);
		r.infra = static_cast<byte>(v[2]);
		return 0;
	case 'I':
		if (scan_fields(buf, v, 3)) return PARSE_ERROR_GENERIC;
		r.hist = static_cast<s16b>(v[0]);
		r.b_age = static_cast<byte>(v[1]);
		r.m_age = static_cast<byte>(v[2]);
		return 0;
	case 'H':
		if (scan_fields(buf, v, 4)) return PARSE_ERROR_GENERIC;
		r.m_b_ht = static_cast<byte>(v[0]);
		r.m_m_ht = static_cast<byte>(v[1]);
		r.f_b_ht = static_cast<byte>(v[2]);
		r.f_m_ht = static_cast<byte>(v[3]);
		return 0;
	case 'W':
		if (scan_fields(buf, v, 4)) return PARSE_ERROR_GENERIC;
		r.m_b_wt = static_cast<byte>(v[0]);
		r.m_m_wt = static_cast<byte>(v[1]);
		r.f_b_wt = static_cast<byte>(v[2]);
		r.f_m_wt = static_cast<byte>(v[3]);
		return 0;
	case 'F':
		return info_flags(buf + 2,
			{{k_info_flags1, &r.flags1}, {k_info_flags2, &r.flags2}, {k_info_flags3, &r.flags3}},
			"Unknown player flag '%s'.");
	case 'C':
		return parse_choice(buf + 2, &r.choice);
	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}

errr parse_c_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;

	if (buf[0] == 'N') {
		player_class *opened;
		errr err = info_n_record(buf, head, &opened);
		if (err) return err;
		title_count = 0;
		equip_count = 0;
		return 0;
	}
	player_class *c_ptr = info_current<player_class>(head);
	if (!c_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;
	player_class &c = *c_ptr;
	long v[8];

	switch (buf[0]) {
	case 'S':
		if (scan_fields(buf, v, 6)) return PARSE_ERROR_GENERIC;
		for (int i = 0; i < 6; ++i) c.c_adj[i] = static_cast<s16b>(v[i]);
		return 0;
	case 'C':
		return skill_line(buf, c, CLASS_SKILLS);
	case 'X':
		return skill_line(buf, c, CLASS_SKILL_GAINS);
	case 'I':
		if (scan_fields(buf, v, 6)) return PARSE_ERROR_GENERIC;
		c.c_mhp = static_cast<s16b>(v[0]);
		c.c_exp = static_cast<s16b>(v[1]);
		c.sense_base = static_cast<u32b>(v[2]);
		c.sense_div = static_cast<u16b>(v[3]);
		c.c_mmt = static_cast<s16b>(v[4]);
		c.mstudent = static_cast<s16b>(v[5]);
		return 0;
	case 'A':
		if (scan_fields(buf, v, 3)) return PARSE_ERROR_GENERIC;
		c.max_attacks = static_cast<u16b>(v[0]);
		c.min_weight = static_cast<u16b>(v[1]);
		c.att_multiply = static_cast<u16b>(v[2]);
		return 0;
	case 'M':
		if (scan_fields(buf, v, 5)) return PARSE_ERROR_GENERIC;
		c.spell_book = static_cast<byte>(v[0]);
		c.spell_stat = static_cast<u16b>(v[1]);
		c.spell_type = static_cast<byte>(v[2]);
		c.spell_first = static_cast<u16b>(v[3]);
		c.spell_weight = static_cast<u16b>(v[4]);
		return 0;
	case 'K':
	case 'B': {
		if (scan_fields(buf, v, 5)) return PARSE_ERROR_GENERIC;
		if (v[0] < 0 || v[0] >= PY_MAX_SPELLS) return PARSE_ERROR_OUT_OF_BOUNDS;
		magic_type &m = c.spells.info[v[0]];
		m.slevel = static_cast<byte>(v[1]);
		m.smana = static_cast<byte>(v[2]);
		m.sfail = static_cast<byte>(v[3]);
		m.sexp = static_cast<byte>(v[4]);
		return 0;
	}
	case 'T':
		if (title_count >= PY_MAX_TITLES) return PARSE_ERROR_TOO_MANY_ARGUMENTS;
		if (!add_text(&c.title[title_count], head, buf + 2)) return PARSE_ERROR_OUT_OF_MEMORY;
		++title_count;
		return 0;
	case 'E': {
		if (scan_fields(buf, v, 4)) return PARSE_ERROR_GENERIC;
		if (equip_count >= MAX_START_ITEMS) return PARSE_ERROR_GENERIC;
		if (v[2] < 0 || v[2] > 99 || v[3] < 0 || v[3] > 99) return PARSE_ERROR_INVALID_ITEM_NUMBER;
		start_item &e = c.start_items[equip_count++];
		e.tval = static_cast<byte>(v[0]);
		e.sval = static_cast<byte>(v[1]);
		e.min = static_cast<byte>(v[2]);
		e.max = static_cast<byte>(v[3]);
		return 0;
	}
	case 'F':
		return info_flags(buf + 2, {{c_info_flags, &c.flags}}, "Unknown player class flag '%s'.");
	case 'Z':
		if (scan_fields(buf, v, MAX_CLASS_POWER_COLS)) return PARSE_ERROR_GENERIC;
		// Each class has one row of its own, and there are only so many rows.
		if (error_idx >= MAX_CLASS_POWER_ROWS) return PARSE_ERROR_OUT_OF_BOUNDS;
		for (int i = 0; i < MAX_CLASS_POWER_COLS; ++i) c.c_p[error_idx][i] = static_cast<byte>(v[i]);
		return 0;
	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}
