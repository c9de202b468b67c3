// The screens of character creation: the five questions, the options
// prompt, bought or rolled stats (with the auto-roller), the name and the
// confirmation.
//
// Every prompt answers 'Q' by ending the program and 'S' by starting over
// from a cleared record; an answer is stored only once it is valid.  The
// previous roll, kept for 'p', lives for the whole run, but can be recalled
// only once this creation has saved one.
#include "player/birth.h"

#include "files/char_sheet.h"
#include "files/help.h"
#include "files/options.h"
#include "files/options_menu.h"
#include "files/player_name.h"
#include "magic/spell_types.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/panel.h"
#include "player/race_class.h"
#include "world/info.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A roll kept for the 'p' key.
struct birther {
	// The hit points of each level are not part of a kept roll, so recalling one leaves the
	// player_hp values of the latest get_extra in the record.
	s16b age;
	s16b wt;
	s16b ht;
	s16b sc;
	s32b au;
	s16b stat[A_MAX];
	char history[PY_HISTORY_LINES][PY_HISTORY_LEN];
};

// A single slot that player_wipe does not clear; roller_state's prev_exists, not the contents
// here, decides whether it may be recalled.
birther prev{};

// Counts the rounds of one player_birth_aux_3 call, rerolls included. Once it is reached, a
// further reroll gives just one roll, whether or not it meets the minimums.
constexpr long AUTOROLLER_MAX_ROUNDS = 1000000L;
// Every 25th round redraws, pauses and polls the keyboard, so 1000 rounds spend at least 40 * 100
// ms = 4 seconds waiting.
constexpr long AUTOROLLER_STEP = 25;
constexpr int AUTOROLLER_PAUSE_MS = 100;

// The answer of a question: a choice, or a request to start over.
constexpr int RESTART = -1;

char letter(int n) { return static_cast<char>('a' + n); }

// ---- The questions -----------------------------------------------------

struct question {
	cptr explanation;
	cptr explanation2;      // a second row, or null
	int count;
	std::string (*answer)(int n);
	int per_row;
	int col_width;
	cptr prompt;            // with the first and last letter
	cptr error;
	// ask returns this result unchecked, so it must lie in 0 to count - 1.
	int (*random_choice)();
};

std::string sex_answer(int n) { return sex_info[n].title; }
std::string race_answer(int n) { return p_name + p_info[n].name; }
// Reads rp_ptr, so the race must be chosen first. With a choice byte of 5 (bits 0 and 2), classes
// 0 and 2 stay plain and class 1 gets the mark; from class 8 on all are marked.
std::string class_answer(int n)
{
	std::string s = c_name + c_info[n].name;
	// The race's choice byte can only mark the first eight classes.
	const bool suited = n < 8 && (rp_ptr->choice & (1U << n));
	if (!suited) s += " (*)";
	return s;
}
std::string groove_answer(int n) { return Grooves[n]; }
std::string game_type_answer(int n) { return game_type[n]; }

int random_sex() { return Rand_div(MAX_SEXES); }
int random_race() { return Rand_div(z_info->p_max); }
int random_class()
{
	const int classes = z_info->c_max;
	bool any_suited = false;
	// Only bits of existing classes count. A bit beyond c_max taken as suited would leave the loop
	// below with nothing it could ever draw.
	for (int n = 0; n < std::min(classes, 8); n++)
		if (rp_ptr->choice & (1U << n)) any_suited = true;
	// A race that marks no class still gets one.
	if (!any_suited) return Rand_div(classes);
	// Drawing again until a suited class comes up gives each suited class the same chance. With
	// six classes and bits 0 and 2 set, draws of 1, 3, 4 and 5 are thrown away.
	while (true) {
		const int n = Rand_div(classes);
		if (n < 8 && (rp_ptr->choice & (1U << n))) return n;
	}
}
int random_groove() { return Rand_div(MAX_GROOVES); }
int random_game_type() { return Rand_div(2); }

// Lists the answers, then reads keys until one chooses or starts over.
int ask(const question &q)
{
	// Clears the previous question's rows but keeps the choices already shown on rows 3 to 6.
	clear_from(15);
	put_str(q.explanation, 15, 5);
	if (q.explanation2) put_str(q.explanation2, 16, 5);
	for (int n = 0; n < q.count; n++) {
		const std::string line = format("%c%c %s", letter(n), ')', q.answer(n).c_str());
		// Answers fill row by row: with 5 per row and a width of 15, answer 7 lands on row 22,
		// column 32.
		put_str(line.c_str(), 21 + n / q.per_row, 2 + q.col_width * (n % q.per_row));
	}

	while (true) {
		prt(format(q.prompt, letter(0), letter(q.count - 1)), 20, 2);
		const char c = inkey();
		if (c == 'Q') quit(nullptr);
		if (c == 'S') return RESTART;
		if (c == ESCAPE || c == '*') return q.random_choice();
		// The upper bound is exclusive: a count of 5 takes 'a' to 'e' and returns 0 to 4. The
		// capitals 'Q' and 'S' therefore cannot collide with an answer.
		if (c >= 'a' && c < letter(q.count)) return c - 'a';
		if (c == '?') {
			do_cmd_help();
			continue;
		}
		bell(q.error);
	}
}

void show_choice(cptr label, int row, cptr value)
{
	put_str(label, row, 1);
	c_put_str(TERM_LIGHT_BLUE, value, row, 8);
}

void show_intro()
{
	Term_clear();
	put_str("Please answer the following questions.  Most of the questions", 10, 5);
	put_str("display a set of standard answers, and many will also accept", 11, 5);
	put_str("some special responses, including 'Q' to quit, 'S' to restart,", 12, 5);
	put_str("and '?' for help.  Note that 'Q' and 'S' must be capitalized.", 13, 5);
}

bool choose_sex()
{
	const question q{"Your 'sex' does not have any significant gameplay effects.", nullptr, MAX_SEXES,
	                 sex_answer, 5, 15, "Choose a sex (%c-%c, or * for random): ", "Illegal sex!",
	                 random_sex};
	const int n = ask(q);
	if (n == RESTART) return false;
	p_ptr->psex = static_cast<byte>(n);
	sp_ptr = &sex_info[n];
	show_choice("Sex", 3, sp_ptr->title);
	return true;
}

bool choose_race()
{
	const question q{"Your 'race' determines various intrinsic factors and bonuses.", nullptr, z_info->p_max,
	                 race_answer, 5, 15, "Choose a race (%c-%c, or * for random): ", "Illegal race!",
	                 random_race};
	const int n = ask(q);
	if (n == RESTART) return false;
	p_ptr->prace = static_cast<byte>(n);
	// class_answer, random_class and all the later rolls read the race through rp_ptr, so it must
	// change together with prace.
	rp_ptr = &p_info[n];
	show_choice("Race", 4, race_answer(n).c_str());
	return true;
}

bool choose_class()
{
	const question q{"Your 'class' determines various intrinsic abilities and bonuses.",
	                 "Any entries with a (*) should only be used by advanced players.", z_info->c_max,
	                 class_answer, 4, 18, "Choose a class (%c-%c, or * for random): ", "Illegal class!",
	                 random_class};
	const int n = ask(q);
	if (n == RESTART) return false;
	p_ptr->pclass = static_cast<byte>(n);
	cp_ptr = &c_info[n];
	mp_ptr = &cp_ptr->spells;
	show_choice("Class", 5, c_name + cp_ptr->name);
	return true;
}

bool choose_groove()
{
	const question q{"Your fighting style will affect how you build meter and other things.", nullptr,
	                 MAX_GROOVES, groove_answer, 5, 15, "Choose a Style (%c-%c, or * for random): ",
	                 "Illegal Groove!", random_groove};
	const int n = ask(q);
	if (n == RESTART) return false;
	// player_outfit uses this later as the index of the ego type for the magic knight's sword.
	p_ptr->pgroove = static_cast<byte>(n);
	show_choice("Style", 6, Grooves[n]);
	return true;
}

bool choose_game_type()
{
	const question q{"What type of game do you wish to play?", nullptr, 2, game_type_answer, 5, 15,
	                 "Choose a Game Type (%c-%c, or * for random): ", "Illegal Game Type!",
	                 random_game_type};
	const int n = ask(q);
	if (n == RESTART) return false;
	p_ptr->what_game_type = static_cast<s16b>(n);
	return true;
}

// The options prompt, then the birth options frozen into the adult ones.
bool ask_options()
{
	clear_from(15);
	put_str("You can change your options at any time, but the 'Birth' options", 15, 5);
	put_str("must be changed now to affect the birth of this character.", 16, 5);
	while (true) {
		prt("Modify options (y/n)? ", 20, 2);
		const char c = inkey();
		if (c == 'Q') quit(nullptr);
		if (c == 'S') return false;
		if (c == 'y') {
			do_cmd_options();
			break;
		}
		if (c == 'n' || c == ESCAPE) break;
		if (c == '?') {
			do_cmd_help();
			continue;
		}
		bell("Illegal answer!");
	}

	// Copies by offset: the fourth birth option becomes the fourth adult option. This has to
	// happen before the stats are made, because player_birth_aux picks buying or rolling by an
	// adult option right afterwards.
	for (int i = OPT_BIRTH_START; i < OPT_CHEAT_START; i++)
		op_ptr->opt[OPT_ADULT_START + (i - OPT_BIRTH_START)] = op_ptr->opt[i];
	clear_from(10);
	return true;
}

// ---- Stats bought with points -----------------------------------------

int race_class_adj(int stat) { return rp_ptr->r_adj[stat] + cp_ptr->c_adj[stat]; }

// Derived values and a full hit-point and spell-point pool for the sheet.
void refresh_character()
{
	// The flags must be set before update_stuff, and the pools filled after it, since it brings
	// mhp and msp up to date with the current stats.
	p_ptr->update |= PU_BONUS | PU_HP;
	update_stuff();
	p_ptr->chp = p_ptr->mhp;
	p_ptr->csp = p_ptr->msp;
}

bool buy_stats()
{
	// The bought values stay apart from the record because, without adult_maximize, the record
	// holds them with race and class bonuses already applied, and the cost table is indexed by the
	// plain value.
	int bought[A_MAX];
	std::fill(std::begin(bought), std::end(bought), 10);
	// Rolled once, outside the loop, so hit points, age and history stay put while points are
	// moved about. get_money is not called, as the gold comes from unspent points.
	get_extra();
	get_ahw();
	get_history();

	int stat = 0;
	while (true) {
		int cost = 0;
		for (int i = 0; i < A_MAX; i++) {
			const s16b value = adult_maximize ? static_cast<s16b>(bought[i])
			                                  : modify_stat_value(bought[i], race_class_adj(i));
			p_ptr->stat_max[i] = p_ptr->stat_cur[i] = value;
			cost += birth_stat_costs[bought[i] - 10];
		}
		// Only a '6' can push the cost over the budget, and stat still points at the value it
		// raised, so one step back undoes it. With an 18 and a 16 (30 + 16 = 46), raising a third
		// stat from 12 to 13 makes 50 and falls back to 48.
		if (cost > BIRTH_POINT_BUDGET) {
			bell("Excessive stats!");
			bought[stat]--;
			continue;
		}

		// Each unspent point is worth 100 gold: 4900 with nothing bought, 100 with the budget used
		// up.
		p_ptr->au = 100L * (BIRTH_POINT_BUDGET - cost) + 100;
		refresh_character();
		display_player(0);
		put_str("Cost", 2, 74);
		for (int i = 0; i < A_MAX; i++)
			put_str(format("%4d", birth_stat_costs[bought[i] - 10]), 3 + i, 74);
		prt(format("Total Cost %2d/48.  Use 2/8 to move, 4/6 to modify, ESC to accept.", cost), 0, 0);
		move_cursor(3 + stat, 78);

		const char c = inkey();
		if (c == 'Q') quit(nullptr);
		if (c == 'S') return false;
		if (c == ESCAPE) return true;
		// Adding A_MAX first keeps the left side of the remainder from going negative when moving
		// up from the first stat.
		if (c == '8') stat = (stat + A_MAX - 1) % A_MAX;
		if (c == '2') stat = (stat + 1) % A_MAX;
		// These two limits keep every bought value in 10 to 18, and so its cost index in 0 to 8.
		if (c == '4' && bought[stat] > 10) bought[stat]--;
		if (c == '6' && bought[stat] < 18) bought[stat]++;
	}
}

// ---- Rolled stats -----------------------------------------------------

// The most a stat can be rolled to with the race's and class's bonuses.
int max_rollable(int stat) { return adjust_stat(17, race_class_adj(stat), true); }

// The answer "18/50" means 68, "16" means 16; anything unreadable is 0.
int parse_minimum(cptr text)
{
	// Each part is clamped on its own, so the sum stays within 2000 either way and fits the s16b
	// limit it ends up in.
	auto number = [](cptr s) {
		const long v = std::strtol(s, nullptr, 10);
		return static_cast<int>(std::clamp(v, -1000L, 1000L));
	};
	int value = number(text);
	if (cptr slash = std::strchr(text, '/')) value += number(slash + 1);
	return value;
}

void ask_minimums(s16b stat_limit[A_MAX])
{
	put_str("The auto-roller will automatically ignore characters which do", 10, 5);
	put_str("not meet the minimum values for any stats specified below.", 11, 5);
	put_str("Note that stats are not independant, so it is not possible to", 12, 5);
	put_str("get perfect (or even high) values for all your stats.", 13, 5);
	put_str("Enter minimum value for: ", 15, 2);

	for (int i = 0; i < A_MAX; i++) {
		// 17 is the best plain roll (5 + 3 + 4 + 5). Without adult_maximize, a bonus of 2 takes it
		// to 18 and then to 38, shown as 18/20.
		const int m = max_rollable(i);
		const std::string most = m > 18 ? format("(Max of 18/%02d):", m - 18) : format("(Max of %2d):", m);
		put_str(format("%-5s%-20s", stat_names[i], most.c_str()), 16 + i, 5);
	}
	for (int i = 0; i < A_MAX; i++) {
		const int m = max_rollable(i);
		int value = 0;
		// Asks again while the minimum is above what this stat can reach. An empty answer reads as
		// 0, which sets no real minimum, and a negative one is raised to 0 below.
		while (true) {
			move_cursor(16 + i, 30);
			char answer[9] = "";
			askfor_aux(answer, sizeof(answer));
			value = parse_minimum(answer);
			if (value <= m) break;
		}
		stat_limit[i] = static_cast<s16b>(std::max(value, 0));
	}
}

struct roller_state {
	s16b stat_limit[A_MAX] = {};
	// Matches per stat over all rounds of this creation; a reroll does not reset them, so they
	// stay in step with auto_round.
	long stat_match[A_MAX] = {};
	long auto_round = 0;
	// The round at which the last reroll was asked for; auto_roll draws every round for a short
	// while after it.
	long last_round = 0;
	bool prev_exists = false;
};

void show_roller_table(const roller_state &st)
{
	Term_clear();
	put_str(" Limit", 2, 47);
	put_str("  Freq", 2, 55);
	put_str("  Roll", 2, 66);
	for (int i = 0; i < A_MAX; i++) {
		char buf[16];
		put_str(stat_names[i], 3 + i, 42);
		cnv_stat(st.stat_limit[i], buf);
		c_put_str(TERM_LIGHT_BLUE, buf, 3 + i, 47);
	}
	put_str("Round:", 10, 55);
	put_str("(Hit ESC to stop)", 12, 55);
}

void show_roller_progress(const roller_state &st)
{
	for (int i = 0; i < A_MAX; i++) {
		char buf[16];
		// Shows stat_use, the values the limits are tested against; under adult_maximize the
		// record holds the stats without bonuses.
		cnv_stat(stat_use[i], buf);
		c_put_str(TERM_LIGHT_GREEN, buf, 3 + i, 66);
		if (st.stat_match[i]) {
			// The share in tenths of a percent: 37 matches in 1200 rounds give 30, shown as 3.0%.
			// The round limit keeps the product at or below 1000 million, which fits a 32-bit
			// long.
			const long p = 1000L * st.stat_match[i] / st.auto_round;
			const byte attr = p < 100 ? TERM_YELLOW : TERM_LIGHT_GREEN;
			c_put_str(attr, format("%3ld.%ld%%", p / 10, p % 10), 3 + i, 55);
		} else {
			c_put_str(TERM_RED, "(NONE)", 3 + i, 55);
		}
	}
	put_str(format("%10ld", st.auto_round), 10, 62);
}

// Rolls until every stat reaches its minimum, a key is pressed or the
// round limit is reached; the last roll stands.
void auto_roll(roller_state &st)
{
	show_roller_table(st);
	while (true) {
		// Counted before anything is drawn, so the percentage never divides by zero.
		st.auto_round++;
		get_stats();
		if (st.auto_round >= AUTOROLLER_MAX_ROUNDS) break;

		bool accept = true;
		// Runs through all the stats even after one has failed; stopping early would leave the
		// match counts of the later ones too low.
		for (int i = 0; i < A_MAX; i++) {
			if (stat_use[i] >= st.stat_limit[i])
				st.stat_match[i]++;
			else
				accept = false;
		}
		if (accept) break;

		const bool step = st.auto_round % AUTOROLLER_STEP == 0;
		// With last_round at 40, rounds 41 to 139 are all drawn, then only 150, 175 and so on.
		if (step || st.auto_round < st.last_round + 100) {
			show_roller_progress(st);
			Term_fresh();
			if (step) Term_xtra(TERM_XTRA_DELAY, AUTOROLLER_PAUSE_MS);
			// Turns the next inkey into a poll that returns 0 when no key waits. It is set before
			// each poll, because the prompts after the roller need inkey to wait.
			inkey_scan = true;
			if (inkey()) break;
		}
	}
}

void save_prev()
{
	prev.age = p_ptr->age;
	prev.wt = p_ptr->wt;
	prev.ht = p_ptr->ht;
	prev.sc = p_ptr->sc;
	prev.au = p_ptr->au;
	// stat_max is enough, since a roll sets stat_cur to the same values and swap_with_prev
	// restores it from there.
	std::copy(std::begin(p_ptr->stat_max), std::end(p_ptr->stat_max), prev.stat);
	std::memcpy(prev.history, p_ptr->history, sizeof(prev.history));
}

void swap_with_prev()
{
	// An exchange rather than a copy, so a second 'p' brings back the roll that the first one
	// replaced. The gold travels with its roll and is not worked out again.
	std::swap(prev.age, p_ptr->age);
	std::swap(prev.wt, p_ptr->wt);
	std::swap(prev.ht, p_ptr->ht);
	std::swap(prev.sc, p_ptr->sc);
	std::swap(prev.au, p_ptr->au);
	for (int i = 0; i < A_MAX; i++) {
		std::swap(prev.stat[i], p_ptr->stat_max[i]);
		p_ptr->stat_cur[i] = p_ptr->stat_max[i];
	}
	for (int i = 0; i < PY_HISTORY_LINES; i++) std::swap(prev.history[i], p_ptr->history[i]);
}

void show_roll(bool prev_exists)
{
	refresh_character();
	display_player(0);
	std::string keys = "['r' to reroll";
	if (prev_exists) keys += ", 'p' for prev";
	keys += ", or ESC to accept]";
	put_str(keys.c_str(), 23, 2);
}

// ---- The name and the confirmation ---------------------------------------

bool confirm_character()
{
	get_name();
	display_player(0);
	prt("['Q' to suicide, 'S' to start over, or ESC to continue]", 23, 10);
	const char c = inkey();
	if (c == 'Q') quit(nullptr);
	// Any key other than 'S' and 'Q' accepts the character, not just ESC.
	return c != 'S';
}

// One pass through the creation; FALSE when the player starts over.
bool player_birth_aux()
{
	show_intro();
	// The order matters: the class question reads the chosen race. The first 'S' skips the
	// remaining questions.
	if (!choose_sex() || !choose_race() || !choose_class() || !choose_groove() || !choose_game_type())
		return false;
	if (!ask_options()) return false;
	if (adult_point_based) {
		if (!buy_stats()) return false;
	} else {
		if (!player_birth_aux_3()) return false;
	}
	return confirm_character();
}

}  // namespace

bool player_birth_aux_3()
{
	// Lives across all rerolls of this creation, so the minimums are asked once and the counters
	// run on, while a restart begins with a fresh one.
	roller_state st;
	if (adult_auto_roller) ask_minimums(st.stat_limit);
	clear_from(10);

	while (true) {
		if (adult_auto_roller)
			auto_roll(st);
		else
			get_stats();

		// Drops keys typed during the rolling, which would otherwise answer the prompt below.
		flush();
		get_extra();
		get_ahw();
		get_history();
		// Must come last: it needs the social class set by get_history and the stat_use values of
		// the roll.
		get_money();

		while (true) {
			show_roll(st.prev_exists);
			const char c = inkey();
			if (c == ESCAPE) {
				clear_from(23);
				return true;
			}
			if (c == 'S') return false;
			if (c == 'Q') quit(nullptr);
			if (c == 'r' || c == ' ') {
				// Saves the roll on show before the next one overwrites it. After a 'p' that is
				// the recalled roll, and the one it was exchanged for is lost.
				save_prev();
				st.prev_exists = true;
				st.last_round = st.auto_round;
				break;
			}
			if (c == 'p' && st.prev_exists) {
				swap_with_prev();
				continue;
			}
			if (c == '?') {
				do_cmd_help();
				continue;
			}
			bell("Illegal auto-roller command!");
		}
	}
}

void player_birth()
{
	while (true) {
		// Runs before every pass, so answers given before an 'S' leave nothing in the new record.
		player_wipe();
		if (player_birth_aux()) break;
	}

	// Separates this character's messages from an earlier one's.
	for (cptr line : {" ", "  ", "====================", "  ", " "}) message_add(line, MSG_GENERIC);

	// Waits for an accepted character, because the kit depends on the final class and style and
	// goes into the pack that player_wipe has emptied.
	player_outfit();
	birth_stores();
}
