// The look and target screen and the look and target commands.
//
// Guarantees: every grid the screen lists, describes or moves its cursor to
// lies inside the level, even while the panel origin is off the level; the
// interesting-grid list is private to one use of the screen and empty again
// when it ends; every key loop ends on Escape or 'q' (or when the list is
// walked past its end without expand_list), never on its own.
#include "player/look.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "monsters/recall.h"
#include "monsters/visible.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/desc.h"
#include "objects/object.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/sort.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/panel.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>


namespace {

// Panel loops can produce rows and columns off the level, so this test has to come before a grid
// array is indexed with them.
bool in_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

// The sort key is twice the larger offset plus the smaller, which orders grids without a square
// root: 3 rows and 4 columns away gives 4 + 4 + 3 = 11. Only the order of two keys matters, not
// their size.
int distance_key(int y, int x)
{
	const int dy = std::abs(y - p_ptr->py);
	const int dx = std::abs(x - p_ptr->px);
	return dy > dx ? dy + dy + dx : dx + dx + dy;
}

bool feature_is_interesting(int feat)
{
	if (feat == FEAT_WARD_GLYPH || feat == FEAT_OPEN_DOOR || feat == FEAT_BROKEN_DOOR) return true;
	if (feat == FEAT_UP_STAIR || feat == FEAT_DOWN_STAIR) return true;
	if (feat >= FEAT_SHOP_FIRST && feat <= FEAT_SHOP_LAST) return true;
	// The upper bound is exclusive, so this range does not give away a secret door.
	if (feat >= FEAT_TRAP_FIRST && feat < FEAT_SECRET_DOOR) return true;  // traps and doors
	if (feat == FEAT_RUBBLE || feat == FEAT_MAGMA_GOLD || feat == FEAT_QUARTZ_GOLD) return true;
	if (feat >= FEAT_MAP_WALL_T && feat <= FEAT_SPENT_PAD) return true;
	return feat >= FEAT_EXIT;
}

// The order of the tests matters. The player's own grid, which holds a negative index, counts even
// during hallucination; after that hallucination rules out every other grid, before monsters,
// objects or terrain are looked at.
bool grid_is_interesting(int y, int x)
{
	const s16b m_idx = cave_m_idx[y][x];
	if (m_idx < 0) return true;
	if (p_ptr->image) return false;
	if (m_idx > 0 && m_idx < m_max && m_list[m_idx].ml) return true;
	for (s16b o = cave_o_idx[y][x]; o; o = o_list[o].next_o_idx)
		if (o_list[o].marked) return true;
	// Terrain needs the mark as well as the right kind, so an interesting feature the player has
	// not learned of stays off the list.
	return (cave_info[y][x] & CAVE_MARK) && feature_is_interesting(cave_feat[y][x]);
}

// ---- Grid description --------------------------------------------------------

bool is_enter(char k)
{
	return k == '\r' || k == '\n';
}

// A stage of the description goes on to the next one after this key.
bool advances(char k, int mode)
{
	// Without TARGET_LOOK a space ends the description instead, and list_mode_step then takes it
	// as "next entry".
	return is_enter(k) || (k == ' ' && (mode & TARGET_LOOK));
}

// Shows one line of the description with the cursor on the grid and
// waits for a key.
char show_line(cptr text, int y, int x)
{
	char line[256];
	if (p_ptr->wizard)
		strfmt(line, "%s (%d:%d)", text, y, x);
	else
		strfmt(line, "%s", text);
	prt(line, 0, 0);
	move_cursor_relative(y, x);
	return inkey();
}

void health_text(char *buf, std::size_t max, const monster_type *m_ptr)
{
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	// Chooses between the two sets of words: "wounded" and "dead" for living monsters, "damaged"
	// and "destroyed" for the rest.
	const bool living = !(r_ptr->flags3 & (RF3_DEMON | RF3_UNDEAD)) && !std::strchr("Egv", r_ptr->d_char);
	cptr state;
	if (m_ptr->hp >= m_ptr->maxhp) {
		state = living ? "unhurt" : "undamaged";
	} else {
		// The percentage is rounded down and a maxhp of 0 or less is replaced by 1 to avoid
		// dividing by zero. With 29 of 50 hit points it is 2900 / 50 = 58, below 60 and at least
		// 25, so "wounded".
		const long pct = 100L * m_ptr->hp / (m_ptr->maxhp > 0 ? m_ptr->maxhp : 1);
		if (pct >= 60) state = living ? "somewhat wounded" : "somewhat damaged";
		else if (pct >= 25) state = living ? "wounded" : "damaged";
		else if (pct >= 10) state = living ? "badly wounded" : "badly damaged";
		else state = living ? "almost dead" : "almost destroyed";
	}
	strnfmt(buf, static_cast<unsigned>(max), "%s%s%s%s%s%s", state, m_ptr->csleep ? ", asleep" : "",
	        m_ptr->confused ? ", confused" : "", m_ptr->monfear ? ", afraid" : "",
	        m_ptr->stunned ? ", stunned" : "", m_ptr->mondust ? ", floating in the air" : "");
}

// The state of one walk through a grid's description.
struct describer {
	int y;
	int x;
	int mode;
	cptr info;
	// s1, s2 and s3 are put in front of the name on each line. A stage leaves them worded for the
	// stage after it, so "You see " can become "She is " and "carrying ".
	cptr s1;
	cptr s2;
	cptr s3;
	// Stays true until a monster or an object has been described; while it is true,
	// describe_feature names even plain terrain.
	bool boring;
	// The last key read. The stages report only whether to go on, and the caller takes the key
	// itself from here.
	char key;
};

// The monster and what it carries.  FALSE when a key ended the description.
bool describe_monster(describer &d)
{
	const s16b m_idx = cave_m_idx[d.y][d.x];
	// No monster here, or the player: the opening words stay untouched for the next stage.
	if (m_idx <= 0 || m_idx >= m_max) return true;
	const monster_type *m_ptr = &m_list[m_idx];
	if (!m_ptr->ml || !m_ptr->r_idx) return true;
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];

	d.boring = false;
	char m_name[MONSTER_DESC_LEN];
	monster_desc(m_name, m_ptr, MDESC_INDEF_VISIBLE);
	monster_race_track(m_ptr->r_idx);
	health_track(m_idx);
	handle_stuff();

	// 'r' switches between the one-line description and the full recall; any other key leaves the
	// loop and is judged below.
	bool recall = false;
	while (true) {
		if (recall) {
			// Each save is paired with the load after the key, so the recall text never stays on
			// the screen.
			screen_save();
			screen_roff(m_ptr->r_idx);
			char tail[96];
			strfmt(tail, "  [r,%s]", d.info);
			Term_addstr(-1, TERM_WHITE, tail);
			d.key = inkey();
			screen_load();
		} else {
			char health[96];
			health_text(health, sizeof(health), m_ptr);
			char text[256];
			strfmt(text, "%s%s%s%s (%s) [r,%s]", d.s1, d.s2, d.s3, m_name, health, d.info);
			d.key = show_line(text, d.y, d.x);
		}
		if (d.key != 'r') break;
		recall = !recall;
	}
	if (!advances(d.key, d.mode)) return false;

	d.s1 = (r_ptr->flags1 & RF1_FEMALE) ? "She is " : (r_ptr->flags1 & RF1_MALE) ? "He is " : "It is ";
	d.s2 = "carrying ";
	for (s16b o = m_ptr->hold_o_idx; o; o = o_list[o].next_o_idx) {
		char o_name[OBJECT_DESC_MAX];
		object_desc(o_name, sizeof(o_name), &o_list[o], 1, ODESC_FULL);
		char text[256];
		strfmt(text, "%s%s%s%s [%s]", d.s1, d.s2, d.s3, o_name, d.info);
		d.key = show_line(text, d.y, d.x);
		if (!advances(d.key, d.mode)) return false;
		d.s2 = "also carrying ";
	}
	// What follows is what the monster stands on, giving lines such as "He is on " and then an
	// object or the terrain.
	d.s2 = "on ";
	return true;
}

// The pile's seen objects as the item prompt lists a floor.
void show_pile(int y, int x)
{
	int items[MAX_FLOOR_STACK];
	const int count = scan_floor(items, MAX_FLOOR_STACK, y, x, 0x02);
	show_floor(items, count);
}

// Counts only marked objects, so the pile line does not reveal how many unnoticed ones lie there.
int marked_objects(int y, int x)
{
	int n = 0;
	for (s16b o = cave_o_idx[y][x]; o; o = o_list[o].next_o_idx)
		if (o_list[o].marked) n++;
	return n;
}

// The objects of the grid.  FALSE when a key ended the description.
bool describe_objects(describer &d)
{
	const int count = marked_objects(d.y, d.x);
	if (!count) return true;
	d.boring = false;

	// A single object skips the pile line and is named by the loop below.
	if (easy_floor && count > 1) {
		while (true) {
			char text[256];
			strfmt(text, "%s%s%sa pile of %d objects [r,%s]", d.s1, d.s2, d.s3, count, d.info);
			d.key = show_line(text, d.y, d.x);
			if (d.key != 'r') break;
			screen_save();
			show_pile(d.y, d.x);
			d.key = inkey();
			screen_load();
			// 'r' in the list goes back to the pile line. Any other key leaves both, and counts as
			// if it had been pressed at the pile line.
			if (d.key != 'r') break;
		}
		if (!advances(d.key, d.mode)) return false;
		d.s1 = "It is ";
		d.s2 = "on ";
		return true;
	}

	for (s16b o = cave_o_idx[d.y][d.x]; o; o = o_list[o].next_o_idx) {
		const object_type *o_ptr = &o_list[o];
		if (!o_ptr->marked) continue;
		char o_name[OBJECT_DESC_MAX];
		object_desc(o_name, sizeof(o_name), o_ptr, 1, ODESC_FULL);
		char text[256];
		strfmt(text, "%s%s%s%s [%s]", d.s1, d.s2, d.s3, o_name, d.info);
		d.key = show_line(text, d.y, d.x);
		if (!advances(d.key, d.mode)) return false;
		// The wording refers to the object just shown, so a stack of several makes the next line
		// start with "They are ".
		d.s1 = o_ptr->number != 1 ? "They are " : "It is ";
		d.s2 = "on ";
	}
	return true;
}

// The terrain, when it is worth naming.  FALSE when a key ended it.
bool describe_feature(describer &d)
{
	const bool known = cave_info[d.y][d.x] & (CAVE_MARK | CAVE_SEEN);
	// The mimic is named instead of the real feature, so a disguised grid is described as what it
	// appears to be.
	int feat = known ? f_info[cave_feat[d.y][d.x]].mimic : FEAT_NOTHING;
	cptr name = known ? f_name + f_info[feat].name : "unknown grid";
	// Once something has been described, low-numbered terrain is passed over and d.key keeps the
	// key of the earlier line. Since a boring grid always gets its line here, each pass through
	// the stages waits for at least one key.
	if (!d.boring && feat <= FEAT_HIDDEN_TRAP) return true;

	// s2 is empty after "You see ", where a preposition would not fit; otherwise "on " becomes "in
	// " for doors and later features.
	if (*d.s2 && feat >= FEAT_CLOSED_DOOR) d.s2 = "in ";
	d.s3 = is_a_vowel(name[0]) ? "an " : "a ";
	if (feat >= FEAT_SHOP_FIRST && feat <= FEAT_SHOP_LAST) d.s3 = "the entrance to the ";

	char text[256];
	strfmt(text, "%s%s%s%s [%s]", d.s1, d.s2, d.s3, name, d.info);
	d.key = show_line(text, d.y, d.x);
	return advances(d.key, d.mode);
}

// ---- The screen ---------------------------------------------------------------

// Where the screen is: walking the list, or a free cursor.
struct look_state {
	int mode;
	look_list list;
	// Valid as an index only while the list has entries; an empty list leaves it at 0.
	int m = 0;          // current list entry
	// A wish rather than a fact: the list is walked only if it also has entries.
	bool listing = true;
	int y = 0;          // the cursor
	int x = 0;
	bool done = false;
};

// The list covers just the current panel, so it must be refilled whenever the panel moves. If the
// old index is past the new end, it falls back to entry 0, the nearest to the player.
void rebuild(look_state &s)
{
	target_set_interactive_prepare(s.mode, s.list);
	if (s.m >= s.list.size()) s.m = 0;
}

// The panel is settled before the refill, because the list is read from the panel origin. Without
// scroll_target the panel never moved and nothing is needed.
void recentre(look_state &s)
{
	if (!scroll_target) return;
	verify_panel();
	handle_stuff();
	rebuild(s);
}

void list_mode_step(look_state &s)
{
	s.y = s.list.ys[s.m];
	s.x = s.list.xs[s.m];
	if (!(s.mode & TARGET_LOOK)) prt_path(s.y, s.x);
	const s16b m_idx = cave_m_idx[s.y][s.x];
	cptr info = target_able(m_idx) ? "q,t,p,o,+,-,<dir>" : "q,p,o,+,-,<dir>";
	const char key = target_set_interactive_aux(s.y, s.x, s.mode, info);

	// Stays 0 for every command key, so the code after the switch runs only for a direction.
	int d = 0;
	switch (key) {
	case ESCAPE:
	case 'q':
		s.done = true;
		break;
	case ' ':
	case '*':
	case '+':
		// With three entries, stepping on from entry 2 gives 3, which wraps to 0; without
		// expand_list that wrap ends the screen.
		if (++s.m == s.list.size()) {
			s.m = 0;
			if (!expand_list) s.done = true;
		}
		break;
	case '-':
		// The index is tested before it is lowered, so entry 0 briefly becomes -1 and is then set
		// to the last entry.
		if (s.m-- == 0) {
			s.m = s.list.size() - 1;
			if (!expand_list) s.done = true;
		}
		break;
	case 'p':
		// This comes before the cursor is placed and may refill the list; the free cursor then
		// starts on the player.
		recentre(s);
		s.y = p_ptr->py;
		s.x = p_ptr->px;
		s.listing = false;
		break;
	case 'o':
		s.listing = false;
		break;
	case 'm':
		break;
	case 't':
	case '.':
	case '0':
	case '5':
		// An unsuitable grid only rings the bell, and the screen stays open.
		if (target_able(m_idx)) {
			health_track(m_idx);
			target_set_monster(m_idx);
			s.done = true;
		} else {
			bell("Illegal target!");
		}
		break;
	default:
		d = target_dir(key);
		if (!d) bell("Illegal command for target mode!");
		break;
	}
	if (!d) return;

	int i = target_pick(s.list, s.y, s.x, ddy[d], ddx[d]);
	// Nothing lies that way on this panel, so the next panel is tried, still measuring from the
	// old cursor grid. If that finds nothing either, the saved origin is restored and the list
	// refilled to match it.
	if (i < 0 && scroll_target) {
		const int oy = p_ptr->wy;
		const int ox = p_ptr->wx;
		if (change_panel(d)) {
			rebuild(s);
			i = target_pick(s.list, s.y, s.x, ddy[d], ddx[d]);
			if (i < 0) {
				modify_panel(oy, ox);
				rebuild(s);
			}
		}
	}
	if (i >= 0) s.m = i;
}

void move_cursor_by(look_state &s, int d)
{
	int y = s.y + ddy[d];
	int x = s.x + ddx[d];
	if (scroll_target) {
		// The scrolling cursor keeps off the outermost ring of the level; row 0 becomes row 1.
		y = std::clamp(y, 1, DUNGEON_HGT - 2);
		x = std::clamp(x, 1, DUNGEON_WID - 2);
		s.y = y;
		s.x = x;
		if (adjust_panel(y, x)) rebuild(s);
		return;
	}
	// The cursor stays on the panel, and on the level when the panel
	// reaches past it.
	const int top = std::max<int>(p_ptr->wy, 0);
	const int left = std::max<int>(p_ptr->wx, 0);
	const int bottom = std::min(p_ptr->wy + PANEL_HGT - 1, DUNGEON_HGT - 1);
	const int right = std::min(p_ptr->wx + PANEL_WID - 1, DUNGEON_WID - 1);
	// If the panel lies wholly off the level the bounds cross, and std::clamp requires the low
	// bound not to exceed the high one. The cursor then stays where it is.
	if (top > bottom || left > right) return;
	s.y = std::clamp(y, top, bottom);
	s.x = std::clamp(x, left, right);
}

void free_mode_step(look_state &s)
{
	if (!(s.mode & TARGET_LOOK)) prt_path(s.y, s.x);
	// TARGET_LOOK is added so that a space walks through the stages here in either mode, while the
	// path above still depends on the original mode.
	const char key = target_set_interactive_aux(s.y, s.x, s.mode | TARGET_LOOK, "q,t,p,m,+,-,<dir>");

	switch (key) {
	case ESCAPE:
	case 'q':
		s.done = true;
		return;
	// These keys only end the description; the next step describes the same grid again.
	case ' ':
	case '*':
	case '+':
	case '-':
	case 'o':
		return;
	case 'p':
		recentre(s);
		s.y = p_ptr->py;
		s.x = p_ptr->px;
		return;
	// Returns to the list at the entry nearest the cursor. The strict comparison keeps the earlier
	// entry on a tie, and an empty list leaves the cursor free.
	case 'm': {
		int best = -1;
		int best_d = 0;
		for (int i = 0; i < s.list.size(); i++) {
			const int t = distance(s.y, s.x, s.list.ys[i], s.list.xs[i]);
			if (best < 0 || t < best_d) {
				best = i;
				best_d = t;
			}
		}
		if (best >= 0) {
			s.m = best;
			s.listing = true;
		}
		return;
	}
	case 't':
	case '.':
	case '0':
	case '5':
		// A free cursor targets the grid itself, so no monster is required.
		target_set_location(s.y, s.x);
		s.done = true;
		return;
	default:
		break;
	}
	const int d = target_dir(key);
	if (!d) {
		bell("Illegal command for target mode!");
		return;
	}
	move_cursor_by(s, d);
}

}  // namespace

// u holds the columns and v the rows, matching the argument order of the vek_sort call below.
// Equal keys count as in order.
bool vek_sort_comp_distance(vptr u, vptr v, int a, int b)
{
	const byte *xs = static_cast<const byte *>(u);
	const byte *ys = static_cast<const byte *>(v);
	return distance_key(ys[a], xs[a]) <= distance_key(ys[b], xs[b]);
}

// Both arrays are swapped together, since a row and a column belong to each other only by sharing
// an index.
void vek_sort_swap_distance(vptr u, vptr v, int a, int b)
{
	byte *xs = static_cast<byte *>(u);
	byte *ys = static_cast<byte *>(v);
	std::swap(xs[a], xs[b]);
	std::swap(ys[a], ys[b]);
}

void target_set_interactive_prepare(int mode, look_list &list)
{
	list.ys.clear();
	list.xs.clear();
	for (int y = p_ptr->wy; y < p_ptr->wy + PANEL_HGT; y++) {
		for (int x = p_ptr->wx; x < p_ptr->wx + PANEL_WID; x++) {
			// Must stay first, as the tests after it index the level arrays with y and x.
			if (!in_level(y, x)) continue;
			if (!expand_look && !(cave_info[y][x] & CAVE_VIEW)) continue;
			if (!grid_is_interesting(y, x)) continue;
			if ((mode & TARGET_KILL) && !target_able(cave_m_idx[y][x])) continue;
			// Coordinates are stored as bytes, so the level must not exceed 256 rows or columns.
			list.ys.push_back(static_cast<byte>(y));
			list.xs.push_back(static_cast<byte>(x));
		}
	}
	// The hooks are shared globals and must be set before each sort, or another sort's hooks would
	// be applied to these arrays.
	vek_sort_comp = vek_sort_comp_distance;
	vek_sort_swap = vek_sort_swap_distance;
	vek_sort(list.xs.data(), list.ys.data(), list.size());
}

int target_pick(const look_list &list, int y1, int x1, int dy, int dx)
{
	int best = -1;
	int best_v = 0;
	for (int i = 0; i < list.size(); i++) {
		const int x3 = list.xs[i] - x1;
		const int y3 = list.ys[i] - y1;
		// The product is positive only on the side dx points to, so grids behind, in the same
		// column or at the start are dropped. A diagonal has to pass this test and the one for
		// rows.
		if (dx && x3 * dx <= 0) continue;
		if (dy && y3 * dy <= 0) continue;
		const int x4 = std::abs(x3);
		const int y4 = std::abs(y3);
		// A straight direction accepts a cone of 45 degrees to each side. Going up, a grid 4 rows
		// up and 2 columns over stays, with value 4 + 4 + 2 = 10; one 2 up and 3 over is dropped.
		if (dy && !dx && x4 > y4) continue;
		if (dx && !dy && y4 > x4) continue;
		const int v = x4 > y4 ? x4 + x4 + y4 : y4 + y4 + x4;
		if (best >= 0 && v >= best_v) continue;
		best = i;
		best_v = v;
	}
	return best;
}

char target_set_interactive_aux(int y, int x, int mode, cptr info)
{
	describer d{y, x, mode, info, "", "", "", true, ' '};
	while (true) {
		// Enter at the last stage starts the description over, so the wording changed by the
		// stages has to be reset on every pass.
		d.boring = true;
		d.s1 = "You see ";
		d.s2 = "";
		d.s3 = "";
		// A negative index marks the player's own grid.
		if (cave_m_idx[y][x] < 0) {
			d.s1 = "You are ";
			d.s2 = "on ";
		}

		// Hallucination replaces all stages with one vague line, so neither monster, object nor
		// terrain is revealed.
		if (p_ptr->image) {
			char text[256];
			strfmt(text, "%s%s%s%s [%s]", d.s1, d.s2, d.s3, "something strange", info);
			d.key = show_line(text, y, x);
			if (is_enter(d.key)) continue;
			return d.key;
		}

		if (!describe_monster(d)) return d.key;
		if (!describe_objects(d)) return d.key;
		if (!describe_feature(d)) return d.key;
		if (!is_enter(d.key)) return d.key;
	}
}

bool target_set_interactive(int mode)
{
	// The old target is dropped first, so the result reflects only what is chosen here, and
	// leaving with Escape leaves no target.
	target_set_monster(0);

	look_state s;
	s.mode = mode;
	target_set_interactive_prepare(mode, s.list);
	s.y = p_ptr->py;
	s.x = p_ptr->px;

	while (!s.done) {
		// list_mode_step indexes the list without checking, so an empty one must go to the free
		// cursor. As listing stays true meanwhile, a scroll that brings in entries switches back
		// to walking the list.
		if (s.listing && s.list.size()) list_mode_step(s);
		else free_mode_step(s);
	}

	s.list.ys.clear();
	s.list.xs.clear();
	prt("", 0, 0);
	if (scroll_target) {
		verify_panel();
		handle_stuff();
	}
	// The whole map is redrawn to remove what the screen drew over it, such as the path.
	p_ptr->redraw |= PR_MAP;
	redraw_stuff();
	return p_ptr->target_set != 0;
}

void do_cmd_look()
{
	// Leaving without a target is normal when looking, so unlike do_cmd_target it gives no
	// message.
	if (target_set_interactive(TARGET_LOOK)) msg_print("Target Selected.");
}

void do_cmd_target()
{
	if (target_set_interactive(TARGET_KILL))
		msg_print("Target Selected.");
	else
		msg_print("Target Aborted.");
}
