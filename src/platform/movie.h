// Recording and playback of movies of the screen.
//
// Guarantees: `flush_ringbuf` may be called at any time, recording or not;
// it never blocks.
#pragma once

// Let the movie relay send the drawing it still holds; called each time the
// terminal looks for a key.
void flush_ringbuf();
