// The program's start-up, in a fixed order: library path, command line,
// player name, quit hook, display module.  The quit hook is in place before
// any window exists, so a failing start still leaves the terminal as it
// was found.
#include "platform/main.h"

#include "files/player_name.h"
#include "files/score.h"
#include "files/signals.h"
#include "platform/files.h"
#include "platform/main_ibm.h"
#include "platform/movie.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/player.h"
#include "world/dungeon.h"
#include "world/init.h"
#include "world/paths.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

bool arg_fiddle = false;
bool arg_wizard = false;
bool arg_sound = false;
bool arg_graphics = false;
bool use_graphics = false;
bool arg_force_original = false;
bool arg_force_roguelike = false;
bool chuukei_server = false;
bool chuukei_client = false;
cptr VESKLAR_SYS = "";

namespace {

const char *const usage_lines[] = {
	"Usage: vesklar [options] [-- subopts]",
	"  -n       Start a new character",
	"  -f       Request fiddle mode",
	"  -w       Request wizard mode",
	"  -v       Request sound mode",
	"  -g       Request graphics mode",
	"  -o       Request original keyset",
	"  -r       Request rogue-like keyset",
	"  -s<num>  Show <num> high scores",
	"  -u<who>  Use your <who> savefile",
	"  -m<sys>  Force 'main-<sys>.c' usage",
	"  -d<def>  Define a 'lib' dir sub-path",
};

[[noreturn]] void usage()
{
	for (cptr line : usage_lines) std::puts(line);
	std::fflush(stdout);
	quit(nullptr);
}

} // namespace

void read_command_line(int argc, char **argv, start_request &req)
{
	for (int i = 1; i < argc; i++) {
		cptr word = argv[i];
		if (word[0] != '-') usage();

		cptr arg = word + 2;
		char letter = word[1];
		// c, p and x are only known in lower case: -C, -P and -X are no
		// options at all.
		if (letter != 'C' && letter != 'P' && letter != 'X')
			letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));

		switch (letter) {
		case 'n': req.new_game = true; break;
		case 'f': arg_fiddle = true; break;
		case 'w': arg_wizard = true; break;
		case 'v': arg_sound = true; break;
		case 'g': arg_graphics = true; break;
		case 'o': arg_force_original = true; break;
		case 'r': arg_force_roguelike = true; break;
		case 's': {
			int n = std::atoi(arg);
			req.show_scores = n > 0 ? n : 10;
			break;
		}
		case 'u':
			if (!*arg) usage();
			std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s", arg);
			break;
		case 'm':
			if (!*arg) usage();
			req.module = arg;
			break;
		case 'd': {
			cptr eq = std::strchr(arg, '=');
			if (!eq) quit_fmt("Try '-d<what>=<path>' not '-d%s'", arg);
			// The letter must stand alone before the '='.
			if (eq != arg + 1 || change_file_path(arg[0], eq + 1) != 0)
				quit_fmt("Bad semantics in '-d%s'", arg);
			break;
		}
		case 'c':
			if (!*arg) usage();
			chuukei_client = true;
			break;
		case 'p':
			if (!*arg) usage();
			chuukei_server = true;
			break;
		case 'x':
			if (!*arg) usage();
			req.movie_file = arg;
			break;
		case '-':
			// The rest is for the display module, which reads none of it.
			if (word[2] == '\0') return;
			usage();
		default:
			usage();
		}
	}
}

namespace {

// Without a display to open a window on there is no point in loading the
// window module: the game goes straight to the terminal.
bool display_named()
{
	cptr d = std::getenv("DISPLAY");
	return d && *d;
}

bool start_module(const std::string &name)
{
	if ((name.empty() && display_named()) || name == "dos") {
		if (start_window_module() == 0) {
			VESKLAR_SYS = "dos";
			return true;
		}
		if (!name.empty()) return false;
	}
	if (name.empty() || name == "ibm") {
		if (init_ibm() == 0) {
			VESKLAR_SYS = "ibm";
			return true;
		}
	}
	return false;
}

} // namespace

void find_library_path(char *buf, std::size_t max)
{
	cptr env = std::getenv("VESKLAR_PATH");
	std::string path = env ? std::string(env).substr(0, LIBRARY_PATH_MAX) : std::string("./lib/");
	if (path.empty() || path.back() != '/') path += '/';
	std::snprintf(buf, max, "%s", path.c_str());
}

errr start_window_module()
{
	char self[PATH_MAX];
	ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
	if (n <= 0) return -1;
	self[n] = '\0';
	std::string path(self);
	std::size_t slash = path.rfind('/');
	path = path.substr(0, slash + 1) + WINDOW_MODULE_FILE;

	// Every name resolved now: a module that does not fit this binary is
	// refused here rather than failing in the middle of the game.  It stays
	// loaded until the program ends.
	void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (!module) return -1;
	void *entry = dlsym(module, WINDOW_MODULE_ENTRY);
	if (!entry) {
		dlclose(module);
		return -1;
	}
	return reinterpret_cast<errr (*)()>(entry)();
}

void quit_hook(cptr)
{
	for (int i = 7; i >= 0; i--) {
		if (vesklar_term[i]) term_nuke(vesklar_term[i]);
	}
}

int vesklar_main(int argc, char **argv)
{
	argv0 = argc > 0 ? argv[0] : "vesklar";

	char path[1024];
	find_library_path(path, sizeof(path));
	init_file_paths(path);
	safe_setuid_drop();

	start_request req;
	read_command_line(argc, argv, req);

	if (chuukei_client || chuukei_server) connect_chuukei_server();
	if (!req.movie_file.empty()) {
		char movie_path[1024];
		path_build(movie_path, sizeof(movie_path), VESKLAR_DIR_USER, req.movie_file.c_str());
		// Said now, before the screen is taken, rather than by a playback
		// that silently shows nothing.
		if (prepare_browse_movie(req.movie_file.c_str()) != 0)
			quit_fmt("Cannot open movie file '%s'", movie_path);
	}

	process_player_name(true);

	quit_aux = quit_hook;

	if (!start_module(req.module)) quit("Unable to prepare any 'display module'!");

	signals_init();

	init_vesklar();

	// -s shows the scores instead of the game and ends the program.
	if (req.show_scores) display_scores(0, req.show_scores);

	// "[Press any key to continue]" under the news screen.
	pause_line(23);

	play_game(req.new_game);
	cleanup_vesklar();
	quit(nullptr);
}
