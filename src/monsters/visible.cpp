// Monster perception and naming.  Perception is recomputed from the player's
// senses and the view flags the view code keeps (CAVE_VIEW, CAVE_SEEN); the
// lore learns only what the player could actually have observed.  Nothing
// here trusts the lore to exist: before start-up allocates it, perception
// still works and simply teaches nothing.
#include "monsters/visible.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/race.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/util.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/map.h"

#include <algorithm>
#include <string>

namespace {

// Decides which monsters the player perceives, and supplies their names and pain messages.
// update_mon combines a detection mark, telepathy, infravision and sight into two results: whether
// the monster is visible at all, and whether it is seen directly. These are stored on the monster,
// and redraws, disturbance and the count of sightings happen when they change. monster_desc reads
// the stored visibility to choose between a name and a pronoun, so perception must be up to date
// before a message is built. Lore goes through a pointer that may be null.
monster_lore *lore_of(int r_idx)
{
	return l_list ? &l_list[r_idx] : nullptr;
}

void learn_flags2(monster_lore *l_ptr, u32b bits)
{
	if (l_ptr) l_ptr->r_flags2 |= bits;
}

// The race's grammatical gender: 0 neuter, 1 male, 2 female (female wins).
int sex_of(const monster_race *r_ptr)
{
	if (r_ptr->flags1 & RF1_FEMALE) return 2;
	if (r_ptr->flags1 & RF1_MALE) return 1;
	return 0;
}

// Pronoun forms by the low three mode bits, then by gender.
const char *const pronouns[8][3] = {
	{"it", "he", "she"},
	{"it", "him", "her"},
	{"its", "his", "her"},
	{"itself", "himself", "herself"},
	{"something", "someone", "someone"},
	{"something", "someone", "someone"},
	{"something's", "someone's", "someone's"},
	{"itself", "himself", "herself"},
};

// The panel's origin is wy, wx. The far bounds are exclusive, so an offset equal to PANEL_HGT or
// PANEL_WID is already outside.
bool off_panel(const monster_type *m_ptr)
{
	const int dy = m_ptr->fy - p_ptr->wy;
	const int dx = m_ptr->fx - p_ptr->wx;
	return dy < 0 || dy >= PANEL_HGT || dx < 0 || dx >= PANEL_WID;
}

void redraw_grid(int y, int x)
{
	if (lite_spot_hook) lite_spot_hook(y, x);
}

} // namespace

// Indices out of range and empty slots are ignored. Pass full after the player or the monster has
// moved: without it the stored distance is reused.
void update_mon(int m_idx, bool full)
{
	if (!m_list || m_idx <= 0 || m_idx >= m_max) return;
	monster_type *m_ptr = &m_list[m_idx];
	if (!m_ptr->r_idx) return;

	monster_race *r_ptr = &r_info[m_ptr->r_idx];
	monster_lore *l_ptr = lore_of(m_ptr->r_idx);

	int d;
	if (full) {
		// Capped at 255 because cdis is a byte; a larger distance would wrap round and make a far
		// monster look near.
		d = std::min(255, distance(p_ptr->py, p_ptr->px, m_ptr->fy, m_ptr->fx));
		m_ptr->cdis = static_cast<byte>(d);
	} else {
		d = m_ptr->cdis;
	}

	// A marked monster starts out visible, even beyond MAX_SIGHT. Telepathy can also raise flag,
	// but easy is set by infravision or sight alone.
	bool flag = (m_ptr->mflag & MFLAG_MARK) != 0;
	bool easy = false;

	if (d <= MAX_SIGHT) {
		if (p_ptr->telepathy) {
			const u32b minds = r_ptr->flags2 & (RF2_SMART | RF2_STUPID);
			if (r_ptr->flags2 & RF2_EMPTY_MIND) {
				learn_flags2(l_ptr, RF2_EMPTY_MIND);
			} else if (r_ptr->flags2 & RF2_WEIRD_MIND) {
				// The choice hangs on the index, not on a roll, so one monster in ten (5, 15, 25
				// and so on) is sensed steadily and does not flicker between updates.
				if (m_idx % 10 == 5) {
					flag = true;
					learn_flags2(l_ptr, RF2_WEIRD_MIND | minds);
				}
			} else {
				flag = true;
				learn_flags2(l_ptr, minds);
			}
		}

		const byte info = cave_info[m_ptr->fy][m_ptr->fx];
		if ((info & CAVE_VIEW) && !p_ptr->blind) {
			// Traits are gathered here and learned further down if the monster is perceived after
			// all. An invisible monster on a seen grid teaches nothing by itself, but if telepathy
			// shows it, its invisibility is learned.
			u32b noted = 0;
			if (d <= p_ptr->see_infra) {
				if (r_ptr->flags2 & RF2_COLD_BLOOD) {
					noted |= RF2_COLD_BLOOD;
				} else {
					easy = flag = true;
				}
			}
			if (info & CAVE_SEEN) {
				if (r_ptr->flags2 & RF2_INVISIBLE) {
					noted |= RF2_INVISIBLE;
					if (p_ptr->see_inv) easy = flag = true;
				} else {
					easy = flag = true;
				}
			}
			if (flag) learn_flags2(l_ptr, noted);
		}
	}

	if (flag) {
		// Acting on the change alone keeps repeated updates from counting extra sightings or
		// disturbing the player again. ml is set before the redraw so that the hook runs with the
		// new state.
		if (!m_ptr->ml) {
			m_ptr->ml = true;
			redraw_grid(m_ptr->fy, m_ptr->fx);
			if (p_ptr->health_who == m_idx) p_ptr->redraw |= PR_HEALTH;
			if (l_ptr) lore_count(l_ptr->r_sights);
			if (disturb_move) disturb(true, false);
		}
	} else if (m_ptr->ml) {
		m_ptr->ml = false;
		redraw_grid(m_ptr->fy, m_ptr->fx);
		if (p_ptr->health_who == m_idx) p_ptr->redraw |= PR_HEALTH;
		if (disturb_move) disturb(true, false);
	}

	// Tracked apart from ml, so a monster already sensed by telepathy still disturbs the player
	// when it comes into direct view.
	if (easy) {
		if (!(m_ptr->mflag & MFLAG_VIEW)) {
			m_ptr->mflag |= MFLAG_VIEW;
			if (disturb_near) disturb(true, false);
		}
	} else if (m_ptr->mflag & MFLAG_VIEW) {
		m_ptr->mflag &= static_cast<byte>(~MFLAG_VIEW);
		if (disturb_near) disturb(true, false);
	}
}

void update_monsters(bool full)
{
	// Slot 0 is skipped, as update_mon rejects it too.
	for (int i = 1; i < m_max; i++) {
		if (!m_list[i].r_idx) continue;
		update_mon(i, full);
	}
}

// The buffer must hold MONSTER_DESC_LEN characters; longer names are cut there.
// MDESC_ASSUME_VISIBLE wins over MDESC_ASSUME_HIDDEN, and with neither the monster's ml decides.
void monster_desc(char *desc, const monster_type *m_ptr, int mode)
{
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const char *name = r_name ? r_name + r_ptr->name : "";

	const bool seen = (mode & MDESC_ASSUME_VISIBLE) ||
	                  (!(mode & MDESC_ASSUME_HIDDEN) && m_ptr->ml);
	const bool pron = !seen || (mode & MDESC_PRONOUN_VISIBLE);

	std::string out;
	if (pron) {
		// Without the matching pronoun flag the neuter column is used, so an unseen male is "it"
		// in mode 0 and "he" with MDESC_PRONOUN_HIDDEN.
		const bool gendered = seen ? (mode & MDESC_PRONOUN_VISIBLE) != 0
		                           : (mode & MDESC_PRONOUN_HIDDEN) != 0;
		out = pronouns[mode & 0x07][gendered ? sex_of(r_ptr) : 0];
	} else {
		// Both bits together ask for the reflexive, which replaces the name altogether: "himself",
		// not "the orc's".
		if ((mode & MDESC_OBJECTIVE) && (mode & MDESC_POSSESSIVE)) {
			out = pronouns[3][sex_of(r_ptr)];
		} else {
			if (r_ptr->flags1 & RF1_UNIQUE) {
				out = name;
			} else if (mode & MDESC_INDEF_VISIBLE) {
				out = is_a_vowel(static_cast<unsigned char>(name[0])) ? "an " : "a ";
				out += name;
			} else {
				out = "the ";
				out += name;
			}
			if (mode & MDESC_POSSESSIVE) out += "'s";
		}
		if (off_panel(m_ptr)) out += " (offscreen)";
	}

	strnfmt(desc, MONSTER_DESC_LEN, "%s", out.c_str());
}

// Call it after the damage has been taken off, since the health before the blow is rebuilt as hp +
// dam. The race's glyph then picks the row of messages and the percentage left picks the column.
void message_pain(int m_idx, int dam)
{
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];

	char m_name[MONSTER_DESC_LEN];
	monster_desc(m_name, m_ptr, 0);

	if (dam == 0) {
		msg_format("%^s is unharmed.", m_name);
		return;
	}

	// Remaining health as a percentage of the health before the blow.
	const long before = static_cast<long>(m_ptr->hp) + dam;
	// With 30 left after 20 damage, 3000 / 50 = 60. Health below zero counts as zero, which leads
	// to the last message of the row.
	const long p = before > 0 ? 100L * std::max<long>(m_ptr->hp, 0) / before : 0;

	static const char *const jelly[7] = {
		"%^s barely notices.", "%^s flinches.", "%^s squelches.", "%^s quivers in pain.",
		"%^s writhes about.", "%^s writhes in agony.", "%^s jerks limply.",
	};
	static const char *const hound[7] = {
		"%^s shrugs off the attack.", "%^s snarls with pain.", "%^s yelps in pain.",
		"%^s howls in pain.", "%^s howls in agony.", "%^s writhes in agony.",
		"%^s yelps feebly.",
	};
	static const char *const beast[7] = {
		"%^s ignores the attack.", "%^s grunts with pain.", "%^s squeals in pain.",
		"%^s shrieks in pain.", "%^s shrieks in agony.", "%^s writhes in agony.",
		"%^s cries out feebly.",
	};
	static const char *const other[7] = {
		"%^s shrugs off the attack.", "%^s grunts with pain.", "%^s cries out in pain.",
		"%^s screams in pain.", "%^s screams in agony.", "%^s writhes in agony.",
		"%^s cries out feebly.",
	};

	const char c = r_ptr->d_char;
	const char *const *row = other;
	if (c && std::string("jmvQ").find(c) != std::string::npos) row = jelly;
	else if (c && std::string("CZ").find(c) != std::string::npos) row = hound;
	else if (c && std::string("FIKMRSXabclqrst").find(c) != std::string::npos) row = beast;

	static const int bounds[6] = {95, 75, 50, 35, 20, 10};
	int col = 6;
	// The bounds fall and are strict, so the first one passed gives the column: 60 fails 95 and 75
	// but passes 50, giving column 2. At 10 or less none is passed and col stays 6.
	for (int i = 0; i < 6; i++) {
		if (p > bounds[i]) {
			col = i;
			break;
		}
	}
	msg_format(row[col], m_name);
}
