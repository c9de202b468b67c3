// The save-file writer.  Guarantees: the layout is exactly the one the
// reader (files/save_read.h) walks, field by field, for this version; the
// encoding happens in memory and touches no file; a level with a full object
// or monster list is written whole (the counts may equal the list limits).
#include "files/save_write.h"

#include "files/options.h"
#include "files/save.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/store.h"
#include "platform/clock.h"
#include "platform/message.h"
#include "platform/quark.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/info.h"
#include "world/quest.h"

#include <initializer_list>
#include <new>

// State of the coder, changed with each byte in sf_put. xor_byte is the last encoded byte and also
// the key for the next one; v_stamp sums the plain bytes and x_stamp the encoded ones.
byte xor_byte = 0;
u32b v_stamp = 0;
u32b x_stamp = 0;
u32b sf_xtra = 0;
u32b sf_when = 0;
u16b sf_lives = 0;
u16b sf_saves = 0;

namespace {

// Room for a large game is taken when the program starts and kept between
// saves, so a save rarely needs new memory (the panic save runs in a
// signal handler).
constexpr std::size_t OUTPUT_RESERVE = 256 * 1024;

// A helper is needed because vector has no constructor that only reserves: passing it a size would
// create that many zero bytes as content.
std::vector<byte> reserved_output()
{
	std::vector<byte> v;
	v.reserve(OUTPUT_RESERVE);
	return v;
}

// The one buffer that the writers here append to through sf_put. It holds a whole file only after
// wr_savefile_new has returned true.
std::vector<byte> out = reserved_output();

// Spare fields go through the coder like data: a plain 0 repeats the previous encoded byte and
// adds it to x_stamp. The reader must therefore strip exactly as many bytes.
void put_reserved_bytes(int n)
{
	for (int i = 0; i < n; i++) wr_byte(0);
}

void put_reserved_s16(int n)
{
	for (int i = 0; i < n; i++) wr_s16b(0);
}

void put_reserved_u32(int n)
{
	for (int i = 0; i < n; i++) wr_u32b(0);
}

// The four header bytes go out plain: the key is reset before each.
void wr_header()
{
	const byte version[4] = {SAVE_VERSION_MAJOR, SAVE_VERSION_MINOR, SAVE_VERSION_PATCH, SAVE_VERSION_EXTRA};
	for (byte b : version) {
		// With a key of 0 the encoded byte equals the plain one, so the version can be read before
		// anything is decoded.
		xor_byte = 0;
		wr_byte(b);
	}
	// The sums start behind the header, but xor_byte is left alone: the last version byte is the
	// key for the first byte of the body.
	v_stamp = 0;
	x_stamp = 0;
}

void wr_file_record()
{
	wr_u32b(sf_xtra);
	wr_u32b(sf_when);
	wr_u16b(sf_lives);
	wr_u16b(sf_saves);
	put_reserved_u32(2);
}

// The place and the state words belong together; one without the other would continue a different
// random sequence.
void wr_randomizer()
{
	wr_u16b(0);
	wr_u16b(Rand_place);
	for (u32b word : Rand_state) wr_u32b(word);
	put_reserved_u32(4);
}

void wr_options()
{
	wr_byte(op_ptr->delay_factor);
	wr_byte(op_ptr->hitpoint_warn);
	wr_u16b(0);

	u32b words[8] = {};
	u32b masks[8] = {};
	for (int i = 0; i < OPT_MAX; i++) {
		// An option without a text gets neither a value bit nor a mask bit, so the masks tell
		// "off" from "not in use". Option 37 lands in word 1 as bit 5, that is 0x20.
		if (!option_text[i]) continue;
		masks[i / 32] |= 1U << (i % 32);
		if (op_ptr->opt[i]) words[i / 32] |= 1U << (i % 32);
	}
	for (u32b w : words) wr_u32b(w);
	for (u32b m : masks) wr_u32b(m);

	u32b window_mask = 0;
	for (int b = 0; b < WINDOW_FLAG_MAX; b++)
		if (window_flag_desc[b]) window_mask |= 1U << b;
	for (u32b w : op_ptr->window_flag) wr_u32b(w);
	// The same mask is repeated for each window, so the masks pair up with the flag words just
	// written.
	for (int i = 0; i < PY_WINDOW_MAX; i++) wr_u32b(window_mask);
}

void wr_messages()
{
	s16b n = message_num();
	// Age 0 is the newest message, so lowering the count drops the oldest ones.
	if (compress_savefile && n > SAVE_COMPRESSED_MESSAGES) n = SAVE_COMPRESSED_MESSAGES;
	wr_u16b(static_cast<u16b>(n));
	// Oldest first, so that a reader adding them in file order ends with the newest. `age` must be
	// signed: the loop ends by going below 0, and with no messages it starts at -1 and writes
	// nothing.
	for (s16b age = n - 1; age >= 0; age--) {
		wr_string(message_str(age));
		wr_u16b(message_type(age));
	}
}

void wr_lore(int r_idx)
{
	const monster_lore &l = l_list[r_idx];
	wr_s16b(l.r_sights);
	wr_s16b(l.r_deaths);
	wr_s16b(l.r_pkills);
	wr_s16b(l.r_tkills);
	wr_byte(l.r_wake);
	wr_byte(l.r_ignore);
	wr_byte(l.r_xtra1);
	wr_byte(l.r_xtra2);
	wr_byte(l.r_drop_gold);
	wr_byte(l.r_drop_item);
	wr_byte(l.r_cast_inate);
	wr_byte(l.r_cast_spell);
	for (byte b : l.r_blows) wr_byte(b);
	for (u32b f : {l.r_flags1, l.r_flags2, l.r_flags3, l.r_flags4, l.r_flags5, l.r_flags6, l.r_flags7, l.r_flags8})
		wr_u32b(f);
	// This value comes from the race table, not the lore, but shares the record because both are
	// stored per race.
	wr_byte(r_info[r_idx].max_num);
	put_reserved_bytes(3);
}

// Each table is preceded by its entry count, and its loop must write exactly that many records, or
// what follows is read from the wrong place.
void wr_knowledge()
{
	wr_u16b(z_info->r_max);
	for (int i = 0; i < z_info->r_max; i++) wr_lore(i);

	wr_u16b(z_info->k_max);
	for (int i = 0; i < z_info->k_max; i++) {
		// Two flags share one byte: a kind that is both aware and tried is stored as 3.
		byte b = 0;
		if (k_info[i].aware) b |= 0x01;
		if (k_info[i].tried) b |= 0x02;
		wr_byte(b);
	}

	wr_u16b(MAX_QUESTS);
	for (const quest &q : q_list) {
		wr_byte(q.level);
		put_reserved_bytes(3);
	}

	wr_u16b(z_info->a_max);
	for (int i = 0; i < z_info->a_max; i++) {
		wr_byte(a_info[i].cur_num);
		put_reserved_bytes(3);
	}
}

// The sequence is a contract with rd_identity. Nothing in the file names a field, so a change here
// needs the same change there, with a version test for older files.
void wr_player_identity()
{
	const player_type *p = p_ptr;
	wr_string(op_ptr->full_name);
	wr_string(p->died_from);
	for (const auto &line : p->history) wr_string(line);

	wr_byte(p->prace);
	wr_byte(p->pclass);
	wr_byte(p->psex);
	wr_byte(0);
	wr_byte(p->hitdie);
	wr_byte(p->expfact);
	wr_s16b(p->age);
	wr_s16b(p->ht);
	wr_s16b(p->wt);
	for (s16b s : p->stat_max) wr_s16b(s);
	for (s16b s : p->stat_cur) wr_s16b(s);
	put_reserved_s16(12);
}

void wr_player_progress()
{
	const player_type *p = p_ptr;
	wr_u32b(static_cast<u32b>(p->au));
	wr_u32b(static_cast<u32b>(p->max_exp));
	wr_u32b(static_cast<u32b>(p->exp));
	wr_u16b(p->exp_frac);
	wr_s16b(p->lev);
	wr_s16b(p->mhp);
	wr_s16b(p->chp);
	wr_u16b(p->chp_frac);
	wr_s16b(p->msp);
	wr_s16b(p->csp);
	wr_u16b(p->csp_frac);

	wr_s16b(p->m_meter);
	wr_s16b(p->c_meter);
	wr_s16b(p->mstudent);
	wr_byte(p->mag_student);
	wr_s16b(p->c_alcohol);
	wr_byte(p->pgroove);
	wr_s16b(p->l_break);
	wr_s16b(p->max_lev);
	wr_s16b(p->max_depth);
	wr_s16b(p->location);
	put_reserved_s16(4);
	wr_s16b(p->sc);
	put_reserved_s16(2);
}

void wr_player_timed()
{
	const player_type *p = p_ptr;
	wr_s16b(p->blind);
	wr_s16b(p->paralyzed);
	wr_s16b(p->confused);
	wr_s16b(p->food);
	put_reserved_s16(2);
	// The order is that of before_wu, wu_transform and after_wu in rd_timed: 13 + 1 + 14 values,
	// 56 bytes in all.
	for (s16b v : {p->energy, p->fast, p->slow, p->afraid, p->cut, p->stun, p->poisoned, p->image, p->protevil,
	               p->invuln, p->hero, p->shero, p->s_sayian, p->wu_transform, p->geneijin, p->ouroborous,
	               p->kekkai, p->shield, p->blessed, p->tim_invis, p->word_recall, p->see_infra, p->tim_infra,
	               p->oppose_fire, p->oppose_cold, p->oppose_acid, p->oppose_elec, p->oppose_pois})
		wr_s16b(v);

	wr_byte(p->confusing);
	put_reserved_bytes(3);
	wr_byte(p->searching);
	put_reserved_bytes(3);
	put_reserved_u32(10);
}

void wr_player_seeds_and_turns()
{
	const player_type *p = p_ptr;
	// Stores the program's own constant, not the randart_version that rd_seeds_and_turns loaded.
	wr_u32b(RANDART_VERSION);
	wr_u32b(seed_randart);
	put_reserved_u32(3);
	wr_u32b(seed_flavor);
	wr_u32b(seed_town);

	wr_u16b(p->panic_save);
	wr_u16b(p->total_winner);
	wr_u16b(p->noscore);
	wr_byte(p->is_dead ? 1 : 0);
	wr_byte(feeling);
	wr_s32b(old_turn);
	wr_s32b(turn);
}

// Carries no version tests, unlike rd_power_block: the writer emits just the newest layout, with
// each later addition at the place where the reader expects it.
void wr_player_powers()
{
	const player_type *p = p_ptr;
	wr_s16b(p->what_game_type);
	wr_s16b(p->mimic_idx);
	wr_byte(p->mimic);
	for (byte b : p->chi_powers) wr_byte(b);
	for (s16b v : p->player_powers) wr_s16b(v);
	wr_s16b(p->max_powers);
	for (s16b v : p->normal_quests) wr_s16b(v);
	wr_s16b(p->duel_idx);
	wr_byte(p->pending_duel);
	wr_byte(p->bakusai_tengetsu);
	wr_s16b(p->kaioken);
	wr_s16b(p->double_team);
	wr_s16b(p->defense);
	for (byte b : {p->elemental_aura, p->amaguri_ken, p->cross_counter, p->ume_shoryu, p->super_punch,
	               p->strong_bow, p->replacement, p->banish_evil, p->backstab, p->findme, p->kancho, p->chidori,
	               p->rasengan, p->sharingan, p->byakugan, p->jyuken, p->jyuken2})
		wr_byte(b);
	wr_s16b(p->chakra_gate);
	wr_byte(p->chakra_gate_level);
	wr_s16b(p->armor_of_sand);
	wr_s16b(p->delivery_time);
	wr_byte(p->allow_delivery ? 1 : 0);

	wr_string(p->temp_mecha_name);
	wr_string(p->temp_mecha_gun_name);
}

void wr_player_spells()
{
	const player_type *p = p_ptr;
	// The count is a constant while the loop walks the array, so player_hp must have exactly
	// PY_MAX_LEVEL entries.
	wr_u16b(PY_MAX_LEVEL);
	for (s16b hp : p->player_hp) wr_s16b(hp);
	wr_u32b(p->spell_learned1);
	wr_u32b(p->spell_learned2);
	wr_u32b(p->spell_worked1);
	wr_u32b(p->spell_worked2);
	wr_u32b(p->spell_forgotten1);
	wr_u32b(p->spell_forgotten2);
	for (byte b : p->spell_order) wr_byte(b);
}

void wr_player()
{
	wr_player_identity();
	wr_player_progress();
	wr_player_timed();
	wr_player_seeds_and_turns();
	wr_player_powers();
	wr_player_spells();
}

// Writes the whole table, unused entries included, so that a record's position is its artifact
// index. Names are not stored, and rd_randarts clears them.
void wr_randarts()
{
	wr_u16b(z_info->a_max);
	for (int i = 0; i < z_info->a_max; i++) {
		const artifact_type &a = a_info[i];
		wr_byte(a.tval);
		wr_byte(a.sval);
		wr_s16b(a.pval);
		wr_s16b(a.to_h);
		wr_s16b(a.to_d);
		wr_s16b(a.to_a);
		wr_s16b(a.ac);
		wr_byte(a.dd);
		wr_byte(a.ds);
		wr_s16b(a.weight);
		wr_s32b(a.cost);
		wr_u32b(a.flags1);
		wr_u32b(a.flags2);
		wr_u32b(a.flags3);
		wr_byte(a.level);
		wr_byte(a.rarity);
		wr_byte(a.activation);
		wr_u16b(a.time);
		wr_u16b(a.randtime);
	}
}

// Empty slots are left out, so each object is preceded by its slot number and the list closes with
// an end mark instead of opening with a count.
void wr_inventory()
{
	for (int i = 0; i < INVEN_TOTAL; i++) {
		if (!inventory[i].k_idx) continue;
		wr_u16b(static_cast<u16b>(i));
		wr_item(&inventory[i]);
	}
	if (p_ptr->delivery_type.k_idx) {
		wr_u16b(SAVE_SLOT_DELIVERY);
		wr_item(&p_ptr->delivery_type);
	}
	wr_u16b(SAVE_SLOT_END);
}

void wr_stores()
{
	wr_u16b(MAX_STORES);
	for (const store_type &st : store) wr_store(&st);
}

// Runs of equal values, each at most 255 long; the coder starts with an
// empty run of value 0, so a first grid of another value gives a (0, 0)
// pair first.
template <class ValueOf>
void wr_grid_runs(ValueOf value_of)
{
	// Grids go row by row, which rd_grid_runs undoes with g / DUNGEON_WID and g % DUNGEON_WID. A
	// stretch of 600 zeros becomes (255, 0), (255, 0), (90, 0).
	byte count = 0;
	byte prev = 0;
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			const byte v = value_of(y, x);
			// The 255 test keeps the byte from wrapping to 0, which would lose 256 grids. It also
			// splits a run whose value goes on, so `prev` may be set to the value it already has.
			if (v != prev || count == 255) {
				wr_byte(count);
				wr_byte(prev);
				prev = v;
				count = 1;
			} else {
				count++;
			}
		}
	}
	// The loop writes a run only when the next one begins, so the last run is still pending here.
	wr_byte(count);
	wr_byte(prev);
}

// Comes to 18 bytes, the size monster_record_size gives for files from 0.5.6 on; skip_level relies
// on that number to pass over monsters.
void wr_monster(const monster_type *m_ptr)
{
	wr_s16b(m_ptr->r_idx);
	wr_byte(m_ptr->fy);
	wr_byte(m_ptr->fx);
	wr_s16b(m_ptr->hp);
	wr_s16b(m_ptr->maxhp);
	wr_s16b(m_ptr->csleep);
	wr_byte(m_ptr->mspeed);
	wr_byte(m_ptr->energy);
	wr_byte(m_ptr->stunned);
	wr_byte(m_ptr->confused);
	wr_byte(m_ptr->mondust);
	wr_byte(m_ptr->silenced);
	wr_byte(m_ptr->monfear);
	wr_byte(0);
}

} // namespace

// A reference to the live buffer, not a copy: the next save replaces its contents, and after a
// failed save it is empty.
const std::vector<byte> &sf_output()
{
	return out;
}

// Each byte is XORed with the encoded byte before it. With a key of 0x10, the value 0x03 goes out
// as 0x13; v_stamp grows by 0x03, x_stamp by 0x13, and 0x13 is the next key. A decoder gets the
// value back by XORing two neighbouring encoded bytes.
void sf_put(byte v)
{
	xor_byte ^= v;
	out.push_back(xor_byte);
	v_stamp += v;
	x_stamp += xor_byte;
}

void wr_byte(byte v)
{
	sf_put(v);
}

// Low byte first, whatever the machine's own order: 0x1234 goes out as 0x34, 0x12.
void wr_u16b(u16b v)
{
	sf_put(static_cast<byte>(v & 0xFF));
	sf_put(static_cast<byte>((v >> 8) & 0xFF));
}

void wr_s16b(s16b v)
{
	wr_u16b(static_cast<u16b>(v));
}

void wr_u32b(u32b v)
{
	for (int shift = 0; shift < 32; shift += 8) sf_put(static_cast<byte>((v >> shift) & 0xFF));
}

void wr_s32b(s32b v)
{
	wr_u32b(static_cast<u32b>(v));
}

// A null pointer is written like an empty text, as the terminator alone, so the reader finds a
// string in either case.
void wr_string(cptr str)
{
	if (str)
		for (; *str; str++) wr_byte(static_cast<byte>(*str));
	wr_byte(0);
}

void wr_item(const object_type *o_ptr)
{
	wr_s16b(o_ptr->k_idx);
	wr_byte(o_ptr->iy);
	wr_byte(o_ptr->ix);
	wr_byte(o_ptr->tval);
	wr_byte(o_ptr->sval);
	wr_s16b(o_ptr->pval);
	wr_byte(o_ptr->discount);
	wr_byte(o_ptr->number);
	wr_s16b(o_ptr->weight);
	wr_byte(o_ptr->name1);
	wr_byte(o_ptr->name2);
	wr_s16b(o_ptr->timeout);
	wr_s16b(o_ptr->to_h);
	wr_s16b(o_ptr->to_d);
	wr_s16b(o_ptr->to_a);
	wr_s16b(o_ptr->ac);
	wr_byte(o_ptr->dd);
	wr_byte(o_ptr->ds);
	wr_byte(o_ptr->ident);
	wr_byte(o_ptr->marked);
	put_reserved_u32(3);
	wr_s16b(o_ptr->held_m_idx);
	wr_byte(o_ptr->xtra1);
	wr_byte(o_ptr->xtra2);
	// The inscription is stored as text because a quark number means something only in the running
	// game; rd_item registers the text again and gets a new number.
	const cptr note = o_ptr->note ? quark_str(static_cast<s16b>(o_ptr->note)) : nullptr;
	wr_string(note ? note : "");
}

void wr_store(const store_type *st_ptr)
{
	wr_u32b(static_cast<u32b>(st_ptr->store_open));
	wr_s16b(st_ptr->insult_cur);
	wr_byte(st_ptr->owner);
	wr_byte(st_ptr->stock_num);
	wr_s16b(st_ptr->good_buy);
	wr_s16b(st_ptr->bad_buy);
	for (int i = 0; i < st_ptr->stock_num; i++) wr_item(&st_ptr->stock[i]);
}

void wr_dungeon()
{
	// A saved list has no holes, so the reader can give every record the
	// slot of its position in the file.
	compact_objects(0);
	compact_monsters(0);

	wr_u16b(static_cast<u16b>(p_ptr->depth));
	wr_u16b(0);
	wr_u16b(static_cast<u16b>(p_ptr->py));
	wr_u16b(static_cast<u16b>(p_ptr->px));
	wr_u16b(DUNGEON_HGT);
	wr_u16b(DUNGEON_WID);
	wr_u16b(0);
	wr_u16b(0);

	wr_grid_runs([](int y, int x) {
		// Only these four flags are kept, and rd_dungeon applies the same mask when it loads them.
		return static_cast<byte>(cave_info[y][x] & (CAVE_MARK | CAVE_GLOW | CAVE_ICKY | CAVE_ROOM));
	});
	wr_grid_runs([](int y, int x) { return cave_feat[y][x]; });

	// The stored number is the list's limit, not its count: records start at index 1, so an empty
	// level stores 1 and no records follow.
	wr_u16b(static_cast<u16b>(o_max));
	for (int i = 1; i < o_max; i++) wr_item(&o_list[i]);

	wr_u16b(static_cast<u16b>(m_max));
	for (int i = 1; i < m_max; i++) wr_monster(&m_list[i]);
}

void wr_ghost()
{
	wr_string(SAVE_GHOST_NAME);
	put_reserved_bytes(SAVE_GHOST_SPARE);
}

// Builds the whole file in `out`. The order of the calls is the file's layout, and running out of
// memory is the one failure reported by false.
bool wr_savefile_new()
{
	try {
		// Clearing keeps the capacity, so the reserved room serves each save.
		out.clear();
		sf_when = static_cast<u32b>(sys_time_seconds());
		sf_xtra = 0;
		sf_saves++;

		wr_header();
		wr_file_record();
		wr_randomizer();
		wr_options();
		wr_messages();
		wr_knowledge();
		wr_player();
		if (adult_rand_artifacts) wr_randarts();
		wr_inventory();
		wr_stores();
		// A dead character's file ends without a level or ghost. The player block, written
		// earlier, holds is_dead, so a reader knows this before it gets here.
		if (!p_ptr->is_dead) {
			wr_dungeon();
			wr_ghost();
		}

		// Each sum as it stood before its own bytes.
		const u32b values = v_stamp;
		// Writing the first sum moves both stamps on, so x_stamp is taken only afterwards and
		// covers these four bytes as well.
		wr_u32b(values);
		const u32b stored = x_stamp;
		wr_u32b(stored);
	} catch (const std::bad_alloc &) {
		// Drops the partial encoding, so sf_output cannot hand out half a file.
		out.clear();
		return false;
	}
	return true;
}
