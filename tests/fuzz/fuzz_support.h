// The common ground of the fuzz targets.  Each target is an ordinary
// function `int fuzz_<name>(const uint8_t *data, size_t size)` that hands
// the bytes to one reader of outside input the way the game does; it is
// linked into the unit tests (which replay the corpus of every target) and,
// in a fuzzing build, into a libFuzzer program of its own.
//
// Guarantees: a target never ends the process for an input the game would
// merely reject: quit() is caught through its hook and returns to the
// target.  Outside a fuzzing run every call leaves the game's global state
// as it found it; in a fuzzing run (fuzz_set_persistent) a target may keep
// costly set-up, such as a loaded game, from one input to the next, but
// still undoes what an input changed.
//
// Fuzzing one (configured with clang++ and -DVESKLAR_FUZZ=ON):
//   build-fuzz/fuzz_<name> NEW_DIR tests/fuzz/corpus/<name>
// then keep only what adds coverage:
//   build-fuzz/fuzz_<name> -merge=1 tests/fuzz/corpus/<name> NEW_DIR
// and every crasher, minimised (-minimize_crash=1), as crash-<what>.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TempLib;

// Whether set-up may be kept between inputs (only a fuzzing run says so).
bool fuzz_persistent();
void fuzz_set_persistent(bool on);

// The temporary library tree of the process; made on first use.
TempLib &fuzz_lib();

// What a caught quit() said.
struct fuzz_quit {
	std::string message;
};

// Runs `body` with quit() caught: true when the body ended through quit.
// The quit hook that was installed before comes back afterwards.
bool fuzz_run_catching_quit(void (*body)(void *), void *ctx);

// The message of the last quit caught ("" for none).
const std::string &fuzz_last_quit();

template <class F>
bool fuzz_catching_quit(F &&f)
{
	return fuzz_run_catching_quit([](void *p) { (*static_cast<F *>(p))(); }, &f);
}

// The bytes up to the first NUL (or all of them) and the rest after it.
struct fuzz_split {
	std::string head;
	std::string tail;
};
fuzz_split fuzz_split_at_nul(const std::uint8_t *data, std::size_t size);

// Every target, by the name of its corpus directory.
struct fuzz_target {
	const char *name;
	int (*run)(const std::uint8_t *data, std::size_t size);
};
const std::vector<fuzz_target> &fuzz_targets();

int fuzz_datafile(const std::uint8_t *data, std::size_t size);
int fuzz_cache(const std::uint8_t *data, std::size_t size);
int fuzz_prefs(const std::uint8_t *data, std::size_t size);
int fuzz_help(const std::uint8_t *data, std::size_t size);
int fuzz_screen_dump(const std::uint8_t *data, std::size_t size);
int fuzz_score(const std::uint8_t *data, std::size_t size);
int fuzz_movie(const std::uint8_t *data, std::size_t size);
int fuzz_font(const std::uint8_t *data, std::size_t size);
int fuzz_dos_config(const std::uint8_t *data, std::size_t size);
int fuzz_keymap_text(const std::uint8_t *data, std::size_t size);
int fuzz_command_line(const std::uint8_t *data, std::size_t size);
int fuzz_save(const std::uint8_t *data, std::size_t size);
