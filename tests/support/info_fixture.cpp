// The data-file parser fixture: real reader, small buffers, own limits.
#include "support/info_fixture.h"

#include "files/options.h"
#include "platform/message.h"
#include "player/player.h"
#include "world/datafile.h"
#include "world/dungeon.h"

#include <cstdio>
#include <cstring>

std::ostream &operator<<(std::ostream &os, const InfoParse &p)
{
	return os << "{code " << static_cast<int>(p.code) << ", line " << p.line << ", idx " << p.idx << "}";
}

// The members have saved the old z_info before the body replaces it. len times num has to fit in
// 16 bits, as info_size is a u16b. The vectors are not resized later, so the pointers in head stay
// valid.
InfoFixture::InfoFixture(std::size_t len, int num, u32b name_size, u32b text_size)
	: info_(len * static_cast<std::size_t>(num)), names_(name_size), texts_(text_size)
{
	head.v_major = VERSION_MAJOR;
	head.v_minor = VERSION_MINOR;
	head.v_patch = VERSION_PATCH;
	head.v_extra = VERSION_EXTRA;
	head.info_num = static_cast<u16b>(num);
	head.info_len = static_cast<u16b>(len);
	head.head_size = HEADER_BLOCK_SIZE;
	head.info_size = static_cast<u16b>(len * static_cast<std::size_t>(num));
	head.info_ptr = info_.empty() ? nullptr : info_.data();
	head.name_ptr = names_.empty() ? nullptr : names_.data();
	head.text_ptr = texts_.empty() ? nullptr : texts_.data();
	limits_.fake_name_size = name_size;
	limits_.fake_text_size = text_size;
	z_info = &limits_;
}

// Members die in reverse order, so the guard puts z_info back before limits_ is gone.
InfoFixture::~InfoFixture() = default;

maxima &InfoFixture::limits()
{
	return limits_;
}

// Nothing is cleared between runs: a second run on the same fixture meets the header and records
// as the first one left them.
InfoParse InfoFixture::run_raw(parse_info_txt_func parser, const std::string &bytes)
{
	// fmemopen refuses an empty buffer; an empty file is a file of no bytes.
	std::string copy = bytes;
	FILE *fp = copy.empty() ? std::fopen("/dev/null", "r") : fmemopen(copy.data(), copy.size(), "r");
	// Code -100 is the fixture's own mark for input that could not be opened, with no parser run.
	if (!fp) return {-100, 0, 0};
	errr code = init_info_txt(fp, buf_, &head, parser);
	std::fclose(fp);
	return {code, error_line, error_idx};
}

InfoParse InfoFixture::run(parse_info_txt_func parser, const std::vector<std::string> &lines)
{
	std::string bytes;
	for (const std::string &l : lines) bytes += l + "\n";
	return run_raw(parser, bytes);
}

InfoParse InfoFixture::run_records(parse_info_txt_func parser, const std::vector<std::string> &lines)
{
	std::vector<std::string> all{"V:0.6.0"};
	all.insert(all.end(), lines.begin(), lines.end());
	return run(parser, all);
}

std::string edit_fixture_path(const std::string &name)
{
	return std::string(VESKLAR_SOURCE_DIR) + "/tests/fixtures/edit/" + name + ".txt";
}

InfoParse InfoFixture::run_fixture(parse_info_txt_func parser, const std::string &name)
{
	FILE *fp = std::fopen(edit_fixture_path(name).c_str(), "r");
	if (!fp) return {-100, 0, 0};
	errr code = init_info_txt(fp, buf_, &head, parser);
	std::fclose(fp);
	return {code, error_line, error_idx};
}

namespace {

std::string at(const std::vector<char> &buf, u32b off)
{
	// Offset 0 means no string, and an offset past the buffer reads as empty too. strnlen stops at
	// the buffer's end if no NUL comes first.
	if (off == 0 || off >= buf.size()) return "";
	return std::string(buf.data() + off, strnlen(buf.data() + off, buf.size() - off));
}

}  // namespace

std::string InfoFixture::name(u32b off) const
{
	return at(names_, off);
}

std::string InfoFixture::text(u32b off) const
{
	return at(texts_, off);
}

std::string InfoFixture::line() const
{
	return std::string(buf_, strnlen(buf_, sizeof buf_));
}
