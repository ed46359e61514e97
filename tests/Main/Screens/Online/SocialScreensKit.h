// What the social hub's and the recent players' tests share on the online screens' fixture: the
// classes of both screens, their cells and the screens they open made available by class id,
// signed in as alice; the friends refresh and the previous-games request answered as the web
// service answers them; the enabled state of a window and the pop-up's button pressed.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndFixture.h"
#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedGamesList.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayerGridItem.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayersScreen.h"
#include "VunksVUD/Screens/Online/Q7_SocialScreen.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"

namespace OnlineScreensTest::SocialKit {

using VunksTest::FinishedGame;
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";
constexpr const char* kCarol = "c0c0c0c0-1111-4222-8333-444455556666";
constexpr const char* kDave = "d0d0d0d0-1111-4222-8333-444455556666";
// The signed-in user's GUID (the fixture's account).
constexpr const char* kAlice = ScriptedOnline::kTestGuid;

inline void RegisterClasses() {
  FrontEndTest::ReplaceClass(CLSID_Q7_SocialScreen, Q7_SocialScreen::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_RecentPlayersScreen, Q7_RecentPlayersScreen::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_RecentPlayerGridItem, Q7_RecentPlayerGridItem::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_FriendsList, Q7_FriendsList::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_Contact_GridItem, Q7_Contact_GridItem::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_SendMessagePanel, SendMessagePanel::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_FriendSearchMan, Q7_FriendSearchMan::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_AsyncMatchSettingsScreen, Q7_AsyncMatchSettingsScreen::StaticClass());
}

inline FinishedGame Game(int32_t id, const char* opponent, const char* name, const char* winner, uint8_t avatar = 1,
                         int64_t endTime = 1735689600) {
  FinishedGame g;
  g.id = id;
  g.opponent = opponent;
  g.name = name;
  g.winner = winner;
  g.avatar[0] = avatar;
  g.endTime = endTime;
  return g;
}

inline bool Enabled(const BaseWindow* w) { return w && !w->HasFlag(BaseWindow::kFlagDisabled, false); }

struct Kit {
  explicit Kit(OnlineScreens& online) : o(online) {
    RegisterClasses();
    o.SignIn("alice");
  }
  // The friends refresh a screen started, answered with these lists.
  bool AnswerFriends(const std::vector<Player>& friendsList, const std::vector<Player>& blocked = {}) {
    return o.AnswerEnciphered(UserListPayload(friendsList)) && o.AnswerEnciphered(UserListPayload(blocked));
  }
  // The previous-games request answered with these games (false when none was sent last).
  bool AnswerGames(const std::vector<FinishedGame>& games) {
    const std::vector<ScriptedOnline::Request> sent = o.Sent("getGames.php");
    if (sent.empty() || sent.back().Param("type") != "previous") return false;
    return o.AnswerEnciphered(VunksTest::PreviousGamesPayload(games));
  }
  // The previous-games list fetched for the online services as the social hub leaves it.
  bool HoldGames(const std::vector<FinishedGame>& games) {
    if (!o.server->RequestPreviousGames({})) return false;
    o.ui.Frames(3);
    return AnswerGames(games);
  }
  // Every attempt of the oldest waiting request fails, until a pop-up shows.
  bool FailUntilPopUp() {
    for (int i = 0; i < 60 && !o.PopUp(); ++i) {
      if (o.Waiting() > 0) o.online.connector.AnswerOldest(ScriptedReply::Failure());
      o.ui.Frames(1);
    }
    return o.PopUp() != nullptr;
  }
  void PressPopUp(uint32_t button) {
    Q7_PopUpPanel* popUp = o.PopUp();
    ASSERT_NE(popUp, nullptr);
    o.ui.Frames(30);  // it slides in
    ASSERT_NE(popUp->GetButton(button), nullptr);
    ASSERT_TRUE(o.ui.Click(o.Current()->GetPanelParentWindow(), popUp->GetButton(button)->GetName().c_str()));
    o.ui.Frames(30);
  }
  std::string Focus() const { return o.Current() ? o.Current()->GetNavigation().GetSelected().c_str() : ""; }

  OnlineScreens& o;
};

}  // namespace OnlineScreensTest::SocialKit
