// The library loader of the data checks: a private copy of lib/, and each
// data file parsed exactly as the game's start-up parses its text.
#include "support/lib_data.h"

#include "monsters/parse_monsters.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/parse_objects.h"
#include "objects/parse_store.h"
#include "objects/store.h"
#include "player/parse_player.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/message_capture.h"
#include "world/datafile.h"
#include "world/feature.h"
#include "world/location.h"
#include "world/parse_world.h"
#include "world/room.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// How the game holds one data file: its line parser, its record length and
// its record count from the limits, and whether it has name and text
// buffers.
struct file_kind {
	parse_info_txt_func parser;
	std::size_t len;
	// Works on the limits passed in, so the same table serves the file's limits and the fixed
	// ones. It returns long because some counts are products.
	long (*count)(const maxima &z);
	bool names;
	bool texts;
	bool counts_fixed;  // the count is among the team's fixed numbers
};

// Built on the first call and shared afterwards. The keys are file names without ".txt". Two
// counts are not plain limits: shop_own has b_max owners for each of MAX_STORES stores, and
// cost_adj is a p_max by p_max table of single bytes.
const std::map<std::string, file_kind> &file_kinds()
{
	static const std::map<std::string, file_kind> kinds = {
		{"terrain", {parse_f_info, sizeof(feature_type), [](const maxima &z) { return long{z.f_max}; }, true, true, true}},
		{"vault", {parse_v_info, sizeof(vault_type), [](const maxima &z) { return long{z.v_max}; }, true, true, false}},
		{"wilds", {parse_w_info, sizeof(wilderness_type), [](const maxima &z) { return long{z.w_max}; }, true, true, false}},
		{"p_hist", {parse_h_info, sizeof(hist_type), [](const maxima &z) { return long{z.h_max}; }, false, true, false}},
		{"p_race", {parse_p_info, sizeof(player_race), [](const maxima &z) { return long{z.p_max}; }, true, true, false}},
		{"p_class", {parse_c_info, sizeof(player_class), [](const maxima &z) { return long{z.c_max}; }, true, true, true}},
		{"shop_own", {parse_b_info, sizeof(owner_type), [](const maxima &z) { return long{z.b_max} * MAX_STORES; }, true, true, false}},
		{"cost_adj", {parse_g_info, 1, [](const maxima &z) { return long{z.p_max} * z.p_max; }, true, true, false}},
		{"object", {parse_k_info, sizeof(object_kind), [](const maxima &z) { return long{z.k_max}; }, true, true, true}},
		{"artifact", {parse_a_info, sizeof(artifact_type), [](const maxima &z) { return long{z.a_max}; }, true, true, true}},
		{"ego_item", {parse_e_info, sizeof(ego_item_type), [](const maxima &z) { return long{z.e_max}; }, true, true, true}},
		{"monster", {parse_r_info, sizeof(monster_race), [](const maxima &z) { return long{z.r_max}; }, true, true, true}},
	};
	return kinds;
}

// The counts and buffer sizes every data file and header agree on.
maxima team_limits()
{
	// Counts not set below stay 0, which would give files such as vault no records; needs_limits()
	// warns about those.
	maxima z{};
	z.f_max = 101;
	z.k_max = 600;
	z.a_max = 160;
	z.e_max = 160;
	z.r_max = 610;
	z.o_max = 1024;
	z.m_max = 1024;
	z.c_max = 10;
	z.fake_name_size = 65536;
	z.fake_text_size = 393216;
	return z;
}

std::string at(const std::vector<char> &buf, u32b off)
{
	// Offset 0 means no string. The length is bounded by what is left of the buffer, so text
	// without a terminator cannot be read past the end.
	if (off == 0 || off >= buf.size()) return "";
	return std::string(buf.data() + off, strnlen(buf.data() + off, buf.size() - off));
}

// Runs `kind`'s parser over the file at `path` into `f`, with `z` as the
// limits record the parsers and the reader consult.
void parse_file(LibFile &f, const std::string &path, const file_kind &kind, long num, maxima &z)
{
	f.head.v_major = VERSION_MAJOR;
	f.head.v_minor = VERSION_MINOR;
	f.head.v_patch = VERSION_PATCH;
	f.head.v_extra = VERSION_EXTRA;
	f.head.info_num = static_cast<u16b>(num);
	f.head.info_len = static_cast<u16b>(kind.len);
	f.head.head_size = HEADER_BLOCK_SIZE;
	f.head.info_size = static_cast<u16b>(num * static_cast<long>(kind.len));
	// Zero-filled, so records the file never mentions read as zeros.
	f.info.assign(kind.len * static_cast<std::size_t>(num), 0);
	if (kind.names) f.names.assign(z.fake_name_size, 0);
	if (kind.texts) f.texts.assign(z.fake_text_size, 0);
	// These pointers lead into f's own vectors, which must not be resized from here on; a copied
	// LibFile would still point into the original. A buffer the kind lacks gives a null pointer.
	f.head.info_ptr = f.info.empty() ? nullptr : f.info.data();
	f.head.name_ptr = f.names.empty() ? nullptr : f.names.data();
	f.head.text_ptr = f.texts.empty() ? nullptr : f.texts.data();

	FILE *fp = std::fopen(path.c_str(), "r");
	// An absent file leaves the code at 0, so parsed() has to test `present` as well.
	f.present = fp != nullptr;
	if (!fp) return;

	char buf[INFO_LINE_LEN] = {};
	{
		GlobalGuard keep_limits(z_info, &z);
		GlobalGuard keep_line(error_line);
		GlobalGuard keep_idx(error_idx);
		MessageCapture capture;
		f.code = init_info_txt(fp, buf, &f.head, kind.parser);
		f.messages = capture.messages();
		// Copied out inside the block, because the guards put the previous values back when it
		// ends.
		f.line = error_line;
		f.idx = error_idx;
	}
	// The buffer still holds the line the reader was on when it gave up; after a good parse it
	// tells nothing and is not kept.
	if (f.code) f.stopped_at = std::string(buf, strnlen(buf, sizeof buf));
	std::fclose(fp);
}

}  // namespace

std::string LibFile::name_at(u32b off) const
{
	return at(names, off);
}

std::string LibFile::text_at(u32b off) const
{
	return at(texts, off);
}

std::string LibFile::where(int i, u32b name_off) const
{
	std::string s = name + ".txt record " + std::to_string(i);
	if (name_off) s += " '" + name_at(name_off) + "'";
	return s;
}

// A missing file is tested first, since its code is 0 and it would otherwise look like a success,
// which gives an empty string.
std::string LibFile::failure() const
{
	if (!present) return name + ".txt is missing from the library";
	if (!code) return "";
	std::string s = name + ".txt line " + std::to_string(line) + " (record " + std::to_string(idx) +
		"): error " + std::to_string(code);
	// The code is checked against the table's range, and the entry for null, before its text is
	// used; other codes appear as a number alone.
	if (code > 0 && code < PARSE_ERROR_MAX && err_str[code]) s += std::string(" '") + err_str[code] + "'";
	s += ": \"" + stopped_at + "\"";
	for (const std::string &m : messages) s += " [" + m + "]";
	return s;
}

LibData::LibData()
{
	std::string tmpl = (fs::temp_directory_path() / "vesklar-lib-XXXXXX").string();
	if (!mkdtemp(tmpl.data())) {
		std::fprintf(stderr, "lib_data: cannot make a directory for the library copy\n");
		std::abort();
	}
	root_ = tmpl;
	// The closing slash matters: path() simply appends to this string.
	dir_ = tmpl + "/lib/";
	std::error_code ec;
	fs::copy(fs::path(VESKLAR_SOURCE_DIR) / "lib", dir_, fs::copy_options::recursive, ec);
	if (ec) {
		std::fprintf(stderr, "lib_data: cannot copy %s/lib: %s\n", VESKLAR_SOURCE_DIR, ec.message().c_str());
		std::abort();
	}

	limits_ = team_limits();
	limits_file_ = std::make_unique<LibFile>();
	LibFile &lf = *limits_file_;
	lf.name = "limits";
	maxima read{};
	// The limits are a single record, so the count of 1 is passed directly and no count function
	// is needed.
	file_kind kind{parse_z_info, sizeof(maxima), nullptr, false, false, true};
	// The reader keeps the limits in the record it fills.
	parse_file(lf, path("edit/limits.txt"), kind, 1, read);
	// If the file is absent or fails to parse, the fixed numbers set above stay in force and
	// limits_from_file_ remains false.
	if (lf.parsed()) {
		limits_ = lf.rec<maxima>(0);
		limits_from_file_ = true;
	}
}

LibData::~LibData()
{
	std::error_code ec;
	// The error_code form does not throw on a file system error, which a destructor needs.
	fs::remove_all(root_, ec);
}

bool LibData::has(const std::string &sub) const
{
	std::error_code ec;
	return fs::is_regular_file(path(sub), ec);
}

// With no limits file, "object" still gives "" because its count is fixed, while "vault" gives the
// reason. A name not in the table gets the reason too.
std::string LibData::needs_limits(const std::string &name) const
{
	if (limits_from_file_) return "";
	auto it = file_kinds().find(name);
	if (it != file_kinds().end() && it->second.counts_fixed) return "";
	return name + ".txt takes its record count from edit/limits.txt, which is " +
		(limits_file_->present ? "unreadable: " + limits_file_->failure() : std::string("not in the library yet"));
}

const LibFile &LibData::load(const std::string &name)
{
	auto found = files_.find(name);
	// A failed parse is remembered as well, so a second call returns the same failure without
	// reading the file again.
	if (found != files_.end()) return *found->second;

	auto f = std::make_unique<LibFile>();
	f->name = name;
	auto it = file_kinds().find(name);
	// An unknown name skips the parse and is stored with `present` false, so failure() calls it
	// missing.
	if (it != file_kinds().end()) {
		// A copy for each file, so that nothing done to the limits during one parse reaches
		// limits_ or the next file.
		maxima z = limits_;
		parse_file(*f, path("edit/" + name + ".txt"), it->second, it->second.count(z), z);
	}
	// The LibFile sits behind a unique_ptr in the map, so the reference returned stays valid while
	// later calls add files, for as long as the LibData lives.
	return *files_.emplace(name, std::move(f)).first->second;
}
