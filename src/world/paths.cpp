// The library paths.  Each is a string of its own (made by string_make), so
// the command line can replace any one of them without touching the rest.
#include "world/paths.h"

#include "platform/memory.h"

#include <cctype>
#include <string>

char *VESKLAR_DIR = nullptr;
char *VESKLAR_DIR_APEX = nullptr;
char *VESKLAR_DIR_BONE = nullptr;
char *VESKLAR_DIR_DATA = nullptr;
char *VESKLAR_DIR_EDIT = nullptr;
char *VESKLAR_DIR_FILE = nullptr;
char *VESKLAR_DIR_HELP = nullptr;
char *VESKLAR_DIR_INFO = nullptr;
char *VESKLAR_DIR_SAVE = nullptr;
char *VESKLAR_DIR_PREF = nullptr;
char *VESKLAR_DIR_USER = nullptr;
char *VESKLAR_DIR_XTRA = nullptr;

namespace {

struct sub_dir {
	char **path;
	cptr name;
	char letter;  // the command line's letter, 0 for none
};

// In the order they are built.
const sub_dir sub_dirs[] = {
	{&VESKLAR_DIR_APEX, "apex", 'a'},
	{&VESKLAR_DIR_BONE, "bone", 'b'},
	{&VESKLAR_DIR_DATA, "data", 'd'},
	{&VESKLAR_DIR_EDIT, "edit", 'e'},
	{&VESKLAR_DIR_FILE, "file", 'f'},
	{&VESKLAR_DIR_HELP, "help", 'h'},
	{&VESKLAR_DIR_INFO, "info", 'i'},
	{&VESKLAR_DIR_SAVE, "save", 's'},
	{&VESKLAR_DIR_PREF, "pref", '\0'},
	{&VESKLAR_DIR_USER, "user", 'u'},
	{&VESKLAR_DIR_XTRA, "xtra", 'x'},
};

void replace(char **slot, cptr value)
{
	string_free(*slot);
	*slot = string_make(value);
}

}  // namespace

void free_file_paths()
{
	string_free(VESKLAR_DIR);
	VESKLAR_DIR = nullptr;
	for (const sub_dir &d : sub_dirs) {
		string_free(*d.path);
		*d.path = nullptr;
	}
}

void init_file_paths(cptr path)
{
	std::string root = path ? path : "";
	if (!root.empty() && root.back() != '/') root += '/';

	replace(&VESKLAR_DIR, root.c_str());
	for (const sub_dir &d : sub_dirs) replace(d.path, (root + d.name).c_str());
}

errr change_file_path(char letter, cptr path)
{
	char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
	if (lower == '\0' || !path) return -1;
	for (const sub_dir &d : sub_dirs) {
		if (d.letter == lower) {
			replace(d.path, path);
			return 0;
		}
	}
	return -1;
}
