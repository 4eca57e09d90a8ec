// How many cores this process may run on: the ones its affinity mask allows (a process pinned to
// two cores of a big machine, or a cheap tablet's scheduler handing it two, starts the threads two
// cores can use), not how many the machine has. At least 1; 1 in a browser build without threads.
#pragma once

namespace moffles {

unsigned UsableCores();

}  // namespace moffles
