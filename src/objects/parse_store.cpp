// The shopkeeper and price-factor parsers.  An owner number outside its
// store's b_max slots is refused, so no owner lands in another store's
// records.
#include "objects/parse_store.h"

#include "objects/store.h"
#include "world/datafile.h"

#include <cstring>

errr parse_b_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;

	if (buf[0] == 'N') {
		char *s = buf + 2;
		char *t = std::strchr(s, ':');
		if (!t) return PARSE_ERROR_GENERIC;
		*t++ = '\0';
		char *u = std::strchr(t, ':');
		if (!u) return PARSE_ERROR_GENERIC;
		*u++ = '\0';
		if (!*u) return PARSE_ERROR_GENERIC;

		// Numbers read as "%d" would read them; no number is 0.
		long store_idx = 0;
		long owner = 0;
		info_scan(s, &store_idx, 1);
		info_scan(t, &owner, 1);
		long b_max = z_info ? z_info->b_max : 0;
		if (owner < 0 || owner >= b_max) return PARSE_ERROR_TOO_MANY_ENTRIES;
		// Decided before multiplying, so a number of any size gives the
		// answer its record index would.
		if (store_idx < 0) return PARSE_ERROR_NON_SEQUENTIAL_RECORDS;
		if (store_idx >= MAX_STORES) return PARSE_ERROR_TOO_MANY_ENTRIES;

		errr err = info_open_record(head, store_idx * b_max + owner);
		if (err) return err;
		u32b name = add_name(head, u);
		if (!name) return PARSE_ERROR_OUT_OF_MEMORY;
		info_current<owner_type>(head)->owner_name = name;
		return 0;
	}
	owner_type *o_ptr = info_current<owner_type>(head);
	if (!o_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;

	if (buf[0] == 'I') {
		long v[6];
		if (info_scan(buf + 2, v, 6) != 6) return PARSE_ERROR_GENERIC;
		o_ptr->owner_race = static_cast<byte>(v[0]);
		o_ptr->max_cost = static_cast<s16b>(v[1]);
		o_ptr->max_inflate = static_cast<byte>(v[2]);
		o_ptr->min_inflate = static_cast<byte>(v[3]);
		o_ptr->haggle_per = static_cast<byte>(v[4]);
		o_ptr->insult_max = static_cast<byte>(v[5]);
		return 0;
	}
	return PARSE_ERROR_UNDEFINED_DIRECTIVE;
}

errr parse_g_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;
	if (buf[0] != 'A') return PARSE_ERROR_UNDEFINED_DIRECTIVE;

	// Each value follows its own ':'; the records run on from line to line.
	int p_max = z_info ? z_info->p_max : 0;
	cptr s = buf + 1;
	for (int i = 0; i < p_max; ++i) {
		s = std::strchr(s, ':');
		if (!s) return PARSE_ERROR_GENERIC;
		++s;
		long v = 0;
		info_scan(s, &v, 1);
		errr err = info_open_record(head, error_idx + 1L);
		if (err) return err;
		*info_current<byte>(head) = static_cast<byte>(v);
	}
	return 0;
}
