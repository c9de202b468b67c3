// A data-file parser under test: a header over small zeroed buffers, a
// limits record of its own (the buffer sizes and the counts some parsers
// read), and a way to run a parser over lines, raw bytes or a fixture file
// through the real reader.
//
//   InfoFixture fx(sizeof(vault_type), 4);   // 4 records, default buffers
//   InfoParse r = fx.run(parse_v_info, {"V:0.6.0", "N:1:Pit", "X:7:5:1:3", "D:#.#"});
//   EXPECT_EQ(r, (InfoParse{0, 4, 1}));
//   EXPECT_EQ(fx.text(fx.rec<vault_type>(1).text), "#.#");
//
// run() joins the lines with newlines and ends the last one with a newline;
// run_raw() passes the bytes as they are.  While a fixture lives, z_info
// points at its limits (set the counts a parser reads, such as b_max or
// p_max, through limits()); the previous z_info comes back when it dies.
//
// The messages of a parse (unknown flags) are read with a MessageCapture.
#pragma once

#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/store.h"
#include "files/options.h"
#include "files/prefs.h"
#include "objects/visual.h"
#include "platform/message.h"
#include "platform/sort.h"
#include "player/player.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "support/scripted_rand.h"
#include "world/init.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/location.h"
#include "world/room.h"

#include <ostream>
#include <string>
#include <vector>

// What a parse came to: the reader's result and where it stopped.
struct InfoParse {
	errr code;
	int line;  // error_line
	int idx;   // error_idx
	bool operator==(const InfoParse &) const = default;
};
std::ostream &operator<<(std::ostream &os, const InfoParse &p);

class InfoFixture {
public:
	// `len` bytes a record, `num` records; the buffers hold `name_size` and
	// `text_size` bytes (0 gives no buffer at all).
	InfoFixture(std::size_t len, int num, u32b name_size = 4096, u32b text_size = 8192);
	~InfoFixture();
	InfoFixture(const InfoFixture &) = delete;
	InfoFixture &operator=(const InfoFixture &) = delete;

	InfoParse run(parse_info_txt_func parser, const std::vector<std::string> &lines);
	// The same after a "V:0.6.0" line, which then counts as line 1.
	InfoParse run_records(parse_info_txt_func parser, const std::vector<std::string> &lines);
	InfoParse run_raw(parse_info_txt_func parser, const std::string &bytes);
	// A file of tests/fixtures/edit, by name without ".txt".
	InfoParse run_fixture(parse_info_txt_func parser, const std::string &name);

	template <class T>
	T &rec(int i)
	{
		return static_cast<T *>(head.info_ptr)[i];
	}
	// The string at an offset of the name or text buffer ("" for 0).
	std::string name(u32b off) const;
	std::string text(u32b off) const;
	// The reader's line buffer after the last run.
	std::string line() const;

	maxima &limits();
	header head{};

private:
	std::vector<unsigned char> info_;
	std::vector<char> names_;
	std::vector<char> texts_;
	maxima limits_{};
	GlobalGuard<decltype(z_info)> keep_limits_{z_info};
	GlobalGuard<int> keep_line_{error_line};
	GlobalGuard<int> keep_idx_{error_idx};
	char buf_[1024] = {};
};

// The full path of a fixture data file.
std::string edit_fixture_path(const std::string &name);

// The thirteen data-file headers and the reader's error position as a test
// found them: starting the game or loading a cache fills them in.
struct DataHeadsGuard {
	GlobalGuard<header> z{z_head}, f{f_head}, k{k_head}, a{a_head}, e{e_head}, r{r_head}, v{v_head},
		w{w_head}, h{h_head}, p{p_head}, c{c_head}, b{b_head}, g{g_head};
	GlobalGuard<int> line{error_line}, idx{error_idx};
};

// What starting the game (init_vesklar) and its clean-up leave behind, as
// a test found it: the headers, the level, the generators, the options, the
// visual and colour tables the preference files set, and the hooks the
// start-up fills in.  The library paths are kept by TempLib::use or a
// LibPathsGuard.
struct StartUpGuard {
	DataHeadsGuard heads;
	LevelGuard level;
	RandGuard rand;
	GlobalGuard<player_other> options{*op_ptr};
	GlobalGuard<decltype(p_name)> race_names{p_name};
	GlobalGuard<decltype(c_name)> class_names{c_name};
	GlobalGuard<decltype(c_text)> class_texts{c_text};
	GlobalGuard<decltype(misc_to_attr)> misc_attr{misc_to_attr};
	GlobalGuard<decltype(misc_to_char)> misc_char{misc_to_char};
	GlobalGuard<decltype(tval_to_attr)> tval_attr{tval_to_attr};
	GlobalGuard<decltype(macro_buffer)> macro_action{macro_buffer};
	GlobalGuard<decltype(message__color)> message_colours{message__color};
	GlobalGuard<decltype(vinfo_init_hook)> view_hook{vinfo_init_hook};
	GlobalGuard<decltype(process_pref_file_hook)> prefs_hook{process_pref_file_hook};
	GlobalGuard<decltype(vek_sort_comp)> sort_comp{vek_sort_comp};
	GlobalGuard<decltype(vek_sort_swap)> sort_swap{vek_sort_swap};
};
