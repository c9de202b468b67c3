// A library tree of its own for a test: the eleven sub-directories under a
// fresh temporary directory, the fixture data files of tests/fixtures/edit
// copied into "edit", and small news files ("news.txt" and "news1.txt" to
// "news4.txt", each of which reads "news N" on its first line).  The tree is
// removed when the TempLib dies; nothing is ever written into the source
// tree's lib/.
//
//   TempLib lib;
//   lib.use();                        // init_file_paths(lib.root())
//   init_vesklar();
//   EXPECT_TRUE(lib.exists("data/object.raw"));
//
// Paths given to the helpers are relative to the root ("edit/vault.txt").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The twelve library paths as a test found them.  They are strings the game
// owns and frees when it replaces them, so they are kept as copies and made
// again (or left unset, as at start-up) when the guard dies.
class LibPathsGuard {
public:
	LibPathsGuard();
	~LibPathsGuard();
	LibPathsGuard(const LibPathsGuard &) = delete;
	LibPathsGuard &operator=(const LibPathsGuard &) = delete;

private:
	std::vector<std::optional<std::string>> saved_;
};

struct FileStamp {
	std::uint64_t inode = 0;
	std::int64_t mtime_ns = 0;
	bool operator==(const FileStamp &) const = default;
};

class TempLib {
public:
	TempLib();
	~TempLib();
	TempLib(const TempLib &) = delete;
	TempLib &operator=(const TempLib &) = delete;

	// The root, ending with "/".
	const std::string &root() const { return root_; }
	std::string path(const std::string &rel) const { return root_ + rel; }
	// Sets the game's library paths to this tree, until the TempLib dies.
	void use();

	bool exists(const std::string &rel) const;
	std::string read(const std::string &rel) const;
	std::vector<unsigned char> bytes(const std::string &rel) const;
	void write(const std::string &rel, const std::string &text) const;
	void write_bytes(const std::string &rel, const std::vector<unsigned char> &data) const;
	void remove(const std::string &rel) const;
	// Sets a file's access and modification time to `secs` after the epoch.
	void set_mtime(const std::string &rel, std::int64_t secs) const;
	// The identity of a file's current content: a file renamed into place
	// gets a new inode, one left alone keeps inode and time.
	FileStamp stamp(const std::string &rel) const;

private:
	std::optional<LibPathsGuard> keep_paths_;
	std::string root_;
	int owner_ = 0;
};

// The thirteen data files, in loading order.
extern const std::vector<std::string> kDataFiles;
