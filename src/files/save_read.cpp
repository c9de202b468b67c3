// The save-file reader: the byte layer, the small blocks and the whole
// walk of the file in the writer's order.  Guarantees: every read is
// bounded by the bytes held; each step checks that the file did not end
// early before anything later relies on it; only 0.5.0 to 0.5.x and 0.6.0
// files are walked at all.
#include "files/save_read.h"

#include "files/options.h"
#include "files/save.h"
#include "files/save_write.h"
#include "monsters/lore.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/kind.h"
#include "objects/randart.h"
#include "objects/store.h"
#include "platform/format.h"
#include "platform/main.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/dungeon.h"
#include "world/info.h"
#include "world/quest.h"

#include <cerrno>
#include <cstdio>
#include <vector>

byte sf_major = 0;
byte sf_minor = 0;
byte sf_patch = 0;
byte sf_extra = 0;
u32b randart_version = 0;

using save_reader::note;

namespace {

// The file being read and where the reader stands in it.
const byte *src_data = nullptr;
std::size_t src_size = 0;
std::size_t src_pos = 0;
bool src_short = false;

// The stored byte before the next one; sf_get XORs the two to recover the value, so one skipped or
// repeated read garbles what follows.
byte chain_byte = 0;
// Running sums of the decoded values and of the stored bytes; both wrap at 32 bits, and
// rd_checksums compares them with the sums in the file.
u32b v_check = 0;
u32b x_check = 0;

int note_row = 2;

constexpr int NOTE_FIRST_ROW = 2;
constexpr int NOTE_LAST_ROW = 23;
constexpr int MESSAGE_TEXT_MAX = 128;
constexpr int GHOST_NAME_MAX = 64;

void fiddle_note(cptr msg)
{
	if (arg_fiddle) note(msg);
}

// Reads the generator's state into locals and copies it over once the whole block is known to be
// present, so a refused block leaves the running generator as it was. The place is checked first
// because it is an index into a table of RAND_DEG words.
errr rd_randomizer()
{
	strip_bytes(2);
	u16b place = 0;
	rd_u16b(&place);
	if (place >= RAND_DEG) {
		note(format("Invalid random state (%u).", place));
		return -1;
	}
	u32b state[RAND_DEG];
	for (u32b &w : state) rd_u32b(&w);
	strip_bytes(16);
	if (sf_short()) return -1;
	Rand_place = place;
	for (int i = 0; i < RAND_DEG; i++) Rand_state[i] = state[i];
	Rand_quick = false;
	return 0;
}

// The two option bytes are clamped: they only pace animations and warnings,
// and a huge delay would stall every frame.
constexpr byte OPTION_BYTE_MAX = 9;

void rd_options()
{
	byte delay = 0;
	byte warn = 0;
	rd_byte(&delay);
	rd_byte(&warn);
	op_ptr->delay_factor = delay > OPTION_BYTE_MAX ? OPTION_BYTE_MAX : delay;
	op_ptr->hitpoint_warn = warn > OPTION_BYTE_MAX ? OPTION_BYTE_MAX : warn;
	strip_bytes(2);

	u32b words[8];
	u32b masks[8];
	for (u32b &w : words) rd_u32b(&w);
	for (u32b &m : masks) rd_u32b(&m);
	// Option i is bit i % 32 of word i / 32: option 37 is bit 5 of word 1. Where the mask bit is
	// clear, the option keeps its current value.
	for (int i = 0; i < OPT_MAX; i++) {
		if (!option_text[i]) continue;
		const u32b bit = 1U << (i % 32);
		if (masks[i / 32] & bit) op_ptr->opt[i] = (words[i / 32] & bit) != 0;
	}

	for (u32b &w : words) rd_u32b(&w);
	for (u32b &m : masks) rd_u32b(&m);
	// Flags are added, not assigned: a window flag already set before loading stays set even if
	// the file has it clear.
	for (int n = 0; n < PY_WINDOW_MAX; n++) {
		for (int b = 0; b < WINDOW_FLAG_MAX; b++) {
			if (!window_flag_desc[b]) continue;
			const u32b bit = 1U << b;
			if (words[n] & masks[n] & bit) op_ptr->window_flag[n] |= bit;
		}
	}
}

errr rd_messages()
{
	u16b num = 0;
	rd_u16b(&num);
	// The count has no table to be checked against, so the loop also stops at the end of the file;
	// otherwise a short file claiming 65535 messages would run through them all.
	for (int i = 0; i < num && !sf_short(); i++) {
		char buf[MESSAGE_TEXT_MAX];
		u16b type = 0;
		rd_string(buf, sizeof(buf));
		rd_u16b(&type);
		if (!sf_short()) message_add(buf, type);
	}
	return sf_short() ? -1 : 0;
}

void rd_lore(int r_idx)
{
	monster_lore &l = l_list[r_idx];
	rd_s16b(&l.r_sights);
	rd_s16b(&l.r_deaths);
	rd_s16b(&l.r_pkills);
	rd_s16b(&l.r_tkills);
	rd_byte(&l.r_wake);
	rd_byte(&l.r_ignore);
	rd_byte(&l.r_xtra1);
	rd_byte(&l.r_xtra2);
	rd_byte(&l.r_drop_gold);
	rd_byte(&l.r_drop_item);
	rd_byte(&l.r_cast_inate);
	rd_byte(&l.r_cast_spell);
	for (byte &b : l.r_blows) rd_byte(&b);
	rd_u32b(&l.r_flags1);
	rd_u32b(&l.r_flags2);
	rd_u32b(&l.r_flags3);
	rd_u32b(&l.r_flags4);
	rd_u32b(&l.r_flags5);
	rd_u32b(&l.r_flags6);
	// Files below 0.5.8 hold no bytes for these two words; reading them there would shift every
	// later field.
	if (older_than(0, 5, 8)) {
		l.r_flags7 = 0;
		l.r_flags8 = 0;
	} else {
		rd_u32b(&l.r_flags7);
		rd_u32b(&l.r_flags8);
	}

	monster_race &r = r_info[r_idx];
	rd_byte(&r.max_num);
	strip_bytes(3);

	// Knowledge of flags the race does not have is dropped.
	l.r_flags1 &= r.flags1;
	l.r_flags2 &= r.flags2;
	l.r_flags3 &= r.flags3;
	l.r_flags4 &= r.flags4;
	l.r_flags5 &= r.flags5;
	l.r_flags6 &= r.flags6;
	l.r_flags7 &= r.flags7;
	l.r_flags8 &= r.flags8;
}

errr rd_monster_memory()
{
	u16b num = 0;
	rd_u16b(&num);
	// A count equal to the table size is accepted, since the last index used is num - 1. With a
	// smaller count the remaining races keep what they had.
	if (num > z_info->r_max) {
		note(format("Too many (%u) monster races!", num));
		return -1;
	}
	for (int i = 0; i < num && !sf_short(); i++) rd_lore(i);
	return sf_short() ? -1 : 0;
}

errr rd_object_memory()
{
	u16b num = 0;
	rd_u16b(&num);
	if (num > z_info->k_max) {
		note(format("Too many (%u) object kinds!", num));
		return -1;
	}
	for (int i = 0; i < num; i++) {
		byte b = 0;
		rd_byte(&b);
		k_info[i].aware = (b & 0x01) != 0;
		k_info[i].tried = (b & 0x02) != 0;
	}
	return sf_short() ? -1 : 0;
}

errr rd_quests()
{
	u16b num = 0;
	rd_u16b(&num);
	if (num > MAX_QUESTS) {
		note(format("Too many (%u) quests!", num));
		return -1;
	}
	for (int i = 0; i < num; i++) {
		rd_byte(&q_list[i].level);
		strip_bytes(3);
	}
	return sf_short() ? -1 : 0;
}

errr rd_artifacts()
{
	u16b num = 0;
	rd_u16b(&num);
	if (num > z_info->a_max) {
		note(format("Too many (%u) artifacts!", num));
		return -1;
	}
	for (int i = 0; i < num; i++) {
		rd_byte(&a_info[i].cur_num);
		strip_bytes(3);
	}
	return sf_short() ? -1 : 0;
}

// Needs the player's sex, race and class, so it runs after rd_player; the spell table comes from
// the class chosen just above it.
void select_player_tables()
{
	sp_ptr = &sex_info[p_ptr->psex];
	rp_ptr = &p_info[p_ptr->prace];
	cp_ptr = &c_info[p_ptr->pclass];
	mp_ptr = &cp_ptr->spells;
}

errr rd_stores()
{
	u16b num = 0;
	rd_u16b(&num);
	if (num > MAX_STORES) {
		note(format("Too many (%u) stores!", num));
		return -1;
	}
	for (int i = 0; i < num; i++)
		if (rd_store(i)) return -1;
	return sf_short() ? -1 : 0;
}

errr rd_level_and_ghost()
{
	note("Restoring Dungeon...");
	if (rd_dungeon()) {
		note("Error reading dungeon data");
		return -1;
	}
	// The name is read and dropped, but its bytes must still pass through sf_get to keep the chain
	// and both sums in step.
	char ghost[GHOST_NAME_MAX];
	rd_string(ghost, sizeof(ghost));
	strip_bytes(SAVE_GHOST_SPARE);
	return sf_short() ? -1 : 0;
}

errr rd_checksums()
{
	// Copied before the stored sum is read, because reading those four bytes adds them to v_check
	// as well.
	const u32b values = v_check;
	u32b stored_values = 0;
	rd_u32b(&stored_values);
	if (sf_short() || stored_values != values) {
		note("Invalid checksum");
		return -1;
	}
	// Taken after the first stored sum, so this total includes that sum's four bytes but not its
	// own.
	const u32b bytes = x_check;
	u32b stored_bytes = 0;
	rd_u32b(&stored_bytes);
	if (sf_short() || stored_bytes != bytes) {
		note("Invalid encoded checksum");
		return -1;
	}
	return 0;
}

// 0.5.0 up to any 0.5 patch, and 0.6.0.  Older files are laid out in ways
// this reader does not know; newer ones cannot exist yet, and reading them
// as 0.6.0 would fill the tables with garbage before the sums fail.
bool version_readable()
{
	if (sf_major != 0) return false;
	if (sf_minor == 5) return true;
	return sf_minor == SAVE_VERSION_MINOR && sf_patch == SAVE_VERSION_PATCH;
}

errr rd_savefile_new_aux()
{
	note(format("Loading a %d.%d.%d savefile...", sf_major, sf_minor, sf_patch));
	if (!version_readable()) return -1;

	rd_u32b(&sf_xtra);
	rd_u32b(&sf_when);
	rd_u16b(&sf_lives);
	rd_u16b(&sf_saves);
	strip_bytes(8);
	if (sf_short()) return -1;

	if (rd_randomizer()) return -1;
	fiddle_note("Loaded Randomizer Info");

	rd_options();
	// rd_options returns no error, so a file that ended inside it is caught here.
	if (sf_short()) return -1;
	fiddle_note("Loaded Option Flags");

	if (rd_messages()) return -1;
	fiddle_note("Loaded Messages");

	if (rd_monster_memory()) return -1;
	fiddle_note("Loaded Monster Memory");

	if (rd_object_memory()) return -1;
	fiddle_note("Loaded Object Memory");

	if (rd_quests()) return -1;
	fiddle_note("Loaded Quests");

	if (rd_artifacts()) return -1;
	fiddle_note("Loaded Artifacts");

	if (rd_player()) return -1;
	fiddle_note("Loaded extra information");

	if (adult_rand_artifacts) {
		if (rd_randarts()) return -1;
		fiddle_note("Loaded Random Artifacts");
		(void)do_randart(seed_randart, false);
	}

	select_player_tables();

	if (rd_inventory()) return -1;
	if (rd_stores()) return -1;
	// For a dead character no level or ghost is read; the checksums follow the stores directly.
	if (!p_ptr->is_dead && rd_level_and_ghost()) return -1;
	if (rd_checksums()) return -1;

	// The last race is a placeholder that must never be generated.
	if (z_info->r_max > 0) r_info[z_info->r_max - 1].max_num = 0;
	return 0;
}

} // namespace

// The first differing part decides. For 0.5.8, a 0.5.7 file is older (7 < 8), while 0.6.0 is not:
// the minor numbers differ and 6 < 5 is false.
bool older_than(byte x, byte y, byte z)
{
	if (sf_major != x) return sf_major < x;
	if (sf_minor != y) return sf_minor < y;
	return sf_patch < z;
}

// With chain_byte 0x01, stored bytes 0x41 and 0x43 give 0x40 (0x41 ^ 0x01) and 0x02 (0x43 ^ 0x41).
// Past the end it returns 0 and leaves the chain and the sums alone.
byte sf_get()
{
	if (src_pos >= src_size) {
		src_short = true;
		return 0;
	}
	const byte stored = src_data[src_pos++];
	const byte v = stored ^ chain_byte;
	chain_byte = stored;
	v_check += v;
	x_check += stored;
	return v;
}

bool sf_short()
{
	return src_short;
}

void rd_byte(byte *ip)
{
	*ip = sf_get();
}

void rd_u16b(u16b *ip)
{
	// Low byte first: 0x34 then 0x12 gives 0x1234. Two statements fix the order of the reads,
	// which a single expression would not.
	const u16b lo = sf_get();
	const u16b hi = sf_get();
	*ip = static_cast<u16b>(lo | (hi << 8));
}

void rd_s16b(s16b *ip)
{
	u16b v = 0;
	rd_u16b(&v);
	*ip = static_cast<s16b>(v);
}

void rd_u32b(u32b *ip)
{
	u32b v = 0;
	for (int shift = 0; shift < 32; shift += 8) v |= static_cast<u32b>(sf_get()) << shift;
	*ip = v;
}

void rd_s32b(s32b *ip)
{
	u32b v = 0;
	rd_u32b(&v);
	*ip = static_cast<s32b>(v);
}

// Skipped bytes are still decoded, since the chain and the sums depend on them.
void strip_bytes(int n)
{
	for (int i = 0; i < n; i++) (void)sf_get();
}

void rd_string(char *buf, int max)
{
	int kept = 0;
	for (;;) {
		const byte c = sf_get();
		if (src_short || c == 0) break;
		// Characters beyond the buffer are read but not kept, so the next field starts in the
		// right place.
		if (kept < max - 1) buf[kept++] = static_cast<char>(c);
	}
	if (max > 0) buf[kept] = '\0';
}

void save_reader::note(cptr msg)
{
	prt(msg, note_row, 0);
	note_row = (note_row >= NOTE_LAST_ROW) ? NOTE_FIRST_ROW : note_row + 1;
	Term_fresh();
}

// Resets the whole reader state, so each call starts afresh. The bytes are borrowed, not copied,
// and must stay alive until it returns.
errr rd_savefile_bytes(const byte *data, std::size_t size)
{
	if (size < 4) return -1;
	sf_major = data[0];
	sf_minor = data[1];
	sf_patch = data[2];
	sf_extra = data[3];

	src_data = data;
	src_size = size;
	src_pos = 4;
	src_short = false;
	// The fourth header byte starts the chain; the header itself is in neither sum.
	chain_byte = sf_extra;
	v_check = 0;
	x_check = 0;
	note_row = NOTE_FIRST_ROW;

	const errr result = rd_savefile_new_aux();
	// Drops the borrowed pointer; with the size at 0, a later sf_get yields 0 instead of touching
	// the caller's buffer.
	src_data = nullptr;
	src_size = 0;
	return (result || src_short) ? -1 : 0;
}

errr rd_savefile_new()
{
	std::FILE *fp = std::fopen(savefile, "rb");
	if (!fp) return -1;
	std::vector<byte> bytes;
	byte chunk[16384];
	bool failed = false;
	for (;;) {
		const std::size_t n = std::fread(chunk, 1, sizeof(chunk), fp);
		bytes.insert(bytes.end(), chunk, chunk + n);
		// A short chunk means the end or an error, and ferror tells which. A file of exactly 16384
		// bytes takes a second read that returns 0.
		if (n < sizeof(chunk)) {
			failed = std::ferror(fp) != 0;
			break;
		}
	}
	if (std::fclose(fp) != 0) failed = true;
	if (failed) return -1;
	return rd_savefile_bytes(bytes.data(), bytes.size());
}
