/*
 * Follows the load manager's state from 3, where it starts and stays through Show, to 0 on the
 * first Hide, and checks that a set hold flag makes Hide do nothing.
 */
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/LoadMan.h"

namespace {

TEST(LoadManTest, HideMovesFromShownToHiddenOnce) {
  WithGameServices([] {
    auto load = CreateService<LoadMan>(CLSID_LoadMan);
    ASSERT_TRUE(load);
    EXPECT_EQ(LoadMan::GetInstance(), load.Get());
    EXPECT_EQ(load->GetState(), 3u);
    load->Show(1);
    load->Show(2);
    EXPECT_EQ(load->GetState(), 3u);
    load->Hide();
    EXPECT_EQ(load->GetState(), 0u);
    load->Hide();
    EXPECT_EQ(load->GetState(), 0u);
    EXPECT_EQ(load->LogicUpdate(0), 40u);
    load.Reset();
    // Dropping the reference ends the manager and clears the instance pointer, so GetInstance can
    // return null.
    EXPECT_EQ(LoadMan::GetInstance(), nullptr);
  });
}

TEST(LoadManTest, TheHoldFlagKeepsHideFromActing) {
  WithGameServices([] {
    auto load = CreateService<LoadMan>(CLSID_LoadMan);
    load->SetHold(true);
    load->Hide();
    EXPECT_EQ(load->GetState(), 3u);
    load->SetHold(false);
    load->Hide();
    EXPECT_EQ(load->GetState(), 0u);
  });
}

}  // namespace
