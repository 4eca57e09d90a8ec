// The cores the process may use: those of its affinity mask, as on a tablet that hands it two.
#include <gtest/gtest.h>

#include "platform/Cores.h"

#if defined(__linux__)
#include <sched.h>
#endif

using namespace moffles;

namespace {

#if defined(__linux__)
TEST(CoresTest, AThreadPinnedToFewerCoresCountsOnlyThose) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(UsableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
  int first = -1;
  for (int i = 0; i < CPU_SETSIZE && first < 0; ++i)
    if (CPU_ISSET(i, &all)) first = i;
  ASSERT_GE(first, 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  unsigned pinned = UsableCores();
  sched_setaffinity(0, sizeof all, &all);
  EXPECT_EQ(pinned, 1u);
}
#endif

}  // namespace
