#include "platform/movie.h"

void flush_ringbuf()
{
	// Nothing is held back until the relay exists.
}
