// The yardstick of the start-up measurement: a program that does nothing
// but show the line the game's first screen ends with and wait for one key
// (as the game does, unbuffered), so that what the game takes beyond it is
// the game's own.
#include <termios.h>
#include <unistd.h>

int main()
{
	struct termios tio;
	if (tcgetattr(STDIN_FILENO, &tio) == 0) {
		tio.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
		tcsetattr(STDIN_FILENO, TCSANOW, &tio);
	}
	static const char line[] = "[Press any key to continue]";
	if (write(STDOUT_FILENO, line, sizeof(line) - 1) < 0) return 1;
	char key;
	return read(STDIN_FILENO, &key, 1) == 1 ? 0 : 1;
}
