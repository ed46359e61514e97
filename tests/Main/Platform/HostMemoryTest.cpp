/*
 * Checks that the host's memory figure reads zero before it is fetched and afterwards equals the
 * page count times the page size that sysconf reports, with the result and the total each logged
 * once.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksiPhoneZIZ/Classes/HostMemory.h"

namespace {

TEST(HostMemoryTest, TheMemoryIsZeroUntilFetchedThenTheMachinesOwnAndLogged) {
  // The zero check needs a process in which nothing has fetched the figure yet, whichever tests
  // ran before.
  VunksTest::InFreshProcess([] {
    EXPECT_EQ(GetTotalMemory(), 0u);
    EXPECT_FALSE(CommonGameData::UseLargeScreenBundles());
    VunksTest::LogCapture log;
    FetchHostMemoryInfo();
    const uint64_t pages = static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES));
    const uint64_t pageSize = static_cast<uint64_t>(sysconf(_SC_PAGE_SIZE));
    EXPECT_EQ(GetTotalMemory(), pages * pageSize);
    EXPECT_EQ(log.Count("Return value 0\n"), 1u);
    EXPECT_EQ(log.Count("Total Memory = " + std::to_string(GetTotalMemory()) + "\n"), 1u);
    // Any machine this runs on has more than the 247 MiB the large-screen bundles need.
    EXPECT_TRUE(CommonGameData::UseLargeScreenBundles());
  });
}

}  // namespace
