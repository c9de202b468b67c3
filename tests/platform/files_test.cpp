// The file layer in a temporary directory: paths, names from outside,
// the line reader, whole-buffer transfers, renames and deletes, streams,
// temporary files and the cache-freshness check.
#include "platform/files.h"
#include "platform/memory.h"
#include "support/temp_lib.h"
#include "world/paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test works in a directory of its own under the system's temp area.
class FilesTest : public ::testing::Test {
protected:
	// mkdtemp writes the chosen name over the X characters, so it needs a writable, terminated
	// buffer, not the string itself. The result is kept in dir, on which the other helpers build.
	void SetUp() override
	{
		// An empty TMPDIR counts as unset; otherwise the template would start at the root
		// directory.
		cptr base = std::getenv("TMPDIR");
		std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vesklar-files-XXXXXX";
		std::vector<char> name(tmpl.begin(), tmpl.end());
		name.push_back('\0');
		ASSERT_NE(mkdtemp(name.data()), nullptr);
		dir = name.data();
	}
	void TearDown() override
	{
		// The quotes keep a temporary path with spaces in one piece.
		std::string cmd = "rm -rf '" + dir + "'";
		ASSERT_EQ(std::system(cmd.c_str()), 0);
	}
	std::string path(const std::string &name) const { return dir + "/" + name; }
	// Binary mode keeps carriage returns and control bytes exactly as given, and "wb" truncates,
	// so table rows can reuse one file name. A failed ASSERT leaves only this helper, not the test
	// that called it.
	void write_file(const std::string &name, const std::string &bytes) const
	{
		FILE *f = std::fopen(path(name).c_str(), "wb");
		ASSERT_NE(f, nullptr);
		std::fwrite(bytes.data(), 1, bytes.size(), f);
		std::fclose(f);
	}
	bool exists(const std::string &name) const { return access(path(name).c_str(), F_OK) == 0; }

	// Has no trailing slash; path() supplies the separator.
	std::string dir;
	// As a member it is built before SetUp and destroyed after TearDown, so it spans the
	// init_file_paths call in the cache test.
	LibPathsGuard keep_paths_;
};

TEST_F(FilesTest, PathBuild)
{
	// Absolute names and names starting with ~ replace the directory, and an empty or null
	// directory adds no separator.
	struct Case { cptr path, file, expect; errr result; } cases[] = {
		{"lib/edit", "monster.txt", "lib/edit/monster.txt", 0},
		{"lib/edit", "/etc/passwd", "/etc/passwd", 0},
		{"lib/edit", "~/notes", "~/notes", 0},
		{"", "monster.txt", "monster.txt", 0},
		{nullptr, "monster.txt", "monster.txt", 0},
	};
	for (const Case &c : cases) {
		char buf[PATH_MAX_LEN];
		EXPECT_EQ(path_build(buf, sizeof(buf), c.path, c.file), c.result) << c.file;
		EXPECT_STREQ(buf, c.expect) << c.file;
	}

	// A path is never cut to fit: the cut one would name another file.
	char small[12];
	// "lib/edit/abc" is 12 characters and needs 13 bytes with its terminator, one more than the
	// buffer has; "lib/edit/ab" fills it exactly. A refusal leaves an empty string, not a partial
	// path.
	EXPECT_EQ(path_build(small, sizeof(small), "lib/edit", "abc"), -1);
	EXPECT_STREQ(small, "");
	EXPECT_EQ(path_build(small, sizeof(small), "lib/edit", "ab"), 0);
	EXPECT_STREQ(small, "lib/edit/ab");
	EXPECT_EQ(path_parse(small, sizeof(small), "0123456789ab"), -1);
	EXPECT_STREQ(small, "");

	// PATH_MAX_LEN characters leave no room for the terminator, so the open and delete calls must
	// refuse the name too.
	std::string long_name(PATH_MAX_LEN, 'x');
	EXPECT_EQ(fd_open(long_name.c_str(), O_RDONLY), -1);
	EXPECT_EQ(my_fopen(long_name.c_str(), "r"), nullptr);
	EXPECT_EQ(fd_kill(long_name.c_str()), -1);
}

TEST_F(FilesTest, NamesFromOutsideStayInTheirDirectory)
{
	// The inside column is what path_build_safe accepts, and plain is the stricter safe_file_name,
	// which also refuses separators and ".". A ".." counts only as a whole component: "a..b"
	// passes, while "a/.." is refused even though it leads back to the starting directory.
	struct Case { cptr name; bool inside; bool plain; } cases[] = {
		{"dump.txt", true, true},
		{"Grip.prf", true, true},
		{"a..b", true, true},
		{"..hidden", true, true},
		{".prf", true, true},
		{"sub/file.txt", true, false},
		{"./file.txt", true, false},
		{"", false, false},
		{"/etc/passwd", false, false},
		{"~/x", false, false},
		{"~x", false, false},
		{"..", false, false},
		{".", true, false},
		{"../save/x", false, false},
		{"a/../../x", false, false},
		{"a/..", false, false},
		{"tab\there", false, false},
		{"new\nline", false, false},
		{"del\x7f", false, false},
		{"esc\x1b[2J", false, false},
	};
	for (const Case &c : cases) {
		// Filled beforehand so that a refused name shows the buffer was emptied, not merely left
		// alone.
		char buf[PATH_MAX_LEN] = "junk";
		errr res = path_build_safe(buf, sizeof(buf), "lib/user", c.name);
		EXPECT_EQ(res, c.inside ? 0 : -1) << c.name;
		EXPECT_EQ(std::string(buf), c.inside ? std::string("lib/user/") + c.name : "") << c.name;
		EXPECT_EQ(safe_file_name(c.name), c.plain) << c.name;
	}
	EXPECT_FALSE(safe_file_name(nullptr));
	char buf[PATH_MAX_LEN];
	EXPECT_EQ(path_build_safe(buf, sizeof(buf), "lib/user", nullptr), -1);
}

struct LineCase {
	const char *name;
	// A std::string with its own length, so that rows can hold NUL bytes.
	std::string bytes;
	huge size;  // the reader's buffer
	// The expected return code and buffer contents of successive calls on the same stream.
	std::vector<std::pair<errr, std::string>> reads;
};

TEST_F(FilesTest, LineReader)
{
	const std::string l1023(1023, 'a');
	// my_fgets gives 0 for a line and 1 for everything else: end of file, a line that is too long,
	// or a last line with no newline. Tabs fill to the next multiple of 8, so "a\tb" gets 7
	// spaces. Dropped bytes still count towards the 1023: 1021 carriage returns, "q" and the
	// newline just fit, and one more return fails. The rest of a refused line is consumed, so the
	// next read starts on the following line.
	const LineCase cases[] = {
		{"plain", "one\ntwo\n", 1024, {{0, "one"}, {0, "two"}, {1, ""}}},
		{"tab", "a\tb\n", 1024, {{0, "a       b"}}},
		{"tab at start", "\tx\n", 1024, {{0, "        x"}}},
		{"two tabs", "abcdefgh\t\tz\n", 1024, {{0, "abcdefgh                z"}}},
		{"dropped", std::string("a\r\x01\x7f\xe9\xff") + '\0' + "b\r\n", 1024, {{0, "ab"}}},
		{"empty lines", "\n\n", 1024, {{0, ""}, {0, ""}, {1, ""}}},
		{"last line without newline", "one\ntwo", 1024, {{0, "one"}, {1, ""}}},
		{"empty file", "", 1024, {{1, ""}}},
		// At most 1023 characters are read, the newline among them.
		{"1022 characters", l1023.substr(1) + "\nz\n", 2048, {{0, l1023.substr(1)}, {0, "z"}}},
		{"1023 characters", l1023 + "\nz\n", 2048, {{1, ""}, {0, "z"}}},
		{"1024 characters", l1023 + "b\nnext\n", 2048, {{1, ""}, {0, "next"}}},
		{"1022 with carriage returns dropped", std::string(1021, '\r') + "q\n", 1024, {{0, "q"}}},
		{"1023 with carriage returns dropped", std::string(1022, '\r') + "q\nz\n", 1024, {{1, ""}, {0, "z"}}},
		{"fits buffer", "abc\n", 4, {{0, "abc"}}},
		{"too wide for buffer", "abcd\nok\n", 4, {{1, ""}, {0, "ok"}}},
		{"tab needs eight more", "\tx\n\tx\n", 9, {{1, ""}, {1, ""}}},
		{"tab fits", "\tx\n", 10, {{0, "        x"}}},
	};
	for (const LineCase &c : cases) {
		write_file("lines.txt", c.bytes);
		FILE *f = my_fopen(path("lines.txt").c_str(), "r");
		ASSERT_NE(f, nullptr);
		// Exactly the size passed to the reader and filled with a non-zero byte, so a missing
		// terminator is not hidden by zeroed memory.
		std::vector<char> buf(c.size, 'Z');
		for (std::size_t i = 0; i < c.reads.size(); ++i) {
			errr res = my_fgets(f, buf.data(), c.size);
			EXPECT_EQ(res, c.reads[i].first) << c.name << " read " << i;
			EXPECT_EQ(std::string(buf.data()), c.reads[i].second) << c.name << " read " << i;
		}
		EXPECT_EQ(my_fclose(f), 0);
	}
}

TEST_F(FilesTest, LineReaderThatKeepsLines)
{
	const std::string l1023(1023, 'a');
	// Unlike my_fgets, this reader returns an unterminated last line with 0, and reports a line
	// that is too long with 2 while keeping the part that fits: "abcd" in 4 bytes gives "abc". The
	// newline is not counted here, so 1023 characters pass; 1024 are cut even in a buffer of 2048,
	// since the line limit is separate from the buffer size.
	const LineCase cases[] = {
		{"plain", "one\ntwo\n", 1024, {{0, "one"}, {0, "two"}, {1, ""}}},
		{"last line without newline", "one\ntwo", 1024, {{0, "one"}, {0, "two"}, {1, ""}}},
		{"tab and dropped bytes", std::string("a\tb\r\x01") + '\0' + "\n", 1024, {{0, "a       b"}}},
		{"1023 characters", l1023 + "\nz\n", 2048, {{0, l1023}, {0, "z"}}},
		{"1024 characters", l1023 + "b\nnext\n", 2048, {{2, l1023}, {0, "next"}}},
		{"too wide for buffer", "abcd\nok\n", 4, {{2, "abc"}, {0, "ok"}}},
	};
	for (const LineCase &c : cases) {
		write_file("lines.txt", c.bytes);
		FILE *f = my_fopen(path("lines.txt").c_str(), "r");
		ASSERT_NE(f, nullptr);
		std::vector<char> buf(c.size, 'Z');
		for (std::size_t i = 0; i < c.reads.size(); ++i) {
			errr res = my_fgets_line(f, buf.data(), c.size);
			EXPECT_EQ(res, c.reads[i].first) << c.name << " read " << i;
			EXPECT_EQ(std::string(buf.data()), c.reads[i].second) << c.name << " read " << i;
		}
		EXPECT_EQ(my_fclose(f), 0);
	}
}

// An overlong line is given up after a bounded amount of it: a file that
// is one endless line must not hold start-up.  What is left of it comes
// as further overlong lines, and the line after it is still read.
TEST_F(FilesTest, LineReadersReadOnlyABoundedPartOfAnEndlessLine)
{
	constexpr long kHuge = 8L << 20;
	// With at most 66560 bytes a call, the 8388608 characters and their newline take at least 127
	// calls, well under the loop's cap of 1000.
	constexpr long kMostPerCall = 1024 + 65536;
	write_file("long.txt", std::string(kHuge, 'x') + "\nnext\n");

	struct Reader {
		const char *name;
		errr (*read)(FILE *, char *, huge);
		// The code this reader gives for a line that is too long, which differs between the two.
		errr overlong;
	};
	const Reader readers[] = {{"my_fgets", my_fgets, 1}, {"my_fgets_line", my_fgets_line, 2}};
	for (const Reader &r : readers) {
		SCOPED_TRACE(r.name);
		FILE *f = my_fopen(path("long.txt").c_str(), "r");
		ASSERT_NE(f, nullptr);
		char buf[1024];
		long before = 0;
		int calls = 0;
		errr res;
		// The cap matters for my_fgets, which also returns 1 at end of file: if "next" were
		// swallowed, the loop would otherwise never end.
		while ((res = r.read(f, buf, sizeof(buf))) == r.overlong && calls < 1000) {
			// The stream position shows how much the call really consumed, including what it threw
			// away.
			long now = std::ftell(f);
			ASSERT_LE(now - before, kMostPerCall) << "call " << calls;
			before = now;
			++calls;
		}
		EXPECT_EQ(res, 0);
		EXPECT_STREQ(buf, "next");
		EXPECT_GT(calls, 1);
		my_fclose(f);

		// A device that never ends a line gives a failed line, not a hang.
		FILE *zero = my_fopen("/dev/zero", "r");
		ASSERT_NE(zero, nullptr);
		// Every byte read is a NUL, which the readers drop, so the buffer stays empty while the
		// bound on raw bytes still ends the call.
		EXPECT_EQ(r.read(zero, buf, sizeof(buf)), r.overlong);
		EXPECT_STREQ(buf, "");
		my_fclose(zero);
	}
}

TEST_F(FilesTest, ADirectoryReadsAsAReadError)
{
	ASSERT_EQ(mkdir(path("dir.txt").c_str(), 0755), 0);
	FILE *f = my_fopen(path("dir.txt").c_str(), "r");
	ASSERT_NE(f, nullptr) << "the system opens directories as streams";
	char buf[64] = "junk";
	// my_fgets_line tells a read error (-1) apart from end of file (1); my_fgets reports both as
	// 1.
	EXPECT_EQ(my_fgets_line(f, buf, sizeof(buf)), -1);
	EXPECT_STREQ(buf, "");
	EXPECT_EQ(my_fgets(f, buf, sizeof(buf)), 1);
	my_fclose(f);
}

TEST_F(FilesTest, HandlesTransferWholeBuffers)
{
	std::vector<unsigned char> data(40000);
	// i * 7 alone repeats every 256 bytes; adding i / 256 makes each block differ, so a chunk that
	// is repeated or misplaced shows up in the comparison.
	for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7 + i / 256);

	std::string file = path("save.raw");
	int fd = fd_make(file.c_str(), 0644);
	ASSERT_GE(fd, 0);
	EXPECT_EQ(fd_write(fd, data.data(), 40000), 0);
	EXPECT_EQ(fd_lock(fd, 1), 0);
	EXPECT_EQ(fd_close(fd), 0);

	struct stat st;
	ASSERT_EQ(stat(file.c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0644u);
	// Creation is exclusive, so replacing a file means writing a new one and moving it into place
	// with fd_move.
	EXPECT_EQ(fd_make(file.c_str(), 0644), -1) << "an existing file is never replaced";

	fd = fd_open(file.c_str(), O_RDONLY);
	ASSERT_GE(fd, 0);
	std::vector<unsigned char> back(40000);
	EXPECT_EQ(fd_read(fd, back.data(), 40000), 0);
	EXPECT_EQ(back, data);

	// Ten bytes before the end of 40000, so the next read finishes exactly at the end and the one
	// after it finds nothing.
	EXPECT_EQ(fd_seek(fd, 39990), 0);
	unsigned char tail[20];
	EXPECT_EQ(fd_read(fd, tail, 10), 0);
	EXPECT_EQ(tail[9], data[39999]);
	EXPECT_EQ(fd_read(fd, tail, 1), 1) << "nothing left to read";
	EXPECT_EQ(fd_seek(fd, 0), 0);
	std::vector<unsigned char> more(50000);
	// 1 means fewer bytes were moved than asked, here 40000 of 50000; -1 is kept for a handle that
	// is not valid, as the calls on -1 below show.
	EXPECT_EQ(fd_read(fd, more.data(), 50000), 1) << "a short transfer is reported";
	fd_close(fd);

	fd = fd_open(file.c_str(), O_RDONLY);
	EXPECT_EQ(fd_write(fd, data.data(), 10), 1) << "a refused write is reported";
	fd_close(fd);

	EXPECT_EQ(fd_open(path("missing").c_str(), O_RDONLY), -1);
	EXPECT_EQ(fd_close(-1), -1);
	EXPECT_EQ(fd_read(-1, back.data(), 1), -1);
	EXPECT_EQ(fd_write(-1, back.data(), 1), -1);
	EXPECT_EQ(fd_seek(-1, 0), -1);
	EXPECT_EQ(fd_lock(-1, 1), -1);
}

TEST_F(FilesTest, RenameAndDeleteReportRefusals)
{
	write_file("game.new", "new");
	write_file("game", "old");

	// The order matters: the old file is moved aside before the new one takes its name, so both
	// contents survive.
	EXPECT_EQ(fd_move(path("game").c_str(), path("game.old").c_str()), 0);
	EXPECT_EQ(fd_move(path("game.new").c_str(), path("game").c_str()), 0);
	EXPECT_TRUE(exists("game") && exists("game.old") && !exists("game.new"));

	// The move above already used up game.new, so the source is missing now.
	EXPECT_EQ(fd_move(path("game.new").c_str(), path("game").c_str()), -1) << "no such file";
	EXPECT_EQ(fd_move(path("game").c_str(), path("no/such/dir").c_str()), -1);
	EXPECT_TRUE(exists("game")) << "a refused rename loses nothing";

	EXPECT_EQ(fd_kill(path("game.old").c_str()), 0);
	EXPECT_FALSE(exists("game.old"));
	EXPECT_EQ(fd_kill(path("game.old").c_str()), -1);
	ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
	EXPECT_EQ(fd_kill(path("sub").c_str()), -1) << "directories are not files";

	EXPECT_EQ(fd_copy(path("game").c_str(), path("copy").c_str()), 1);
	EXPECT_FALSE(exists("copy"));
}

TEST_F(FilesTest, StreamsAndTemporaryFiles)
{
	EXPECT_EQ(my_fopen(path("missing").c_str(), "r"), nullptr);
	EXPECT_EQ(my_fclose(nullptr), -1);

	FILE *f = my_fopen(path("out.txt").c_str(), "w");
	ASSERT_NE(f, nullptr);
	// my_fputs ends the line itself, which is why "first" and "second" come back as two lines.
	EXPECT_EQ(my_fputs(f, "first", 0), 0);
	EXPECT_EQ(my_fclose(f), 0);
	f = my_fopen(path("out.txt").c_str(), "a");
	my_fputs(f, "second", 0);
	my_fclose(f);
	f = my_fopen(path("out.txt").c_str(), "r");
	char line[64];
	EXPECT_EQ(my_fgets(f, line, sizeof(line)), 0);
	EXPECT_STREQ(line, "first");
	EXPECT_EQ(my_fgets(f, line, sizeof(line)), 0);
	EXPECT_STREQ(line, "second");
	my_fclose(f);

	char name1[PATH_MAX_LEN];
	char name2[PATH_MAX_LEN];
	// Both files are open at the same time, so the second call has to find another name.
	FILE *t1 = my_fopen_temp(name1, sizeof(name1));
	FILE *t2 = my_fopen_temp(name2, sizeof(name2));
	ASSERT_NE(t1, nullptr);
	ASSERT_NE(t2, nullptr);
	EXPECT_EQ(std::strncmp(name1, "/tmp/vk", 7), 0) << name1;
	// The 7 characters of "/tmp/vk" and 6 that vary; with the terminator the name needs 14 bytes,
	// so the buffer of 8 further down is refused.
	EXPECT_EQ(std::strlen(name1), 13u);
	EXPECT_STRNE(name1, name2);
	std::fputs("knowledge\n", t1);
	my_fclose(t1);
	my_fclose(t2);

	f = my_fopen(name1, "r");
	ASSERT_NE(f, nullptr);
	EXPECT_EQ(my_fgets(f, line, sizeof(line)), 0);
	EXPECT_STREQ(line, "knowledge");
	my_fclose(f);
	// Closing does not remove these files, and they lie outside the test's own directory, so
	// TearDown would leave them behind.
	EXPECT_EQ(fd_kill(name1), 0);
	EXPECT_EQ(fd_kill(name2), 0);

	char tiny[8];
	EXPECT_EQ(my_fopen_temp(tiny, sizeof(tiny)), nullptr) << "the name would not fit";
}

TEST_F(FilesTest, CacheFreshnessAgainstTheEditDirectory)
{
	// Must come first: it points VESKLAR_DIR_EDIT into the temporary directory, where the text
	// file is then written as edit/monster.txt.
	init_file_paths((dir + "/").c_str());
	ASSERT_EQ(mkdir(VESKLAR_DIR_EDIT, 0755), 0);
	write_file("edit/monster.txt", "N:1:x\n");
	write_file("monster.raw", "cache");

	auto set_mtime = [&](const std::string &name, long sec, long usec) {
		// utimes takes the access time and then the modification time; both are set alike.
		timeval times[2] = {{sec, usec}, {sec, usec}};
		ASSERT_EQ(utimes(path(name).c_str(), times), 0);
	};

	// A cache is usable (0) when it is at least as new as its text, so equal times pass. The last
	// row differs only in microseconds, 600000 against 200000 within second 1000, and would pass
	// wrongly if whole seconds were compared.
	struct Case { const char *name; long text_sec, text_usec, raw_sec, raw_usec; errr expect; } cases[] = {
		{"cache newer", 1000, 0, 2000, 0, 0},
		{"same time", 1000, 500, 1000, 500, 0},
		{"text newer", 2000, 0, 1000, 0, -1},
		{"text newer within the second", 1000, 600000, 1000, 200000, -1},
	};
	for (const Case &c : cases) {
		set_mtime("edit/monster.txt", c.text_sec, c.text_usec);
		set_mtime("monster.raw", c.raw_sec, c.raw_usec);
		int fd = fd_open(path("monster.raw").c_str(), O_RDONLY);
		ASSERT_GE(fd, 0);
		EXPECT_EQ(check_modification_date(fd, "monster.txt"), c.expect) << c.name;
		fd_close(fd);
	}

	int fd = fd_open(path("monster.raw").c_str(), O_RDONLY);
	// With no text file there is nothing the cache could be older than, so it is accepted.
	EXPECT_EQ(check_modification_date(fd, "missing.txt"), 0) << "no text to compare with";
	fd_close(fd);
	EXPECT_EQ(check_modification_date(-1, "monster.txt"), -1) << "a cache that cannot be examined";
}

}  // namespace
