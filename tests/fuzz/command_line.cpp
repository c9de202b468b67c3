// The command line: the input, split at NULs and newlines into at most 32
// words, is read by main's option parser after the program's name; a bad
// option ends through quit (the usage, or the message of -d).
#include "fuzz/fuzz_support.h"

#include "platform/main.h"
#include "player/player.h"
#include "support/temp_lib.h"
#include "world/paths.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MAX_WORDS = 32;

void reset_options()
{
	arg_fiddle = arg_wizard = arg_sound = arg_graphics = false;
	arg_force_original = arg_force_roguelike = false;
	chuukei_server = chuukei_client = false;
}

} // namespace

int fuzz_command_line(const std::uint8_t *data, std::size_t size)
{
	std::vector<std::string> words = {"vesklar"};
	std::string word;
	for (std::size_t i = 0; i <= size && words.size() <= MAX_WORDS; i++) {
		if (i == size || data[i] == '\0' || data[i] == '\n') {
			words.push_back(word);
			word.clear();
		} else {
			word += static_cast<char>(data[i]);
		}
	}
	std::vector<char *> argv;
	for (std::string &w : words) argv.push_back(w.data());
	argv.push_back(nullptr);

	fuzz_lib().use();
	player_other saved_other = *op_ptr;
	reset_options();
	// The usage goes to the standard output; a fuzzing run need not see it.
	std::FILE *saved_out = stdout;
	std::FILE *sink = std::fopen("/dev/null", "w");
	if (sink) stdout = sink;
	fuzz_catching_quit([&] {
		start_request req;
		read_command_line(static_cast<int>(words.size()), argv.data(), req);
	});
	stdout = saved_out;
	if (sink) std::fclose(sink);
	reset_options();
	*op_ptr = saved_other;
	free_file_paths();
	return 0;
}
