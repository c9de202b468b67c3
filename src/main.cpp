// The game binary: everything lives in the library; this only hands over
// the command line.
#include "platform/main.h"

int main(int argc, char **argv)
{
	return vesklar_main(argc, argv);
}
