// The symbol query: what a map symbol means, and the known monster races
// drawn with it, browsed one by one.
//
// Guarantees: only races 1..r_max-2 are listed (the last race of the table
// never is), only those the player has seen unless cheat_know is on; the
// browse loop ends on Escape, or when it walks past either end of the list
// without expand_list.
#include "player/look.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/race.h"
#include "monsters/recall.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/prompt.h"
#include "platform/sort.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/info.h"

#include <utility>
#include <vector>

namespace {

constexpr char ctrl(char c)
{
	return static_cast<char>(c & 0x1f);
}

enum class race_filter { symbol, all, uniques, others };

// The top-row line of the title and the filter a key asks for.
race_filter title_of(char sym, char *buf, std::size_t max)
{
	if (sym == ctrl('A')) {
		strnfmt(buf, static_cast<unsigned>(max), "Full monster list.");
		return race_filter::all;
	}
	if (sym == ctrl('U')) {
		strnfmt(buf, static_cast<unsigned>(max), "Unique monster list.");
		return race_filter::uniques;
	}
	if (sym == ctrl('N')) {
		strnfmt(buf, static_cast<unsigned>(max), "Non-unique monster list.");
		return race_filter::others;
	}
	cptr meaning = "Unknown Symbol";
	for (int i = 0; ident_info[i]; i++) {
		if (ident_info[i][0] == sym) {
			meaning = ident_info[i] + 2;
			break;
		}
	}
	strnfmt(buf, static_cast<unsigned>(max), "%c - %s.", sym, meaning);
	return race_filter::symbol;
}

std::vector<u16b> races_to_list(race_filter filter, char sym)
{
	std::vector<u16b> who;
	const int r_max = z_info ? z_info->r_max : 0;
	for (int i = 1; i < r_max - 1; i++) {
		const monster_race *r_ptr = &r_info[i];
		if (!cheat_know && !l_list[i].r_sights) continue;
		const bool unique = r_ptr->flags1 & RF1_UNIQUE;
		if (filter == race_filter::uniques && !unique) continue;
		if (filter == race_filter::others && unique) continue;
		if (filter == race_filter::symbol && r_ptr->d_char != sym) continue;
		who.push_back(static_cast<u16b>(i));
	}
	return who;
}

// "The orc ('o')/('o'):" with both glyphs in their colours, on row 0.
void show_race_line(int r_idx)
{
	const monster_race *r_ptr = &r_info[r_idx];
	Term_erase(0, 0, 255);
	Term_gotoxy(0, 0);
	if (!(r_ptr->flags1 & RF1_UNIQUE)) Term_addstr(-1, TERM_WHITE, "The ");
	Term_addstr(-1, TERM_WHITE, r_name + r_ptr->name);
	Term_addstr(-1, TERM_WHITE, " ('");
	Term_addch(r_ptr->d_attr, r_ptr->d_char);
	Term_addstr(-1, TERM_WHITE, "')");
	Term_addstr(-1, TERM_WHITE, "/('");
	Term_addch(r_ptr->x_attr, r_ptr->x_char);
	Term_addstr(-1, TERM_WHITE, "'):");
}

}  // namespace

bool vek_sort_comp_hook(vptr u, vptr v, int a, int b)
{
	const u16b *who = static_cast<const u16b *>(u);
	const u16b why = *static_cast<const u16b *>(v);
	const int w1 = who[a];
	const int w2 = who[b];
	auto order = [](long z1, long z2) { return z1 < z2 ? -1 : z1 > z2 ? 1 : 0; };
	int c = 0;
	if (why >= 4 && (c = order(l_list[w1].r_pkills, l_list[w2].r_pkills))) return c < 0;
	if (why >= 3 && (c = order(l_list[w1].r_tkills, l_list[w2].r_tkills))) return c < 0;
	if (why >= 2 && (c = order(r_info[w1].level, r_info[w2].level))) return c < 0;
	if (why >= 1 && (c = order(r_info[w1].mexp, r_info[w2].mexp))) return c < 0;
	return w1 <= w2;
}

void vek_sort_swap_hook(vptr u, vptr, int a, int b)
{
	u16b *who = static_cast<u16b *>(u);
	std::swap(who[a], who[b]);
}

void do_cmd_query_symbol()
{
	char sym = 0;
	if (!get_com("Enter character to be identified: ", &sym)) return;

	char title[128];
	const race_filter filter = title_of(sym, title, sizeof(title));
	prt(title, 0, 0);

	std::vector<u16b> who = races_to_list(filter, sym);
	if (who.empty()) return;

	put_str("Recall details? (k/p/y/n): ", 0, 40);
	char query = inkey();
	prt(title, 0, 0);

	u16b why = 0;
	if (query == 'k') why = 4;
	else if (query == 'p') why = 2;
	else if (query != 'y') return;
	if (why) {
		vek_sort_comp = vek_sort_comp_hook;
		vek_sort_swap = vek_sort_swap_hook;
		vek_sort(who.data(), &why, static_cast<int>(who.size()));
	}

	const int n = static_cast<int>(who.size());
	int i = n - 1;
	bool recall = false;
	while (true) {
		monster_race_track(who[i]);
		handle_stuff();
		while (true) {
			if (recall) {
				screen_save();
				screen_roff(who[i]);
			}
			show_race_line(who[i]);
			Term_addstr(-1, TERM_WHITE, " [(r)ecall, ESC]");
			query = inkey();
			if (recall) screen_load();
			if (query != 'r') break;
			recall = !recall;
		}
		if (query == ESCAPE) break;
		if (query == '-') {
			if (++i == n) {
				i = 0;
				if (!expand_list) break;
			}
		} else if (i-- == 0) {
			i = n - 1;
			if (!expand_list) break;
		}
	}
	prt(title, 0, 0);
}
