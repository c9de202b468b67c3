// The screens of a death: the winner's crown and the tombstone, and the
// knowledge a dead character gets of everything it owned.  Every line of
// the stone is centred in its 31 columns and cut to them, so the picture
// around it stays whole.
#include "files/game_end.h"

#include "files/score.h"
#include "objects/inventory.h"
#include "objects/knowledge.h"
#include "objects/store.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/paths.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr int kStoneColumn = 11;
constexpr int kStoneWidth = 31;
constexpr s32b kWinnerGold = 10000000;

void put_on_stone(cptr text, int row)
{
	char buf[kStoneWidth + 1];
	center_string(buf, sizeof(buf), text);
	put_str(buf, row, kStoneColumn);
}

// The picture, one line a row, as far as the screen reaches; nothing when
// the file is missing.
void draw_tomb_picture()
{
	char path[PATH_MAX_LEN];
	if (path_build(path, sizeof(path), VESKLAR_DIR_FILE, "dead.txt")) return;
	FILE *fp = my_fopen(path, "r");
	if (!fp) return;

	int wid = 0, hgt = 0;
	Term_get_size(&wid, &hgt);
	char line[1024];
	for (int row = 0; row < hgt && my_fgets(fp, line, sizeof(line)) == 0; row++)
		put_str(line, row, 0);
	my_fclose(fp);
}

cptr tomb_title()
{
	if (p_ptr->total_winner || p_ptr->lev > PY_MAX_LEVEL) return "Magnificent";
	if (!cp_ptr || !c_text) return "";
	int i = (p_ptr->lev - 1) / 5;
	if (i < 0) i = 0;
	if (i >= PY_MAX_TITLES) i = PY_MAX_TITLES - 1;
	return c_text + cp_ptr->title[i];
}

// The system's own text of the date, as far as the year.
void death_date(char *buf, std::size_t max)
{
	std::time_t when = static_cast<std::time_t>(death_time);
	char text[64];
	if (!ctime_r(&when, text)) text[0] = '\0';
	std::snprintf(buf, max, "%-.24s", text);
}

void make_known(object_type *o_ptr)
{
	if (!o_ptr->k_idx) return;
	object_aware(o_ptr);
	object_known(o_ptr);
	o_ptr->ident |= IDENT_FULLY;
}

} // namespace

void show_crown()
{
	p_ptr->depth = 0;
	std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", "Ripe Old Age");
	p_ptr->exp = p_ptr->max_exp;
	p_ptr->lev = p_ptr->max_lev;
	p_ptr->au += kWinnerGold;

	Term_clear();
	put_str("#", 1, 34);
	put_str("#####", 2, 32);
	put_str("#", 3, 34);
	put_str(",,,  $$$  ,,,", 4, 28);
	put_str(",,=$   \"$$$$$\"   $=,,", 5, 24);
	put_str(",$$        $$$        $$,", 6, 22);
	put_str("*>         <*>         <*", 7, 22);
	put_str("$$         $$$         $$", 8, 22);
	put_str("\"$$        $$$        $$\"", 9, 22);
	put_str("\"$$       $$$       $$\"", 10, 23);
	put_str("*#########*#########*", 11, 24);
	put_str("*#########*#########*", 12, 24);
	put_str("Veni, Vidi, Vici!", 15, 26);
	put_str("I came, I saw, I conquered!", 16, 21);
	put_str(format("All Hail the Mighty %s!", sp_ptr ? sp_ptr->winner : ""), 17, 22);

	flush();
	pause_line(23);
}

void print_tomb()
{
	death_time = sys_time_seconds();
	Term_clear();
	draw_tomb_picture();

	put_on_stone(op_ptr->full_name, 6);
	put_on_stone("the", 7);
	put_on_stone(tomb_title(), 8);
	put_on_stone((cp_ptr && c_name) ? c_name + cp_ptr->name : "", 10);
	put_on_stone(format("Level: %d", static_cast<int>(p_ptr->lev)), 11);
	put_on_stone(format("Exp: %ld", static_cast<long>(p_ptr->exp)), 12);
	put_on_stone(format("AU: %ld", static_cast<long>(p_ptr->au)), 13);
	put_on_stone(format("Killed on Level %d", static_cast<int>(p_ptr->depth)), 14);
	put_on_stone(format("by %s.", p_ptr->died_from), 15);

	char date[32];
	death_date(date, sizeof(date));
	put_on_stone(date, 17);
}

void know_everything()
{
	for (object_type &o : inventory) make_known(&o);

	store_type &home = store[STORE_HOME];
	for (int i = 0; home.stock && i < home.stock_num && i < home.stock_size; i++)
		make_known(&home.stock[i]);

	p_ptr->update |= PU_BONUS;
	handle_stuff();
}
