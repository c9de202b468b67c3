// The high-score file: records read and written whole, new entries by
// replacing the file, and the Hall of Fame screens.
//
// Nothing read from "scores.raw" is trusted: each field is cut at its end,
// numbers are parsed with bounds, table indices are checked and control
// characters never reach the screen.  Entering a score writes the complete
// new list into a fresh file beside the old one and renames it into place,
// so a failure at any step (a full disk, a size limit, a vanished
// directory) leaves the old file as it was.
#include "files/score.h"

#include "files/game_end.h"
#include "files/options.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/dungeon.h"
#include "world/info.h"
#include "world/location.h"
#include "world/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

int player_uid = 0;
int highscore_fd = -1;
int score_idx = -1;

namespace {

constexpr huge kRecordLen = sizeof(high_score);
constexpr cptr kScoreFile = "scores.raw";

// Numbers are written right-aligned in 9 characters; a larger one would
// spill into the next field and break the byte order of pts.
constexpr long long kFieldMax = 999999999LL;

constexpr int kPageEntries = 5;
constexpr cptr kIndent = "               ";

unsigned long field_number(long long v)
{
	if (v < 0) return 0;
	if (v > kFieldMax) return static_cast<unsigned long>(kFieldMax);
	return static_cast<unsigned long>(v);
}

// A small number kept to the digits its field holds.
int fit(int v, int lo, int hi)
{
	return v < lo ? lo : v > hi ? hi : v;
}

template <std::size_t N>
void end_field(char (&field)[N])
{
	field[N - 1] = '\0';
}

void terminate_fields(high_score &r)
{
	end_field(r.what);
	end_field(r.pts);
	end_field(r.gold);
	end_field(r.turns);
	end_field(r.day);
	end_field(r.who);
	end_field(r.uid);
	end_field(r.sex);
	end_field(r.p_r);
	end_field(r.p_c);
	end_field(r.cur_lev);
	end_field(r.cur_dun);
	end_field(r.cur_loc);
	end_field(r.max_lev);
	end_field(r.max_dun);
	end_field(r.how);
}

// The character as a record, with the given day and cause of death.
void build_record(high_score &r, cptr day, cptr how)
{
	std::memset(&r, 0, sizeof(r));
	std::snprintf(r.what, sizeof(r.what), "%s", VERSION_STRING);
	std::snprintf(r.pts, sizeof(r.pts), "%9lu", field_number(total_points()));
	std::snprintf(r.gold, sizeof(r.gold), "%9lu", field_number(p_ptr->au));
	std::snprintf(r.turns, sizeof(r.turns), "%9lu", field_number(turn));
	std::snprintf(r.day, sizeof(r.day), "%s", day);
	std::snprintf(r.who, sizeof(r.who), "%-.15s", op_ptr->full_name);
	std::snprintf(r.uid, sizeof(r.uid), "%7u", static_cast<unsigned>(player_uid));
	std::snprintf(r.sex, sizeof(r.sex), "%s", p_ptr->psex == 1 ? "m" : "f");
	std::snprintf(r.p_r, sizeof(r.p_r), "%2d", fit(p_ptr->prace, 0, 99));
	std::snprintf(r.p_c, sizeof(r.p_c), "%2d", fit(p_ptr->pclass, 0, 99));
	std::snprintf(r.cur_lev, sizeof(r.cur_lev), "%3d", fit(p_ptr->lev, -99, 999));
	std::snprintf(r.cur_dun, sizeof(r.cur_dun), "%3d", fit(p_ptr->depth, -99, 999));
	std::snprintf(r.cur_loc, sizeof(r.cur_loc), "%3d", fit(p_ptr->location, -99, 999));
	std::snprintf(r.max_lev, sizeof(r.max_lev), "%3d", fit(p_ptr->max_lev, -99, 999));
	std::snprintf(r.max_dun, sizeof(r.max_dun), "%3d", fit(p_ptr->max_depth, -99, 999));
	std::snprintf(r.how, sizeof(r.how), "%-.31s", how);
	terminate_fields(r);
}

// "@YYYYMMDD" of the time of death, in local time.
void death_day(char *buf, std::size_t max)
{
	std::time_t when = static_cast<std::time_t>(death_time ? death_time : sys_time_seconds());
	std::tm tm{};
	if (!localtime_r(&when, &tm) || std::strftime(buf, max, "@%Y%m%d", &tm) == 0) buf[0] = '\0';
}

// The records of the open file from its start, at most MAX_HISCORES; a
// short last record ends the list.
std::vector<high_score> read_records()
{
	std::vector<high_score> out;
	if (highscore_seek(0)) return out;
	high_score r;
	while (static_cast<int>(out.size()) < MAX_HISCORES && highscore_read(&r) == 0)
		out.push_back(r);
	return out;
}

bool score_file_path(char *buf, std::size_t max)
{
	if (!VESKLAR_DIR_APEX) return false;
	return path_build(buf, max, VESKLAR_DIR_APEX, kScoreFile) == 0 && buf[0];
}

// Writes `list` as the new score file: a fresh file in the same directory,
// flushed to the disk, then renamed over the old one.  The open handle
// then names the new file.  False, with the old file untouched, on any
// failure, and also when the open handle is not the apex directory's score
// file (the list would land somewhere the game never reads).
bool replace_score_file(const std::vector<high_score> &list)
{
	char path[PATH_MAX_LEN];
	if (!score_file_path(path, sizeof(path))) return false;

	struct stat open_st{};
	struct stat path_st{};
	if (fstat(highscore_fd, &open_st) != 0 || stat(path, &path_st) != 0) return false;
	if (open_st.st_dev != path_st.st_dev || open_st.st_ino != path_st.st_ino) return false;

	std::string tmp = std::string(path) + ".XXXXXX";
	if (tmp.size() >= PATH_MAX_LEN) return false;
	int fd = mkstemp(tmp.data());
	if (fd < 0) return false;

	bool ok = fchmod(fd, open_st.st_mode & 0777) == 0;
	for (const high_score &r : list) {
		if (!ok) break;
		ok = fd_write(fd, &r, kRecordLen) == 0;
	}
	if (ok) ok = fsync(fd) == 0;
	if (ok) ok = std::rename(tmp.c_str(), path) == 0;
	if (!ok) {
		close(fd);
		unlink(tmp.c_str());
		return false;
	}

	// The rename itself reaches the disk with the directory.
	if (int dir = open(VESKLAR_DIR_APEX, O_RDONLY | O_DIRECTORY); dir >= 0) {
		fsync(dir);
		close(dir);
	}

	fd_close(highscore_fd);
	highscore_fd = fd;
	return true;
}

// The reason a dead character may not be scored, or none.
cptr score_refusal()
{
	if (p_ptr->noscore & SCORE_NOSCORE_WIZARD) return "Score not registered for wizards.";
	if (p_ptr->noscore & SCORE_NOSCORE_BORG) return "Score not registered for borgs.";
	for (int i = OPT_SCORE_START; i < OPT_MAX; i++) {
		if (op_ptr->opt[i]) return "Score not registered for cheaters.";
	}
	if (!p_ptr->total_winner) {
		if (!std::strcmp(p_ptr->died_from, "Interrupting"))
			return "Score not registered due to interruption.";
		if (!std::strcmp(p_ptr->died_from, "Quitting"))
			return "Score not registered due to quitting.";
	}
	return nullptr;
}

// A number field of a record read from the file.
int field_int(cptr s)
{
	long v = std::strtol(s, nullptr, 10);
	if (v < INT_MIN) return INT_MIN;
	if (v > INT_MAX) return INT_MAX;
	return static_cast<int>(v);
}

// A text field as shown: leading blanks dropped when asked, control
// characters (which a terminal would obey) shown as '?'.
std::string shown(cptr s, bool trim = false)
{
	if (trim) {
		while (*s == ' ') s++;
	}
	std::string out(s);
	for (char &c : out) {
		unsigned char u = static_cast<unsigned char>(c);
		if (u < 32 || u == 127) c = '?';
	}
	return out;
}

std::string race_name(int i)
{
	if (!p_info || !p_name || !z_info || i < 0 || i >= z_info->p_max) return "?";
	return shown(p_name + p_info[i].name);
}

std::string class_name(int i)
{
	if (!c_info || !c_name || !z_info || i < 0 || i >= z_info->c_max) return "?";
	return shown(c_name + c_info[i].name);
}

std::string location_name(int i)
{
	if (i < 0 || i >= MAX_LOCATIONS) return "?";
	return long_display_loc[i];
}

// "@YYYYMMDD" as "YYYY-MM-DD"; any other date as it stands.
std::string shown_date(cptr day)
{
	bool stamp = day[0] == '@' && std::strlen(day) == 9;
	for (int i = 1; stamp && i < 9; i++) {
		if (!std::isdigit(static_cast<unsigned char>(day[i]))) stamp = false;
	}
	if (!stamp) return shown(day, true);
	return format("%.4s-%.2s-%.2s", day + 1, day + 5, day + 7);
}

void show_entry(const high_score &r, int place, int row, byte attr)
{
	int cur_lev = field_int(r.cur_lev);
	int max_lev = field_int(r.max_lev);
	int cur_dun = field_int(r.cur_dun);
	int max_dun = field_int(r.max_dun);

	std::string line = format("%3d.%9s  %s the %s %s, Level %d", place, shown(r.pts).c_str(),
	                          shown(r.who).c_str(), race_name(field_int(r.p_r)).c_str(),
	                          class_name(field_int(r.p_c)).c_str(), cur_lev);
	if (max_lev > cur_lev) line += format(" (Max %d)", max_lev);
	c_put_str(attr, line.c_str(), row, 0);

	if (cur_dun == 0) {
		line = format("%sKilled by %s in %s", kIndent, shown(r.how).c_str(),
		              location_name(field_int(r.cur_loc)).c_str());
	} else {
		line = format("%sKilled by %s on %s %d", kIndent, shown(r.how).c_str(), "Dungeon Level",
		              cur_dun);
	}
	if (max_dun > cur_dun) line += format(" (Max %d)", max_dun);
	c_put_str(attr, line.c_str(), row + 1, 0);

	line = format("%s(User %s, Date %s, Gold %s, Turn %s).", kIndent, shown(r.uid, true).c_str(),
	              shown_date(r.day).c_str(), shown(r.gold, true).c_str(),
	              shown(r.turns, true).c_str());
	c_put_str(attr, line.c_str(), row + 2, 0);
}

void show_title()
{
	put_str(format("                %s Hall of Fame", VERSION_NAME), 0, 0);
}

} // namespace

long total_points()
{
	return static_cast<long>(p_ptr->max_exp) + 100L * p_ptr->max_depth;
}

errr highscore_seek(int i)
{
	if (i < 0) return -1;
	return fd_seek(highscore_fd, static_cast<huge>(i) * kRecordLen);
}

errr highscore_read(high_score *score)
{
	errr e = fd_read(highscore_fd, score, kRecordLen);
	terminate_fields(*score);
	return e;
}

errr highscore_write(const high_score *score)
{
	return fd_write(highscore_fd, score, kRecordLen);
}

int highscore_where(const high_score *score)
{
	if (highscore_fd < 0 || highscore_seek(0)) return -1;
	high_score mine = *score;
	terminate_fields(mine);
	high_score the;
	for (int i = 0; i < MAX_HISCORES; i++) {
		if (highscore_read(&the)) return i;
		if (std::strcmp(the.pts, mine.pts) < 0) return i;
	}
	return MAX_HISCORES - 1;
}

int highscore_add(const high_score *score)
{
	high_score entry = *score;
	terminate_fields(entry);
	int slot = highscore_where(&entry);
	if (slot < 0) return -1;

	std::vector<high_score> list = read_records();
	if (slot > static_cast<int>(list.size())) slot = static_cast<int>(list.size());
	list.insert(list.begin() + slot, entry);
	if (list.size() > static_cast<std::size_t>(MAX_HISCORES)) list.resize(MAX_HISCORES);

	return replace_score_file(list) ? slot : -1;
}

void enter_score()
{
	score_idx = -1;
	if (highscore_fd < 0 || !p_ptr->is_dead) return;

	if (cptr refusal = score_refusal()) {
		msg_print(refusal);
		message_flush();
		return;
	}

	char day[sizeof(high_score{}.day)];
	death_day(day, sizeof(day));
	high_score rec;
	build_record(rec, day, p_ptr->died_from);

	if (fd_lock(highscore_fd, F_WRLCK)) return;
	score_idx = highscore_add(&rec);
	fd_lock(highscore_fd, F_UNLCK);
}

void predict_score()
{
	if (highscore_fd < 0) {
		msg_print("Score file unavailable.");
		message_flush();
		return;
	}

	high_score rec;
	build_record(rec, "TODAY", "nobody (yet!)");
	int slot = highscore_where(&rec);
	if (slot > 9) {
		display_scores_aux(0, 5, -1, nullptr);
		display_scores_aux(slot - 2, slot + 7, slot, &rec);
	} else {
		display_scores_aux(0, 15, slot, &rec);
	}
}

void display_scores_aux(int from, int to, int note, const high_score *score)
{
	if (highscore_fd < 0) return;
	if (to < 0) to = 10;
	if (to > MAX_HISCORES) to = MAX_HISCORES;

	std::vector<high_score> file = read_records();
	int count = static_cast<int>(file.size());
	if (score && note == count) count = note + 1;
	if (to > count) to = count;
	if (from < 0) from = 0;
	if (from >= to) return;

	high_score extra{};
	if (score) {
		extra = *score;
		terminate_fields(extra);
	}

	// The entries in the order shown; the extra one comes before the
	// file's own record of its slot.
	struct entry {
		const high_score *rec;
		byte attr;
	};
	std::vector<entry> list;
	for (int i = from; i < to; i++) {
		if (score && i == note) list.push_back({&extra, TERM_LIGHT_GREEN});
		if (i < static_cast<int>(file.size()))
			list.push_back({&file[i], (!score && i == note) ? TERM_YELLOW : TERM_WHITE});
	}

	for (std::size_t k = 0; k < list.size();) {
		Term_clear();
		show_title();
		int first = from + static_cast<int>(k);
		if (first > 0) put_str(format("(from position %d)", first + 1), 0, 40);

		for (int j = 0; j < kPageEntries && k < list.size(); j++, k++)
			show_entry(*list[k].rec, from + static_cast<int>(k) + 1, 2 + 4 * j, list[k].attr);

		put_str("[Press ESC to quit, any other key to continue.]", 23, 17);
		char ch = inkey();
		prt("", 23, 0);
		if (ch == ESCAPE) return;
	}
}

void display_scores(int from, int to)
{
	char path[PATH_MAX_LEN];
	if (!score_file_path(path, sizeof(path))) quit("Score file unavailable.");
	highscore_fd = fd_open(path, O_RDONLY);
	if (highscore_fd < 0) quit("Score file unavailable.");

	Term_clear();
	show_title();
	display_scores_aux(from, to, -1, nullptr);

	fd_close(highscore_fd);
	highscore_fd = -1;

	put_str("[Press any key to quit.]", 23, 17);
	inkey();
	prt("", 23, 0);
	quit(nullptr);
}

void center_string(char *buf, std::size_t max, cptr str)
{
	std::string s(str ? str : "");
	if (s.size() > 31) s.resize(31);
	int len = static_cast<int>(s.size());
	std::string out = std::string(15 - len / 2, ' ') + s + std::string(16 - len + len / 2, ' ');
	std::snprintf(buf, max, "%s", out.c_str());
}
