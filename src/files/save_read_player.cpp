// The reader's player block and pack, with what older versions lack filled
// in.  Guarantees: every value that later indexes a table or bounds a loop
// (race, class, level, stats, hit dice, style, game type, location, monster
// forms, powers, spell order, chakra gate) is checked before it is kept, so
// a loaded character never reaches past a table; the pack holds at most its
// slots, each equipment slot at most one object.
#include "files/save_read.h"

#include "files/save.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/format.h"
#include "player/player.h"
#include "world/dungeon.h"
#include "world/info.h"
#include "world/location.h"

#include <cstring>
#include <initializer_list>

using save_reader::note;

namespace {

// Applies to the maximum and the current value of each stat alike: one stored 2 among them refuses
// the character.
constexpr int STAT_MIN = 3;
// The level is an unsigned byte, so rd_powers tests only this upper end: 8 is kept, 9 refuses the
// load.
constexpr int CHAKRA_GATE_LEVEL_MAX = 8;
constexpr int PACK_SLOTS = INVEN_PACK + 1;  // slots 0..23, the overflow slot too

// The quest that 0.5.8 added: earlier characters count it as begun.
constexpr int QUEST_ADDED_IN_0_5_8 = 6;

// Returns `bad` unchanged after noting the value, so a caller can test, report and leave in one
// statement. `fmt` needs exactly one integer conversion, because `value` is the only argument
// passed on.
bool player_refused(bool bad, cptr fmt, int value)
{
	if (bad) note(format(fmt, value));
	return bad;
}

// strncpy writes no terminator when the text fills the room it is given, so the last byte is set
// by hand. `size` must be at least 1, since 0 would wrap in `size - 1`.
void copy_text(char *dst, std::size_t size, cptr text)
{
	std::strncpy(dst, text, size - 1);
	dst[size - 1] = '\0';
}

errr rd_identity(player_type *p)
{
	rd_string(op_ptr->full_name, sizeof(op_ptr->full_name));
	rd_string(p->died_from, sizeof(p->died_from));
	for (auto &line : p->history) rd_string(line, sizeof(line));

	rd_byte(&p->prace);
	rd_byte(&p->pclass);
	rd_byte(&p->psex);
	strip_bytes(1);
	rd_byte(&p->hitdie);
	rd_byte(&p->expfact);
	// Tested before the range checks, so that a file that broke off is not judged by values it
	// never delivered.
	if (sf_short()) return -1;
	if (player_refused(p->prace >= z_info->p_max, "Invalid player race (%d).", p->prace)) return -1;
	if (player_refused(p->pclass >= z_info->c_max, "Invalid player class (%d).", p->pclass)) return -1;
	// An odd value here is repaired instead of refused: a stored 7 becomes 1 and the load goes on.
	if (p->psex > 1) p->psex = 1;
	if (player_refused(p->hitdie < 1, "Invalid hit dice (%d).", p->hitdie)) return -1;

	rd_s16b(&p->age);
	rd_s16b(&p->ht);
	rd_s16b(&p->wt);
	for (s16b &s : p->stat_max) rd_s16b(&s);
	for (s16b &s : p->stat_cur) rd_s16b(&s);
	// The twelve spare 16-bit zeros that wr_player_identity puts after the stats.
	strip_bytes(24);
	for (int i = 0; i < A_MAX; i++) {
		if (player_refused(p->stat_max[i] < STAT_MIN, "Invalid stat (%d).", p->stat_max[i])) return -1;
		if (player_refused(p->stat_cur[i] < STAT_MIN, "Invalid stat (%d).", p->stat_cur[i])) return -1;
	}
	return sf_short() ? -1 : 0;
}

errr rd_progress(player_type *p)
{
	u32b v = 0;
	// Gold and experience travel as unsigned words and are cast back, which keeps the bits: -1 is
	// stored as 0xFFFFFFFF and returns as -1.
	rd_u32b(&v);
	p->au = static_cast<s32b>(v);
	rd_u32b(&v);
	p->max_exp = static_cast<s32b>(v);
	rd_u32b(&v);
	p->exp = static_cast<s32b>(v);
	rd_u16b(&p->exp_frac);
	rd_s16b(&p->lev);
	if (sf_short()) return -1;
	if (player_refused(p->lev < 1 || p->lev > PY_MAX_LEVEL, "Invalid player level (%d).", p->lev)) return -1;
	rd_s16b(&p->mhp);
	rd_s16b(&p->chp);
	rd_u16b(&p->chp_frac);
	rd_s16b(&p->msp);
	rd_s16b(&p->csp);
	rd_u16b(&p->csp_frac);

	rd_s16b(&p->m_meter);
	rd_s16b(&p->c_meter);
	rd_s16b(&p->mstudent);
	rd_byte(&p->mag_student);
	rd_s16b(&p->c_alcohol);
	rd_byte(&p->pgroove);
	rd_s16b(&p->l_break);
	rd_s16b(&p->max_lev);
	rd_s16b(&p->max_depth);
	// Files before 0.5.4 have no such field. Reading it from them would take two bytes of the
	// spare block and shift everything behind it.
	p->location = 0;
	if (!older_than(0, 5, 4)) rd_s16b(&p->location);
	strip_bytes(8);
	rd_s16b(&p->sc);
	strip_bytes(4);
	if (sf_short()) return -1;

	// The level has passed its own check by now, so after this line max_lev is at least 1 and only
	// its upper end is left to test. Level 30 with a stored maximum of 0 gives 30.
	if (p->max_lev < p->lev) p->max_lev = p->lev;
	// Only a negative depth is replaced; a stored 0 stays 0.
	if (p->max_depth < 0) p->max_depth = 1;
	if (player_refused(p->max_lev > PY_MAX_LEVEL, "Invalid player level (%d).", p->max_lev)) return -1;
	if (player_refused(p->pgroove >= MAX_GROOVES, "Invalid fighting style (%d).", p->pgroove)) return -1;
	if (player_refused(p->location < 0 || p->location >= MAX_LOCATIONS, "Invalid location (%d).", p->location))
		return -1;
	return 0;
}

// Returns nothing: rd_player tests for a short file once, after this and rd_seeds_and_turns.
void rd_timed(player_type *p)
{
	rd_s16b(&p->blind);
	rd_s16b(&p->paralyzed);
	rd_s16b(&p->confused);
	rd_s16b(&p->food);
	strip_bytes(4);
	// Array order is file order and must match the single list in wr_player_timed. Swapping two
	// names would still load, with the two counters exchanged. The list is split in two because
	// wu_transform, present from 0.5.8 on, lies in the middle.
	s16b *const before_wu[] = {&p->energy, &p->fast, &p->slow, &p->afraid, &p->cut, &p->stun, &p->poisoned,
	                           &p->image, &p->protevil, &p->invuln, &p->hero, &p->shero, &p->s_sayian};
	for (s16b *v : before_wu) rd_s16b(v);
	p->wu_transform = 0;
	if (!older_than(0, 5, 8)) rd_s16b(&p->wu_transform);
	s16b *const after_wu[] = {&p->geneijin, &p->ouroborous, &p->kekkai, &p->shield, &p->blessed,
	                          &p->tim_invis, &p->word_recall, &p->see_infra, &p->tim_infra, &p->oppose_fire,
	                          &p->oppose_cold, &p->oppose_acid, &p->oppose_elec, &p->oppose_pois};
	for (s16b *v : after_wu) rd_s16b(v);

	rd_byte(&p->confusing);
	strip_bytes(3);
	rd_byte(&p->searching);
	strip_bytes(3);
	strip_bytes(40);
}

void rd_seeds_and_turns(player_type *p)
{
	rd_u32b(&randart_version);
	rd_u32b(&seed_randart);
	strip_bytes(12);
	rd_u32b(&seed_flavor);
	rd_u32b(&seed_town);

	rd_u16b(&p->panic_save);
	rd_u16b(&p->total_winner);
	rd_u16b(&p->noscore);
	byte b = 0;
	rd_byte(&b);
	// Must be set before rd_randarts runs, which uses it to decide whether artifact records are
	// kept or dropped.
	p->is_dead = b != 0;
	rd_byte(&feeling);
	rd_s32b(&old_turn);
	rd_s32b(&turn);
}

// What files before 0.5.4 lack entirely, and 0.5.4 to 0.5.8 in part.
void clear_powers(player_type *p)
{
	p->what_game_type = GAME_CLASSICAL;
	p->mimic_idx = 0;
	p->mimic = 0;
	std::memset(p->chi_powers, 0, sizeof(p->chi_powers));
	std::memset(p->player_powers, 0, sizeof(p->player_powers));
	// The one count here that does not default to zero: without a stored value the full number
	// applies.
	p->max_powers = PY_MAX_POWERS;
	std::memset(p->normal_quests, 0, sizeof(p->normal_quests));
	p->duel_idx = 0;
	p->pending_duel = 0;
	p->bakusai_tengetsu = 0;
	p->kaioken = 0;
	p->double_team = 0;
	p->defense = 0;
	for (byte *b : {&p->elemental_aura, &p->amaguri_ken, &p->cross_counter, &p->ume_shoryu, &p->super_punch,
	                &p->strong_bow, &p->replacement, &p->banish_evil, &p->backstab, &p->findme, &p->kancho,
	                &p->chidori, &p->rasengan, &p->sharingan, &p->byakugan, &p->jyuken, &p->jyuken2})
		*b = 0;
	p->chakra_gate = 0;
	p->chakra_gate_level = 0;
	p->armor_of_sand = 0;
	p->delivery_time = 0;
	p->allow_delivery = false;
	// Leaves no delivery pending unless rd_inventory meets a delivery record later.
	object_wipe(&p->delivery_type);
}

// Runs on top of clear_powers, so a field that the file's version lacks keeps its cleared value. A
// 0.5.8 file, for example, fills strong_bow to findme and leaves kancho to jyuken2 at 0.
void rd_power_block(player_type *p)
{
	rd_s16b(&p->what_game_type);
	rd_s16b(&p->mimic_idx);
	rd_byte(&p->mimic);
	for (byte &b : p->chi_powers) rd_byte(&b);
	for (s16b &v : p->player_powers) rd_s16b(&v);
	rd_s16b(&p->max_powers);
	for (s16b &v : p->normal_quests) rd_s16b(&v);
	// These two came with 0.5.9 but lie in mid-block, so they cannot join the other 0.5.9 fields
	// below.
	if (!older_than(0, 5, 9)) {
		rd_s16b(&p->duel_idx);
		rd_byte(&p->pending_duel);
	}
	rd_byte(&p->bakusai_tengetsu);
	rd_s16b(&p->kaioken);
	rd_s16b(&p->double_team);
	rd_s16b(&p->defense);
	for (byte *b : {&p->elemental_aura, &p->amaguri_ken, &p->cross_counter, &p->ume_shoryu, &p->super_punch})
		rd_byte(b);
	if (!older_than(0, 5, 8))
		for (byte *b : {&p->strong_bow, &p->replacement, &p->banish_evil, &p->backstab, &p->findme}) rd_byte(b);
	if (!older_than(0, 5, 9)) {
		for (byte *b : {&p->kancho, &p->chidori, &p->rasengan, &p->sharingan, &p->byakugan, &p->jyuken,
		                &p->jyuken2})
			rd_byte(b);
		rd_s16b(&p->chakra_gate);
		rd_byte(&p->chakra_gate_level);
		rd_s16b(&p->armor_of_sand);
		rd_s16b(&p->delivery_time);
		byte b = 0;
		rd_byte(&b);
		p->allow_delivery = b != 0;
	}
}

errr rd_powers(player_type *p)
{
	clear_powers(p);
	if (!older_than(0, 5, 4)) rd_power_block(p);
	// Has to follow the block, which would overwrite the entry with the file's value. It also
	// covers files before 0.5.4, whose quests were just cleared.
	if (older_than(0, 5, 8)) p->normal_quests[QUEST_ADDED_IN_0_5_8] = 1;

	if (older_than(0, 5, 9)) {
		copy_text(p->temp_mecha_name, sizeof(p->temp_mecha_name), "Mecha");
		copy_text(p->temp_mecha_gun_name, sizeof(p->temp_mecha_gun_name), "machine gun");
	} else {
		rd_string(p->temp_mecha_name, sizeof(p->temp_mecha_name));
		rd_string(p->temp_mecha_gun_name, sizeof(p->temp_mecha_gun_name));
	}
	if (sf_short()) return -1;

	// The checks below run for each version, on defaults as well as on stored values; the cleared
	// zeros for mimic_idx and duel_idx are within range.
	const int r_max = z_info->r_max;
	if (player_refused(p->what_game_type < GAME_CLASSICAL || p->what_game_type > GAME_QUEST,
	                   "Invalid game type (%d).", p->what_game_type))
		return -1;
	if (player_refused(p->mimic_idx < 0 || p->mimic_idx >= r_max, "Invalid monster form (%d).", p->mimic_idx))
		return -1;
	if (player_refused(p->duel_idx < 0 || p->duel_idx >= r_max, "Invalid duel monster (%d).", p->duel_idx))
		return -1;
	if (player_refused(p->max_powers < 0 || p->max_powers > PY_MAX_POWERS, "Invalid power count (%d).",
	                   p->max_powers))
		return -1;
	if (player_refused(p->chakra_gate_level > CHAKRA_GATE_LEVEL_MAX, "Invalid chakra gate (%d).",
	                   p->chakra_gate_level))
		return -1;
	return 0;
}

errr rd_spells(player_type *p)
{
	u16b num = 0;
	rd_u16b(&num);
	// Checked before the loop, as the count decides how far player_hp is written. A smaller count
	// is accepted and leaves the remaining entries as they were.
	if (num > PY_MAX_LEVEL) {
		note(format("Too many (%u) hitpoint entries!", num));
		return -1;
	}
	for (int i = 0; i < num; i++) rd_s16b(&p->player_hp[i]);

	rd_u32b(&p->spell_learned1);
	rd_u32b(&p->spell_learned2);
	rd_u32b(&p->spell_worked1);
	rd_u32b(&p->spell_worked2);
	rd_u32b(&p->spell_forgotten1);
	rd_u32b(&p->spell_forgotten2);
	for (byte &b : p->spell_order) rd_byte(&b);
	if (sf_short()) return -1;
	// An entry is either a spell number below PY_MAX_SPELLS or the empty mark; anything else would
	// be used as an index later.
	for (byte b : p->spell_order)
		if (player_refused(b >= PY_MAX_SPELLS && b != SPELL_ORDER_EMPTY, "Invalid spell order (%d).", b))
			return -1;
	return 0;
}

} // namespace

// The steps follow the order of wr_player, and the first failure ends the load with the record
// partly filled.
errr rd_player()
{
	player_type *p = p_ptr;
	// The courier's delivery is always the record's own object.
	p->delivery_ptr = &p->delivery_type;

	if (rd_identity(p)) return -1;
	if (rd_progress(p)) return -1;
	rd_timed(p);
	rd_seeds_and_turns(p);
	if (sf_short()) return -1;
	if (rd_powers(p)) return -1;
	return rd_spells(p);
}

// Reads pairs of slot number and object up to the end mark. Call it after rd_player: it needs the
// checked level, and rd_powers wipes the delivery object that is filled here.
errr rd_inventory()
{
	player_type *p = p_ptr;
	for (object_type &o : inventory) object_wipe(&o);
	p->inven_cnt = 0;
	p->equip_cnt = 0;
	p->total_weight = 0;

	int next_pack_slot = 0;
	for (;;) {
		u16b n = 0;
		rd_u16b(&n);
		if (sf_short()) return -1;
		if (n == SAVE_SLOT_END) break;

		object_type q;
		if (rd_item(&q)) {
			note("Error reading item");
			note("Unable to read inventory");
			return -1;
		}
		// rd_item accepts kind 0, but wr_inventory skips empty slots, so an empty object here
		// means the data is wrong.
		if (!q.k_idx) {
			note("Unable to read inventory");
			return -1;
		}
		// This sword's sval follows the character's level, in steps of ten: level 27 gives
		// SV_SWORD_31 + 2. It is done before the slot is looked at, so a sword awaiting delivery
		// is adjusted too.
		if (q.tval == TV_SWORD && q.sval == SV_SWORD_31) q.sval = static_cast<byte>(SV_SWORD_31 + p->lev / 10);

		if (n == SAVE_SLOT_DELIVERY) {
			// A delivery is not carried yet, so it skips the counts and the weight below.
			p->delivery_type = q;
			continue;
		}
		int slot;
		if (n >= INVEN_WIELD && n < INVEN_TOTAL) {
			// A second object for one equipment slot would replace the first
			// and be counted twice.
			if (inventory[n].k_idx) {
				note("Unable to read inventory");
				return -1;
			}
			slot = n;
			p->equip_cnt++;
		} else if (n < PACK_SLOTS) {
			// The stored number only tells that the object belongs in the pack; the slot is given
			// out in file order. Objects stored at 0, 2 and 5 land in 0, 1 and 2, so the pack has
			// no gaps.
			if (next_pack_slot >= PACK_SLOTS) {
				note("Too many items in the inventory!");
				note("Unable to read inventory");
				return -1;
			}
			slot = next_pack_slot++;
			p->inven_cnt++;
		} else {
			note("Unable to read inventory");
			return -1;
		}
		inventory[slot] = q;
		p->total_weight += q.weight * q.number;
	}
	return 0;
}
