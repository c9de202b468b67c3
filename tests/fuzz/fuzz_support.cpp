// The quit trap, the shared library tree and the list of targets.
#include "fuzz/fuzz_support.h"

#include "platform/memory.h"
#include "platform/util.h"
#include "support/temp_lib.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

bool persistent = false;
std::string last_quit;

[[noreturn]] void throwing_quit_hook(cptr msg)
{
	throw fuzz_quit{msg ? msg : ""};
}

// A file may ask for buffers of any size (the limits file sizes the name
// and text buffers); the game then ends with "Out of Memory!" where the
// memory runs out.  The targets run as on a machine with this much to
// give at once, so such a file ends the same way instead of exhausting the
// fuzzer's memory.
constexpr huge ALLOCATION_MAX = huge{256} << 20;

vptr capped_alloc(huge len)
{
	return len > ALLOCATION_MAX ? nullptr : std::malloc(len);
}

} // namespace

bool fuzz_persistent()
{
	return persistent;
}

void fuzz_set_persistent(bool on)
{
	persistent = on;
}

TempLib &fuzz_lib()
{
	// A forked child (a death test) that ends through exit() runs the
	// static destructors too, and would remove the tree under the process
	// that still uses it: only the process that made it removes it.
	static const pid_t owner = getpid();
	static TempLib *lib = new TempLib();
	static const struct remover {
		~remover()
		{
			if (getpid() == owner) delete lib;
		}
	} remove_at_exit;
	return *lib;
}

bool fuzz_run_catching_quit(void (*body)(void *), void *ctx)
{
	void (*saved)(cptr) = quit_aux;
	vptr (*saved_alloc)(huge) = ralloc_aux;
	quit_aux = throwing_quit_hook;
	ralloc_aux = capped_alloc;
	bool quit_called = false;
	try {
		body(ctx);
	} catch (const fuzz_quit &q) {
		quit_called = true;
		last_quit = q.message;
	}
	quit_aux = saved;
	ralloc_aux = saved_alloc;
	return quit_called;
}

const std::string &fuzz_last_quit()
{
	return last_quit;
}

fuzz_split fuzz_split_at_nul(const std::uint8_t *data, std::size_t size)
{
	const char *bytes = reinterpret_cast<const char *>(data);
	const void *nul = size ? std::memchr(bytes, '\0', size) : nullptr;
	if (!nul) return {std::string(bytes, size), std::string()};
	std::size_t n = static_cast<std::size_t>(static_cast<const char *>(nul) - bytes);
	return {std::string(bytes, n), std::string(bytes + n + 1, size - n - 1)};
}

const std::vector<fuzz_target> &fuzz_targets()
{
	static const std::vector<fuzz_target> all = {
		{"datafile", fuzz_datafile},       {"cache", fuzz_cache},
		{"prefs", fuzz_prefs},             {"help", fuzz_help},
		{"screen_dump", fuzz_screen_dump}, {"score", fuzz_score},
		{"movie", fuzz_movie},             {"font", fuzz_font},
		{"dos_config", fuzz_dos_config},   {"keymap_text", fuzz_keymap_text},
		{"command_line", fuzz_command_line}, {"save", fuzz_save},
	};
	return all;
}
