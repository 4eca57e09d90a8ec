// How the process's allocator is set up for a game that makes big picture buffers now and then.
#pragma once

namespace moffles {

// Buffers from 4 MB up (whole pictures) come straight from the system and go back to it when freed
// (glibc would otherwise raise that bar after the first such free and keep later ones in its
// heaps), and eight heaps serve all threads: fewer held the start-up's workers up on each other's
// locks (the Moffles' animations were read twice as slowly beside the sounds being made), more
// keep more freed memory in heaps of their own. Smaller buffers stay in the heaps: fetching every one fresh from the system
// made a room's first visit half as slow again. Call it first thing in main. Elsewhere than glibc
// it does nothing.
void TuneAllocator();

}  // namespace moffles
