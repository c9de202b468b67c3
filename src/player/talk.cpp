// Talking and giving: the replies of the special monster races and the
// quest items they take.
//
// Guarantees: only an adjacent monster is spoken to; a refusal of the
// partner costs no time; an accepted gift takes exactly the amount chosen
// from the slot chosen, and is taken before any reward enters the pack (a
// reward may shift the pack's slots); an object handed to the player never
// vanishes: when the pack is full it lands at his feet; the courier only
// hands over an order that exists.
#include "player/talk.h"

#include "monsters/monster.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/desc.h"
#include "objects/generate.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "player/look.h"
#include "player/player.h"
#include "player/target.h"
#include "world/cave.h"
#include "world/location.h"

#include <cstdlib>
#include <initializer_list>

namespace {

constexpr int QUEST_TOTORO = 0;
constexpr int QUEST_HEKAR = 2;
constexpr int QUEST_TOKYO_TOWER = 4;
constexpr int QUEST_FOREST = 5;
constexpr s16b QUEST_DONE = 2;

bool quest_done(int q)
{
	return p_ptr->normal_quests[q] == QUEST_DONE;
}

void say(std::initializer_list<cptr> lines)
{
	for (cptr line : lines) msg_print(line);
}

// The monster on the target grid next to the player, or 0 after saying why
// there is none.
int choose_partner()
{
	if (!target_set_interactive(TARGET_KILL)) return 0;
	const int y = p_ptr->target_row;
	const int x = p_ptr->target_col;
	const int m_idx = in_bounds(y, x) ? cave_m_idx[y][x] : 0;
	if (m_idx <= 0) {
		msg_print("Target is not a valid monster.");
		return 0;
	}
	if (std::abs(y - p_ptr->py) > 1 || std::abs(x - p_ptr->px) > 1) {
		msg_print("Target is not adjacent.");
		return 0;
	}
	return m_idx;
}

// Puts an object into the pack and names its slot; with no room it lands
// at the player's feet instead.
void hand_over(object_type *o_ptr)
{
	char o_name[OBJECT_DESC_MAX];
	const s16b slot = inven_carry(o_ptr);
	if (slot < 0) {
		object_desc(o_name, sizeof o_name, o_ptr, TRUE, 3);
		msg_format("You have no room for %s.", o_name);
		drop_near(o_ptr, 0, p_ptr->py, p_ptr->px);
		return;
	}
	object_desc(o_name, sizeof o_name, &inventory[slot], TRUE, 3);
	msg_format("You have %s (%c).", o_name, index_to_label(slot));
}

void default_reply(cptr m_name)
{
	msg_format("Hmm.... %s does not like you very much.", m_name);
}

void guide_reply()
{
	switch (p_ptr->location) {
	case LOC_FUN_CITY:
		say({"Welcome to Fun City!", "It is a carnival every day here!", "Our main attraction is the Dueling Arena.",
		     "You can get challenged to duels or train your character there.", "Go check it out!"});
		break;
	case LOC_PUZZLE_LAND:
		say({"Over there is Happy Fun Puzzle Land.",
		     "Legend has it that there is a really awesome weapon somewhere in there.",
		     "However....nobody has ever returned from entering Happy Fun Puzzle Land.",
		     "Stay away, if you know what's best for you!",
		     "It is rumored that many deep and rare creatures live there, so please, don't",
		     "even think of entering unless you can deal with creatures that live deeper", "than 5000 feet."});
		break;
	case LOC_PAGODA_ROOF:
		say({"Congrats!  You have learned that the best fighting style ",
		     "is no style at all.  You are truly a martial arts master.", "Go in peace."});
		break;
	case LOC_TOKYO_TOWER:
		if (quest_done(QUEST_TOKYO_TOWER))
			say({"Thank you!"});
		else
			say({"Please Help!", "This is the last point that the Land Dragons need ",
			     "in order to destroy the world!  Fuma Monou is already ",
			     "threatening it as we speak.  He's on the roof.  Please", "defend this place!"});
		break;
	default:
		say({"Why...Why did the RNG place me here?!"});
		break;
	}
}

// The order kept in the player record is the one the courier brings; the
// record itself is saved, so it is valid after a load.
void courier_reply(int m_idx, cptr m_name)
{
	object_type *order = &p_ptr->delivery_type;
	if (!order->k_idx) {
		default_reply(m_name);
		return;
	}
	msg_print("The delivery boy hands you your requested item.");
	hand_over(order);
	delete_monster_idx(m_idx);
	object_wipe(order);
}

void talk_reply(int m_idx, cptr m_name)
{
	const monster_type *m_ptr = &m_list[m_idx];
	switch (m_ptr->r_idx) {
	case MON_RETAINERS:
		if (quest_done(QUEST_HEKAR))
			say({"Thank you!"});
		else
			say({"Damn that Dulk!", "Ever since that fateful day when our Lord Hekar",
			     "was punished by death for drawing his sword against",
			     "Dulk, the Ako have been disbanded.  We swore an",
			     "unceasing vendetta against him.  Please help us!"});
		break;
	case MON_GUIDE:
		guide_reply();
		break;
	case MON_ITEM_SEEKER:
		if (!m_ptr->ml)
			say({"All you hear are dripping sounds."});
		else if (quest_done(QUEST_TOTORO))
			say({"The Totoro smiles rather eeriely..."});
		else
			say({"The Totoro sniffles as water drops on its nose."});
		break;
	case MON_GREETER:
		say({"Hello!"});
		break;
	case MON_FOREST_SEEKER:
		if (quest_done(QUEST_FOREST))
			say({"Thank you!"});
		else
			say({"I wish the Totoro were here.", "This forest is dying and their acorns",
			     "would be of great use right now."});
		say({"Have you come to take on the pagoda of masters?", "I hope you're at least level 30."});
		break;
	case MON_COURIER:
		courier_reply(m_idx, m_name);
		break;
	case MON_TREASURE_RASCAL:
		say({"Rascal drops a treasure and scuttles off!"});
		acquirement(p_ptr->py, p_ptr->px, 1, TRUE);
		delete_monster_idx(m_idx);
		break;
	default:
		default_reply(m_name);
		break;
	}
}

bool is_quest_item(const object_type *o_ptr, int sval)
{
	return o_ptr->tval == TV_QUEST_ITEM && o_ptr->sval == sval;
}

void take_gift(int item, int amt)
{
	item_decrease(item, amt);
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

// The item seeker's thanks, a bag the forest seeker wants in turn.
void give_small_bag()
{
	object_type bag;
	object_prep(&bag, lookup_kind(TV_QUEST_ITEM, SV_QUEST_ITEM_2));
	hand_over(&bag);
	handle_stuff();
}

}  // namespace

void do_cmd_talk()
{
	const int m_idx = choose_partner();
	if (!m_idx) return;

	char m_name[MONSTER_DESC_LEN];
	monster_desc(m_name, &m_list[m_idx], 0);
	talk_reply(m_idx, m_name);

	p_ptr->energy_use = 100;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
}

void do_cmd_give()
{
	int item;
	if (!get_item(&item, "Give which item? ", "You have nothing to give.", USE_INVEN | USE_FLOOR)) return;
	const object_type *o_ptr = item_object(item);
	const int amt = get_quantity(nullptr, o_ptr->number);
	if (amt < 1) return;

	const int m_idx = choose_partner();
	if (!m_idx) return;
	p_ptr->energy_use = 100;

	const monster_type *m_ptr = &m_list[m_idx];
	char m_name[MONSTER_DESC_LEN];
	monster_desc(m_name, m_ptr, 0);

	if (m_ptr->r_idx == MON_ITEM_SEEKER && !m_ptr->ml) {
		msg_print("There is nobody there.");
		return;
	}
	if (m_ptr->r_idx == MON_ITEM_SEEKER && is_quest_item(o_ptr, SV_QUEST_ITEM_1)) {
		p_ptr->normal_quests[QUEST_TOTORO] = QUEST_DONE;
		say({"The Totoro smiles maniacally and jumps for joy!", "The Totoro hands you a small bag."});
		take_gift(item, amt);
		give_small_bag();
	} else if (m_ptr->r_idx == MON_FOREST_SEEKER && is_quest_item(o_ptr, SV_QUEST_ITEM_2)) {
		p_ptr->normal_quests[QUEST_FOREST] = QUEST_DONE;
		say({"Thank you very much!  The forest is saved!"});
		take_gift(item, amt);
	} else if (m_ptr->r_idx == MON_RETAINERS && is_quest_item(o_ptr, SV_QUEST_ITEM_0)) {
		p_ptr->normal_quests[QUEST_HEKAR] = QUEST_DONE;
		say({"Thank you very much!  Now our lord can rest in peace."});
		take_gift(item, amt);
	} else {
		msg_format("I doubt %s wants that.", m_name);
	}
}
