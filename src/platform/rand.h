// The game's one source of randomness.  Save files keep `Rand_state` and
// `Rand_place`, and flavours, the town and random artifacts are rebuilt from
// stored seeds through the quick mode, so every step here is fixed: changing
// an algorithm changes existing games.
//
// A chance of k in n means Rand_div(n) < k; a roll of 1 to m is
// Rand_div(m) + 1.  Code that draws from a seed saves Rand_quick and
// Rand_value, sets them, draws, and restores both before anything else draws.
#pragma once

#include "platform/basic_types.h"

inline constexpr int RAND_DEG = 63;      // words of the additive generator
inline constexpr int RANDNOR_NUM = 256;  // entries of the normal table
inline constexpr int RANDNOR_STD = 64;   // table steps per standard deviation

// Use the quick (linear congruential) generator; TRUE at program start.
extern bool Rand_quick;
// The quick generator's state.
extern u32b Rand_value;
// The additive generator.
extern u16b Rand_place;
extern u32b Rand_state[RAND_DEG];
// Entry i: 32768 x P(|Z| < (i + 0.5) / 64) for a standard normal Z.
extern const s16b Rand_normal_table[RANDNOR_NUM];

// Seeds the additive generator.
void Rand_state_init(u32b seed);
// An unbiased number from 0 to m-1; 0 (drawing nothing) when m <= 1.
// Ranges above 0x10000000 are drawn as 0x10000000.
s32b Rand_div(s32b m);
// A number from 0 to m-1 by plain modulus; 0 when m <= 1.
s32b Rand_mod(s32b m);
// A normally distributed value; `mean` itself when `stand` < 1.
s16b Rand_normal(int mean, int stand);
// Like Rand_div, from a private clock-seeded stream that leaves the game's
// generators untouched (choice of sound samples and songs).
s32b Rand_simple(s32b m);

// A roll of 0 to n-1 and one of 1 to n, the two shapes the game's tables
// are written in.
inline int rand_int(int n) { return static_cast<int>(Rand_div(n)); }
inline int randint(int n) { return static_cast<int>(Rand_div(n)) + 1; }

// The sum of `num` rolls of 1 to `sides`; 0 when either is below 1.
int damroll(int num, int sides);
// The highest value of the same dice.
int maxroll(int num, int sides);

// Test seam: when set, each Rand_div(m) with m > 1 first asks the hook; a
// TRUE answer supplies the result (kept within 0..m-1) and nothing is drawn.
// The game never sets it; tests install it through tests/support.
extern bool (*Rand_div_hook)(s32b m, s32b *result);
