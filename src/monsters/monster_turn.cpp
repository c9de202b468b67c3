// The monsters' turn.  Guarantees: a monster that dies in its own turn (by
// its blows' counters or a spell) is never touched afterwards; grids beyond
// the level's array are walls no monster enters or looks at; the lore's
// counters stop at their caps; an object a monster picks up is never lost
// when the object list is full; a speech line never overflows its buffer.
#include "monsters/monster_turn.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_spells.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/desc.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/paths.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Breeders stop multiplying once this many live on the level.
constexpr int MAX_REPRO = 100;
// The sound map is only trusted this many steps from the player.
constexpr int FLOW_DEPTH = 32;
// Speech happens one turn in this many.
constexpr int SPEAK_CHANCE = 8;
constexpr int SPEECH_LEN = 1024;

bool in_array(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

// Rows 1..64 and columns 1..196: where hiding and safe grids may lie.
bool in_search_bounds(int y, int x)
{
	return y >= 1 && y <= DUNGEON_HGT - 2 && x >= 1 && x <= DUNGEON_WID - 2;
}

bool in_view(int y, int x)
{
	return (cave_info[y][x] & CAVE_VIEW) != 0;
}

void count_up(byte &counter)
{
	if (counter < 255) counter++;
}

// The offsets at each distance 1..9 from an origin, in the order that
// decides ties: rows -1..-d, 0, 1..d; within a row negative columns by
// growing size, then 0, then positive columns by growing size.
struct RingOffsets {
	std::array<std::vector<std::pair<int, int>>, 10> ring;
	RingOffsets()
	{
		for (int d = 1; d <= 9; d++) {
			std::vector<int> rows;
			for (int dy = -1; dy >= -d; dy--) rows.push_back(dy);
			rows.push_back(0);
			for (int dy = 1; dy <= d; dy++) rows.push_back(dy);
			for (int dy : rows) {
				std::vector<int> cols;
				for (int dx = -1; dx >= -d; dx--) cols.push_back(dx);
				cols.push_back(0);
				for (int dx = 1; dx <= d; dx++) cols.push_back(dx);
				for (int dx : cols)
					if (distance(0, 0, dy, dx) == d) ring[d].push_back({dy, dx});
			}
		}
	}
};

const RingOffsets &rings()
{
	static const RingOffsets table;
	return table;
}

// --- Who acts ---

bool can_notice_player(const monster_type *m_ptr)
{
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const int y = m_ptr->fy;
	const int x = m_ptr->fx;
	if (m_ptr->cdis <= r_ptr->aaf) return true;
	if (in_view(y, x)) return true;
	return flow_by_sound && cave_when[y][x] == cave_when[p_ptr->py][p_ptr->px] &&
	       cave_cost[y][x] < FLOW_DEPTH && cave_cost[y][x] < r_ptr->aaf;
}

// --- Directions ---

// Where the sound and scent lead: a grid 16 steps beyond the player in the
// direction of the freshest, cheapest neighbour.
void flow_target(const monster_type *m_ptr, int *ty, int *tx)
{
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const int y1 = m_ptr->fy;
	const int x1 = m_ptr->fx;
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	if (!flow_by_sound) return;
	if (r_ptr->flags2 & (RF2_PASS_WALL | RF2_KILL_WALL)) return;
	if (cave_when[y1][x1] < cave_when[py][px] && (cave_when[y1][x1] == 0 || !flow_by_smell))
		return;
	if (cave_cost[y1][x1] > FLOW_DEPTH || cave_cost[y1][x1] > r_ptr->aaf) return;
	if (in_view(y1, x1)) return;

	int when = 0;
	int cost = 999;
	for (int i = 7; i >= 0; i--) {
		const int y = y1 + ddy_ddd[i];
		const int x = x1 + ddx_ddd[i];
		if (!in_array(y, x)) continue;
		if (cave_when[y][x] == 0) continue;
		if (cave_when[y][x] < when) continue;
		if (cave_cost[y][x] > cost) continue;
		when = cave_when[y][x];
		cost = cave_cost[y][x];
		*ty = py + 16 * ddy_ddd[i];
		*tx = px + 16 * ddx_ddd[i];
	}
}

// A grid out of the player's sight near the monster, not too close to the
// player, for pack animals that wait in ambush.
bool find_hiding(const monster_type *m_ptr, int *ty, int *tx)
{
	const int fy = m_ptr->fy;
	const int fx = m_ptr->fx;
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	const int min = distance(py, px, fy, fx) * 3 / 4 + 2;
	int best = 999;
	for (int d = 1; d <= 9; d++) {
		for (const auto &[dy, dx] : rings().ring[d]) {
			const int y = fy + dy;
			const int x = fx + dx;
			if (!in_search_bounds(y, x)) continue;
			if (cave_info[y][x] & CAVE_WALL) continue;
			if (cave_m_idx[y][x] != 0) continue;
			if (in_view(y, x)) continue;
			if (!clean_shot(fy, fx, y, x)) continue;
			const int dis = distance(y, x, py, px);
			if (dis < best && dis >= min) {
				best = dis;
				*ty = y;
				*tx = x;
			}
		}
		if (best < 999) return true;
	}
	return false;
}

// The grid farthest from the player, out of its sight, that the sound map
// says can be reached without going toward the player.
bool find_safety(const monster_type *m_ptr, int *ty, int *tx)
{
	const int fy = m_ptr->fy;
	const int fx = m_ptr->fx;
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	int best = 0;
	for (int d = 1; d <= 9; d++) {
		for (const auto &[dy, dx] : rings().ring[d]) {
			const int y = fy + dy;
			const int x = fx + dx;
			if (!in_search_bounds(y, x)) continue;
			if (cave_info[y][x] & CAVE_WALL) continue;
			if (flow_by_sound) {
				if (cave_when[y][x] < cave_when[py][px]) continue;
				if (cave_cost[y][x] > cave_cost[fy][fx] + 2 * d) continue;
			}
			if (in_view(y, x)) continue;
			const int dis = distance(y, x, py, px);
			if (dis > best) {
				best = dis;
				*ty = y;
				*tx = x;
			}
		}
		if (best > 0) return true;
	}
	return false;
}

// The neighbour that best combines nearness to the safe grid with distance
// from the player by the sound map; FALSE when the map cannot be trusted.
bool refine_flight(const monster_type *m_ptr, int sy, int sx, int *ty, int *tx)
{
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const int fy = m_ptr->fy;
	const int fx = m_ptr->fx;
	if (!flow_by_sound) return false;
	if (cave_when[fy][fx] < cave_when[p_ptr->py][p_ptr->px]) return false;
	if (cave_cost[fy][fx] > FLOW_DEPTH || cave_cost[fy][fx] > r_ptr->aaf) return false;
	int when = 0;
	int score = -1;
	bool taken = false;
	for (int i = 7; i >= 0; i--) {
		const int y = fy + ddy_ddd[i];
		const int x = fx + ddx_ddd[i];
		if (!in_array(y, x)) continue;
		if (cave_when[y][x] == 0) continue;
		if (cave_when[y][x] < when) continue;
		const int dis = distance(y, x, sy, sx);
		int s = 5000 / (dis + 3) - 500 / (cave_cost[y][x] + 1);
		if (s < 0) s = 0;
		if (s < score) continue;
		when = cave_when[y][x];
		score = s;
		*ty = y;
		*tx = x;
		taken = true;
	}
	return taken;
}

// Whether a monster thinks itself outmatched and runs.
bool mon_will_run(int m_idx)
{
	const monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (m_ptr->monfear) return true;
	if (m_ptr->cdis <= 5) return false;
	const std::uint64_t p_lev = static_cast<std::uint16_t>(p_ptr->lev);
	const std::uint64_t m_lev = r_ptr->level + (m_idx & 8) + 25;
	if (m_lev > p_lev + 4) return false;
	if (m_lev + 4 <= p_lev) return true;
	// 64 bits: 16-bit hit points multiplied twice overflow 32.
	const std::uint64_t p_mhp = static_cast<std::uint16_t>(p_ptr->mhp);
	const std::uint64_t p_chp = static_cast<std::uint16_t>(p_ptr->chp);
	const std::uint64_t m_mhp = static_cast<std::uint16_t>(m_ptr->maxhp);
	const std::uint64_t m_chp = static_cast<std::uint16_t>(m_ptr->hp);
	const std::uint64_t p_val = p_lev * p_mhp + 4 * p_chp;
	const std::uint64_t m_val = m_lev * m_mhp + 4 * m_chp;
	return p_val * m_mhp > m_val * p_mhp;
}

// Pack animals fan out around the player, to lure it out of corridors.
void surround_target(int m_idx, int *ty, int *tx)
{
	const monster_type *m_ptr = &m_list[m_idx];
	for (int i = 0; i < 8; i++) {
		const int slot = (m_idx + i) & 7;
		const int y = p_ptr->py + ddy_ddd[slot];
		const int x = p_ptr->px + ddx_ddd[slot];
		*ty = y;
		*tx = x;
		if (y == m_ptr->fy && x == m_ptr->fx) {
			*ty = p_ptr->py;
			*tx = p_ptr->px;
			return;
		}
		if (!in_array(y, x)) continue;
		if (cave_info[y][x] & CAVE_WALL) continue;
		if (cave_m_idx[y][x] != 0) continue;
		return;
	}
}

bool player_in_open_room()
{
	int room = 0;
	for (int i = 0; i < 8; i++) {
		const int y = p_ptr->py + ddy_ddd[i];
		const int x = p_ptr->px + ddx_ddd[i];
		if (in_array(y, x) && (cave_info[y][x] & CAVE_ROOM)) room++;
	}
	return room >= 8;
}

// The offset (monster minus target) the monster moves against; FALSE for
// no move.
bool choose_offset(int m_idx, int *oy, int *ox)
{
	const monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const bool digs = (r_ptr->flags2 & (RF2_PASS_WALL | RF2_KILL_WALL)) != 0;
	int ty = p_ptr->py;
	int tx = p_ptr->px;
	flow_target(m_ptr, &ty, &tx);
	int y = m_ptr->fy - ty;
	int x = m_ptr->fx - tx;

	bool done = false;
	if (smart_packs && (r_ptr->flags1 & RF1_FRIENDS) && (r_ptr->flags3 & RF3_ANIMAL) && !digs &&
	    !player_in_open_room() && p_ptr->chp > p_ptr->mhp / 2) {
		int hy = 0;
		int hx = 0;
		if (find_hiding(m_ptr, &hy, &hx)) {
			done = true;
			y = m_ptr->fy - hy;
			x = m_ptr->fx - hx;
		}
	}

	bool refined = false;
	if (!done && m_ptr->cdis <= 25 && mon_will_run(m_idx)) {
		int sy = 0;
		int sx = 0;
		if (smart_monsters && find_safety(m_ptr, &sy, &sx)) {
			int gy = sy;
			int gx = sx;
			refined = refine_flight(m_ptr, sy, sx, &gy, &gx);
			y = m_ptr->fy - gy;
			x = m_ptr->fx - gx;
		} else {
			y = -y;
			x = -x;
		}
	}

	if (!done && !refined && smart_packs && (r_ptr->flags1 & RF1_FRIENDS)) {
		surround_target(m_idx, &ty, &tx);
		y = m_ptr->fy - ty;
		x = m_ptr->fx - tx;
	}

	*oy = y;
	*ox = x;
	return y != 0 || x != 0;
}

}  // namespace

// The five keypad directions toward the target, best first, for an offset
// (monster minus target) that is not zero.
void monster_directions(int y, int x, int mm[5])
{
	const int ay = std::abs(y);
	const int ax = std::abs(x);
	int code = 0;
	if (y < 0) code += 8;
	if (x > 0) code += 4;
	if (ay > ax * 2) code += 2;
	else if (ax > ay * 2) code += 1;

	auto set = [mm](int a, int b, int c, int d, int e) {
		mm[0] = a; mm[1] = b; mm[2] = c; mm[3] = d; mm[4] = e;
	};
	switch (code) {
	case 0:
		if (ax >= ay) set(9, 6, 8, 3, 7); else set(9, 8, 6, 7, 3);
		break;
	case 1: case 9:
		if (y < 0) set(6, 3, 9, 2, 8); else set(6, 9, 3, 8, 2);
		break;
	case 2: case 6:
		if (x < 0) set(8, 9, 7, 6, 4); else set(8, 7, 9, 4, 6);
		break;
	case 4:
		if (ax >= ay) set(7, 4, 8, 1, 9); else set(7, 8, 4, 9, 1);
		break;
	case 5: case 13:
		if (y < 0) set(4, 1, 7, 2, 8); else set(4, 7, 1, 8, 2);
		break;
	case 8:
		if (ax >= ay) set(3, 6, 2, 9, 1); else set(3, 2, 6, 1, 9);
		break;
	case 10: case 14:
		if (x < 0) set(2, 3, 1, 6, 4); else set(2, 1, 3, 4, 6);
		break;
	default:  // 12
		if (ax >= ay) set(1, 4, 2, 7, 3); else set(1, 2, 4, 3, 7);
		break;
	}
}

// The offsets at exactly distance d (1..9), in tie-breaking order.
const std::vector<std::pair<int, int>> &monster_ring_offsets(int d)
{
	return rings().ring[d];
}

namespace {

// --- One turn ---

// What a monster did in its turn, for the lore and the aftermath.
struct TurnRecord {
	bool do_move = false;
	bool do_turn = false;
	bool do_view = false;
	bool died = false;
	bool did_open_door = false;
	bool did_bash_door = false;
	bool did_take_item = false;
	bool did_kill_item = false;
	bool did_kill_body = false;
	bool did_pass_wall = false;
	bool did_kill_wall = false;
};

bool tracked(int m_idx)
{
	return p_ptr->health_who == m_idx;
}

// A message that ends a state of a visible monster, naming it.
void state_ends(int m_idx, cptr fmt)
{
	monster_type *m_ptr = &m_list[m_idx];
	if (!m_ptr->ml) return;
	char m_name[MONSTER_DESC_LEN];
	monster_desc(m_name, m_ptr, 0);
	msg_format(fmt, m_name);
	if (tracked(m_idx)) p_ptr->redraw |= PR_HEALTH;
}

// TRUE while the monster sleeps on.
bool sleep_phase(int m_idx)
{
	monster_type *m_ptr = &m_list[m_idx];
	monster_lore *l_ptr = &l_list[m_ptr->r_idx];
	if (!m_ptr->csleep) return false;
	if (p_ptr->aggravate) {
		m_ptr->csleep = 0;
		state_ends(m_idx, "%^s wakes up.");
		return true;
	}
	const std::uint32_t n = static_cast<std::uint32_t>(Rand_div(1024));
	if (n * n * n > p_ptr->noise) return true;
	// A stale distance of 0 counts as adjacent.
	const int d = m_ptr->cdis < 50 ? 100 / std::max<int>(1, m_ptr->cdis) : 1;
	if (m_ptr->csleep > d) {
		m_ptr->csleep = static_cast<s16b>(m_ptr->csleep - d);
		if (m_ptr->ml) count_up(l_ptr->r_ignore);
		return true;
	}
	m_ptr->csleep = 0;
	if (m_ptr->ml) {
		state_ends(m_idx, "%^s wakes up.");
		count_up(l_ptr->r_wake);
	}
	return false;
}

// Counts a stun-like state down; TRUE while it lasts.
bool countdown_phase(int m_idx, byte &counter, cptr ends)
{
	const monster_race *r_ptr = &r_info[m_list[m_idx].r_idx];
	if (!counter) return false;
	const bool quick = Rand_div(5000) <= r_ptr->level * r_ptr->level;
	if (quick || counter == 1) {
		counter = 0;
		state_ends(m_idx, ends);
		return false;
	}
	counter--;
	return true;
}

void confusion_phase(int m_idx)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (!m_ptr->confused) return;
	const int d = 1 + Rand_div(r_ptr->level / 10 + 1);
	if (m_ptr->confused <= d) {
		m_ptr->confused = 0;
		state_ends(m_idx, "%^s is no longer confused.");
	} else {
		m_ptr->confused = static_cast<byte>(m_ptr->confused - d);
	}
}

void fear_phase(int m_idx)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (!m_ptr->monfear) return;
	const int d = 1 + Rand_div(r_ptr->level / 10 + 1);
	if (m_ptr->monfear > d) {
		m_ptr->monfear = static_cast<byte>(m_ptr->monfear - d);
		return;
	}
	m_ptr->monfear = 0;
	if (!m_ptr->ml) return;
	char m_name[MONSTER_DESC_LEN];
	char m_poss[MONSTER_DESC_LEN];
	monster_desc(m_name, m_ptr, 0);
	monster_desc(m_poss, m_ptr, MDESC_PRONOUN_VISIBLE | MDESC_POSSESSIVE);
	msg_format("%^s recovers %s courage.", m_name, m_poss);
	if (tracked(m_idx)) p_ptr->redraw |= PR_HEALTH;
}

// TRUE when the monster bred, which is its whole turn.
bool breeding_phase(int m_idx)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (!(r_ptr->flags2 & RF2_MULTIPLY) || num_repro >= MAX_REPRO) return false;
	int k = 0;
	for (int y = m_ptr->fy - 1; y <= m_ptr->fy + 1; y++)
		for (int x = m_ptr->fx - 1; x <= m_ptr->fx + 1; x++)
			if (in_array(y, x) && cave_m_idx[y][x] > 0) k++;
	if (k > 3 || Rand_div(8 * k) != 0) return false;
	if (!multiply_monster(m_idx)) return false;
	if (m_ptr->ml) l_list[m_ptr->r_idx].r_flags2 |= RF2_MULTIPLY;
	return true;
}

void speech_phase(int m_idx)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (!(r_ptr->flags2 & RF2_CAN_SPEAK)) return;
	if (Rand_div(SPEAK_CHANCE) != 0) return;
	if (!in_view(m_ptr->fy, m_ptr->fx)) return;
	if (!projectable(m_ptr->fy, m_ptr->fx, p_ptr->py, p_ptr->px)) return;
	char m_name[MONSTER_DESC_LEN];
	if (m_ptr->ml) monster_desc(m_name, m_ptr, 0);
	else strnfmt(m_name, sizeof m_name, "%s", "It");
	char line[SPEECH_LEN];
	cptr file = m_ptr->monfear ? "monfear.txt" : "monspeak.txt";
	if (get_rnd_line(file, m_ptr->r_idx, line) == 0) msg_format("%^s %s", m_name, line);
}

// Whether the monster staggers this turn instead of choosing its way.
bool staggers(monster_type *m_ptr)
{
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (m_ptr->confused) return true;
	const u32b rand_flags = r_ptr->flags1 & (RF1_RAND_25 | RF1_RAND_50);
	int chance = 0;
	if (rand_flags == (RF1_RAND_25 | RF1_RAND_50)) chance = 75;
	else if (rand_flags == RF1_RAND_50) chance = 50;
	else if (rand_flags == RF1_RAND_25) chance = 25;
	if (!chance || Rand_div(100) >= chance) return false;
	if (m_ptr->ml) l_list[m_ptr->r_idx].r_flags1 |= rand_flags;
	return true;
}

// The races a slaying object guards against, as RF3 bits.
u32b protected_kinds(const object_type *o_ptr)
{
	u32b f1 = 0;
	u32b f2 = 0;
	u32b f3 = 0;
	object_flags(o_ptr, &f1, &f2, &f3);
	u32b kinds = 0;
	if (f1 & (TR1_KILL_DRAGON | TR1_SLAY_DRAGON)) kinds |= RF3_DRAGON;
	if (f1 & TR1_SLAY_TROLL) kinds |= RF3_TROLL;
	if (f1 & TR1_SLAY_GIANT) kinds |= RF3_GIANT;
	if (f1 & TR1_SLAY_SENTAI) kinds |= RF3_SENTAI;
	if (f1 & TR1_SLAY_DEMON) kinds |= RF3_DEMON;
	if (f1 & TR1_SLAY_UNDEAD) kinds |= RF3_UNDEAD;
	if (f1 & TR1_SLAY_ANIMAL) kinds |= RF3_ANIMAL;
	if (f1 & TR1_SLAY_EVIL) kinds |= RF3_EVIL;
	return kinds;
}

void take_floor_object(int m_idx, int o_idx)
{
	object_type copy;
	object_copy(&copy, &o_list[o_idx]);
	// Removing it first frees the slot the monster's copy needs.
	delete_object_idx(o_idx);
	if (!monster_carry(m_idx, &copy)) drop_near(&copy, -1, m_list[m_idx].fy, m_list[m_idx].fx);
}

void handle_floor_objects(int m_idx, int ny, int nx, TurnRecord &rec)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (!(r_ptr->flags2 & (RF2_TAKE_ITEM | RF2_KILL_ITEM))) return;
	s16b next_o_idx = 0;
	for (s16b this_o_idx = cave_o_idx[ny][nx]; this_o_idx; this_o_idx = next_o_idx) {
		object_type *o_ptr = &o_list[this_o_idx];
		next_o_idx = o_ptr->next_o_idx;
		if (o_ptr->tval == TV_GOLD) continue;
		char o_name[80];
		char m_name[MONSTER_DESC_LEN];
		object_desc(o_name, sizeof o_name, o_ptr, TRUE, 3);
		monster_desc(m_name, m_ptr, MDESC_INDEF_HIDDEN);
		const bool seen = in_view(ny, nx);
		if (o_ptr->name1 || (r_ptr->flags3 & protected_kinds(o_ptr))) {
			if (r_ptr->flags2 & RF2_TAKE_ITEM) {
				rec.did_take_item = true;
				if (m_ptr->ml && seen) msg_format("%^s tries to pick up %s, but fails.", m_name, o_name);
			}
		} else if (r_ptr->flags2 & RF2_TAKE_ITEM) {
			rec.did_take_item = true;
			if (seen) msg_format("%^s picks up %s.", m_name, o_name);
			take_floor_object(m_idx, this_o_idx);
		} else {
			rec.did_kill_item = true;
			if (seen) msg_format("%^s crushes %s.", m_name, o_name);
			delete_object_idx(this_o_idx);
		}
	}
}

void note_view_change(int y, int x, TurnRecord &rec)
{
	if (in_view(y, x)) rec.do_view = true;
}

// A closed, locked, jammed or secret door in the way.  The turn is used
// whatever happens; only a bashed door lets the monster on.
bool try_door(monster_type *m_ptr, int ny, int nx, TurnRecord &rec)
{
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const int feat = cave_feat[ny][nx];
	const int strength = feat & 7;
	rec.do_turn = true;
	bool may_bash = true;
	if (r_ptr->flags2 & RF2_OPEN_DOOR) {
		if (feat == FEAT_CLOSED_DOOR || feat == FEAT_SECRET_DOOR) {
			may_bash = false;
			rec.did_open_door = true;
		} else if (feat < FEAT_JAMMED_DOOR_FIRST) {
			if (Rand_div(m_ptr->hp / 10) > strength) {
				cave_set_feat(ny, nx, FEAT_CLOSED_DOOR);
				note_view_change(ny, nx, rec);
				may_bash = false;
			}
		}
	}
	if (rec.did_open_door) {
		cave_set_feat(ny, nx, FEAT_OPEN_DOOR);
		note_view_change(ny, nx, rec);
		return false;
	}
	if (may_bash && (r_ptr->flags2 & RF2_BASH_DOOR) && Rand_div(m_ptr->hp / 10) > strength) {
		msg_print("You hear a door burst open!");
		if (disturb_minor) disturb(0, 0);
		rec.did_bash_door = true;
		cave_set_feat(ny, nx, Rand_div(100) < 50 ? FEAT_BROKEN_DOOR : FEAT_OPEN_DOOR);
		note_view_change(ny, nx, rec);
		return true;
	}
	return false;
}

// Whether the terrain lets the monster into (ny, nx), digging or opening
// on the way.
bool terrain_allows(monster_type *m_ptr, int ny, int nx, TurnRecord &rec)
{
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (!in_array(ny, nx)) return false;
	if (!(cave_info[ny][nx] & CAVE_WALL)) return true;
	const int feat = cave_feat[ny][nx];
	if (feat >= FEAT_PERM_BUILDING) return false;
	if (r_ptr->flags2 & RF2_PASS_WALL) {
		rec.did_pass_wall = true;
		return true;
	}
	if (r_ptr->flags2 & RF2_KILL_WALL) {
		rec.did_kill_wall = true;
		cave_info[ny][nx] &= static_cast<byte>(~CAVE_MARK);
		cave_set_feat(ny, nx, FEAT_FLOOR);
		note_view_change(ny, nx, rec);
		return true;
	}
	if (feat >= FEAT_RUBBLE) return false;
	return try_door(m_ptr, ny, nx, rec);
}

// A glyph of warding holds unless the monster is strong enough to break it.
bool glyph_allows(const monster_type *m_ptr, int ny, int nx)
{
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	if (cave_feat[ny][nx] != FEAT_WARD_GLYPH) return true;
	if (Rand_div(550) + 1 >= r_ptr->level) return false;
	if (cave_info[ny][nx] & CAVE_MARK) {
		msg_print("The rune of protection is broken!");
		cave_info[ny][nx] &= static_cast<byte>(~CAVE_MARK);
	}
	cave_set_feat(ny, nx, FEAT_FLOOR);
	return true;
}

// One try toward (ny, nx): fills rec.do_move or rec.do_turn when it moved
// or used the turn, rec.died when the monster fell in its own attack.
void try_step(int m_idx, int ny, int nx, TurnRecord &rec)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	monster_lore *l_ptr = &l_list[m_ptr->r_idx];
	const s16b r_idx = m_ptr->r_idx;

	if (!terrain_allows(m_ptr, ny, nx, rec)) return;
	if (!glyph_allows(m_ptr, ny, nx)) return;

	if (cave_m_idx[ny][nx] < 0) {
		if (r_ptr->flags1 & RF1_NEVER_BLOW) {
			if (m_ptr->ml) l_ptr->r_flags1 |= RF1_NEVER_BLOW;
			return;
		}
		make_attack_normal(m_idx);
		rec.do_turn = true;
		if (m_list[m_idx].r_idx != r_idx) rec.died = true;
		return;
	}
	if (r_ptr->flags1 & RF1_NEVER_MOVE) {
		if (m_ptr->ml) l_ptr->r_flags1 |= RF1_NEVER_MOVE;
		return;
	}
	if (cave_m_idx[ny][nx] > 0) {
		const monster_type *n_ptr = &m_list[cave_m_idx[ny][nx]];
		if (!(r_ptr->flags2 & RF2_KILL_BODY) || compare_monsters(m_ptr, n_ptr) <= 0) return;
		rec.did_kill_body = true;
		delete_monster(ny, nx);
	}

	rec.do_move = true;
	rec.do_turn = true;
	monster_swap(m_ptr->fy, m_ptr->fx, ny, nx);
	if (m_ptr->ml && (disturb_move || ((m_ptr->mflag & MFLAG_VIEW) && disturb_near))) disturb(0, 0);
	handle_floor_objects(m_idx, ny, nx, rec);
}

void learn_from_turn(monster_type *m_ptr, const TurnRecord &rec)
{
	if (!m_ptr->ml) return;
	monster_lore *l_ptr = &l_list[m_ptr->r_idx];
	if (rec.did_open_door) l_ptr->r_flags2 |= RF2_OPEN_DOOR;
	if (rec.did_bash_door) l_ptr->r_flags2 |= RF2_BASH_DOOR;
	if (rec.did_take_item) l_ptr->r_flags2 |= RF2_TAKE_ITEM;
	if (rec.did_kill_item) l_ptr->r_flags2 |= RF2_KILL_ITEM;
	if (rec.did_kill_body) l_ptr->r_flags2 |= RF2_KILL_BODY;
	if (rec.did_pass_wall) l_ptr->r_flags2 |= RF2_PASS_WALL;
	if (rec.did_kill_wall) l_ptr->r_flags2 |= RF2_KILL_WALL;
}

bool gone(int m_idx, s16b r_idx)
{
	return m_list[m_idx].r_idx != r_idx;
}

}  // namespace

void process_monsters(byte minimum_energy, int energy_moment_limit)
{
	if (repair_mflag_born) {
		repair_mflag_born = false;
		for (int i = 1; i < m_max; i++) m_list[i].mflag &= static_cast<byte>(~MFLAG_BORN);
	}
	for (int i = m_max - 1; i >= 1; i--) {
		if (p_ptr->leaving) break;
		monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx) continue;
		if (m_ptr->mflag & MFLAG_BORN) continue;
		if (m_ptr->energy < minimum_energy) continue;
		if (energy_moment(m_ptr->energy, m_ptr->mspeed) <= energy_moment_limit) continue;
		m_ptr->energy = static_cast<byte>(m_ptr->energy - 100);
		if (can_notice_player(m_ptr)) process_monster(i);
	}
}

void process_monster(int m_idx)
{
	monster_type *m_ptr = &m_list[m_idx];
	const s16b r_idx = m_ptr->r_idx;
	if (!r_idx) return;

	if (sleep_phase(m_idx)) return;
	if (countdown_phase(m_idx, m_ptr->stunned, "%^s is no longer stunned.")) return;
	if (countdown_phase(m_idx, m_ptr->mondust, "%^s lands on the ground.")) return;
	confusion_phase(m_idx);
	fear_phase(m_idx);
	if (breeding_phase(m_idx)) return;
	speech_phase(m_idx);
	if (make_attack_spell(m_idx) || gone(m_idx, r_idx)) return;

	const bool stagger = staggers(m_ptr);
	int mm[5] = {0, 0, 0, 0, 0};
	if (!stagger) {
		int oy = 0;
		int ox = 0;
		if (!choose_offset(m_idx, &oy, &ox)) return;
		monster_directions(oy, ox, mm);
	}

	TurnRecord rec;
	for (int i = 0; i < 5 && !rec.do_move && !rec.do_turn; i++) {
		const int d = stagger ? ddd[Rand_div(8)] : mm[i];
		try_step(m_idx, m_ptr->fy + ddy[d], m_ptr->fx + ddx[d], rec);
		if (rec.died) return;
	}

	if (!rec.do_move && !rec.do_turn && smart_monsters) {
		if (make_attack_spell(m_idx) || gone(m_idx, r_idx)) return;
	}

	if (rec.do_view) p_ptr->update |= PU_VIEW | PU_MONSTERS | PU_UN_FLOW | PU_FLOW;
	learn_from_turn(m_ptr, rec);
	if (!rec.do_move && !rec.do_turn && m_ptr->monfear) {
		m_ptr->monfear = 0;
		state_ends(m_idx, "%^s turns to fight!");
	}
}

int compare_monsters(const monster_type *m_ptr, const monster_type *n_ptr)
{
	const u32b mexp1 = static_cast<u32b>(r_info[m_ptr->r_idx].mexp);
	const u32b mexp2 = static_cast<u32b>(r_info[n_ptr->r_idx].mexp);
	if (mexp1 < mexp2) return -1;
	if (mexp1 > mexp2) return 1;
	return 0;
}

namespace {

// Whether a speech header's rest ("*", "M", "F" or a race number) names
// the race.
bool header_matches(cptr rest, int entry)
{
	const bool known_race = entry >= 0 && z_info && entry < z_info->r_max;
	const u32b flags1 = known_race ? r_info[entry].flags1 : 0;
	if (rest[0] == '*') return true;
	if (rest[0] == 'M') return (flags1 & RF1_MALE) != 0;
	if (rest[0] == 'F') return (flags1 & RF1_FEMALE) != 0;
	char *end = nullptr;
	const long number = std::strtol(rest, &end, 10);
	if (end == rest) return false;
	return number == entry;
}

bool is_header(cptr line)
{
	return line[0] == 'N' && line[1] == ':';
}

}  // namespace

errr get_rnd_line(cptr file_name, int entry, char *output)
{
	output[0] = '\0';
	char path[1024];
	path_build(path, sizeof path, VESKLAR_DIR_FILE, file_name);
	FILE *fp = my_fopen(path, "r");
	if (!fp) return -1;

	char buf[SPEECH_LEN];
	int line_num = 0;
	for (;;) {
		if (my_fgets(fp, buf, sizeof buf)) {
			my_fclose(fp);
			return -1;
		}
		line_num++;
		if (!is_header(buf)) continue;
		if (!buf[2]) {
			msg_format("Error in line %d of %s!", line_num, file_name);
			my_fclose(fp);
			return -1;
		}
		if (header_matches(buf + 2, entry)) break;
	}

	int counter = 0;
	while (!my_fgets(fp, buf, sizeof buf)) {
		line_num++;
		if (buf[0] == '#' || is_header(buf)) continue;
		if (!buf[0]) break;
		counter++;
		if (Rand_div(counter) == 0) strnfmt(output, SPEECH_LEN, "%s", buf);
	}
	my_fclose(fp);
	return counter ? 0 : -1;
}
