// The value-by-value save builder of the reader's tests.
#include "files/save_image.h"

namespace {

// Builds the bytes of a save file from the fields of a SaveImage. values() writes the plain values
// in file order, asks older_than() which fields the chosen version has, and ends with eight zero
// bytes. bytes() drops those eight, encodes what follows the version and appends two real sums.
// Fields carry no tags, so a write added, removed or resized in one place shifts all that comes
// after it.
struct Values {
	std::vector<byte> v;
	void b(int x) { v.push_back(static_cast<byte>(x)); }
	// The low byte goes first, so 0x1234 becomes 34 12. A negative number keeps its low sixteen
	// bits: -1 becomes FF FF.
	void u16(int x)
	{
		b(x & 0xFF);
		b((x >> 8) & 0xFF);
	}
	void u32(u32b x)
	{
		for (int s = 0; s < 32; s += 8) b((x >> s) & 0xFF);
	}
	void str(const std::string &s)
	{
		for (char c : s) b(static_cast<byte>(c));
		b(0);
	}
	void zeros(int n)
	{
		for (int i = 0; i < n; i++) b(0);
	}
};

// Carried, stocked and floor items share this layout, so a change here alters all three lists.
void put_item(Values &o, const ImageItem &i)
{
	o.u16(i.k_idx);
	o.b(i.iy);
	o.b(i.ix);
	o.b(i.tval);
	o.b(i.sval);
	o.u16(i.pval);
	o.b(i.discount);
	o.b(i.number);
	o.u16(i.weight);
	o.b(i.name1);
	o.b(i.name2);
	o.u16(i.timeout);
	o.u16(i.to_h);
	o.u16(i.to_d);
	o.u16(i.to_a);
	o.u16(i.ac);
	o.b(i.dd);
	o.b(i.ds);
	o.b(i.ident);
	o.b(i.marked);
	o.zeros(12);
	o.u16(i.held_m_idx);
	o.b(i.xtra1);
	o.b(i.xtra2);
	o.str(i.note);
}

// Writes pairs of a count and a value, with a count of at most 255: 600 grids become 255, 255 and
// 90. Exactly 255 grids stay one pair, because the loop runs only above that.
void put_runs(Values &o, long grids, byte value)
{
	for (; grids > 255; grids -= 255) {
		o.b(255);
		o.b(value);
	}
	o.b(static_cast<int>(grids));
	o.b(value);
}

} // namespace

// A later number matters only when those before it are equal. The same version is not older, so a
// field tested against 0.5.4 is present in 0.5.4 itself.
bool SaveImage::older_than(int x, int y, int z) const
{
	if (version[0] != x) return version[0] < x;
	if (version[1] != y) return version[1] < y;
	return version[2] < z;
}

std::vector<byte> SaveImage::values() const
{
	Values o;
	for (byte b : version) o.b(b);
	o.u32(0);
	o.u32(1234);
	o.u16(1);
	o.u16(9);
	o.zeros(8);

	o.u16(0);
	o.u16(rand_place);
	for (int i = 0; i < 63; i++) o.u32(0x01020304u * static_cast<u32b>(i + 1));
	o.zeros(16);

	o.b(delay_factor);
	o.b(hitpoint_warn);
	o.u16(0);
	// Option 199 (adult_rand_artifacts) is word 6, bit 7.
	for (int w = 0; w < 8; w++) o.u32(w == 6 && rand_artifacts ? 0x80u : 0u);
	// Bit 6 * 32 + 7 = 199 is set in this second group whether or not rand_artifacts is on.
	for (int w = 0; w < 8; w++) o.u32(w == 6 ? 0x80u : 0u);
	for (int w = 0; w < 16; w++) o.u32(0);

	o.u16(static_cast<int>(messages.size()));
	for (const auto &m : messages) {
		o.str(m.first);
		o.u16(m.second);
	}

	o.u16(lore_count);
	for (int r = 0; r < lore_count; r++) {
		o.u16(r);
		o.zeros(6);
		o.zeros(12);
		o.zeros(older_than(0, 5, 8) ? 24 : 32);
		o.b(1);
		o.zeros(3);
	}
	o.u16(kind_count);
	for (int k = 0; k < kind_count; k++) o.b(k % 4);
	o.u16(quest_count);
	for (int q = 0; q < quest_count; q++) {
		o.b(q);
		o.zeros(3);
	}
	o.u16(artifact_count);
	for (int a = 0; a < artifact_count; a++) {
		o.b(0);
		o.zeros(3);
	}

	o.str(name);
	o.str("(saved)");
	for (int i = 0; i < 4; i++) o.str("History");
	o.b(prace);
	o.b(pclass);
	o.b(psex);
	o.b(0);
	o.b(hitdie);
	o.b(100);
	o.u16(20);
	o.u16(60);
	o.u16(150);
	for (int i = 0; i < 12; i++) o.u16(stat);
	o.zeros(24);
	o.u32(500);
	o.u32(900);
	o.u32(800);
	o.u16(0);
	o.u16(lev);
	o.u16(30);
	o.u16(chp);
	o.u16(0);
	o.u16(5);
	o.u16(5);
	o.u16(0);
	o.u16(0);
	o.u16(0);
	o.u16(0);
	o.b(0);
	o.u16(0);
	o.b(pgroove);
	o.u16(0);
	o.u16(max_lev);
	o.u16(max_depth);
	if (!older_than(0, 5, 4)) o.u16(location);
	o.zeros(8);
	o.u16(7);
	o.zeros(4);

	o.u16(0);
	o.u16(0);
	o.u16(0);
	o.u16(3000);
	o.zeros(4);
	for (int i = 0; i < 13; i++) o.u16(0);
	if (!older_than(0, 5, 8)) o.u16(wu_transform);
	for (int i = 0; i < 14; i++) o.u16(0);
	o.b(0);
	o.zeros(3);
	o.b(0);
	o.zeros(3);
	o.zeros(40);

	o.u32(62);
	o.u32(77);
	o.zeros(12);
	o.u32(88);
	o.u32(99);
	o.u16(0);
	o.u16(0);
	o.u16(0);
	o.b(is_dead);
	o.b(2);
	o.u32(4000);
	o.u32(static_cast<u32b>(turn));

	// Versions before 0.5.4 lack this whole block. The checks inside it cover fields that came in
	// later versions.
	if (!older_than(0, 5, 4)) {
		o.u16(what_game_type);
		o.u16(mimic_idx);
		o.b(0);
		o.zeros(30);
		o.zeros(20);
		o.u16(max_powers);
		for (int i = 0; i < 9; i++) o.u16(quest_state);
		if (!older_than(0, 5, 9)) {
			o.u16(duel_idx);
			o.b(0);
		}
		o.b(0);
		o.zeros(6);
		o.zeros(5);
		if (!older_than(0, 5, 8)) {
			o.b(strong_bow);
			o.zeros(4);
		}
		if (!older_than(0, 5, 9)) {
			o.b(kancho);
			o.zeros(6);
			o.u16(0);
			o.b(chakra_gate_level);
			o.u16(0);
			o.u16(0);
			o.b(0);
		}
	}
	if (!older_than(0, 5, 9)) {
		o.str(mecha);
		o.str(gun);
	}
	o.u16(hp_count);
	for (int i = 0; i < hp_count; i++) o.u16(10 + i);
	o.zeros(24);
	for (int i = 0; i < 64; i++) o.b(i == 0 ? spell_order : 99);

	// This block depends on the same flag as the option bit written earlier, so the two agree.
	if (rand_artifacts) {
		o.u16(randart_count);
		for (int i = 0; i < randart_count; i++) o.zeros(39);
	}

	for (const auto &slot : inventory) {
		o.u16(slot.first);
		put_item(o, slot.second);
	}
	// No count precedes the inventory, so this slot number marks its end.
	o.u16(0xFFFF);

	// The count is a field of its own, while the loop writes stores.size() entries, so the two can
	// differ.
	o.u16(store_count);
	for (std::size_t s = 0; s < stores.size(); s++) {
		o.u32(0);
		o.u16(0);
		o.b(stores[s].owner);
		o.b(static_cast<int>(stores[s].stock.size()));
		o.u16(0);
		o.u16(0);
		for (const ImageItem &i : stores[s].stock) put_item(o, i);
	}

	// A dead character has no level, objects or monsters in the file; the sums follow the stores
	// directly.
	if (!is_dead) {
		o.u16(depth);
		o.u16(0);
		o.u16(py);
		o.u16(px);
		o.u16(rows);
		o.u16(cols);
		o.u16(0);
		o.u16(0);
		const long grids = static_cast<long>(rows) * cols;
		put_runs(o, grids, 0);
		put_runs(o, grids, floor_feat);
		// A negative object_count means that the count comes from the list, plus one: two objects
		// write 3. Any other value is written as it is, whatever the list holds.
		o.u16(object_count >= 0 ? object_count : static_cast<int>(objects.size()) + 1);
		for (const ImageItem &i : objects) put_item(o, i);
		o.u16(monster_count >= 0 ? monster_count : static_cast<int>(monsters.size()) + 1);
		for (const ImageMonster &m : monsters) {
			o.u16(m.r_idx);
			o.b(m.fy);
			o.b(m.fx);
			o.u16(m.hp);
			o.u16(m.maxhp);
			o.u16(m.csleep);
			o.b(m.mspeed);
			o.b(m.energy);
			o.b(m.stunned);
			o.b(m.confused);
			if (!older_than(0, 5, 6)) {
				o.b(m.mondust);
				o.b(m.silenced);
			}
			o.b(m.monfear);
			o.b(0);
		}
		o.str("Broken Ghost");
		o.zeros(60);
	}
	o.zeros(8);  // the sums, made by bytes()
	return o.v;
}

std::vector<byte> SaveImage::bytes() const
{
	std::vector<byte> v = values();
	v.resize(v.size() - 8);
	std::vector<byte> out(v.begin(), v.begin() + 4);
	// The chain starts from the fourth version byte, which is itself stored plain. Each stored
	// byte is the value xor the stored byte before it: after 05, a value of 03 is stored as 06.
	byte prev = v[3];
	u32b v_sum = 0;
	u32b x_sum = 0;
	auto put = [&](byte value) {
		prev ^= value;
		out.push_back(prev);
		v_sum += value;
		x_sum += prev;
	};
	for (std::size_t i = 4; i < v.size(); i++) put(v[i]);
	// The sum is copied first because put() goes on adding to v_sum while the four bytes are
	// written.
	const u32b vs = v_sum + (wrong_value_sum ? 1 : 0);
	for (int s = 0; s < 32; s += 8) put(static_cast<byte>(vs >> s));
	// A changed value sum also changes the stored bytes, so this sum is the
	// one the reader computes either way unless it is broken on purpose.
	const u32b xs = x_sum + (wrong_byte_sum ? 1 : 0);
	for (int s = 0; s < 32; s += 8) put(static_cast<byte>(xs >> s));
	return out;
}
