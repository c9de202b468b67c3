#include "platform/main.h"

#include <cstdio>

int vesklar_main(int, char **)
{
	std::fputs("Unable to prepare any 'display module'!\n", stderr);
	return 1;
}
