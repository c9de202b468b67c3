// The generators, exactly as stored games expect them: the same seed gives
// the same stream on every build.  Rand_div rejects the top of the range so
// that every result is equally likely, and never divides by zero or loops
// on a range it cannot serve.
#include "platform/rand.h"

#include "platform/clock.h"

bool Rand_quick = TRUE;
u32b Rand_value = 0;
u16b Rand_place = 0;
u32b Rand_state[RAND_DEG];

bool (*Rand_div_hook)(s32b m, s32b *result) = nullptr;

// Computed from the rule in the header and rounded; a few entries sit one
// or two above it, and stored games depend on those exact values.
const s16b Rand_normal_table[RANDNOR_NUM] = {
	206, 613, 1022, 1430, 1838, 2244, 2651, 3057,
	3462, 3867, 4270, 4673, 5074, 5474, 5873, 6271,
	6667, 7061, 7454, 7845, 8234, 8621, 9006, 9389,
	9769, 10148, 10524, 10898, 11269, 11638, 12004, 12367,
	12728, 13085, 13440, 13792, 14141, 14486, 14829, 15168,
	15504, 15837, 16166, 16492, 16815, 17134, 17449, 17761,
	18069, 18374, 18675, 18973, 19266, 19556, 19842, 20125,
	20403, 20678, 20949, 21216, 21479, 21739, 21994, 22246,
	22494, 22738, 22978, 23214, 23446, 23675, 23899, 24120,
	24337, 24550, 24760, 24965, 25167, 25365, 25559, 25750,
	25937, 26121, 26300, 26477, 26649, 26818, 26984, 27146,
	27305, 27460, 27612, 27761, 27906, 28048, 28187, 28323,
	28456, 28585, 28712, 28835, 28956, 29073, 29188, 29300,
	29409, 29515, 29619, 29720, 29818, 29914, 30007, 30098,
	30187, 30273, 30356, 30437, 30516, 30593, 30668, 30740,
	30810, 30879, 30946, 31010, 31073, 31133, 31192, 31249,
	31304, 31358, 31410, 31460, 31509, 31556, 31602, 31646,
	31689, 31730, 31770, 31809, 31846, 31882, 31917, 31950,
	31983, 32014, 32045, 32074, 32102, 32129, 32155, 32181,
	32205, 32228, 32251, 32273, 32294, 32314, 32333, 32352,
	32370, 32387, 32404, 32420, 32435, 32450, 32464, 32477,
	32491, 32503, 32515, 32527, 32538, 32548, 32558, 32568,
	32577, 32586, 32595, 32603, 32611, 32618, 32625, 32632,
	32639, 32645, 32651, 32657, 32662, 32667, 32672, 32677,
	32682, 32686, 32690, 32694, 32698, 32702, 32705, 32708,
	32711, 32714, 32717, 32720, 32722, 32725, 32727, 32729,
	32731, 32733, 32735, 32737, 32739, 32740, 32742, 32743,
	32744, 32746, 32747, 32748, 32749, 32750, 32751, 32752,
	32753, 32754, 32755, 32756, 32756, 32757, 32758, 32758,
	32759, 32759, 32760, 32760, 32761, 32761, 32762, 32762,
	32762, 32763, 32763, 32763, 32764, 32764, 32764, 32764,
	32765, 32765, 32766, 32766, 32766, 32766, 32766, 32767,
};

namespace {

// Draws are 28 bits wide, so no range can be wider than this.
constexpr u32b kRandRange = 0x10000000;

u32b lcrng(u32b x)
{
	return x * 1103515245u + 12345u;
}

// One 28-bit value from the generator in use.
u32b rand_value()
{
	if (Rand_quick) {
		Rand_value = lcrng(Rand_value);
		return Rand_value >> 4;
	}
	// Rand_place comes back from save files; a bad one must not index
	// outside the state.
	u16b j = (Rand_place < RAND_DEG) ? Rand_place : 0;
	u16b k = static_cast<u16b>(j + 1);
	if (k == RAND_DEG) k = 0;
	Rand_state[k] += Rand_state[j];
	Rand_place = k;
	return Rand_state[k] >> 4;
}

s32b rand_div_draw(s32b m)
{
	if (m <= 1) return 0;
	u32b range = static_cast<u32b>(m);
	if (range > kRandRange) range = kRandRange;
	u32b n = kRandRange / range;
	for (;;) {
		u32b r = rand_value() / n;
		if (r < range) return static_cast<s32b>(r);
	}
}

u32b simple_value = 0;
bool simple_seeded = FALSE;

}  // namespace

void Rand_state_init(u32b seed)
{
	Rand_state[0] = seed;
	for (int i = 1; i < RAND_DEG; ++i) Rand_state[i] = lcrng(Rand_state[i - 1]);

	u16b j = (Rand_place < RAND_DEG) ? Rand_place : 0;
	for (int i = 0; i < RAND_DEG * 10; ++i) {
		u16b k = static_cast<u16b>(j + 1);
		if (k == RAND_DEG) k = 0;
		Rand_state[k] += Rand_state[j];
		j = k;
	}
	Rand_place = j;
}

s32b Rand_div(s32b m)
{
	if (m <= 1) return 0;
	if (Rand_div_hook) {
		s32b r = 0;
		if (Rand_div_hook(m, &r)) {
			if (r < 0) r = 0;
			if (r > m - 1) r = m - 1;
			return r;
		}
	}
	return rand_div_draw(m);
}

s32b Rand_mod(s32b m)
{
	if (m <= 1) return 0;
	return static_cast<s32b>(rand_value() % static_cast<u32b>(m));
}

s16b Rand_normal(int mean, int stand)
{
	if (stand < 1) return static_cast<s16b>(mean);

	s32b tmp = Rand_div(32768);

	int low = 0;
	int high = RANDNOR_NUM;
	while (low < high) {
		int mid = (low + high) / 2;
		if (Rand_normal_table[mid] < tmp) {
			low = mid + 1;
		} else {
			high = mid;
		}
	}

	int offset = static_cast<int>(static_cast<long long>(stand) * low / RANDNOR_STD);
	if (Rand_div(100) < 50) return static_cast<s16b>(mean - offset);
	return static_cast<s16b>(mean + offset);
}

s32b Rand_simple(s32b m)
{
	if (!simple_seeded) {
		simple_value = static_cast<u32b>(sys_time_seconds());
		simple_seeded = TRUE;
	}

	bool old_quick = Rand_quick;
	u32b old_value = Rand_value;

	Rand_quick = TRUE;
	Rand_value = simple_value;
	// Not through Rand_div: a test's scripted draws belong to the game.
	s32b result = rand_div_draw(m);
	simple_value = Rand_value;

	Rand_quick = old_quick;
	Rand_value = old_value;
	return result;
}

int damroll(int num, int sides)
{
	if (num < 1 || sides < 1) return 0;
	int sum = 0;
	for (int i = 0; i < num; ++i) sum += Rand_div(sides) + 1;
	return sum;
}

int maxroll(int num, int sides)
{
	return num * sides;
}
