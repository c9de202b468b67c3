// The temporary library tree of tests and benchmarks (no test framework is
// needed, so benchmarks build it too).
#include "support/temp_lib.h"

#include "platform/memory.h"
#include "world/paths.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

const std::vector<std::string> kDataFiles = {
	"limits", "terrain", "object", "artifact", "ego_item", "monster", "vault",
	"wilds",  "p_hist",  "p_race", "p_class",  "shop_own", "cost_adj",
};

TempLib::TempLib()
{
	// mkdtemp overwrites the six X characters in place, so it needs this writable string.
	std::string tmpl = (fs::temp_directory_path() / "vklibXXXXXX").string();
	if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
	root_ = tmpl + "/";
	owner_ = getpid();

	for (cptr sub : {"apex", "bone", "data", "edit", "file", "help", "info", "save", "pref", "user", "xtra"}) {
		fs::create_directory(root_ + sub);
	}
	fs::path fixtures = fs::path(VESKLAR_SOURCE_DIR) / "tests" / "fixtures" / "edit";
	for (const auto &entry : fs::directory_iterator(fixtures)) {
		// Anything in the fixture directory without the .txt extension is left out.
		if (entry.path().extension() == ".txt") {
			fs::copy_file(entry.path(), fs::path(root_ + "edit") / entry.path().filename());
		}
	}
	write("file/news.txt", "news\n");
	// For n = 2 this writes file/news2.txt with the lines "news 2" and "second line".
	for (int n = 1; n <= 4; ++n) {
		write("file/news" + std::to_string(n) + ".txt", "news " + std::to_string(n) + "\nsecond line\n");
	}
}

TempLib::~TempLib()
{
	// A death-test child that exits runs the destructors of static trees it
	// shares with the parent; only the process that made the tree removes it.
	if (getpid() != owner_) return;
	// The error_code overload keeps a failed removal from throwing out of the destructor.
	// keep_paths_ is a member, so the old library paths come back only after the tree is gone.
	std::error_code ec;
	fs::remove_all(root_, ec);
}

void TempLib::use()
{
	// Only the first call takes the guard. A second one would otherwise save this tree's own paths
	// and lose those the test started with.
	if (!keep_paths_) keep_paths_.emplace();
	init_file_paths(root_.c_str());
}

namespace {

// Every library path, the root first.
std::vector<char **> lib_paths()
{
	// The guard matches saved_[i] to the i-th entry here, so the order must be the same on every
	// call.
	return {&VESKLAR_DIR,      &VESKLAR_DIR_APEX, &VESKLAR_DIR_BONE, &VESKLAR_DIR_DATA,
	        &VESKLAR_DIR_EDIT, &VESKLAR_DIR_FILE, &VESKLAR_DIR_HELP, &VESKLAR_DIR_INFO,
	        &VESKLAR_DIR_SAVE, &VESKLAR_DIR_PREF, &VESKLAR_DIR_USER, &VESKLAR_DIR_XTRA};
}

}  // namespace

LibPathsGuard::LibPathsGuard()
{
	// A null path is kept as nullopt, which stays distinct from an empty string.
	for (char **p : lib_paths()) saved_.push_back(*p ? std::optional<std::string>(*p) : std::nullopt);
}

LibPathsGuard::~LibPathsGuard()
{
	// The current strings are released before the pointers are overwritten. A path saved as
	// nullopt is skipped by the loop and stays as free_file_paths leaves it.
	free_file_paths();
	const std::vector<char **> paths = lib_paths();
	for (std::size_t i = 0; i < paths.size(); i++)
		if (saved_[i]) *paths[i] = string_make(saved_[i]->c_str());
}

bool TempLib::exists(const std::string &rel) const
{
	return fs::exists(path(rel));
}

std::string TempLib::read(const std::string &rel) const
{
	std::ifstream in(path(rel), std::ios::binary);
	std::ostringstream ss;
	// A missing file yields an empty string, just as an empty file does; call exists() to tell
	// them apart.
	ss << in.rdbuf();
	return ss.str();
}

std::vector<unsigned char> TempLib::bytes(const std::string &rel) const
{
	std::ifstream in(path(rel), std::ios::binary);
	// Stream buffer iterators skip no whitespace, so every byte arrives; the {} is the
	// end-of-stream iterator.
	return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void TempLib::write(const std::string &rel, const std::string &text) const
{
	std::ofstream out(path(rel), std::ios::binary | std::ios::trunc);
	out << text;
}

void TempLib::write_bytes(const std::string &rel, const std::vector<unsigned char> &data) const
{
	std::ofstream out(path(rel), std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char *>(data.data()), static_cast<std::streamsize>(data.size()));
}

void TempLib::remove(const std::string &rel) const
{
	// Removing a file that does not exist is no error, and other failures are dropped without
	// throwing.
	std::error_code ec;
	fs::remove(path(rel), ec);
}

void TempLib::set_mtime(const std::string &rel, std::int64_t secs) const
{
	struct timespec times[2];
	times[0].tv_sec = static_cast<time_t>(secs);
	times[0].tv_nsec = 0;
	times[1] = times[0];
	utimensat(AT_FDCWD, path(rel).c_str(), times, 0);
}

FileStamp TempLib::stamp(const std::string &rel) const
{
	struct stat st {};
	// A file that cannot be read by stat gives inode 0 and time 0, so two stamps of a missing file
	// compare equal.
	if (stat(path(rel).c_str(), &st) != 0) return {};
	// Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2000000005.
	return {static_cast<std::uint64_t>(st.st_ino),
	        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}
