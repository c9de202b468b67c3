// The knowledge menu and its three lists.  An artifact counts as found once
// it exists and is not lying unidentified in the player's reach; a unique
// counts once seen (every unique under cheat_know).  Each list goes through
// a temporary file that never outlives the command.
#include "files/knowledge_menu.h"

#include "files/help.h"
#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/sort.h"
#include "platform/term.h"
#include "player/look.h"
#include "world/cave.h"
#include "world/info.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Unmarks the artifact of an object that is not yet known.
void unmark_unknown(const object_type &o, std::vector<bool> &found)
{
	if (o.k_idx && o.name1 && o.name1 < found.size() && !object_known_p(&o)) found[o.name1] = false;
}

std::vector<bool> found_artifacts()
{
	std::vector<bool> found(z_info->a_max, false);
	for (int k = 1; k < z_info->a_max; k++)
		found[k] = a_info[k].name && a_info[k].cur_num > 0;
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++)
			for (s16b i = cave_o_idx[y][x]; i; i = o_list[i].next_o_idx) unmark_unknown(o_list[i], found);
	for (const object_type &o : inventory) unmark_unknown(o, found);
	return found;
}

void write_artifacts(FILE *fff)
{
	const std::vector<bool> found = found_artifacts();
	for (int k = 1; k < z_info->a_max; k++) {
		if (!found[k]) continue;
		const artifact_type &a = a_info[k];
		char name[160] = "Unknown Artifact";
		if (const s16b kind = lookup_kind(a.tval, a.sval)) {
			object_type o{};
			object_prep(&o, kind);
			o.name1 = static_cast<byte>(k);
			object_desc_store(name, sizeof name, &o, FALSE, 0);
		}
		std::fprintf(fff, "     The %s\n", name);
	}
}

// Writes the uniques and returns the list's title.
std::string write_uniques(FILE *fff)
{
	std::vector<u16b> who;
	for (int i = 1; i < z_info->r_max; i++)
		if ((r_info[i].flags1 & RF1_UNIQUE) && (cheat_know || l_list[i].r_sights > 0))
			who.push_back(static_cast<u16b>(i));
	if (who.size() > 1) {
		u16b why = 2;
		vek_sort_comp = vek_sort_comp_hook;
		vek_sort_swap = vek_sort_swap_hook;
		vek_sort(who.data(), &why, static_cast<int>(who.size()));
	}
	int dead = 0;
	for (u16b i : who) {
		const monster_race &r = r_info[i];
		if (!r.max_num) dead++;
		std::fprintf(fff, "     %-30s is %s\n", r_name + r.name, r.max_num ? "alive" : "dead");
	}
	return "Uniques: " + std::to_string(who.size()) + " known, " + std::to_string(dead) + " killed";
}

void write_objects(FILE *fff)
{
	for (int k = 1; k < z_info->k_max; k++) {
		const object_kind &kind = k_info[k];
		if ((kind.flags3 & TR3_INSTA_ART) || !kind.flavor || !kind.aware) continue;
		object_type o{};
		object_prep(&o, k);
		char name[160];
		object_desc_store(name, sizeof name, &o, FALSE, 0);
		std::fprintf(fff, "     %s\n", name);
	}
}

// Writes one list into a temporary file, shows it and deletes the file;
// nothing happens when no temporary file can be made.
void show_list(int which)
{
	char path[PATH_MAX_LEN];
	FILE *fff = my_fopen_temp(path, sizeof path);
	if (!fff) return;
	std::string title;
	switch (which) {
	case 1:
		write_artifacts(fff);
		title = "Known (or lost) artifacts";
		break;
	case 2: title = write_uniques(fff); break;
	default:
		write_objects(fff);
		title = "Known Objects";
		break;
	}
	my_fclose(fff);
	show_file(path, title.c_str(), 0, 0);
	fd_kill(path);
}

} // namespace

void do_cmd_knowledge()
{
	screen_save();
	while (true) {
		Term_clear();
		prt("Display current knowledge", 2, 0);
		prt("(1) Display known artifacts", 4, 5);
		prt("(2) Display known uniques", 5, 5);
		prt("(3) Display known objects", 6, 5);
		prt("Command: ", 8, 0);
		const char key = inkey();
		if (key == ESCAPE) break;
		if (key >= '1' && key <= '3') show_list(key - '0');
		else bell("Illegal command for knowledge!");
		message_flush();
	}
	screen_load();
}
