// Start-up and clean-up of the game's tables.  The data files are loaded in
// a fixed order because every size comes from the limits record, which is
// therefore loaded first.
#include "world/init.h"
#include "world/view.h"

#include "files/prefs.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/parse_monsters.h"
#include "monsters/race.h"
#include "objects/alloc.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/parse_objects.h"
#include "objects/parse_store.h"
#include "objects/store.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/memory.h"
#include "platform/message.h"
#include "platform/quark.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/parse_player.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/cache.h"
#include "world/cave.h"
#include "world/datafile.h"
#include "world/feature.h"
#include "world/location.h"
#include "world/parse_world.h"
#include "world/paths.h"
#include "world/quest.h"
#include "world/room.h"

#include <fcntl.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

errr (*vinfo_init_hook)() = vinfo_init;
errr (*process_pref_file_hook)(cptr name) = process_pref_file;

namespace {

// A zero-filled block of `len` bytes, released with rnfree(p, len).
template <class T = void>
T *zalloc(huge len)
{
	vptr p = ralloc(len);
	if (p) std::memset(p, 0, len);
	return static_cast<T *>(p);
}

// One data file: its name, its progress note, its record count (read from
// the limits record), its header, stored layout, parser, the globals it
// fills, and the text that ends the program when it cannot be loaded.
struct info_file {
	cptr name;
	cptr progress;
	u32b (*count)();
	header *head;
	const info_layout *layout;
	parse_info_txt_func parser;
	void (*publish)(vptr info, char *name, char *text);
	cptr failure;
};

template <class T>
T *as(vptr p)
{
	return static_cast<T *>(p);
}

const info_file info_files[] = {
	{"limits", "[Initializing array sizes...]", [] { return u32b{1}; }, &z_head, &maxima_layout,
	 parse_z_info, [](vptr i, char *, char *) { z_info = as<maxima>(i); }, "Cannot initialize sizes"},
	{"terrain", "[Initializing arrays... (features)]", [] { return u32b{z_info->f_max}; }, &f_head,
	 &feature_layout, parse_f_info,
	 [](vptr i, char *n, char *t) {
		 f_info = as<feature_type>(i);
		 f_name = n;
		 f_text = t;
	 },
	 "Cannot initialize features"},
	{"object", "[Initializing arrays... (objects)]", [] { return u32b{z_info->k_max}; }, &k_head,
	 &kind_layout, parse_k_info,
	 [](vptr i, char *n, char *t) {
		 k_info = as<object_kind>(i);
		 k_name = n;
		 k_text = t;
	 },
	 "Cannot initialize objects"},
	{"artifact", "[Initializing arrays... (artifacts)]", [] { return u32b{z_info->a_max}; }, &a_head,
	 &artifact_layout, parse_a_info,
	 [](vptr i, char *n, char *t) {
		 a_info = as<artifact_type>(i);
		 a_name = n;
		 a_text = t;
	 },
	 "Cannot initialize artifacts"},
	{"ego_item", "[Initializing arrays... (ego-items)]", [] { return u32b{z_info->e_max}; }, &e_head,
	 &ego_layout, parse_e_info,
	 [](vptr i, char *n, char *t) {
		 e_info = as<ego_item_type>(i);
		 e_name = n;
		 e_text = t;
	 },
	 "Cannot initialize ego-items"},
	{"monster", "[Initializing arrays... (monsters)]", [] { return u32b{z_info->r_max}; }, &r_head,
	 &monster_layout, parse_r_info,
	 [](vptr i, char *n, char *t) {
		 r_info = as<monster_race>(i);
		 r_name = n;
		 r_text = t;
	 },
	 "Cannot initialize monsters"},
	{"vault", "[Initializing arrays... (vaults)]", [] { return u32b{z_info->v_max}; }, &v_head,
	 &vault_layout, parse_v_info,
	 [](vptr i, char *n, char *t) {
		 v_info = as<vault_type>(i);
		 v_name = n;
		 v_text = t;
	 },
	 "Cannot initialize vaults"},
	{"wilds", "[Initializing arrays... (wilderness)]", [] { return u32b{z_info->w_max}; }, &w_head,
	 &wilderness_layout, parse_w_info,
	 [](vptr i, char *n, char *t) {
		 w_info = as<wilderness_type>(i);
		 w_name = n;
		 w_text = t;
	 },
	 "Cannot initialize wilderness"},
	{"p_hist", "[Initializing arrays... (histories)]", [] { return u32b{z_info->h_max}; }, &h_head,
	 &hist_layout, parse_h_info,
	 [](vptr i, char *, char *t) {
		 h_info = as<hist_type>(i);
		 h_text = t;
	 },
	 "Cannot initialize histories"},
	{"p_race", "[Initializing arrays... (races)]", [] { return u32b{z_info->p_max}; }, &p_head,
	 &player_race_layout, parse_p_info,
	 [](vptr i, char *n, char *t) {
		 p_info = as<player_race>(i);
		 p_name = n;
		 p_text = t;
	 },
	 "Cannot initialize races"},
	{"p_class", "[Initializing arrays... (classes)]", [] { return u32b{z_info->c_max}; }, &c_head,
	 &player_class_layout, parse_c_info,
	 [](vptr i, char *n, char *t) {
		 c_info = as<player_class>(i);
		 c_name = n;
		 c_text = t;
	 },
	 "Cannot initialize classes"},
	{"shop_own", "[Initializing arrays... (owners)]",
	 [] { return u32b{z_info->b_max} * MAX_STORES; }, &b_head, &owner_layout, parse_b_info,
	 [](vptr i, char *n, char *t) {
		 b_info = as<owner_type>(i);
		 b_name = n;
		 b_text = t;
	 },
	 "Cannot initialize owners"},
	{"cost_adj", "[Initializing arrays... (prices)]",
	 [] { return u32b{z_info->p_max} * z_info->p_max; }, &g_head, &price_layout, parse_g_info,
	 [](vptr i, char *n, char *t) {
		 g_info = as<byte>(i);
		 g_name = n;
		 g_text = t;
	 },
	 "Cannot initialize prices"},
};

const info_file *file_of(const header *head)
{
	for (const info_file &f : info_files) {
		if (f.head == head) return &f;
	}
	return nullptr;
}

// The most bytes the parsers may write into each buffer.
u32b name_limit()
{
	return z_info ? z_info->fake_name_size : 0;
}

u32b text_limit()
{
	return z_info ? z_info->fake_text_size : 0;
}

// The line each parser was last given, as it was before the parser cut it
// into fields, so that an error shows the whole offending line.
parse_info_txt_func line_parser = nullptr;
char parsed_line[INFO_LINE_LEN];
int parsed_line_no = 0;

errr parse_keeping_line(char *buf, header *head)
{
	// The call after the last line has no line of its own; the reader keeps
	// the last one in its buffer for the report.
	if (!info_at_end(buf)) {
		std::size_t n = strnlen(buf, sizeof(parsed_line) - 1);
		std::memcpy(parsed_line, buf, n);
		parsed_line[n] = '\0';
		parsed_line_no = error_line;
	}
	return line_parser(buf, head);
}

// Parses the text of one data file into fresh buffers of the limits' sizes;
// every error ends the program after its three messages.
void parse_text(cptr filename, header *head, const info_layout &lay)
{
	head->info_ptr = zalloc(head->info_size);
	head->name_ptr = lay.names ? zalloc<char>(info_buffer_bytes(name_limit())) : nullptr;
	head->text_ptr = lay.texts ? zalloc<char>(info_buffer_bytes(text_limit())) : nullptr;

	char path[PATH_MAX_LEN];
	path_build(path, sizeof(path), VESKLAR_DIR_EDIT, format("%s.txt", filename));
	FILE *fp = my_fopen(path, "r");
	if (!fp) quit_fmt("Cannot open '%s.txt' file.", filename);

	char buf[INFO_LINE_LEN] = {};
	line_parser = head->parse_info_txt;
	parsed_line_no = 0;
	errr err = init_info_txt(fp, buf, head, parse_keeping_line);
	// Opened but unreadable, as a directory is: no line of it is to blame.
	bool unreadable = std::ferror(fp) != 0;
	my_fclose(fp);
	if (!err) return;
	if (unreadable) quit_fmt("Cannot open '%s.txt' file.", filename);

	// An error of the reader itself (a bad line, a missing version) leaves
	// the line whole in buf.
	cptr line = (parsed_line_no == error_line) ? parsed_line : buf;

	cptr oops = (err > 0 && err < PARSE_ERROR_MAX) ? err_str[err] : "unknown";
	msg_format("Error at line %d of '%s'.", error_line, filename);
	msg_format("Record %d contains a '%s' error.", error_idx, oops);
	msg_format("Parsing '%s'.", line);
	message_flush();
	quit_fmt("Error in '%s.txt' file.", filename);
}

// Frees the parse buffers, which have the limits' sizes.
void free_parse_buffers(header *head)
{
	rnfree(head->info_ptr, head->info_size);
	if (head->name_ptr) rnfree(head->name_ptr, info_buffer_bytes(name_limit()));
	if (head->text_ptr) rnfree(head->text_ptr, info_buffer_bytes(text_limit()));
	head->info_ptr = nullptr;
	head->name_ptr = nullptr;
	head->text_ptr = nullptr;
}

// Cuts a parse buffer of the limits' size down to the bytes in use.
char *trim_buffer(char *buf, u32b used, u32b held)
{
	if (!buf) return nullptr;
	char *out = zalloc<char>(info_buffer_bytes(used));
	std::memcpy(out, buf, used);
	rnfree(buf, info_buffer_bytes(held));
	return out;
}

bool file_exists(cptr path)
{
	int fd = fd_open(path, O_RDONLY);
	if (fd < 0) return false;
	fd_close(fd);
	return true;
}

// Builds one allocation table by level: a counting sort of its entries
// (index, level, chance), which `each` produces in index order.
template <class Each>
void build_alloc_table(alloc_entry **table, s16b *size, Each each, cptr empty_town)
{
	constexpr int levels = 128;
	s16b num[levels] = {};
	s16b aux[levels] = {};

	// The parsers refuse levels past the counters; a level from elsewhere is
	// held at the deepest one rather than indexing past them.
	auto level_of = [](int lev) { return (lev < levels) ? lev : levels - 1; };

	int count = 0;
	each([&](int, int lev, int) {
		++count;
		++num[level_of(lev)];
	});
	for (int i = 1; i < levels; ++i) num[i] = static_cast<s16b>(num[i] + num[i - 1]);
	if (empty_town && num[0] == 0) quit(empty_town);

	*size = static_cast<s16b>(count);
	*table = zalloc<alloc_entry>(static_cast<huge>(count) * sizeof(alloc_entry));
	each([&](int idx, int lev, int chance) {
		int l = level_of(lev);
		int slot = ((l > 0) ? num[l - 1] : 0) + aux[l];
		alloc_entry &e = (*table)[slot];
		e.index = static_cast<s16b>(idx);
		e.level = static_cast<byte>(lev);
		byte p = static_cast<byte>(100 / chance);
		e.prob1 = e.prob2 = e.prob3 = p;
		aux[l]++;
	});
}

void init_alloc_tables()
{
	build_alloc_table(
		&alloc_kind_table, &alloc_kind_size,
		[](auto add) {
			for (int k = 1; k < z_info->k_max; ++k) {
				const object_kind &kind = k_info[k];
				for (int j = 0; j < 4; ++j) {
					if (kind.chance[j]) add(k, kind.locale[j], kind.chance[j]);
				}
			}
		},
		"No town objects!");

	// The last race is never drawn.
	build_alloc_table(
		&alloc_race_table, &alloc_race_size,
		[](auto add) {
			for (int r = 1; r < z_info->r_max - 1; ++r) {
				if (r_info[r].rarity) add(r, r_info[r].level, r_info[r].rarity);
			}
		},
		"No town monsters!");

	build_alloc_table(
		&alloc_ego_table, &alloc_ego_size,
		[](auto add) {
			for (int e = 1; e < z_info->e_max; ++e) {
				if (e_info[e].rarity) add(e, e_info[e].level, e_info[e].rarity);
			}
		},
		nullptr);
}

void free_alloc_table(alloc_entry **table, s16b *size)
{
	rnfree(*table, static_cast<huge>(*size) * sizeof(alloc_entry));
	*table = nullptr;
	*size = 0;
}

// Stock table row of a store; -1 for the black market and the home.
int stock_row(int s)
{
	if (s == STORE_BLACK_MARKET || s == STORE_HOME) return -1;
	return (s < STORE_BLACK_MARKET) ? s : s - 2;
}

void init_stores()
{
	for (int s = 0; s < MAX_STORES; ++s) {
		store_type &st = store[s];
		st = store_type{};
		st.stock_size = STORE_INVEN_MAX;
		st.stock = zalloc<object_type>(STORE_INVEN_MAX * sizeof(object_type));

		int row = stock_row(s);
		if (row < 0) continue;
		st.table_size = STORE_CHOICES;
		st.table = zalloc<s16b>(STORE_CHOICES * sizeof(s16b));
		for (const store_stock_pair &pair : store_table[row]) {
			for (int k = 1; k < z_info->k_max; ++k) {
				if (k_info[k].tval == pair.tval && k_info[k].sval == pair.sval) {
					st.table[st.table_num++] = static_cast<s16b>(k);
					break;
				}
			}
		}
	}
}

void free_stores()
{
	for (store_type &st : store) {
		rnfree(st.table, static_cast<huge>(st.table_size) * sizeof(s16b));
		rnfree(st.stock, static_cast<huge>(st.stock_size) * sizeof(object_type));
		st = store_type{};
	}
}

// Whether every array the limits size fits the 16 bits of info_size.
bool limits_fit(const maxima &z)
{
	const u32b bytes[] = {
		u32b{z.f_max} * feature_layout.len,
		u32b{z.k_max} * kind_layout.len,
		u32b{z.a_max} * artifact_layout.len,
		u32b{z.e_max} * ego_layout.len,
		u32b{z.r_max} * monster_layout.len,
		u32b{z.v_max} * vault_layout.len,
		u32b{z.w_max} * wilderness_layout.len,
		u32b{z.h_max} * hist_layout.len,
		u32b{z.p_max} * player_race_layout.len,
		u32b{z.c_max} * player_class_layout.len,
		u32b{z.b_max} * MAX_STORES * owner_layout.len,
		u32b{z.p_max} * z.p_max * price_layout.len,
	};
	for (u32b b : bytes) {
		if (b > 0xFFFF) return false;
	}
	return true;
}

}  // namespace

void init_header(header *head, int num, int len)
{
	*head = header{};
	head->v_major = VERSION_MAJOR;
	head->v_minor = VERSION_MINOR;
	head->v_patch = VERSION_PATCH;
	head->v_extra = VERSION_EXTRA;
	head->info_num = static_cast<u16b>(num);
	head->info_len = static_cast<u16b>(len);
	head->head_size = HEADER_BLOCK_SIZE;
	head->info_size = static_cast<u16b>(num * len);
}

errr init_info_raw(int fd, header *head)
{
	const info_file *f = file_of(head);
	if (!f) return -1;
	if (cache_read(fd, head, *f->layout, name_limit(), text_limit())) return -1;

	// Limits whose arrays would not fit info_size are refused like any other
	// damage, so the cache is rebuilt from a text that the parser checks.
	if (head == &z_head && !limits_fit(*static_cast<const maxima *>(head->info_ptr))) {
		free_info(head);
		return -1;
	}
	return 0;
}

errr init_info(cptr filename, header *head, vptr *info, char **name, char **text)
{
	const info_file *f = file_of(head);
	if (!f) return -1;
	const info_layout &lay = *f->layout;
	// A wrapped product would give an array smaller than its records.
	if (u32b{head->info_num} * head->info_len != head->info_size || head->info_len != lay.len) return -1;

	char raw[PATH_MAX_LEN];
	path_build(raw, sizeof(raw), VESKLAR_DIR_DATA, format("%s.raw", filename));

	bool loaded = false;
	int fd = fd_open(raw, O_RDONLY);
	if (fd >= 0) {
		if (check_modification_date(fd, format("%s.txt", filename)) == 0) {
			loaded = (init_info_raw(fd, head) == 0);
		}
		fd_close(fd);
	}

	if (!loaded) {
		parse_text(filename, head, lay);

		bool existed = file_exists(raw);
		errr wrote = cache_write(raw, head, lay);
		if (wrote == -1 && !existed) quit_fmt("Cannot create the '%s' file!", raw);

		if (wrote == 0) {
			// The game runs on what a later start will read.
			free_parse_buffers(head);
			fd = fd_open(raw, O_RDONLY);
			if (fd < 0) quit_fmt("Cannot load '%s.raw' file.", filename);
			errr got = init_info_raw(fd, head);
			fd_close(fd);
			if (got) quit_fmt("Cannot parse '%s.raw' file.", filename);
		} else {
			// No cache could be written: run on the parsed arrays, cut to
			// the sizes a cache would have given them.
			head->name_ptr = trim_buffer(head->name_ptr, head->name_size, name_limit());
			head->text_ptr = trim_buffer(head->text_ptr, head->text_size, text_limit());
		}
	}

	if (info) *info = head->info_ptr;
	if (name) *name = head->name_ptr;
	if (text) *text = head->text_ptr;
	return 0;
}

void free_info(header *head)
{
	rnfree(head->info_ptr, head->info_size);
	if (head->name_ptr) rnfree(head->name_ptr, info_buffer_bytes(head->name_size));
	if (head->text_ptr) rnfree(head->text_ptr, info_buffer_bytes(head->text_size));
	head->info_ptr = nullptr;
	head->name_ptr = nullptr;
	head->text_ptr = nullptr;
}

namespace {

// A start from the caches passes every note in a millisecond or two, and a
// refresh of the terminal for each costs more than the loading it reports:
// a note is sent only when the screen was last refreshed some time ago.
constexpr std::int64_t NOTE_REFRESH_US = 5000;
std::int64_t note_shown_us = 0;

void screen_shown()
{
	Term_fresh();
	note_shown_us = sys_mono_us();
}

}  // namespace

void note(cptr str)
{
	Term_erase(0, 23, 255);
	Term_putstr(20, 23, -1, TERM_WHITE, str);
	if (sys_mono_us() - note_shown_us >= NOTE_REFRESH_US) screen_shown();
}

void init_vesklar_aux(cptr why)
{
	// The report goes to the error stream, so the display is given back
	// first: the screen it restores would take the report with it.  `why`
	// may live in the formatting buffer, which closing the display can reuse.
	std::string report = why ? why : "";
	if (quit_aux) {
		void (*close_display)(cptr) = quit_aux;
		quit_aux = nullptr;
		close_display(report.c_str());
	}
	plog(report.c_str());
	plog("The 'lib' directory is probably missing or broken.");
	plog("Perhaps the archive was not extracted correctly.");
	plog("See the 'README' file for more information.");
	quit("Fatal Error.");
}

void init_vesklar()
{
	char path[PATH_MAX_LEN];

	if (Rand_quick) {
		Rand_quick = FALSE;
		Rand_state_init(static_cast<u32b>(sys_time_seconds()));
	}

	// "news.txt" is only checked: a library without it is not a library.
	path_build(path, sizeof(path), VESKLAR_DIR_FILE, "news.txt");
	FILE *fp = my_fopen(path, "r");
	if (!fp) init_vesklar_aux(format("Cannot access the '%s' file!", path));
	my_fclose(fp);

	Term_clear();
	path_build(path, sizeof(path), VESKLAR_DIR_FILE, format("news%d.txt", Rand_div(4) + 1));
	fp = my_fopen(path, "r");
	if (fp) {
		char buf[1024];
		for (int row = 0; my_fgets(fp, buf, sizeof(buf)) == 0; ++row) {
			Term_putstr(0, row, -1, TERM_WHITE, buf);
		}
		my_fclose(fp);
	}
	screen_shown();

	path_build(path, sizeof(path), VESKLAR_DIR_APEX, "scores.raw");
	int fd = fd_open(path, O_RDONLY);
	if (fd < 0) {
		fd = fd_make(path, 0644);
		if (fd < 0) init_vesklar_aux(format("Cannot create the '%s' file!", path));
	}
	fd_close(fd);

	for (const info_file &f : info_files) {
		note(f.progress);
		u32b bytes = f.count() * f.layout->len;
		// The limits file refuses such counts; a count that still overflows
		// the 16-bit size must not size an array.
		if (bytes > 0xFFFF) quit(f.failure);
		init_header(f.head, static_cast<int>(f.count()), f.layout->len);
		f.head->parse_info_txt = f.parser;
		vptr info = nullptr;
		char *name = nullptr;
		char *text = nullptr;
		if (init_info(f.name, f.head, &info, f.layout->names ? &name : nullptr,
		              f.layout->texts ? &text : nullptr)) {
			quit(f.failure);
		}
		f.publish(info, name, text);
	}

	note("[Initializing arrays... (other)]");
	macro_init();
	quarks_init();
	messages_init();

	std::memset(view_g, 0, sizeof(view_g));
	std::memset(temp_g, 0, sizeof(temp_g));
	view_n = 0;
	temp_n = 0;
	std::memset(cave_info, 0, sizeof(cave_info));
	std::memset(cave_feat, 0, sizeof(cave_feat));
	std::memset(cave_o_idx, 0, sizeof(cave_o_idx));
	std::memset(cave_m_idx, 0, sizeof(cave_m_idx));
	std::memset(cave_cost, 0, sizeof(cave_cost));
	std::memset(cave_when, 0, sizeof(cave_when));

	// Ends the program itself when the template cannot be built.
	if (vinfo_init_hook) (void)vinfo_init_hook();

	o_list = zalloc<object_type>(static_cast<huge>(z_info->o_max) * sizeof(object_type));
	m_list = zalloc<monster_type>(static_cast<huge>(z_info->m_max) * sizeof(monster_type));
	l_list = zalloc<monster_lore>(static_cast<huge>(z_info->r_max) * sizeof(monster_lore));
	for (quest &q : q_list) q = quest{};
	for (object_type &o : inventory) o = object_type{};
	init_stores();

	for (int i = 0; i < OPT_MAX; ++i) op_ptr->opt[i] = option_norm[i];
	for (u32b &w : op_ptr->window_flag) w = 0;

	note("[Initializing arrays... (alloc)]");
	init_alloc_tables();

	note("[Loading basic user pref file...]");
	if (process_pref_file_hook) (void)process_pref_file_hook("pref.prf");

	note("[Initialization complete]");
	// The last note is always shown: it stays on the screen.
	screen_shown();
}

void cleanup_vesklar()
{
	macro_init();
	for (auto &mode : keymap_act) {
		for (cptr &act : mode) {
			string_free(act);
			act = nullptr;
		}
	}

	free_alloc_table(&alloc_ego_table, &alloc_ego_size);
	free_alloc_table(&alloc_race_table, &alloc_race_size);
	free_alloc_table(&alloc_kind_table, &alloc_kind_size);

	free_stores();
	for (object_type &o : inventory) o = object_type{};
	for (quest &q : q_list) q = quest{};
	if (z_info) {
		rnfree(l_list, static_cast<huge>(z_info->r_max) * sizeof(monster_lore));
		rnfree(m_list, static_cast<huge>(z_info->m_max) * sizeof(monster_type));
		rnfree(o_list, static_cast<huge>(z_info->o_max) * sizeof(object_type));
	}
	l_list = nullptr;
	m_list = nullptr;
	o_list = nullptr;

	messages_free();
	quarks_free();

	for (auto f = std::rbegin(info_files); f != std::rend(info_files); ++f) {
		free_info(f->head);
		f->publish(nullptr, nullptr, nullptr);
	}

	vformat_kill();
	free_file_paths();
}
