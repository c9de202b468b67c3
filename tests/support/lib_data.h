// The game's library as the game reads it, for the data checks: the source
// tree's lib/ copied to a temporary directory (removed again when the
// LibData dies), and each data file of its "edit" directory run through the
// real reader and line parser, with buffers of the sizes the limits file
// gives.
//
//   LibData lib;
//   const LibFile &k = lib.load("object");
//   ASSERT_TRUE(k.parsed()) << k.failure();
//   const object_kind &kind = k.rec<object_kind>(480);
//   EXPECT_EQ(kind.tval, TV_GOLD) << k.where(480);
//
// Without edit/limits.txt the limits are the counts and buffer sizes the
// whole team fixed (K, A, E, R, F, C, N, T), so the files whose counts are
// among them can still be checked; files whose counts come only from the
// limits file (vault, wilds, p_race, p_hist, shop_own, cost_adj) cannot,
// and needs_limits() says so.
#pragma once

#include "world/info.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// One data file after its parse.
struct LibFile {
	std::string name;       // "object"
	bool present = false;   // the file exists in the library
	errr code = 0;          // what the reader returned
	int line = 0;           // error_line when it stopped
	int idx = -1;           // error_idx when it stopped
	std::string stopped_at; // the reader's line when the parse failed
	std::vector<std::string> messages;  // what the parser said
	header head{};
	std::vector<unsigned char> info;
	std::vector<char> names;
	std::vector<char> texts;

	bool parsed() const { return present && code == 0; }
	// Records the array holds.
	int count() const { return head.info_num; }
	template <class T>
	const T &rec(int i) const
	{
		return reinterpret_cast<const T *>(info.data())[i];
	}
	// The string at an offset of the name or text buffer ("" for 0).
	std::string name_at(u32b off) const;
	std::string text_at(u32b off) const;
	// "object.txt record 480" plus the record's name when `name_off` is given.
	std::string where(int idx, u32b name_off = 0) const;
	// Why the file is not usable: absent, or the parse error with its line.
	std::string failure() const;
};

class LibData {
public:
	LibData();
	~LibData();
	LibData(const LibData &) = delete;
	LibData &operator=(const LibData &) = delete;

	// The copy of the library, ending in '/'.
	const std::string &dir() const { return dir_; }
	// A path below the copy ("file/news.txt").
	std::string path(const std::string &sub) const { return dir_ + sub; }
	bool has(const std::string &sub) const;

	// The limits in force: those of edit/limits.txt when it parses, else the
	// team's fixed numbers.
	const maxima &limits() const { return limits_; }
	bool limits_from_file() const { return limits_from_file_; }
	const LibFile &limits_file() const { return *limits_file_; }
	// Why a file cannot be checked without the limits file ("" when it can).
	std::string needs_limits(const std::string &name) const;

	// Parses an edit file by name (without ".txt") once; later calls give
	// the same result.  Names are those of the game's thirteen data files.
	const LibFile &load(const std::string &name);

private:
	std::string root_;  // the temporary directory that holds the copy
	std::string dir_;
	maxima limits_{};
	bool limits_from_file_ = false;
	std::unique_ptr<LibFile> limits_file_;
	std::map<std::string, std::unique_ptr<LibFile>> files_;
};
