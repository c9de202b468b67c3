// Haggling with a shopkeeper of the current store: the offers read from the
// player, the counter-offers with their insults, the bargain record that
// lets good customers skip haggling, and the owner's patience.
//
// Every sum is reckoned in 64 bits and clamped to the s32b range, so a
// large stack or a long haggle never wraps a price.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

// The player may answer with an increment, and the last one used.
extern bool allow_inc;
extern s32b last_inc;

// The haggle for buying o_ptr (its count already set); TRUE when the
// purchase is called off.  A request doubles the prices.
bool purchase_haggle(object_type *o_ptr, s32b *price, bool request);
// The haggle for selling o_ptr to the store; TRUE when called off.
bool sell_haggle(object_type *o_ptr, s32b *price);
// Reads one acceptable offer; TRUE if the player escaped or was thrown out.
// `final` says the price is the store's last word.
bool receive_offer(cptr pmt, s32b *poffer, s32b last_offer, int factor, s32b price, bool final);

bool noneedtobargain(s32b minprice);
void updatebargain(s32b price, s32b minprice);
// TRUE when the owner had enough and closed the store.
int increase_insults();
void decrease_insults();
int haggle_insults();
void say_comment_1();
void say_comment_6();
