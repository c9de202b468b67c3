// The data-file reader: lines, versions, the record grammar's shared pieces
// and the string buffers, driven through a small parser of named records
// with D and F lines.
#include "world/datafile.h"

#include "support/info_fixture.h"
#include "support/message_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The first two fields are offsets into the header's name and text buffers, not pointers; 0 stands
// for no string.
struct test_record {
	u32b name;
	u32b text;
	u32b flags1;
	u32b flags2;
};

std::vector<std::string> seen;  // lines handed to the parser, "" for the end call

errr parse_test_info(char *buf, header *head)
{
	// Recorded before the end call is recognised, so that this call shows up in the list as an
	// empty string.
	seen.emplace_back(buf);
	if (info_at_end(buf)) return 0;
	auto *info = static_cast<test_record *>(head->info_ptr);
	if (buf[0] == 'N') {
		int idx;
		u32b name;
		errr err = info_n_line(buf, head, &idx, &name);
		if (err) return err;
		info[idx].name = name;
		return 0;
	}
	// error_idx is the record of the latest N line and negative before the first one. Without this
	// check a leading D or F line would index the array with a negative number.
	if (error_idx < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
	test_record &r = info[error_idx];
	switch (buf[0]) {
	case 'D':
		return info_text_line(buf, head, &r.text);
	case 'F':
		// Skips the "F:". The flag names are looked up in two tables, each with its own field to
		// set bits in.
		return info_flags(buf + 2, {{k_info_flags1, &r.flags1}, {k_info_flags2, &r.flags2}},
			"Unknown test flag '%s'.");
	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}

struct ReaderCase {
	const char *what;
	std::string bytes;
	// The error code, the number of lines read with comments and blanks counted in, and the last
	// record index accepted, which is -1 before the first.
	InfoParse want;
	std::vector<std::string> lines_seen;  // checked when not empty
};

TEST(DataFileReader, LinesVersionsAndRecordGrammar)
{
	// One character more than fits: 1023 characters and the closing zero take 1024 bytes.
	const std::string long_line = "D:" + std::string(1022, 'x');  // 1024 characters
	const std::string longest = "D:" + std::string(1021, 'x');    // 1023 characters
	// Tabs are widened before the length is judged: after "D:" the first of 200 tabs reaches
	// column 8 and the others add 8 each, 1600 in all. Version lines after the first are checked
	// too but never handed to the parser. Index 0 passes because the last index starts at -1.
	const ReaderCase cases[] = {
		{"empty file has no version", "", {2, 0, -1}, {}},
		{"comments and blanks only", "# x\n\n#V:0.6.0\n", {2, 3, -1}, {}},
		{"record before the version", "N:1:a\nV:0.6.0\n", {2, 1, -1}, {}},
		{"wrong version", "V:0.6.1\nN:1:a\n", {2, 1, -1}, {}},
		{"version not a number", "V:x.6.0\n", {2, 1, -1}, {}},
		{"version too short", "V:0.6\n", {2, 1, -1}, {}},
		{"version with a tail", "V:0.6.0b\nN:1:a\n", {0, 2, 1}, {}},
		{"several versions", "V:0.6.0\nN:1:a\nV:0.6.0\nD:x\n", {0, 4, 1}, {"N:1:a", "D:x", ""}},
		{"a later wrong version", "V:0.6.0\nN:1:a\nV:1.0.0\n", {2, 3, 1}, {}},
		{"comments skipped, end call made", "V:0.6.0\n# c\n\nN:2:b\n", {0, 4, 2}, {"N:2:b", ""}},
		{"no colon second", "V:0.6.0\nN1:a\n", {1, 2, -1}, {}},
		{"leading blank", "V:0.6.0\n N:1:a\n", {1, 2, -1}, {}},
		{"a lone letter", "V:0.6.0\nN\n", {1, 2, -1}, {}},
		{"unknown letter", "V:0.6.0\nN:1:a\nQ:1\n", {6, 3, 1}, {}},
		{"line before any record", "V:0.6.0\nD:x\n", {3, 2, -1}, {}},
		{"index decreasing", "V:0.6.0\nN:3:a\nN:2:b\n", {4, 3, 3}, {}},
		{"index repeated", "V:0.6.0\nN:2:a\nN:2:b\n", {4, 3, 2}, {}},
		{"index 0 is accepted", "V:0.6.0\nN:0:a\n", {0, 2, 0}, {}},
		{"index equal to the count", "V:0.6.0\nN:4:a\n", {14, 2, -1}, {}},
		{"last index", "V:0.6.0\nN:3:a\n", {0, 2, 3}, {}},
		{"empty name", "V:0.6.0\nN:3:\n", {1, 2, -1}, {}},
		{"no name colon", "V:0.6.0\nN:3\n", {1, 2, -1}, {}},
		{"an index that is no number is 0", "V:0.6.0\nN:x:a\n", {0, 2, 0}, {}},
		{"CRLF lines", "V:0.6.0\r\nN:1:a\r\n", {0, 2, 1}, {"N:1:a", ""}},
		{"last line without newline is read", "V:0.6.0\nN:1:a\nN:2:b", {0, 3, 2}, {"N:1:a", "N:2:b", ""}},
		{"last line without newline is checked", "V:0.6.0\nN:1:a\nQ", {1, 3, 1}, {}},
		{"1023 characters fit", "V:0.6.0\nN:1:a\n" + longest + "\nN:2:b\n", {0, 4, 2}, {}},
		{"a longer line is an error with its number", "V:0.6.0\nN:1:a\n" + long_line + "\nN:2:b\n", {1, 3, 1}, {"N:1:a"}},
		{"a long last line without newline", "V:0.6.0\nN:1:a\n" + long_line, {1, 3, 1}, {}},
		{"a short line whose tabs widen past the buffer", "V:0.6.0\nN:1:a\nD:" + std::string(200, '\t') + "\n",
			{1, 3, 1}, {}},
		{"tabs reach the next multiple of 8", "V:0.6.0\nN:1:a\tb\n", {0, 2, 1}, {"N:1:a   b", ""}},
	};
	for (const ReaderCase &c : cases) {
		seen.clear();
		// Four records, so 0 to 3 are valid indices and "N:4:a" is refused.
		InfoFixture fx(sizeof(test_record), 4);
		// Passes the bytes as they are, which the cases with CRLF or without a final newline
		// depend on.
		EXPECT_EQ(fx.run_raw(parse_test_info, c.bytes), c.want) << c.what;
		if (!c.lines_seen.empty()) {
			EXPECT_EQ(seen, c.lines_seen) << c.what;
		}
	}
}

TEST(DataFileReader, NamesAndTextsInTheirBuffers)
{
	InfoFixture fx(sizeof(test_record), 8);
	InfoParse r = fx.run(parse_test_info, {
		"V:0.6.0",
		"N:1:Plain",
		"D:abc",
		"D:def",
		"N:3:Name: with: colons",
		"D: lead",
		"N:4:Bare",
	});
	ASSERT_EQ(r, (InfoParse{0, 7, 4}));
	EXPECT_EQ(fx.name(fx.rec<test_record>(1).name), "Plain");
	EXPECT_EQ(fx.rec<test_record>(1).name, 1u) << "the first string starts at offset 1";
	EXPECT_EQ(fx.text(fx.rec<test_record>(1).text), "abcdef") << "D lines join without a separator";
	EXPECT_EQ(fx.name(fx.rec<test_record>(3).name), "Name: with: colons");
	EXPECT_EQ(fx.text(fx.rec<test_record>(3).text), " lead");
	// Record 4 has no D line. Offset 0 holds the buffer's leading zero, so it reads as an empty
	// text.
	EXPECT_EQ(fx.rec<test_record>(4).text, 0u);
	EXPECT_EQ(fx.rec<test_record>(2).name, 0u) << "a record never named stays zero";
	// "Plain" "Name: with: colons" "Bare" with their zeros, the leading zero
	// and nothing else.
	EXPECT_EQ(fx.head.name_size, 1u + 6 + 19 + 5);
	// The joined "abcdef" keeps a single zero and takes 7 bytes, " lead" takes 6, and the leading
	// zero makes 14.
	EXPECT_EQ(fx.head.text_size, 1u + 7 + 6);
}

TEST(DataFileReader, FullBuffersRefuseWithOutOfMemory)
{
	struct Case {
		const char *what;
		u32b name_size, text_size;
		std::vector<std::string> lines;
		InfoParse want;
	};
	// "abcd" takes offsets 1..4 and its zero 5: six bytes in all.
	const Case cases[] = {
		{"name fits exactly", 6, 16, {"V:0.6.0", "N:1:abcd"}, {0, 2, 1}},
		{"name one byte too long", 6, 16, {"V:0.6.0", "N:1:abcde"}, {7, 2, 1}},
		{"second name does not fit", 8, 16, {"V:0.6.0", "N:1:abcd", "N:2:ab"}, {7, 3, 2}},
		{"no name buffer", 0, 16, {"V:0.6.0", "N:1:a"}, {7, 2, 1}},
		{"text fits exactly", 16, 6, {"V:0.6.0", "N:1:a", "D:ab", "D:cd"}, {0, 4, 1}},
		{"text continuation too long", 16, 6, {"V:0.6.0", "N:1:a", "D:ab", "D:cde"}, {7, 4, 1}},
		{"a new text needs its own start", 16, 8, {"V:0.6.0", "N:1:a", "D:abcd", "N:2:b", "D:ab"}, {7, 5, 2}},
		{"no text buffer", 16, 0, {"V:0.6.0", "N:1:a", "D:x"}, {7, 3, 1}},
	};
	for (const Case &c : cases) {
		InfoFixture fx(sizeof(test_record), 4, c.name_size, c.text_size);
		InfoParse r = fx.run(parse_test_info, c.lines);
		EXPECT_EQ(r, c.want) << c.what;
		if (r.code == 0) {
			EXPECT_LE(fx.head.name_size, c.name_size) << c.what;
			EXPECT_LE(fx.head.text_size, c.text_size) << c.what;
		}
	}
}

TEST(DataFileReader, FlagLinesAndTheirMessage)
{
	struct Case {
		const char *line;
		errr code;
		u32b flags1, flags2;
		std::vector<std::string> messages;
	};
	// Runs of blanks and bars between names and at the end are skipped, but one at the start
	// yields an empty name, which is unknown. Reading stops at the first unknown name: STR before
	// NOPE is set, INT after it is not.
	const Case cases[] = {
		{"F:STR", 0, 0x1, 0, {}},
		{"F:STR | SUST_STR", 0, 0x1, 0x1, {}},
		{"F:BRAND_COLD|RES_DISEN", 0, 0x80000000u, 0x80000000u, {}},
		{"F:INT  ||  WIS |", 0, 0x6, 0, {}},
		{"F:", 0, 0, 0, {}},
		{"F:XXX1", 0, 0x40, 0, {}},
		{"F:str", 5, 0, 0, {"Unknown test flag 'str'."}},
		{"F:STR | NOPE | INT", 5, 0x1, 0, {"Unknown test flag 'NOPE'."}},
		{"F: STR", 5, 0, 0, {"Unknown test flag ''."}},
		{"F:|STR", 5, 0, 0, {"Unknown test flag ''."}},
	};
	for (const Case &c : cases) {
		MessageCapture messages;
		InfoFixture fx(sizeof(test_record), 4);
		InfoParse r = fx.run(parse_test_info, {"V:0.6.0", "N:1:a", "F:CHR", c.line});
		EXPECT_EQ(r.code, c.code) << c.line;
		// The 0x20 is the CHR of the line before, which must outlast the tested line: F lines add
		// to the flags, even when they fail.
		EXPECT_EQ(fx.rec<test_record>(1).flags1, c.flags1 | 0x20) << c.line;
		EXPECT_EQ(fx.rec<test_record>(1).flags2, c.flags2) << c.line;
		EXPECT_EQ(messages.messages(), c.messages) << c.line;
	}
}

TEST(DataFileReader, GrabOneFlagTakesTheFirstExactName)
{
	// The position of a name is its bit, so LAST at 4 gives 0x10. The null entry must be passed
	// over without ending the search, and it does not match an empty name.
	const cptr names[FLAG_NAME_COUNT] = {"A", "B", "A", nullptr, "LAST"};
	u32b flags = 0;
	EXPECT_EQ(grab_one_flag(&flags, names, "A"), 0);
	EXPECT_EQ(flags, 0x1u);
	EXPECT_EQ(grab_one_flag(&flags, names, "LAST"), 0);
	EXPECT_EQ(flags, 0x11u);
	EXPECT_EQ(grab_one_flag(&flags, names, "a"), -1);
	EXPECT_EQ(grab_one_flag(&flags, names, ""), -1);
	EXPECT_EQ(flags, 0x11u);
}

TEST(DataFileReader, NumbersAndGlyphs)
{
	struct ScanCase {
		const char *text;
		int count;
		int got;
		std::vector<long> vals;
	};
	// Blanks may stand before a number but not before its colon, so "7 :8" yields one value.
	// Scanning stops at the first bad field and returns how many were read; what follows the last
	// wanted number is ignored, and a number too large is held at the limit of long.
	const ScanCase scans[] = {
		{"1:2:3", 3, 3, {1, 2, 3}},
		{" -4: +5:6", 3, 3, {-4, 5, 6}},
		{"7:8:9:10", 3, 3, {7, 8, 9}},
		{"7:8", 3, 2, {7, 8}},
		{"7 :8", 2, 1, {7}},
		{"7:x:9", 3, 1, {7}},
		{"12abc", 1, 1, {12}},
		{"", 1, 0, {}},
		{"-", 1, 0, {}},
		{"99999999999999999999999", 1, 1, {LONG_MAX}},
		{"-99999999999999999999999", 1, 1, {LONG_MIN}},
	};
	for (const ScanCase &c : scans) {
		long vals[8] = {};
		EXPECT_EQ(info_scan(c.text, vals, c.count), c.got) << c.text;
		EXPECT_EQ(std::vector<long>(vals, vals + c.got), c.vals) << c.text;
	}

	struct GlyphCase {
		const char *text;
		errr code;
		char chr;
		byte attr;
	};
	// The fields go by position, which lets a colon be the glyph itself, as in "::U". The middle
	// character is not compared, so ".xd" is accepted. On an error both outputs keep the zeros
	// they started with.
	const GlyphCase glyphs[] = {
		{"#:w", 0, '#', 1},
		{"::U", 0, ':', 15},
		{".xd", 0, '.', 0},
		{"#:", 1, 0, 0},
		{"#:q", 1, 0, 0},
		{"#", 1, 0, 0},
		{"", 1, 0, 0},
	};
	for (const GlyphCase &g : glyphs) {
		byte attr = 0;
		char chr = 0;
		EXPECT_EQ(info_glyph(g.text, &attr, &chr), g.code) << g.text;
		EXPECT_EQ(chr, g.chr) << g.text;
		EXPECT_EQ(attr, g.attr) << g.text;
	}
}

TEST(DataFileReader, ReadErrorIsNoEndOfFile)
{
	InfoFixture fx(sizeof(test_record), 4);
	FILE *fp = std::fopen("/dev/null", "w");  // reading it fails
	ASSERT_NE(fp, nullptr);
	char buf[INFO_LINE_LEN];
	// Taken for an end of file, the failure would look like an empty file, which is refused with
	// code 2 for its missing version.
	EXPECT_EQ(init_info_txt(fp, buf, &fx.head, parse_test_info), PARSE_ERROR_GENERIC);
	std::fclose(fp);
}

TEST(DataFileReader, FailingLineStaysInTheBuffer)
{
	InfoFixture fx(sizeof(test_record), 4);
	EXPECT_EQ(fx.run(parse_test_info, {"V:0.6.0", "N:1:a", "Q:what"}).code, 6);
	EXPECT_EQ(fx.line(), "Q:what");

	const std::string long_line = "D:" + std::string(1100, 'y');
	EXPECT_EQ(fx.run(parse_test_info, {"V:0.6.0", "N:1:a", long_line}).code, 1);
	// The line has 1102 characters, of which the buffer keeps the first 1023 and a zero. A caller
	// can still show what failed.
	EXPECT_EQ(fx.line(), long_line.substr(0, 1023)) << "the part that was read";
}

}  // namespace
