// Runs one program on a fresh 80 x 24 pseudo-terminal and reports what it
// wrote there, for the measurement script.  Nothing of the program's output
// is interpreted except the two things asked for:
//
//   pty_run [-w TEXT] [-k KEYS | -s SIGNAL] [-t SECONDS] -- PROGRAM ARGS...
//
//   -w TEXT  report, as "first_screen_us N", the microseconds from just
//            before the program's exec to the moment TEXT had arrived;
//            then type KEYS (default: one blank) so that the program ends.
//   -k KEYS  what to type once TEXT is seen.
//   -s SIG   instead of typing, send the program SIG (INT, QUIT, HUP, TERM
//            or a number) once TEXT is seen: for a program that a key only
//            leads on to further screens.
//   -t SECS  give up (exit status 3) after this long; default 20.
//   -o FILE  also keep every byte the program wrote in FILE.
//
// Always reported: "bytes N" (everything the program wrote) and, for each
// phase marker "ESC ] vesklar;NAME;least=L BEL" the program wrote, a line
// "phase NAME bytes B least L" with the bytes written since the previous
// marker (the markers themselves not counted).  The exit status is the
// program's, or 3 when it had to be stopped.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using clock_type = std::chrono::steady_clock;

struct options {
	std::string wait_text;
	std::string keys = " ";
	int end_signal = 0;
	double timeout = 20.0;
	std::string raw_file;
	char **argv = nullptr;
};

// A signal by its name without "SIG", or by its number; 0 when unknown.
int signal_number(const std::string &name)
{
	static const struct {
		const char *name;
		int number;
	} names[] = {{"INT", SIGINT}, {"QUIT", SIGQUIT}, {"HUP", SIGHUP}, {"TERM", SIGTERM}};
	for (const auto &n : names) {
		if (name == n.name) return n.number;
	}
	char *end = nullptr;
	long v = std::strtol(name.c_str(), &end, 10);
	if (name.empty() || *end || v <= 0 || v >= NSIG) return 0;
	return static_cast<int>(v);
}

bool parse(int argc, char **argv, options &o)
{
	int i = 1;
	for (; i < argc; i++) {
		std::string a = argv[i];
		if (a == "--") {
			i++;
			break;
		}
		if (i + 1 >= argc) return false;
		if (a == "-w") {
			o.wait_text = argv[++i];
		} else if (a == "-k") {
			o.keys = argv[++i];
		} else if (a == "-s") {
			o.end_signal = signal_number(argv[++i]);
			if (o.end_signal <= 0) return false;
		} else if (a == "-t") {
			o.timeout = std::atof(argv[++i]);
		} else if (a == "-o") {
			o.raw_file = argv[++i];
		} else {
			return false;
		}
	}
	if (i >= argc) return false;
	o.argv = argv + i;
	return true;
}

// Splits the output at the phase markers as it arrives.
class phase_counter {
public:
	void feed(const char *p, std::size_t n)
	{
		for (std::size_t i = 0; i < n; i++) take(p[i]);
	}
	void report() const
	{
		for (const std::string &line : lines_) std::printf("%s\n", line.c_str());
	}

private:
	static constexpr char kOpen[] = "\x1b]vesklar;";

	void take(char c)
	{
		if (in_marker_) {
			if (c == '\a') {
				finish_marker();
			} else {
				marker_ += c;
			}
			return;
		}
		// Bytes that might begin a marker are held back until it is known.
		pending_ += c;
		std::size_t open_len = sizeof(kOpen) - 1;
		if (pending_.compare(0, pending_.size(), kOpen, pending_.size()) != 0 ||
		    pending_.size() > open_len) {
			// Not a marker: the first held byte is ordinary output.
			counted_ += 1;
			std::string rest = pending_.substr(1);
			pending_.clear();
			for (char r : rest) take(r);
			return;
		}
		if (pending_.size() == open_len) {
			in_marker_ = true;
			pending_.clear();
			marker_.clear();
		}
	}

	void finish_marker()
	{
		in_marker_ = false;
		std::string name = marker_;
		std::string least = "?";
		std::size_t semi = marker_.find(";least=");
		if (semi != std::string::npos) {
			name = marker_.substr(0, semi);
			least = marker_.substr(semi + 7);
		}
		lines_.push_back("phase " + name + " bytes " + std::to_string(counted_) + " least " + least);
		counted_ = 0;
	}

	std::string pending_;
	std::string marker_;
	bool in_marker_ = false;
	long counted_ = 0;
	std::vector<std::string> lines_;
};

} // namespace

int main(int argc, char **argv)
{
	options o;
	if (!parse(argc, argv, o)) {
		std::fputs("usage: pty_run [-w TEXT] [-k KEYS | -s SIGNAL] [-t SECONDS] [-o FILE] -- PROGRAM ARGS...\n", stderr);
		return 2;
	}

	struct winsize ws {};
	ws.ws_row = 24;
	ws.ws_col = 80;
	int master = -1;
	auto started = clock_type::now();
	pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
	if (pid < 0) {
		std::perror("forkpty");
		return 2;
	}
	if (pid == 0) {
		execvp(o.argv[0], o.argv);
		std::perror("exec");
		_exit(127);
	}

	auto deadline = started + std::chrono::duration_cast<clock_type::duration>(
	                                  std::chrono::duration<double>(o.timeout));
	std::string window;  // the output seen so far, while waiting for TEXT
	bool seen = o.wait_text.empty();
	long total = 0;
	long first_us = -1;
	phase_counter phases;
	bool timed_out = false;

	FILE *raw = nullptr;
	if (!o.raw_file.empty() && !(raw = std::fopen(o.raw_file.c_str(), "wb"))) {
		std::perror(o.raw_file.c_str());
		kill(pid, SIGKILL);
		return 2;
	}

	char buf[65536];
	for (;;) {
		auto now = clock_type::now();
		if (now >= deadline) {
			timed_out = true;
			break;
		}
		int wait_ms = static_cast<int>(
		        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) + 1;
		struct pollfd pfd {master, POLLIN, 0};
		int r = poll(&pfd, 1, wait_ms);
		if (r < 0 && errno == EINTR) continue;
		if (r <= 0) continue;
		ssize_t got = read(master, buf, sizeof(buf));
		if (got < 0 && errno == EINTR) continue;
		// EIO: the program closed its side of the terminal.
		if (got <= 0) break;
		auto arrived = clock_type::now();
		total += got;
		if (raw) std::fwrite(buf, 1, static_cast<std::size_t>(got), raw);
		phases.feed(buf, static_cast<std::size_t>(got));
		if (!seen) {
			window.append(buf, static_cast<std::size_t>(got));
			if (window.find(o.wait_text) != std::string::npos) {
				seen = true;
				first_us = static_cast<long>(
				        std::chrono::duration_cast<std::chrono::microseconds>(arrived - started).count());
				if (o.end_signal) {
					kill(pid, o.end_signal);
				} else if (write(master, o.keys.data(), o.keys.size()) < 0) {
					break;
				}
			}
		}
	}

	int status = 0;
	if (timed_out) {
		kill(pid, SIGKILL);
	}
	waitpid(pid, &status, 0);
	close(master);
	if (raw) std::fclose(raw);

	if (first_us >= 0) std::printf("first_screen_us %ld\n", first_us);
	std::printf("bytes %ld\n", total);
	phases.report();
	if (timed_out || (!o.wait_text.empty() && first_us < 0)) return 3;
	return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}
