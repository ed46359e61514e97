// What the contact cell's and the invite panel's tests share on the online screens' fixture: the
// classes of the cell, the panel, the screen that shows one cell and the match-settings panel
// made available by class id, the screen opened over a signed-in account with its friends, and
// the screen's cell and panel found.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "Support/FrontEndFixture.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Online/ContactCellScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_InviteFriendsPanel.h"
#include "VunksVUD/Screens/SetupScreens/Q7_MatchSettingsPanel.h"

namespace OnlineScreensTest::ContactKit {

constexpr const char* kBobGuid = "b0b0b0b0-1111-4222-8333-444455556666";
constexpr const char* kCidGuid = "c1d0c1d0-1111-4222-8333-444455556666";

inline Player Bob() { return {kBobGuid, "bob", {7, 0, 0}}; }

inline void RegisterClasses() {
  FrontEndTest::ReplaceClass(CLSID_Q7_Contact_GridItem, Q7_Contact_GridItem::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_InviteFriendsPanel, Q7_InviteFriendsPanel::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_ContactCellScreen, ContactCellScreen::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_MatchSettingsPanel, Q7_MatchSettingsPanel::StaticClass());
}

inline ContactCellScreen* Screen(OnlineScreens& o) { return dynamic_cast<ContactCellScreen*>(o.Current()); }
inline Q7_Contact_GridItem* Cell(OnlineScreens& o) {
  ContactCellScreen* s = Screen(o);
  return s ? s->GetCell() : nullptr;
}
inline Q7_InviteFriendsPanel* Panel(OnlineScreens& o) {
  BaseScreen* s = o.Current();
  return s ? dynamic_cast<Q7_InviteFriendsPanel*>(s->FindPanelByName("inviteFriends")) : nullptr;
}

// Signed in as alice with these friends (the friends service refreshed through the web
// service), then the screen of one contact cell shown.
inline void Open(OnlineScreens& o, const std::vector<Player>& friendsList) {
  RegisterClasses();
  o.SignIn("alice");
  ASSERT_TRUE(o.GiveFriends(friendsList));
  ContactCellScreen::ScreenStackPush();
  o.ui.Frames(3);
  ASSERT_EQ(o.Shown(), "ContactCellScreen");
}

// The screen's cell pressed and the invite panel slid in.
inline Q7_InviteFriendsPanel* OpenPanel(OnlineScreens& o) {
  EXPECT_TRUE(o.Click(ContactCellScreen::kCellName));
  o.ui.Frames(10);
  return Panel(o);
}

// The panel's windows of that name, in the order it made them.
inline std::vector<BaseWindow*> Children(BaseWindow* panel, const char* name) {
  std::vector<BaseWindow*> found;
  for (uint32_t i = 0; panel && i < panel->GetChildCount(); ++i)
    if (panel->GetChild(i)->GetName() == name) found.push_back(panel->GetChild(i));
  return found;
}

}  // namespace OnlineScreensTest::ContactKit
