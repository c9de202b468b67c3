// Haggling: offers, counter-offers, insults and the bargain record.
//
// Guarantees: a haggle always ends (an owner's patience is bounded by the
// annoyance count and by insult_max); a typed offer is clamped to the s32b
// range and an offer the wrong way round is never taken; prices are never
// reckoned past 32 bits.
#include "objects/store_haggle.h"

#include "files/options.h"
#include "objects/store.h"
#include "objects/value.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "world/dungeon.h"

#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Trade prices are settled in a loop where the store's price and the player's offer close on each
// other until they meet, the player backs out or the store loses patience. purchase_haggle and
// sell_haggle are mirror images: each fixes an opening and a limiting price, then alternates
// receive_offer with a counter-offer. allow_inc and last_inc carry the player's step between
// rounds, so each haggle clears allow_inc before its first prompt. Insults and bargain counts live
// in the store record, so st_ptr and ot_ptr must already be set.
bool allow_inc = false;
// The signed step typed last, which an empty answer repeats; zero means there is nothing to
// repeat.
s32b last_inc = 0;

namespace {

const cptr comment_1[] = {"Okay.", "Fine.", "Accepted!", "Agreed!", "Done!", "Taken!"};

// Entries of the counter-offer tables serve as formats in say_counter, so each needs exactly one
// %s, filled with the price as text.
const cptr comment_2a[] = {
	"You try my patience.  %s is final.",
	"My patience grows thin.  %s is final.",
};

const cptr comment_2b[] = {
	"I can take no less than %s gold pieces.",
	"I will accept no less than %s gold pieces.",
	"Ha!  No less than %s gold pieces.",
	"You knave!  No less than %s gold pieces.",
	"That's a pittance!  I want %s gold pieces.",
	"That's an insult!  I want %s gold pieces.",
	"As if!  How about %s gold pieces?",
	"My arse!  How about %s gold pieces?",
	"May the fleas of 1000 orcs molest you!  Try %s gold pieces.",
	"May your most favourite parts go moldy!  Try %s gold pieces.",
	"May Neo find you tasty!  Perhaps %s gold pieces?",
	"Your mother was an Ogre!  Perhaps %s gold pieces?",
};

const cptr comment_3a[] = {
	"You try my patience.  %s is final.",
	"My patience grows thin.  %s is final.",
};

const cptr comment_3b[] = {
	"Perhaps %s gold pieces?",
	"How about %s gold pieces?",
	"I will pay no more than %s gold pieces.",
	"I can afford no more than %s gold pieces.",
	"Be reasonable.  How about %s gold pieces?",
	"I'll buy it as scrap for %s gold pieces.",
	"That is too much!  How about %s gold pieces?",
	"That looks war surplus!  Say %s gold pieces?",
	"Never!  %s is more like it.",
	"That's an insult!  %s is more like it.",
	"%s gold pieces and be thankful for it!",
	"%s gold pieces and not a copper more!",
};

const cptr comment_4a[] = {
	"Enough!  You have abused me once too often!",
	"Arghhh!  I have had enough abuse for one day!",
	"That does it!  You shall waste my time no more!",
	"This is getting nowhere!  I'm going to Londis!",
};

const cptr comment_4b[] = {"Leave my store!", "Get out of my sight!", "Begone, you scoundrel!", "Out, out, out!"};

const cptr comment_5[] = {
	"Try again.",
	"Ridiculous!",
	"You will have to do better than that!",
	"Do you wish to do business or not?",
	"You've got to be kidding!",
	"You'd better be kidding!",
	"You try my patience.",
	"Hmmm, nice weather we're having.",
};

const cptr comment_6[] = {
	"I must have heard you wrong.",
	"I'm sorry, I missed that.",
	"I'm sorry, what was that?",
	"Sorry, what was that again?",
};

template <std::size_t N>
cptr pick(const cptr (&table)[N])
{
	return table[Rand_div(static_cast<s32b>(N))];
}

// Kinds that are always sold at their fixed price.
constexpr int FIXED_KIND_FIRST = 543;
constexpr int FIXED_KIND_LAST = 545;

constexpr int OFFER_LEN = 81;  // eighty characters and the end

s32b clamp32(std::int64_t v)
{
	// Saturates instead of wrapping, so a large unit price times a stack cannot turn negative.
	if (v > INT32_MAX) return INT32_MAX;
	if (v < INT32_MIN) return INT32_MIN;
	return static_cast<s32b>(v);
}

// A counter-offer with the price written in.
void say_counter(cptr fmt, s32b price)
{
	char num[16];
	std::snprintf(num, sizeof num, "%" PRId32, price);
	msg_format(fmt, num);
}

void show_label(cptr label, s32b ask)
{
	char buf[80];
	std::snprintf(buf, sizeof buf, "%s :  %" PRId32, label, ask);
	prt(buf, 1, 0);
}

void show_last(cptr fmt, s32b offer)
{
	char buf[40];
	std::snprintf(buf, sizeof buf, fmt, static_cast<long>(offer));
	prt("", 1, 0);
	put_str(buf, 1, 39);
}

// The percentage a haggling step moved, cut back when the player pushes
// too far; the insults are the caller's business.
int limit_step(int perc, int max_per)
{
	// With max_per 30, a step of 25 passes unchanged, 36 becomes 27 and is lifted back to 30, and
	// 80 becomes 60. The result may therefore still exceed max_per.
	if (perc <= max_per) return perc;
	perc = perc * 3 / 4;
	return perc < max_per ? max_per : perc;
}

// How far the store moves its price toward the offer.
s32b step_toward(s32b gap, int perc)
{
	// The percentage is jittered by -2 to +2, and the added 1 keeps small gaps closing. A gap of
	// 150 at 25 percent with no jitter gives 37 + 1 = 38.
	const std::int64_t moved = static_cast<std::int64_t>(gap) * (perc + Rand_div(5) - 2) / 100 + 1;
	// A tiny percentage with negative jitter can make the move negative; zero then keeps the store
	// from backing away from the offer.
	return moved < 0 ? 0 : clamp32(moved);
}

// Parses the player's answer.  Returns 0 for an unusable answer, 1 for an
// offer, 2 for an increment (in *value).
int parse_offer(const char *buf, std::int64_t *value)
{
	while (*buf == ' ') buf++;
	if (*buf == '+' || *buf == '-') {
		const bool neg = *buf == '-';
		// The sign was consumed above, so the number is read as a magnitude. Text without digits
		// reads as 0, and overlong digits saturate before the clamp.
		std::int64_t v = std::strtoll(buf + 1, nullptr, 10);
		if (v < 0) v = 0;
		if (v > INT32_MAX) v = INT32_MAX;
		*value = neg ? -v : v;
		return 2;
	}
	std::int64_t v = std::strtoll(buf, nullptr, 10);
	if (v < 0) v = 0;
	if (v > INT32_MAX) v = INT32_MAX;
	*value = v;
	return 1;
}

} // namespace

void say_comment_1()
{
	msg_print(pick(comment_1));
}

void say_comment_6()
{
	msg_print(pick(comment_6));
}

bool noneedtobargain(s32b minprice)
{
	const s32b good = st_ptr->good_buy;
	const s32b bad = st_ptr->bad_buy;
	if (minprice < 10) return TRUE;
	if (good == INT16_MAX) return TRUE;
	// The good bargains needed grow with the price and with three times the bad ones. For minprice
	// 500 and 2 bad bargains the bar is 10 + 6 + 5 = 21, so the 22nd good one ends haggling.
	return good > (minprice / 50) + 3 * bad + 5;
}

void updatebargain(s32b price, s32b minprice)
{
	if (auto_haggle) return;
	if (minprice < 10) return;
	// Only a deal at exactly the store's limit counts as good. Both counters stop at INT16_MAX,
	// which noneedtobargain takes as a permanent pass.
	if (price == minprice) {
		if (st_ptr->good_buy < INT16_MAX) st_ptr->good_buy++;
	} else {
		if (st_ptr->bad_buy < INT16_MAX) st_ptr->bad_buy++;
	}
}

int increase_insults()
{
	st_ptr->insult_cur++;
	// Exactly insult_max insults are still tolerated; the next one throws the player out.
	if (!ot_ptr || st_ptr->insult_cur <= ot_ptr->insult_max) return FALSE;
	msg_print(pick(comment_4a));
	msg_print(pick(comment_4b));
	// The slate is wiped along with the closing, so the player returns without insults but also
	// without any earned bargaining record.
	st_ptr->insult_cur = 0;
	st_ptr->good_buy = 0;
	st_ptr->bad_buy = 0;
	st_ptr->store_open = clamp32(static_cast<std::int64_t>(turn) + 25001 + Rand_div(25000));
	return TRUE;
}

void decrease_insults()
{
	if (st_ptr->insult_cur) st_ptr->insult_cur--;
}

int haggle_insults()
{
	// TRUE tells the caller that the store has closed and the haggle must stop; otherwise the
	// player is only scolded and may go on.
	if (increase_insults()) return TRUE;
	msg_print(pick(comment_5));
	return FALSE;
}

bool receive_offer(cptr pmt, s32b *poffer, s32b last_offer, int factor, s32b price, bool final)
{
	// On the first round there is no earlier offer from this haggle, so a step left from a
	// previous one must not be offered as the default.
	if (!allow_inc) last_inc = 0;
	while (true) {
		char prompt[120];
		if (final) {
			std::snprintf(prompt, sizeof prompt, "%s [accept] ", pmt);
		} else if (last_inc < 0) {
			std::snprintf(prompt, sizeof prompt, "%s [-%ld] ", pmt, -static_cast<long>(last_inc));
		} else if (last_inc > 0) {
			std::snprintf(prompt, sizeof prompt, "%s [+%ld] ", pmt, static_cast<long>(last_inc));
		} else {
			std::snprintf(prompt, sizeof prompt, "%s ", pmt);
		}
		char buf[OFFER_LEN] = "";
		// TRUE means the haggle is off, whether the player escapes here or is thrown out below.
		if (!get_string(prompt, buf, OFFER_LEN)) return TRUE;

		const char *p = buf;
		while (*p == ' ') p++;
		std::int64_t offer;
		if (!*p) {
			if (final) {
				// An empty answer to a final offer accepts the store's price in full.
				offer = price;
			} else if (allow_inc && last_inc) {
				// With a last offer of 200 and a step of +50, an empty answer offers 250.
				offer = static_cast<std::int64_t>(last_offer) + last_inc;
			} else {
				msg_print("Invalid response.");
				message_flush();
				continue;
			}
		} else {
			std::int64_t value = 0;
			if (parse_offer(p, &value) == 2) {
				if (!allow_inc) {
					msg_print("Invalid response.");
					message_flush();
					continue;
				}
				// The step is remembered even if the resulting offer is refused below, so it
				// becomes the default of the next prompt.
				last_inc = clamp32(value);
				offer = static_cast<std::int64_t>(last_offer) + value;
			} else {
				offer = value;
			}
		}
		if (offer < 0) offer = 0;
		*poffer = clamp32(offer);

		// The factor is 1 when buying and -1 when selling, so one test demands offers that never
		// fall or never rise. Repeating the last offer passes. The products are 64-bit so that
		// they cannot overflow.
		if (static_cast<std::int64_t>(*poffer) * factor >= static_cast<std::int64_t>(last_offer) * factor) {
			return FALSE;
		}
		if (haggle_insults()) return TRUE;
		*poffer = last_offer;
	}
}

bool purchase_haggle(object_type *o_ptr, s32b *price, bool request)
{
	const int n = o_ptr->number;
	// Both prices are for one item; they are multiplied by the stack size only after the doubling
	// and tax below.
	std::int64_t cur_ask = price_item(o_ptr, ot_ptr->max_inflate, FALSE);
	std::int64_t final_ask = price_item(o_ptr, ot_ptr->min_inflate, FALSE);
	if (request) {
		cur_ask *= 2;
		final_ask *= 2;
	}
	// The mark is set before the flag is read, so these kinds take the fixed-price path at once,
	// and it stays on the object.
	if (o_ptr->k_idx >= FIXED_KIND_FIRST && o_ptr->k_idx <= FIXED_KIND_LAST) o_ptr->ident |= IDENT_FIXED;
	const bool fixed = (o_ptr->ident & IDENT_FIXED) != 0;

	const bool noneed = noneedtobargain(clamp32(final_ask));
	bool final = false;
	bool tax = false;
	cptr pmt = "Asking";
	if (auto_haggle || noneed || fixed) {
		if (fixed) {
			msg_print("You instantly agree upon the price.");
		} else if (noneed) {
			msg_print("You eventually agree upon the price.");
		} else {
			// Skipping the haggle by option costs a tenth more: 200 becomes 220. The tax flag
			// later keeps this price from being recorded as fixed or as a bargain.
			final_ask += final_ask / 10;
			tax = true;
			msg_print("You quickly agree upon the price.");
		}
		message_flush();
		final = true;
		cur_ask = final_ask;
		pmt = "Final Offer";
	}
	s32b ask = clamp32(cur_ask * n);
	const s32b final_total = clamp32(final_ask * n);

	const int min_per = ot_ptr->haggle_per;
	const int max_per = min_per * 3;
	// This stands in for a previous offer and is the lowest first offer taken without insult. A
	// value of 100 with max_inflate 150 gives 50; the floor of 1 covers worthless goods and an
	// inflation of 200 or more.
	std::int64_t start = static_cast<std::int64_t>(object_value(o_ptr)) * n * (200 - ot_ptr->max_inflate) / 100;
	s32b last_offer = clamp32(start < 1 ? 1 : start);
	allow_inc = false;
	int annoyed = 0;
	bool cancel = false;
	bool done = false;
	*price = 0;
	s32b offer = 0;

	while (!done) {
		bool reading = true;
		while (!done && reading) {
			show_label(pmt, ask);
			cancel = receive_offer("What do you offer? ", &offer, last_offer, 1, ask, final);
			if (cancel) {
				done = true;
			} else if (offer > ask) {
				// Offering more than the asking price is treated as a slip and asked again, with
				// no insult and no change in the store's price.
				say_comment_6();
				offer = last_offer;
			} else if (offer == ask) {
				done = true;
				*price = offer;
			} else {
				reading = false;
			}
		}
		if (done) break;

		// The share of the remaining gap the player closed: going from 100 to 150 against an ask
		// of 300 is 25 percent. Here last_offer <= offer < ask, so the divisor is positive.
		int perc = static_cast<int>(static_cast<std::int64_t>(offer - last_offer) * 100 / (ask - last_offer));
		if (perc < min_per) {
			// A move that is too small is an insult, but unless it closes the store the round goes
			// on and the price shifts by that small percentage.
			if (haggle_insults()) {
				cancel = true;
				break;
			}
		} else {
			perc = limit_step(perc, max_per);
		}
		ask -= step_toward(ask - offer, perc);

		// The store never goes below its limit. Each push past it is held at the limit and
		// counted, and the fourth ends the haggle with an insult.
		if (ask < final_total) {
			final = true;
			ask = final_total;
			pmt = "Final Offer";
			annoyed++;
			if (annoyed > 3) {
				increase_insults();
				cancel = true;
				break;
			}
		} else if (offer >= ask) {
			*price = offer;
			break;
		}

		last_offer = offer;
		allow_inc = true;
		show_last("Your last offer: %ld", last_offer);
		say_counter(annoyed ? pick(comment_2a) : pick(comment_2b), ask);
	}

	if (!cancel) {
		// Reaching the limit by haggling fixes the price on the object, so the next
		// purchase_haggle for it skips the bargaining.
		if (*price == final_total && !tax) o_ptr->ident |= IDENT_FIXED;
		if (!tax) updatebargain(*price, final_total);
	}
	return cancel;
}

bool sell_haggle(object_type *o_ptr, s32b *price)
{
	const int n = o_ptr->number;
	std::int64_t cur_ask = price_item(o_ptr, ot_ptr->max_inflate, TRUE);
	std::int64_t final_ask = price_item(o_ptr, ot_ptr->min_inflate, TRUE);
	const bool noneed = noneedtobargain(clamp32(final_ask));
	const s32b purse = ot_ptr->max_cost;

	bool final = false;
	bool haggled = true;
	cptr pmt = "Offer";
	// A limit at or above the owner's purse leaves nothing to haggle over, so that case also goes
	// straight to a final offer.
	if (noneed || auto_haggle || final_ask >= purse) {
		// The cut comes before the purse is compared: with a purse of 500, a limit of 540 drops to
		// 486 and stands, while 600 drops to 540 and is capped at 500.
		if (auto_haggle && !noneed) final_ask -= final_ask / 10;
		haggled = false;
		if (final_ask >= purse) {
			msg_print("You instantly agree upon the price.");
			final_ask = purse;
		} else if (noneed) {
			msg_print("You eventually agree upon the price.");
			// A deal earned by past bargaining still counts in the record; purse-capped and
			// automatic ones do not.
			haggled = true;
		} else {
			msg_print("You quickly agree upon the price.");
		}
		message_flush();
		final = true;
		cur_ask = final_ask;
		pmt = "Final Offer";
	}
	s32b ask = clamp32(cur_ask * n);
	const s32b final_total = clamp32(final_ask * n);

	const int min_per = ot_ptr->haggle_per;
	const int max_per = min_per * 3;
	// The highest first price the player may ask without insult; later rounds can only come down
	// from it.
	s32b last_offer =
	    clamp32(static_cast<std::int64_t>(object_value(o_ptr)) * n * ot_ptr->max_inflate / 100);
	allow_inc = false;
	int annoyed = 0;
	bool cancel = false;
	bool done = false;
	*price = 0;
	s32b offer = 0;

	while (!done) {
		bool reading = true;
		while (!done && reading) {
			show_label(pmt, ask);
			cancel = receive_offer("What price do you ask? ", &offer, last_offer, -1, ask, final);
			if (cancel) {
				done = true;
			} else if (offer < ask) {
				say_comment_6();
				offer = last_offer;
			} else if (offer == ask) {
				done = true;
				*price = offer;
			} else {
				reading = false;
			}
		}
		if (done) break;

		// Mirrors the purchase: ask < offer <= last_offer holds here, so the divisor is positive
		// and the result lies between 0 and 100.
		int perc = static_cast<int>(static_cast<std::int64_t>(last_offer - offer) * 100 / (last_offer - ask));
		if (perc < min_per) {
			if (haggle_insults()) {
				cancel = true;
				break;
			}
		} else {
			perc = limit_step(perc, max_per);
		}
		ask = clamp32(static_cast<std::int64_t>(ask) + step_toward(offer - ask, perc));

		// Here the limit is a ceiling: the store's bid rises toward the player's price but is held
		// at final_total.
		if (ask > final_total) {
			final = true;
			ask = final_total;
			pmt = "Final Offer";
			annoyed++;
			if (annoyed > 3) {
				increase_insults();
				cancel = true;
				break;
			}
		} else if (offer <= ask) {
			*price = offer;
			break;
		}

		last_offer = offer;
		allow_inc = true;
		show_last("Your last bid %ld", last_offer);
		say_counter(annoyed ? pick(comment_3a) : pick(comment_3b), ask);
	}

	if (!cancel && haggled) updatebargain(*price, final_total);
	return cancel;
}
