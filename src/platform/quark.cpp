// The quark table.
//
// Guarantees: equal texts share one index for as long as the table lives;
// an index is never reused or changed; the table never grows past QUARK_MAX.
#include "platform/quark.h"

#include "platform/memory.h"
#include "platform/util.h"

#include <cstring>

cptr *quark__str = nullptr;
s16b quark__num = 1;

errr quarks_init()
{
	quarks_free();
	quark__str = static_cast<cptr *>(ralloc(QUARK_MAX * sizeof(cptr)));
	for (int i = 0; i < QUARK_MAX; i++) quark__str[i] = nullptr;
	quark__num = 1;
	return 0;
}

errr quarks_free()
{
	if (quark__str) {
		for (int i = 1; i < quark__num; i++) string_free(quark__str[i]);
		quark__str = static_cast<cptr *>(rnfree(quark__str, QUARK_MAX * sizeof(cptr)));
	}
	quark__num = 1;
	return 0;
}

s16b quark_add(cptr str)
{
	if (!str || !quark__str) return 0;
	for (s16b i = 1; i < quark__num; i++)
		if (streq(quark__str[i], str)) return i;
	if (quark__num >= QUARK_MAX) return 0;
	quark__str[quark__num] = string_make(str);
	return quark__num++;
}

cptr quark_str(s16b i)
{
	if (!quark__str || i < 0 || i >= quark__num) return nullptr;
	return quark__str[i];
}
