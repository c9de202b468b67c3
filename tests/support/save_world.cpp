// The started game of the save-file tests.  Guarantees: start-up runs once
// per world on a library of its own; reset() brings back exactly the state
// start-up left, so one world serves many loads; the world's death frees
// start-up's tables and restores what the game held before.
#include "support/save_world.h"

#include "files/options.h"
#include "files/save.h"
#include "files/save_write.h"
#include "files/save_read.h"
#include "objects/ego.h"
#include "objects/tval.h"
#include "platform/main.h"
#include "platform/message.h"
#include "platform/quark.h"
#include "player/race_class.h"
#include "magic/spell_types.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/init.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A null table gives an empty vector, so a snapshot can be taken before the table exists.
// Otherwise `p` must have at least `n` entries.
template <class T>
std::vector<T> copy_of(const T *p, int n)
{
	return p ? std::vector<T>(p, p + n) : std::vector<T>{};
}

// Writes as many entries as the snapshot holds, so the table must be at least as large as when
// copy_of read it. A null table or an empty snapshot changes nothing.
template <class T>
void put_back(T *p, const std::vector<T> &v)
{
	if (p) std::copy(v.begin(), v.end(), p);
}

bool same_bytes(const void *a, const void *b, std::size_t n)
{
	return std::memcmp(a, b, n) == 0;
}

// Only the fields named here count. A difference in another field of monster_type goes unreported,
// so a field that must survive a load has to be added here.
bool monsters_agree(const monster_type &a, const monster_type &b)
{
	return a.r_idx == b.r_idx && a.fy == b.fy && a.fx == b.fx && a.hp == b.hp && a.maxhp == b.maxhp &&
	       a.csleep == b.csleep && a.mspeed == b.mspeed && a.energy == b.energy && a.stunned == b.stunned &&
	       a.confused == b.confused && a.mondust == b.mondust && a.silenced == b.silenced &&
	       a.monfear == b.monfear && a.hold_o_idx == b.hold_o_idx;
}

// Leaves out the stock itself. difference() compares the items one by one up to stock_num, so what
// lies in the slots beyond it doesn't matter.
bool stores_agree(const store_type &a, const store_type &b)
{
	return a.owner == b.owner && a.insult_cur == b.insult_cur && a.good_buy == b.good_buy &&
	       a.bad_buy == b.bad_buy && a.store_open == b.store_open && a.stock_num == b.stock_num;
}

// The objects as texts where quarks differ only by index.
bool objects_agree(const object_type &a, const object_type &b)
{
	// Works on copies, because the notes are cleared before the byte compare and the callers'
	// objects must keep theirs.
	object_type x = a;
	object_type y = b;
	// The same inscription may have another index after a load: note 3 in one object and note 7 in
	// the other agree if both read "@q1". A missing text counts as an empty one.
	cptr xs = quark_str(static_cast<s16b>(x.note));
	cptr ys = quark_str(static_cast<s16b>(y.note));
	if (std::string(xs ? xs : "") != std::string(ys ? ys : "")) return false;
	// The texts are equal by now, so the indices are taken out of the compare. What remains must
	// match byte for byte, padding included.
	x.note = y.note = 0;
	return same_bytes(&x, &y, sizeof(x));
}

} // namespace

// Copies the globals into a value that apply() can write back and difference() can compare.
// Pointers are kept as addresses, not followed, except for the store stock and the tables copied
// below.
GameState GameState::now()
{
	GameState s;
	// Before start-up there may be no tables and no z_info to give their sizes. The flag keeps
	// both now() and apply() away from them in that case.
	s.tables = z_info && l_list && o_list && m_list;
	s.player = *p_ptr;
	s.other = *op_ptr;
	std::copy(inventory, inventory + INVEN_TOTAL, s.inven.begin());
	for (int i = 0; i < MAX_STORES; i++) {
		s.stores[i] = store[i];
		// The stock hangs on a pointer, so copying the store record alone would share the items
		// with the live game. They need a copy of their own.
		if (store[i].stock) s.stock[i] = copy_of(store[i].stock, STORE_INVEN_MAX);
	}
	if (s.tables) {
		s.lore = copy_of(l_list, z_info->r_max);
		s.kinds = copy_of(k_info, z_info->k_max);
		s.races = copy_of(r_info, z_info->r_max);
		s.artifacts = copy_of(a_info, z_info->a_max);
		s.objects = copy_of(o_list, z_info->o_max);
		s.monsters = copy_of(m_list, z_info->m_max);
		// Goes from the highest age, the oldest message, down to 0. With three messages the ages
		// run 2, 1, 0, so the list is oldest first, as apply() needs it.
		for (s16b age = message_num() - 1; age >= 0; age--) s.messages.emplace_back(message_str(age), message_type(age));
	}
	std::copy(q_list, q_list + MAX_QUESTS, s.quests.begin());
	// For these two grids the size in bytes serves as the number of cells, which holds only while
	// a cell is one byte. The two index grids below count cells by height times width.
	s.grid_info.assign(&cave_info[0][0], &cave_info[0][0] + sizeof(cave_info));
	s.grid_feat.assign(&cave_feat[0][0], &cave_feat[0][0] + sizeof(cave_feat));
	s.grid_o_idx.assign(&cave_o_idx[0][0], &cave_o_idx[0][0] + DUNGEON_HGT * DUNGEON_WID);
	s.grid_m_idx.assign(&cave_m_idx[0][0], &cave_m_idx[0][0] + DUNGEON_HGT * DUNGEON_WID);
	s.obj_max = o_max;
	s.obj_cnt = o_cnt;
	s.mon_max = m_max;
	s.mon_cnt = m_cnt;
	s.repro = num_repro;
	s.game_turn = turn;
	s.level_turn = old_turn;
	s.level_feeling = feeling;
	s.seeds[0] = seed_flavor;
	s.seeds[1] = seed_town;
	s.seeds[2] = seed_randart;
	s.rand_quick = Rand_quick;
	s.rand_value = Rand_value;
	s.rand_place = Rand_place;
	std::copy(Rand_state, Rand_state + RAND_DEG, s.rand_state.begin());
	s.file_xtra = sf_xtra;
	s.file_when = sf_when;
	s.file_lives = sf_lives;
	s.file_saves = sf_saves;
	s.dungeon = character_dungeon;
	s.loaded = character_loaded;
	s.generated = character_generated;
	s.saved = character_saved;
	s.save_path = savefile;
	// These are addresses into the race, class and sex tables, kept without their types. apply()
	// casts each slot back, so the order of the four must be the same in both places.
	s.table_ptrs[0] = rp_ptr;
	s.table_ptrs[1] = cp_ptr;
	s.table_ptrs[2] = sp_ptr;
	s.table_ptrs[3] = mp_ptr;
	s.wizard = arg_wizard;
	s.fiddle = arg_fiddle;
	s.shimmer[0] = shimmer_monsters;
	s.shimmer[1] = shimmer_objects;
	s.file_version[0] = sf_major;
	s.file_version[1] = sf_minor;
	s.file_version[2] = sf_patch;
	s.file_version[3] = sf_extra;
	return s;
}

// Overwrites the live globals with the snapshot and can be called repeatedly, as it doesn't change
// the snapshot. A field added to now() needs its counterpart here, or reset() will leave it as the
// last load made it.
void GameState::apply() const
{
	*p_ptr = player;
	*op_ptr = other;
	std::copy(inven.begin(), inven.end(), inventory);
	for (int i = 0; i < MAX_STORES; i++) {
		// This brings back the stock pointer too, so the items below go into the array the store
		// had when the snapshot was taken. That array must still be allocated.
		store[i] = stores[i];
		if (store[i].stock && !stock[i].empty()) put_back(store[i].stock, stock[i]);
	}
	// `tables` says the snapshot has contents to give; the other two say the game has somewhere to
	// put them. After the tables are freed this part is passed over.
	if (tables && z_info && l_list) {
		put_back(l_list, lore);
		put_back(k_info, kinds);
		put_back(r_info, races);
		put_back(a_info, artifacts);
		put_back(o_list, objects);
		put_back(m_list, monsters);
		// The log and the quarks are started anew, so nothing a load added stays behind. Adding
		// the messages oldest first gives each one its former age.
		messages_free();
		messages_init();
		quarks_free();
		quarks_init();
		for (const auto &m : messages) message_add(m.first.c_str(), m.second);
	}
	std::copy(quests.begin(), quests.end(), q_list);
	// Reads the full size of each grid whatever the vectors hold, so the snapshot must come from
	// now(), which fills the four of them. An empty GameState can't be applied.
	std::memcpy(cave_info, grid_info.data(), sizeof(cave_info));
	std::memcpy(cave_feat, grid_feat.data(), sizeof(cave_feat));
	std::memcpy(cave_o_idx, grid_o_idx.data(), sizeof(cave_o_idx));
	std::memcpy(cave_m_idx, grid_m_idx.data(), sizeof(cave_m_idx));
	o_max = obj_max;
	o_cnt = obj_cnt;
	m_max = mon_max;
	m_cnt = mon_cnt;
	num_repro = repro;
	turn = game_turn;
	old_turn = level_turn;
	feeling = level_feeling;
	seed_flavor = seeds[0];
	seed_town = seeds[1];
	seed_randart = seeds[2];
	Rand_quick = rand_quick;
	Rand_value = rand_value;
	Rand_place = rand_place;
	std::copy(rand_state.begin(), rand_state.end(), Rand_state);
	sf_xtra = file_xtra;
	sf_when = file_when;
	sf_lives = file_lives;
	sf_saves = file_saves;
	character_dungeon = dungeon;
	character_loaded = loaded;
	character_generated = generated;
	character_saved = saved;
	// The path goes in as an argument, not as the format, so a percent sign in a directory name is
	// harmless. A path too long for the buffer is cut and still terminated.
	std::snprintf(savefile, sizeof(savefile), "%s", save_path.c_str());
	rp_ptr = static_cast<const player_race *>(table_ptrs[0]);
	cp_ptr = static_cast<const player_class *>(table_ptrs[1]);
	sp_ptr = static_cast<const player_sex *>(table_ptrs[2]);
	mp_ptr = static_cast<const player_magic *>(table_ptrs[3]);
	arg_wizard = wizard;
	arg_fiddle = fiddle;
	shimmer_monsters = shimmer[0];
	shimmer_objects = shimmer[1];
	sf_major = file_version[0];
	sf_minor = file_version[1];
	sf_patch = file_version[2];
	sf_extra = file_version[3];
}

// Returns the first difference found, in words fit for a test's failure message, or an empty
// string when there is none. Later differences stay hidden until the first is gone.
std::string GameState::difference(const GameState &o) const
{
	// Compares the record as raw bytes, so pointers inside it count as addresses. Both snapshots
	// should come from the same running game.
	if (!same_bytes(&player, &o.player, sizeof(player))) {
		const auto *a = reinterpret_cast<const byte *>(&player);
		const auto *b = reinterpret_cast<const byte *>(&o.player);
		// The search needs no bound, because the compare above has just shown that some byte
		// differs.
		std::size_t at = 0;
		while (a[at] == b[at]) at++;
		return "player record at byte " + std::to_string(at);
	}
	if (!same_bytes(&other, &o.other, sizeof(other))) return "options and names";
	for (int i = 0; i < INVEN_TOTAL; i++)
		if (!objects_agree(inven[i], o.inven[i])) return "inventory slot " + std::to_string(i);
	for (int i = 0; i < MAX_STORES; i++) {
		// Must come before the stock loop: it establishes that both sides have the same stock_num,
		// so one bound serves both.
		if (!stores_agree(stores[i], o.stores[i])) return "store " + std::to_string(i);
		for (int j = 0; j < stores[i].stock_num; j++)
			if (!objects_agree(stock[i][j], o.stock[i][j]))
				return "store " + std::to_string(i) + " stock " + std::to_string(j);
	}
	// The sizes are compared first so that the byte compare never reads past the shorter list. The
	// three tables below follow the same pattern.
	if (lore.size() != o.lore.size() || !same_bytes(lore.data(), o.lore.data(), lore.size() * sizeof(monster_lore)))
		return "monster lore";
	if (kinds.size() != o.kinds.size() || !same_bytes(kinds.data(), o.kinds.data(), kinds.size() * sizeof(object_kind)))
		return "object knowledge";
	if (races.size() != o.races.size() || !same_bytes(races.data(), o.races.data(), races.size() * sizeof(monster_race)))
		return "monster races";
	if (artifacts.size() != o.artifacts.size() ||
	    !same_bytes(artifacts.data(), o.artifacts.data(), artifacts.size() * sizeof(artifact_type)))
		return "artifacts";
	for (int i = 0; i < MAX_QUESTS; i++)
		if (quests[i].level != o.quests[i].level) return "quest " + std::to_string(i);
	if (grid_info != o.grid_info) return "grid flags";
	if (grid_feat != o.grid_feat) return "features";
	if (grid_o_idx != o.grid_o_idx) return "floor piles";
	if (grid_m_idx != o.grid_m_idx) return "monster grids";
	if (obj_max != o.obj_max || obj_cnt != o.obj_cnt) return "object list counts";
	// Slot 0 is no object, so the list starts at 1. The second bound matters for a snapshot taken
	// without tables, where obj_max may be above 0 but the list is empty.
	for (int i = 1; i < obj_max && i < static_cast<int>(objects.size()); i++)
		if (!objects_agree(objects[i], o.objects[i])) return "level object " + std::to_string(i);
	if (mon_max != o.mon_max || mon_cnt != o.mon_cnt || repro != o.repro) return "monster list counts";
	for (int i = 1; i < mon_max && i < static_cast<int>(monsters.size()); i++)
		if (!monsters_agree(monsters[i], o.monsters[i])) return "monster " + std::to_string(i);
	if (game_turn != o.game_turn || level_turn != o.level_turn || level_feeling != o.level_feeling)
		return "turns and feeling";
	if (!same_bytes(seeds, o.seeds, sizeof(seeds))) return "seeds";
	if (rand_place != o.rand_place || rand_state != o.rand_state || rand_quick != o.rand_quick)
		return "random state";
	// sf_xtra and sf_when are held in the snapshot but not compared here, so two states that
	// differ just in those count as equal.
	if (file_lives != o.file_lives || file_saves != o.file_saves) return "file record";
	if (dungeon != o.dungeon) return "level completeness";
	if (messages != o.messages) return "message log";
	return "";
}

// before_ is taken in the initialiser list, ahead of the body, because start-up overwrites the
// globals it records. The steps below depend on their order: the library is filled, then put in
// use, then read by init_vesklar().
SaveGame::SaveGame() : before_(GameState::now())
{
	lib_ = std::make_unique<TempLib>();
	fs::path game = fs::path(VESKLAR_SOURCE_DIR) / "lib" / "edit";
	for (const std::string &f : kDataFiles)
		fs::copy_file(game / (f + ".txt"), lib_->path("edit/" + f + ".txt"), fs::copy_options::overwrite_existing);
	lib_->use();
	init_vesklar();
	std::snprintf(savefile, sizeof(savefile), "%s", lib_->path("save/Tester").c_str());
	arg_wizard = false;
	arg_fiddle = false;
	start_as_the_program_does();
	// The state that reset() returns to. Anything set after this line, or changed in the game's
	// globals later, is undone by a reset.
	started_ = GameState::now();

	// Sorts the usable kinds into two pools from which the fill functions pick. Nameless kinds,
	// those without a cost and indices 445 to 479, both ends included, go into neither.
	for (int k = 1; k < z_info->k_max; k++) {
		const object_kind &kind = k_info[k];
		if (!kind.name || kind.cost <= 0 || (k >= 445 && k <= 479)) continue;
		if (kind.tval == TV_SWORD && kind.sval == SV_SWORD_31) continue;
		const bool wear = (kind.tval >= TV_THROWING_WEAPONS && kind.tval <= TV_SWORD) ||
		                  (kind.tval >= TV_BOOTS && kind.tval <= TV_COSTUME) || kind.tval == TV_RING ||
		                  kind.tval == TV_MECHAS;
		(wear ? wearable_ : plain_).push_back(static_cast<s16b>(k));
	}
	// Each of these three searches stops at its first match and leaves 0 if there is none.
	// fill_inventory() tests the ego item and the artifact for 0 before using them.
	for (int r = 1; r < z_info->r_max - 1 && !race_; r++)
		if (r_info[r].name && !(r_info[r].flags1 & RF1_UNIQUE)) race_ = static_cast<s16b>(r);
	for (int e = 1; e < z_info->e_max && !ego_; e++)
		if (e_info[e].name && e_info[e].cost > 0) ego_ = static_cast<s16b>(e);
	for (int a = 1; a < z_info->a_max && !artifact_; a++)
		if (a_info[a].name && a_info[a].cost > 0) artifact_ = static_cast<s16b>(a);
}

// What the program holds when it starts, whatever earlier tests left.
void SaveGame::start_as_the_program_does()
{
	*p_ptr = player_type{};
	op_ptr->full_name[0] = '\0';
	op_ptr->base_name[0] = '\0';
	for (object_type &o : inventory) object_wipe(&o);
	for (quest &q : q_list) q = quest{};
	std::memset(cave_info, 0, sizeof(cave_info));
	std::memset(cave_feat, 0, sizeof(cave_feat));
	std::memset(cave_o_idx, 0, sizeof(cave_o_idx));
	std::memset(cave_m_idx, 0, sizeof(cave_m_idx));
	// Slot 0 is not used in either list, so an empty list has a maximum of 1 and a count of 0.
	o_max = 1;
	o_cnt = 0;
	m_max = 1;
	m_cnt = 0;
	num_repro = 0;
	turn = 0;
	old_turn = 0;
	feeling = 0;
	character_generated = false;
	character_dungeon = false;
	character_loaded = false;
	character_saved = false;
	shimmer_monsters = false;
	shimmer_objects = false;
	sf_lives = 0;
	sf_saves = 0;
}

SaveGame::~SaveGame()
{
	// Cleanup comes first, while the globals still point at the tables start-up made. Applying
	// before_ earlier would put the former store pointers in their place.
	cleanup_vesklar();
	before_.apply();
	lib_.reset();
}

std::string SaveGame::save_path() const
{
	return savefile;
}

// A file that can't be opened gives an empty vector, the same as an empty file.
std::vector<byte> SaveGame::save_bytes() const
{
	std::ifstream in(savefile, std::ios::binary);
	return std::vector<byte>(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file, so a shorter save leaves no tail of the longer one. The stream closes
// on return, and the game can then load the file at once.
void SaveGame::write_save(const std::vector<byte> &bytes) const
{
	std::ofstream out(savefile, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Restores memory only. The save file on disk stays, so a test can save, reset and load what it
// saved.
void SaveGame::reset()
{
	started_.apply();
}

// `number` is cut to a byte, so it must lie between 0 and 255.
object_type SaveGame::make_object(s16b k_idx, int number) const
{
	object_type o;
	object_prep(&o, k_idx);
	o.number = static_cast<byte>(number);
	return o;
}

// Builds the same character for the same arguments, since it starts from a reset. `full` drives
// the pack, the equipment, the stores and the level lists towards their limits; without it they
// get a few entries each.
void SaveGame::make_character(int depth, bool full)
{
	reset();
	fill_player(depth);
	fill_knowledge();
	fill_inventory(full);
	fill_stores(full);
	fill_level(depth, full);
}

void SaveGame::fill_player(int depth)
{
	player_type *p = p_ptr;
	int v = 1;
	// Hands out 1, 2, 3 and so on, so the fields that use it differ from one another: age is 1, ht
	// 2, wt 3. If a load swapped two of them, difference() would show it.
	auto next = [&v]() { return static_cast<s16b>(v++); };

	std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "Tester");
	op_ptr->delay_factor = 3;
	op_ptr->hitpoint_warn = 4;
	op_ptr->opt[OPT_compress_savefile] = false;
	op_ptr->window_flag[1] = PW_INVEN | PW_MESSAGE;
	std::snprintf(p->died_from, sizeof(p->died_from), "(alive and well)");
	for (int i = 0; i < PY_HISTORY_LINES; i++) std::snprintf(p->history[i], sizeof(p->history[i]), "Line %d", i);

	// The last race and class are the highest valid indices of their tables.
	p->prace = static_cast<byte>(z_info->p_max - 1);
	p->pclass = static_cast<byte>(z_info->c_max - 1);
	p->psex = 1;
	p->hitdie = 12;
	p->expfact = 120;
	p->age = next();
	p->ht = next();
	p->wt = next();
	for (int i = 0; i < A_MAX; i++) {
		p->stat_max[i] = static_cast<s16b>(10 + i);
		p->stat_cur[i] = static_cast<s16b>(8 + i);
	}
	// Too large for 16 bits, and the experience below is past 32767, so a value cut or read with
	// the wrong sign would not come back the same.
	p->au = 123456;
	p->max_exp = 54321;
	p->exp = 54000;
	p->exp_frac = next();
	p->lev = 25;
	p->mhp = 250;
	p->chp = 200;
	p->chp_frac = next();
	p->msp = 40;
	p->csp = 30;
	p->csp_frac = next();
	p->m_meter = next();
	p->c_meter = next();
	p->mstudent = next();
	p->mag_student = 2;
	p->c_alcohol = next();
	p->pgroove = GROOVE_SAND;
	p->l_break = next();
	p->max_lev = 27;
	p->max_depth = static_cast<s16b>(depth + 2);
	p->location = 3;
	p->sc = next();

	// Continues the same count, so the timers run from 13 for `blind` to 44 for `oppose_pois`. A
	// field inserted above shifts them.
	for (s16b *t : {&p->blind, &p->paralyzed, &p->confused, &p->food, &p->energy, &p->fast, &p->slow, &p->afraid,
	                &p->cut, &p->stun, &p->poisoned, &p->image, &p->protevil, &p->invuln, &p->hero, &p->shero,
	                &p->s_sayian, &p->wu_transform, &p->geneijin, &p->ouroborous, &p->kekkai, &p->shield,
	                &p->blessed, &p->tim_invis, &p->word_recall, &p->see_infra, &p->tim_infra, &p->oppose_fire,
	                &p->oppose_cold, &p->oppose_acid, &p->oppose_elec, &p->oppose_pois})
		*t = next();
	p->confusing = 1;
	p->searching = 1;

	// The four bytes of each seed differ, so a wrong byte order changes the value.
	seed_randart = 0x11223344;
	seed_flavor = 0x55667788;
	seed_town = 0x99AABBCC;
	p->panic_save = 0;
	p->total_winner = 0;
	p->noscore = 0x0002;
	p->is_dead = false;
	feeling = 4;
	old_turn = 40000;
	turn = 123456;

	p->what_game_type = GAME_QUEST;
	p->mimic_idx = race_;
	p->mimic = 1;
	for (int i = 0; i < PY_MAX_CHI_POWERS; i++) p->chi_powers[i] = static_cast<byte>(i);
	for (int i = 0; i < PY_MAX_POWERS; i++) p->player_powers[i] = next();
	p->max_powers = 7;
	for (int i = 0; i < MAX_NORMAL_QUESTS; i++) p->normal_quests[i] = static_cast<s16b>(i % 3);
	p->duel_idx = race_;
	p->pending_duel = 1;
	p->bakusai_tengetsu = 1;
	p->kaioken = next();
	p->double_team = next();
	p->defense = next();
	// The byte fields have a counter of their own, giving them 1 to 17.
	byte b = 1;
	for (byte *f : {&p->elemental_aura, &p->amaguri_ken, &p->cross_counter, &p->ume_shoryu, &p->super_punch,
	                &p->strong_bow, &p->replacement, &p->banish_evil, &p->backstab, &p->findme, &p->kancho,
	                &p->chidori, &p->rasengan, &p->sharingan, &p->byakugan, &p->jyuken, &p->jyuken2})
		*f = b++;
	p->chakra_gate = next();
	p->chakra_gate_level = 5;
	p->armor_of_sand = next();
	p->delivery_time = next();
	p->allow_delivery = true;
	std::snprintf(p->temp_mecha_name, sizeof(p->temp_mecha_name), "Iron Heron");
	std::snprintf(p->temp_mecha_gun_name, sizeof(p->temp_mecha_gun_name), "rail gun");

	// Rises by 10 a level: entry 24 is 250, the mhp given above to this level 25 character.
	for (int i = 0; i < PY_MAX_LEVEL; i++) p->player_hp[i] = static_cast<s16b>(10 * (i + 1));
	p->spell_learned1 = 0x0F0F0F0F;
	p->spell_learned2 = 0x01;
	p->spell_worked1 = 0x0F;
	p->spell_worked2 = 0x02;
	p->spell_forgotten1 = 0x100;
	p->spell_forgotten2 = 0x200;
	// The first five places hold spells 0, 3, 6, 9 and 12; the rest are marked empty.
	for (int i = 0; i < PY_MAX_SPELLS; i++) p->spell_order[i] = (i < 5) ? static_cast<byte>(i * 3) : SPELL_ORDER_EMPTY;

	// Points into the player record itself. A snapshot keeps this address, which stays right
	// because apply() writes the record back to the same place.
	p->delivery_ptr = &p->delivery_type;
	// at() throws if the constructor found no plain kind, before the fill functions below divide
	// by the size of that pool.
	p->delivery_type = make_object(plain_.at(0), 2);

	// These follow from the indices set above and must be set after them, or they would still name
	// the table rows of the started game.
	sp_ptr = &sex_info[p->psex];
	rp_ptr = &p_info[p->prace];
	cp_ptr = &c_info[p->pclass];
	mp_ptr = &cp_ptr->spells;

	Rand_state_init(777);
	Rand_quick = false;
	sf_lives = 2;
	sf_saves = 5;
}

void SaveGame::fill_knowledge()
{
	for (int i = 0; i < z_info->r_max; i++) {
		monster_lore &l = l_list[i];
		const monster_race &r = r_info[i];
		l.r_sights = static_cast<s16b>(i);
		l.r_tkills = static_cast<s16b>(i / 2);
		l.r_wake = static_cast<byte>(i);
		// Fills one blow slot per race and moves along with the index, so each slot is used by
		// some race once there are MONSTER_BLOW_MAX of them.
		l.r_blows[i % MONSTER_BLOW_MAX] = 3;
		// The mask keeps alternate bits of the low sixteen, so the remembered flags are a part of
		// what the race really has.
		l.r_flags1 = r.flags1 & 0x5555;
		l.r_flags4 = r.flags4;
		l.r_flags8 = r.flags8;
	}
	r_info[z_info->r_max - 1].max_num = 0;
	for (int k = 0; k < z_info->k_max; k++) {
		// The two steps give the four combinations: kind 0 is both aware and tried, 3 only aware,
		// 5 only tried and 1 neither.
		k_info[k].aware = (k % 3) == 0;
		k_info[k].tried = (k % 5) == 0;
	}
	for (int a = 0; a < z_info->a_max; a++) a_info[a].cur_num = static_cast<byte>(a % 2);
	for (int q = 0; q < MAX_QUESTS; q++) q_list[q].level = static_cast<byte>(10 * q);
	for (int i = 0; i < 30; i++) message_add(("Message " + std::to_string(i)).c_str(), static_cast<u16b>(i % MSG_MAX));
}

void SaveGame::fill_inventory(bool full)
{
	player_type *p = p_ptr;
	p->inven_cnt = 0;
	p->equip_cnt = 0;
	p->total_weight = 0;
	const int pack = full ? INVEN_PACK : 3;
	for (int i = 0; i < pack; i++) {
		// Stacks run from 1 to 5 and start over. The remainder lets the pack be larger than the
		// pool of kinds.
		inventory[i] = make_object(plain_[i % plain_.size()], 1 + i % 5);
		p->inven_cnt++;
	}
	// The index comes from the quark table that reset() has just emptied, so the text must be
	// added here, after the reset.
	inventory[0].note = static_cast<u16b>(quark_add("@q1"));
	inventory[1].ident = IDENT_KNOWN;
	inventory[2].discount = 25;
	const int last_equip = full ? INVEN_TOTAL : INVEN_WIELD + 3;
	for (int i = INVEN_WIELD; i < last_equip; i++) {
		// Steps through the pool by seven so that neighbouring slots get kinds far apart in it,
		// when the pool is large enough.
		object_type o = make_object(wearable_[(i * 7) % wearable_.size()], 1);
		o.to_h = static_cast<s16b>(i - 20);
		o.to_d = 3;
		o.to_a = 2;
		o.ident = IDENT_KNOWN | IDENT_SENSE;
		o.xtra1 = 2;
		o.xtra2 = 3;
		o.timeout = 7;
		inventory[i] = o;
		p->equip_cnt++;
	}
	if (ego_) {
		object_type &o = inventory[INVEN_WIELD];
		o.name2 = static_cast<byte>(ego_);
		// An ego item with any of the low sixteen bits in flags1 needs a pval; 2 is used unless
		// the kind already brought one.
		if ((e_info[ego_].flags1 & 0xFFFF) && !o.pval) o.pval = 2;
	}
	// Takes the slot after the ego item's, so no object is both. The numbers are copied from the
	// artifact because make_object() gave those of the plain kind.
	if (artifact_) {
		object_type &o = inventory[INVEN_WIELD + 1];
		const artifact_type &a = a_info[artifact_];
		o.name1 = static_cast<byte>(artifact_);
		o.pval = a.pval;
		o.ac = a.ac;
		o.dd = a.dd;
		o.ds = a.ds;
		o.weight = a.weight;
	}
	// Runs last, as the artifact has just changed the weight of its slot. A stack of three counts
	// three times, and an empty slot has number 0.
	for (const object_type &o : inventory) p->total_weight += o.weight * o.number;
}

void SaveGame::fill_stores(bool full)
{
	for (int s = 0; s < MAX_STORES; s++) {
		store_type &st = store[s];
		st.owner = static_cast<byte>(s % z_info->b_max);
		st.insult_cur = static_cast<s16b>(s);
		st.good_buy = static_cast<s16b>(2 * s);
		st.bad_buy = static_cast<s16b>(3 * s);
		// Store 2 alone gets a value past the turn 123456 that fill_player() sets; the others get
		// 0.
		st.store_open = s == 2 ? 130000 : 0;
		// Without `full` the stores hold 0 to 3 items by their number, so store 5 has one and
		// store 6 two, while the home is filled to the limit either way.
		const int n = (full || s == STORE_HOME) ? STORE_INVEN_MAX : s % 4;
		st.stock_num = static_cast<byte>(n);
		for (int j = 0; j < n; j++) {
			const auto &kinds = (j % 2) ? wearable_ : plain_;
			// Each store starts 31 kinds further on, so a stock loaded into the wrong store is
			// likely to show. Odd places hold wearable kinds, even ones plain.
			st.stock[j] = make_object(kinds[(s * 31 + j) % kinds.size()], 1 + j % 3);
		}
	}
}

void SaveGame::fill_level(int depth, bool full)
{
	// Stays false until the level is finished, and the last line sets it. difference() reports a
	// mismatch as level completeness.
	character_dungeon = false;
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			const bool edge = y == 0 || x == 0 || y == DUNGEON_HGT - 1 || x == DUNGEON_WID - 1;
			// Makes a permanent border and granite columns at x = 17, 34 and so on, with floor
			// between. The flags below are added to whatever cave_set_feat() left in the cell.
			cave_set_feat(y, x, edge ? FEAT_PERM_SOLID : (x % 17 == 0 ? FEAT_GRANITE : FEAT_FLOOR));
			if (!edge && (y * x) % 7 == 0) cave_info[y][x] |= CAVE_MARK;
			if (y > 20 && y < 30) cave_info[y][x] |= CAVE_GLOW | CAVE_ROOM;
		}
	}
	p_ptr->depth = static_cast<s16b>(depth);
	// This grid is floor, as 10 is neither an edge nor a multiple of 17. The floor list below
	// leaves it out to keep it free of monsters and objects.
	player_place(10, 10);

	const int monsters = full ? z_info->m_max - 1 : 5;
	const int objects = full ? z_info->o_max - 1 : 12;
	// Floor grids in reading order, skipping the player's.
	std::vector<std::pair<int, int>> floors;
	for (int y = 1; y < DUNGEON_HGT - 1; y++)
		for (int x = 1; x < DUNGEON_WID - 1; x++)
			if (cave_feat[y][x] == FEAT_FLOOR && !(y == 10 && x == 10)) floors.emplace_back(y, x);

	for (int i = 0; i < monsters; i++) {
		monster_type m{};
		m.r_idx = race_;
		m.hp = 20;
		m.maxhp = 25;
		m.csleep = static_cast<s16b>(i % 50);
		m.mspeed = 110;
		m.energy = static_cast<byte>(i % 100);
		m.stunned = 1;
		m.mondust = 2;
		m.silenced = 3;
		m.monfear = 4;
		const auto &g = floors[(i * 11) % floors.size()];
		// The step of 11 may come round to a grid already taken. That monster is dropped, so
		// `monsters` is an upper limit, not a promise.
		if (cave_m_idx[g.first][g.second]) continue;
		monster_place(g.first, g.second, &m);
	}
	for (int i = 0; i < objects; i++) {
		object_type o = make_object(plain_[i % plain_.size()], 1 + i % 4);
		o.marked = static_cast<byte>(i % 2);
		const s16b o_idx = o_pop();
		// Index 0 means the object list has no slot left.
		if (!o_idx) break;
		o_list[o_idx] = o;
		object_type *o_ptr = &o_list[o_idx];
		// Every fifth object is carried by a monster.
		if (i % 5 == 4 && m_max > 1) {
			// Gives a slot from 1 to m_max - 1. With five monsters m_max is 6, so objects 4 and 9
			// both go to monster 5, which makes a chain of two.
			const s16b holder = static_cast<s16b>(1 + i % (m_max - 1));
			o_ptr->held_m_idx = holder;
			// The new object becomes the head of the chain, so the old head must be read before it
			// is replaced on the next line. The floor pile below works the same way.
			o_ptr->next_o_idx = m_list[holder].hold_o_idx;
			m_list[holder].hold_o_idx = o_idx;
		} else {
			const auto &g = floors[(i * 13) % floors.size()];
			o_ptr->iy = static_cast<byte>(g.first);
			o_ptr->ix = static_cast<byte>(g.second);
			o_ptr->next_o_idx = cave_o_idx[g.first][g.second];
			cave_o_idx[g.first][g.second] = o_idx;
		}
	}
	character_dungeon = true;
}

// Undoes the chaining of a save file. The first four bytes are plain; each later one was combined
// with the file byte before it, so 05 followed by 07 stands for the value 02. A file of four bytes
// or fewer comes back unchanged.
std::vector<byte> save_values(const std::vector<byte> &file)
{
	std::vector<byte> values(file.begin(), file.end());
	byte prev = file.size() >= 4 ? file[3] : 0;
	for (std::size_t i = 4; i < file.size(); i++) {
		values[i] = file[i] ^ prev;
		prev = file[i];
	}
	return values;
}

// The reverse of save_values(), with fresh checksums, so a test can change a value and still have
// sums that fit. The last 8 bytes of the input are taken as the old sums and dropped; input under
// 12 bytes, too short for header and sums, is returned as it is.
std::vector<byte> save_encode(std::vector<byte> values)
{
	if (values.size() < 12) return values;
	values.resize(values.size() - 8);
	std::vector<byte> out(values.begin(), values.begin() + 4);
	byte prev = values[3];
	u32b v_sum = 0;
	u32b x_sum = 0;
	// One sum runs over the plain values, the other over the bytes as written. Writing 02 after 05
	// puts out 07 and adds 2 to the first and 7 to the second.
	auto put = [&](byte v) {
		prev ^= v;
		out.push_back(prev);
		v_sum += v;
		x_sum += prev;
	};
	for (std::size_t i = 4; i < values.size(); i++) put(values[i]);
	// Copied first because put() goes on adding to v_sum while the four bytes are written, lowest
	// first; without the copy they would come from different numbers.
	const u32b vs = v_sum;
	for (int s = 0; s < 32; s += 8) put(static_cast<byte>(vs >> s));
	// Taken only now, so the second sum also covers the four written bytes of the first. Moving it
	// above that loop would change the result.
	const u32b xs = x_sum;
	for (int s = 0; s < 32; s += 8) put(static_cast<byte>(xs >> s));
	return out;
}
