// The allocator behind every table of the game.  A failed allocation never
// returns to the caller unnoticed: it ends in `rpanic`, which ends the run.
#include "platform/memory.h"

#include "platform/util.h"

#include <cstdlib>
#include <cstring>

vptr (*ralloc_aux)(huge len) = nullptr;
vptr (*rnfree_aux)(vptr p, huge len) = nullptr;
vptr (*rpanic_aux)(huge len) = nullptr;

vptr rpanic(huge len)
{
	if (rpanic_aux) return rpanic_aux(len);
	core("Out of Memory!");
}

vptr ralloc(huge len)
{
	if (len == 0) return nullptr;
	vptr mem = ralloc_aux ? ralloc_aux(len) : std::malloc(len);
	if (!mem) mem = rpanic(len);
	return mem;
}

vptr rnfree(vptr p, huge len)
{
	if (len == 0) return nullptr;
	if (rnfree_aux) return rnfree_aux(p, len);
	std::free(p);
	return nullptr;
}

char *string_make(cptr str)
{
	if (!str) return nullptr;
	huge len = static_cast<huge>(std::strlen(str) + 1);
	char *res = static_cast<char *>(ralloc(len));
	// An out-of-memory hook may hand back nothing.
	if (!res) return nullptr;
	std::memcpy(res, str, len);
	return res;
}

errr string_free(cptr str)
{
	if (!str) return 0;
	rnfree(const_cast<char *>(str), static_cast<huge>(std::strlen(str) + 1));
	return 0;
}
