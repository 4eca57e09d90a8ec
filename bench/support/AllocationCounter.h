// Counts every heap allocation of the process, so a benchmark can show that a steady frame makes
// none. Linked into every benchmark.
#pragma once

namespace moffles::bench {
long Allocations();
}  // namespace moffles::bench
