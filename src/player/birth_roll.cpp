// The rolled values of a new character: stats, hit points of all fifty
// levels, age, height, weight, history with social class, and gold.
//
// The history is built in a growing string and wrapped into the record's
// four fixed lines, so no chart text can overrun them; the chart walk stops
// when a chart has no matching record, and after a bounded number of steps
// however the charts are chained.
#include "player/birth.h"

#include "files/options.h"
#include "platform/rand.h"
#include "player/race_class.h"
#include "world/info.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int STAT_DICE = 18;
constexpr int STAT_DICE_MIN_SUM = 43;
constexpr int STAT_DICE_MAX_SUM = 53;

// A history never follows more charts than this, so a chain that loops
// back on itself still ends.
constexpr int HISTORY_MAX_CHARTS = 32;

int race_class_adj(int stat)
{
	int adj = 0;
	if (rp_ptr) adj += rp_ptr->r_adj[stat];
	if (cp_ptr) adj += cp_ptr->c_adj[stat];
	return adj;
}

void roll_stat_dice(int dice[STAT_DICE])
{
	while (true) {
		int sum = 0;
		for (int i = 0; i < STAT_DICE; i++) {
			dice[i] = 1 + Rand_div(3 + i % 3);
			sum += dice[i];
		}
		if (sum >= STAT_DICE_MIN_SUM && sum <= STAT_DICE_MAX_SUM) return;
	}
}

// Stores the finished text into the four history lines: each line ends
// after the last blank of its first 60 characters (a longer run without a
// blank is cut at the line's width), and text past the fourth line is lost.
void wrap_history(const std::string &text)
{
	constexpr std::size_t width = PY_HISTORY_LEN - 1;
	const std::size_t first = text.find_first_not_of(' ');
	if (first == std::string::npos) return;
	std::string rest = text.substr(first, text.find_last_not_of(' ') - first + 1);

	for (int line = 0; line < PY_HISTORY_LINES && !rest.empty(); line++) {
		std::string part;
		if (rest.size() < PY_HISTORY_LEN) {
			part = rest;
			rest.clear();
		} else {
			const std::size_t blank = rest.rfind(' ', width);
			if (blank == std::string::npos) {
				part = rest.substr(0, width);
				rest.erase(0, width);
			} else {
				part = rest.substr(0, rest.find_last_not_of(' ', blank) + 1);
				const std::size_t next = rest.find_first_not_of(' ', blank);
				rest.erase(0, next == std::string::npos ? rest.size() : next);
			}
		}
		const std::size_t n = part.copy(p_ptr->history[line], width);
		p_ptr->history[line][n] = '\0';
	}
}

}  // namespace

s16b adjust_stat(int value, int amount, bool auto_roll)
{
	if (amount < 0 || adult_maximize) return modify_stat_value(value, amount);

	for (int i = 0; i < amount; i++) {
		if (value < 18)
			value++;
		else if (value < 18 + 70)
			value += auto_roll ? 20 : 6 + Rand_div(15);
		else if (value < 18 + 90)
			value += auto_roll ? 8 : 3 + Rand_div(6);
		else if (value < 18 + 100)
			value++;
	}
	return static_cast<s16b>(value);
}

void get_stats()
{
	int dice[STAT_DICE];
	roll_stat_dice(dice);

	for (int i = 0; i < A_MAX; i++) {
		const int value = 5 + dice[3 * i] + dice[3 * i + 1] + dice[3 * i + 2];
		if (adult_maximize) {
			p_ptr->stat_max[i] = p_ptr->stat_cur[i] = static_cast<s16b>(value);
			stat_use[i] = modify_stat_value(value, race_class_adj(i));
		} else {
			const s16b adjusted = adjust_stat(value, race_class_adj(i), false);
			p_ptr->stat_max[i] = p_ptr->stat_cur[i] = adjusted;
			stat_use[i] = adjusted;
		}
	}
}

void get_extra()
{
	p_ptr->lev = p_ptr->max_lev = 1;
	p_ptr->expfact = static_cast<byte>(rp_ptr->r_exp + cp_ptr->c_exp);
	p_ptr->hitdie = static_cast<byte>(rp_ptr->r_mhp + cp_ptr->c_mhp);
	p_ptr->c_meter = 0;
	p_ptr->m_meter = cp_ptr->c_mmt;
	p_ptr->mstudent = cp_ptr->mstudent;
	p_ptr->c_alcohol = 0;
	p_ptr->max_powers = 0;
	std::strcpy(p_ptr->temp_mecha_name, "Mecha");
	std::strcpy(p_ptr->temp_mecha_gun_name, "machine gun");
	p_ptr->l_break = rp_ptr->r_rlb;
	p_ptr->mhp = p_ptr->hitdie;

	// The fifty levels together must land in a fair band; a hit die of 0
	// has no band at all and keeps its first roll.
	const int hitdie = p_ptr->hitdie;
	const int min_value = 150 * (hitdie - 1) / 8 + 50;
	const int max_value = 250 * (hitdie - 1) / 8 + 50;
	s16b *hp = p_ptr->player_hp;
	while (true) {
		hp[0] = static_cast<s16b>(hitdie);
		for (int i = 1; i < PY_MAX_LEVEL; i++)
			hp[i] = static_cast<s16b>(hp[i - 1] + 1 + Rand_div(hitdie));
		if (min_value > max_value) break;
		if (hp[PY_MAX_LEVEL - 1] >= min_value && hp[PY_MAX_LEVEL - 1] <= max_value) break;
	}
}

void get_ahw()
{
	p_ptr->age = static_cast<s16b>(rp_ptr->b_age + 1 + Rand_div(rp_ptr->m_age));
	if (p_ptr->psex == 1) {
		p_ptr->ht = Rand_normal(rp_ptr->m_b_ht, rp_ptr->m_m_ht);
		p_ptr->wt = Rand_normal(rp_ptr->m_b_wt, rp_ptr->m_m_wt);
	} else {
		p_ptr->ht = Rand_normal(rp_ptr->f_b_ht, rp_ptr->f_m_ht);
		p_ptr->wt = Rand_normal(rp_ptr->f_b_wt, rp_ptr->f_m_wt);
	}
}

void get_history()
{
	for (char *line : p_ptr->history) line[0] = '\0';

	int social_class = 1 + Rand_div(4);
	std::string text;
	const int records = (h_info && z_info) ? z_info->h_max : 0;

	int chart = rp_ptr->hist;
	for (int step = 0; chart != 0 && step < HISTORY_MAX_CHARTS; step++) {
		const int roll = 1 + Rand_div(100);
		const hist_type *found = nullptr;
		for (int i = 0; i < records; i++) {
			if (h_info[i].chart == chart && h_info[i].roll >= roll) {
				found = &h_info[i];
				break;
			}
		}
		if (!found) break;
		if (h_text && found->text) text += h_text + found->text;
		social_class += found->bonus - 50;
		chart = found->next;
	}

	p_ptr->sc = static_cast<s16b>(std::clamp(social_class, 1, 100));
	wrap_history(text);
}

void get_money()
{
	int gold = 6 * p_ptr->sc + 300 + 1 + Rand_div(100);
	for (int i = 0; i < A_MAX; i++) {
		const int value = stat_use[i];
		if (value >= 18 + 50)
			gold -= 300;
		else if (value >= 18 + 20)
			gold -= 200;
		else if (value > 18)
			gold -= 150;
		else
			gold -= 10 * value - 80;
	}
	p_ptr->au = std::max(gold, 100);
}
