// The start-up session shared by the data-file, cache and preference
// targets.
#include "fuzz/fuzz_game.h"

#include "support/message_capture.h"
#include "fuzz/fuzz_support.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/term.h"
#include "support/headless_term.h"
#include "support/info_fixture.h"
#include "support/temp_lib.h"
#include "world/init.h"
#include "world/paths.h"

#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Older than any cache the start-up writes, so a cache is fresh unless a
// target wrote a text after it.
constexpr std::int64_t TEXT_TIME = 1000000000;

struct kept_file {
	std::vector<unsigned char> bytes;
	FileStamp stamp;
};
std::map<std::string, kept_file> kept;  // by path within the library
bool ready = false;

// The session's screen and message log: start-up draws its progress notes
// and a parse error logs three messages before it quits.
struct session_display {
	HeadlessTerm term{80, 24};
	MessageCapture capture;
	// Any prompt the session meets is answered with Escape.
	session_display() { term.on_script_end(ESCAPE, INT_MAX); }
};
std::unique_ptr<session_display> running_display;
bool running = false;

void copy_dir(const fs::path &from, const std::string &to_rel)
{
	TempLib &lib = fuzz_lib();
	std::error_code ec;
	for (const auto &entry : fs::directory_iterator(from, ec)) {
		if (!entry.is_regular_file()) continue;
		fs::copy_file(entry.path(), lib.path(to_rel + "/" + entry.path().filename().string()),
		              fs::copy_options::overwrite_existing, ec);
	}
}

void keep(const std::string &rel)
{
	TempLib &lib = fuzz_lib();
	kept[rel] = {lib.bytes(rel), lib.stamp(rel)};
}

// The start-up itself, with the field-of-view template left out: it reads
// no outside bytes and costs more than all the rest.
void start_up()
{
	fuzz_lib().use();
	errr (*saved_vinfo)() = vinfo_init_hook;
	vinfo_init_hook = nullptr;
	bool quit_called = fuzz_catching_quit([] { init_vesklar(); });
	vinfo_init_hook = saved_vinfo;
	running = !quit_called;
	if (quit_called) {
		// A start-up that stopped half way leaves what it made for the
		// clean-up, as a failed start of the game would.
		cleanup_vesklar();
	}
}

} // namespace

std::string fuzz_game_text(const std::string &name)
{
	return "edit/" + name + ".txt";
}

std::string fuzz_game_cache(const std::string &name)
{
	return "data/" + name + ".raw";
}

void fuzz_game_library_ready()
{
	if (ready) return;
	TempLib &lib = fuzz_lib();
	const fs::path src = fs::path(VESKLAR_SOURCE_DIR) / "lib";
	copy_dir(src / "edit", "edit");
	copy_dir(src / "pref", "pref");
	copy_dir(src / "file", "file");
	for (const std::string &name : kDataFiles) lib.set_mtime(fuzz_game_text(name), TEXT_TIME);
	ready = true;

	// The first start-up builds every cache.
	fuzz_game_start_and_stop();
	for (const std::string &name : kDataFiles) {
		keep(fuzz_game_text(name));
		keep(fuzz_game_cache(name));
	}
}

bool fuzz_game_start()
{
	if (running) return true;
	fuzz_game_library_ready();
	running_display = std::make_unique<session_display>();
	start_up();
	if (!running) running_display.reset();
	return running;
}

void fuzz_game_stop()
{
	if (running) cleanup_vesklar();
	running = false;
	running_display.reset();
	free_file_paths();
}

bool fuzz_game_start_and_stop()
{
	fuzz_game_library_ready();
	running_display = std::make_unique<session_display>();
	start_up();
	bool quit_called = !running;
	fuzz_game_stop();
	return quit_called;
}

void fuzz_game_restore()
{
	TempLib &lib = fuzz_lib();
	for (auto &[rel, file] : kept) {
		if (lib.stamp(rel) == file.stamp) continue;
		lib.write_bytes(rel, file.bytes);
		if (rel.rfind("edit/", 0) == 0) lib.set_mtime(rel, TEXT_TIME);
		file.stamp = lib.stamp(rel);
	}
}
