// The movie relay's hold on drawing.  Nothing is held yet, so flushing it
// never blocks and never draws.
#include "platform/movie.h"

void flush_ringbuf()
{
	// Nothing is held back until the relay exists.
}
