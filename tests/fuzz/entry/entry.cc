// The libFuzzer program of one target, named by VESKLAR_FUZZ_TARGET when
// it is compiled.  Set-up may be kept from one input to the next here.  (Its
// suffix keeps it out of the unit tests, which take every tests/**/*.cpp.)
#include "fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	fuzz_set_persistent(true);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	return VESKLAR_FUZZ_TARGET(data, size);
}
