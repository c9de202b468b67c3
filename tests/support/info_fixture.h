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

#include "world/info.h"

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
	maxima *saved_z_info_;
	char buf_[1024] = {};
};

// The full path of a fixture data file.
std::string edit_fixture_path(const std::string &name);
