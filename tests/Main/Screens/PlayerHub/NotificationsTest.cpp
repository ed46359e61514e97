// The hub's notification box from the web service's list (a scripted get3 reply read by the
// real parser): the cells of every kind (colour, icon, text),
// which notices of one game collapse into one cell, a list longer than it may be, game lines that
// open the asynchronous-games screen, messages that open the view panel, deleting and replying,
// presses on cells whose entry has changed, texts from outside shown as they stand, and the
// friends service's late answer after the hub has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerHubFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksiPhoneZIZ/Classes/DateStrings.h"

namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using namespace PlayerHub;

// A signed-in hub with the list answered.
struct Box {
  // The list's reply is queued before the hub opens, so that the request made on opening finds it.
  // The frames afterwards let the cells be built before a test reads them.
  explicit Box(World& w, const std::vector<Note>& notes) : h(w) {
    SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
    h.SignIn();
    h.QueueList(notes);
    hub = h.Open();
    EXPECT_NE(hub, nullptr);
    h.ui.Frames(3);
  }
  // The helpers answer null, 0 or false when the hub did not open, so a test fails on its own
  // check rather than on a null pointer.
  GridList* Grid() const { return hub ? hub->GetNotificationGrid() : nullptr; }
  Q7_IconTextGridItem* Cell(uint32_t i) const {
    return Grid() ? dynamic_cast<Q7_IconTextGridItem*>(Grid()->GetItem(i)) : nullptr;
  }
  uint32_t Cells() const { return Grid() ? Grid()->GetItemCount() : 0; }
  // The cell's own press, as its touch zone makes it.
  void Press(uint32_t i) {
    Q7_IconTextGridItem* cell = Cell(i);
    ASSERT_NE(cell, nullptr);
    // Activates the cell directly, with no pointer position involved, so where the cell stands in
    // the scrolled box does not matter.
    cell->Activate();
    h.ui.Frames(3);
  }
  ViewMessagePanel* View() const {
    return hub ? dynamic_cast<ViewMessagePanel*>(hub->GetPanel(hub->GetViewMessagePanelIndex())) : nullptr;
  }
  SendMessagePanel* Send() const {
    return hub ? dynamic_cast<SendMessagePanel*>(hub->GetPanel(hub->GetSendMessagePanelIndex())) : nullptr;
  }
  bool Showing(int32_t index) const { return hub && hub->IsPanelShown(index); }

  HubWorld h;
  Q7_PlayerHubScreen* hub = nullptr;
};

// The expected date comes from FormatDateTime() itself, so the tests check where the date stands
// in a line, and the machine's time zone makes no difference.
std::string DateOf(int64_t t) {
  char date[64];
  FormatDateTime(static_cast<double>(t), date, sizeof date);
  return date;
}

TEST(HubNotifications, EveryKindGetsItsColourItsIconAndTheDatedLine) {
  WithFrontEnd([](World& w) {
    Texts texts;
    const struct {
      int32_t kind;
      bool isNew;
      uint32_t colourSet;
      int32_t icon;
      float scale;
    } kinds[] = {{1, false, 38, 284, 0.6f}, {2, false, 39, 204, 0.6f}, {3, false, 40, 213, 0.6f},
                 {4, false, 41, 267, 0.6f}, {5, false, 41, 267, 0.6f}, {6, false, 40, 213, 0.6f},
                 {7, false, 42, 251, 0.6f}, {8, false, 43, 98, 0.6f},  {9, true, 37, 328, 0.6f},
                 {9, false, 37, 273, 0.6f}, {0, false, 37, 14, 0.0f}};
    std::vector<Note> entries;
    for (size_t i = 0; i < std::size(kinds); ++i) {
      // Every notice gets a game id of its own (100 + i). With a shared id, kinds 1 and 2 would
      // collapse into one cell and the count would fall short.
      Note e = kinds[i].kind == 9 ? MessageEntry(static_cast<int32_t>(i), kGuid1, "Ann", "hi", kinds[i].isNew)
                                  : Notice(kinds[i].kind, 100 + static_cast<int32_t>(i), "A line");
      // The times lie an hour apart, so a cell showing another entry's date would fail.
      e.time = 1767225600 + static_cast<int64_t>(i) * 3600;
      entries.push_back(e);
    }
    Box b(w, entries);
    ASSERT_EQ(b.Cells(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) {
      SCOPED_TRACE(i);
      Q7_IconTextGridItem* cell = b.Cell(static_cast<uint32_t>(i));
      ASSERT_NE(cell, nullptr);
      // Kind 9 appears twice, new and not new: the colour set stays 37 and just the icon changes,
      // 328 against 273. Kind 0 shares that colour set but has picture 14 at scale 0.
      EXPECT_EQ(cell->GetColourSet(), static_cast<int32_t>(kinds[i].colourSet));
      EXPECT_EQ(cell->GetIconGraphicId(), kinds[i].icon);
      EXPECT_FLOAT_EQ(cell->GetIconScale(), kinds[i].scale);
      EXPECT_EQ(cell->GetPlacement(), 3);
      EXPECT_EQ(cell->GetJustification(), 4u);
      EXPECT_EQ(cell->GetBoxStyle(), 8);
      // A message's line names its sender and leaves out the text "hi"; a notice shows its own
      // text.
      const std::string line = kinds[i].kind == 9 ? "Message from Ann" : "A line";
      EXPECT_EQ(std::string(cell->GetText().c_str()),
                "%COL(255,200,0)%" + DateOf(entries[i].time) + "%COL(DEF,DEF,DEF)%\n" + line);
    }
    auto* title = Q7_StaticText::Cast(b.hub->GetNotificationTitle());
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetText().c_str(), "Notifications");
    EXPECT_EQ(title->GetColourSet(), 17);
  });
}

TEST(HubNotifications, NoticesOfOneGameCollapseButNudgesAndMessagesStandApart) {
  WithFrontEnd([](World& w) {
    // The ids are what each cell must carry. A nudge has its game id plus 4444444, so for game 7
    // it is 4444451, apart from the 7 that the other notices share. Messages carry -1, here
    // 0xFFFFFFFF. 9999 is this table's own mark for "count the cell, do not check its id".
    const struct {
      const char* what;
      std::vector<Note> entries;
      std::vector<uint32_t> ids;
    } cases[] = {
        {"32 games", {}, {}},
        {"a turn and an inactive opponent of one game",
         {Notice(1, 7, "turn"), Notice(2, 7, "inactive")},
         {7}},
        {"and a nudge", {Notice(1, 7, "turn"), Notice(2, 7, "inactive"), Notice(8, 7, "nudge")}, {7, 7 + 4444444}},
        {"two messages", {MessageEntry(1, kGuid1, "A", "x"), MessageEntry(2, kGuid1, "A", "y")}, {0xFFFFFFFFu, 0xFFFFFFFFu}},
        {"game ids near the top do not wrap onto others",
         {Notice(8, 2143039204, "nudge"), Notice(8, 2143039204, "nudge again"), Notice(1, -2147483647 + 4444444, "x")},
         {9999u, 9999u, static_cast<uint32_t>(-2147483647 + 4444444)}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      std::vector<Note> entries = c.entries;
      std::vector<uint32_t> ids = c.ids;
      if (entries.empty())
        for (int32_t i = 0; i < 32; ++i) {
          // 1 + i % 7 runs through kinds 1 to 7 and starts over, so i = 6 gives 7 and i = 7 gives
          // 1. Nudges (kind 8) are left out, which is why the plain game id is expected as the
          // cell's id.
          entries.push_back(Notice(1 + i % 7, 1000 + i, "line"));
          ids.push_back(static_cast<uint32_t>(1000 + i));
        }
      Box b(w, entries);
      // In the last case 2143039204 + 4444444 is 2147483648, one more than a signed 32-bit number
      // holds. All three entries must still have a cell of their own.
      ASSERT_EQ(b.Cells(), ids.size());
      for (size_t i = 0; i < ids.size(); ++i) {
        BaseGridItem* cell = b.Grid()->GetItem(static_cast<uint32_t>(i));
        ASSERT_NE(cell, nullptr);
        if (ids[i] != 9999u) {
          EXPECT_EQ(static_cast<uint32_t>(cell->GetId()), ids[i]) << i;
        }
      }
    }
  });
}

TEST(HubNotifications, AListLongerThanThirtyTwoShowsThirtyTwo) {
  WithFrontEnd([](World& w) {
    std::vector<Note> entries;
    // Forty different game ids, so nothing collapses and the limit alone brings the count down to
    // 32.
    for (int32_t i = 0; i < 40; ++i) entries.push_back(Notice(1, i, "line"));
    Box b(w, entries);
    EXPECT_EQ(b.Cells(), 32u);
    // A later list that fails leaves the box empty rather than showing what is gone.
    b.h.QueueList({}, -1);
    // Asks for the list again with the hub's own method as the callback, so the failed reply
    // reaches the open hub and its box is rebuilt.
    b.h.server->RequestNotifications(GenericCallback::ZeroParam<Q7_PlayerHubScreen>::Make(
        &Q7_PlayerHubScreen::OnNotificationsReceived, b.hub));
    b.h.ui.Frames(4);
    EXPECT_EQ(b.Cells(), 0u);
  });
}

TEST(HubNotifications, AGameLineOpensTheGamesScreenOnThatGameOnceOnTheStack) {
  WithFrontEnd([](World& w) {
    const struct {
      // In the first case the games screen already lies under the hub, so the press must go back
      // to it instead of stacking a second one. In the second it is not there and is added on top
      // of TestScreenA.
      const char* cameFrom;
      std::vector<std::string> below;  // the stack under the hub before the press
      std::vector<std::string> after;
    } cases[] = {
        {"Q7_AsyncScreen", {"TestScreenA", "Q7_AsyncScreen"}, {"TestScreenA", "Q7_AsyncScreen"}},
        {"TestScreenA", {"TestScreenA"}, {"TestScreenA", "Q7_AsyncScreen"}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.cameFrom);
      // Cleared before the HubWorld is built, so the stack left by the previous case does not
      // count in this one's expected stack.
      w.frontEnd->ClearScreenStack();
      HubWorld h(w);
      SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
      h.SignIn();
      if (c.below.size() > 1)
        h.w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("Q7_AsyncScreen", CLSID_Q7_AsyncScreen));
      h.QueueList({Notice(1, 77, "turn"), Notice(3, -1, "no game")});
      Q7_PlayerHubScreen* hub = h.Open(c.cameFrom);
      ASSERT_NE(hub, nullptr);
      h.ui.Frames(3);
      GridList* grid = hub->GetNotificationGrid();
      ASSERT_EQ(grid->GetItemCount(), 2u);
      // Game id -1 does nothing.
      grid->GetItem(1)->Activate();
      h.ui.Frames(3);
      // The same hub object is still there after the press on the line without a game.
      ASSERT_EQ(h.Hub(), hub);
      grid->GetItem(0)->Activate();
      h.ui.Frames(3);
      EXPECT_EQ(h.Stack(), c.after);
      // The hub itself leaves the stack in both cases, so going back from the games screen does
      // not pass through it.
      EXPECT_EQ(h.Hub(), nullptr);
    }
  });
}

TEST(HubNotifications, AMessageOpensTheViewPanelOnlyWithSenderNameAndText) {
  WithFrontEnd([](World& w) {
    // One complete message, then four that each spoil a single field, so a failure names the field
    // that was not checked.
    const struct {
      const char *sender, *name, *text;
      bool opens;
    } cases[] = {{kGuid1, "Ann", "Hello", true},
                 {"", "Ann", "Hello", false},
                 // Not a GUID of the service's form: no sender to answer.
                 {"zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz", "Ann", "Hello", false},
                 {kGuid1, "", "Hello", false},
                 {kGuid1, "Ann", "", false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.sender) + "/" + c.name + "/" + c.text);
      Box b(w, {MessageEntry(5, c.sender, c.name, c.text)});
      // The cell is there even for an incomplete message; what is refused is the opening of the
      // panel.
      ASSERT_EQ(b.Cells(), 1u);
      b.Press(0);
      b.h.ui.Frames(10);
      EXPECT_EQ(b.Showing(b.hub->GetViewMessagePanelIndex()), c.opens);
      if (!c.opens) continue;
      ASSERT_NE(b.View(), nullptr);
      XString sender, name;
      int32_t id = -1;
      // Returns three values through its arguments. id starts at -1, so a 5 can just have come
      // from the message.
      b.View()->GetMessageSender(sender, name, id);
      EXPECT_STREQ(sender.c_str(), kGuid1);
      EXPECT_STREQ(name.c_str(), "Ann");
      EXPECT_EQ(id, 5);
      EXPECT_STREQ(b.View()->GetMessage().c_str(), "Hello");
      // The back key closes the panel, not the hub.
      b.h.w.frontEnd->RequestBack();
      b.h.ui.Frames(10);
      EXPECT_FALSE(b.Showing(b.hub->GetViewMessagePanelIndex()));
      EXPECT_EQ(b.h.Hub(), b.hub);
    }
  });
}

TEST(HubNotifications, DeleteClosesThePanelAndTheConfirmationRebuildsTheBox) {
  WithFrontEnd([](World& w) {
    Texts texts;
    Box b(w, {MessageEntry(5, kGuid1, "Ann", "Hello"), MessageEntry(6, kGuid2, "Bob", "Hi"), Notice(1, 9, "turn")});
    ASSERT_EQ(b.Cells(), 3u);
    b.Press(0);
    b.h.ui.Frames(10);
    ASSERT_TRUE(b.Showing(b.hub->GetViewMessagePanelIndex()));
    // No id is passed: the hub deletes the message that the view panel was opened with.
    b.hub->OnDeleteMessage();
    b.h.ui.Frames(10);
    EXPECT_FALSE(b.Showing(b.hub->GetViewMessagePanelIndex()));
    // The id sent is the message's own, 5, and not its place in the list, which is 0.
    EXPECT_EQ(b.h.DeleteRequests(), std::vector<int32_t>{5});
    EXPECT_EQ(b.Cells(), 3u) << "the line stays until the server confirms";
    // The reply "0" is the server's confirmation. Just after it does the entry go, and the box is
    // rebuilt with two cells.
    ASSERT_TRUE(b.h.online.connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered("0"))));
    b.h.ui.Frames(3);
    ASSERT_EQ(b.Cells(), 2u);
    // Bob's message has moved up to the first cell, so the right line was removed.
    EXPECT_NE(std::string(b.Cell(0)->GetText().c_str()).find("Message from Bob"), std::string::npos);

    // A message id below 0 is not sent to the server; the panel just closes.
    b.h.Fetch(b.hub, {MessageEntry(-1, kGuid3, "Cy", "Yo")});
    ASSERT_EQ(b.Cells(), 1u);
    b.Press(0);
    b.h.ui.Frames(10);
    b.hub->OnDeleteMessage();
    b.h.ui.Frames(10);
    // Still one request, the earlier one for message 5: closing the panel sent nothing for id -1.
    EXPECT_EQ(b.h.DeleteRequests().size(), 1u);
    EXPECT_FALSE(b.Showing(b.hub->GetViewMessagePanelIndex()));
  });
}

TEST(HubNotifications, APressAfterTheListChangedOpensThePressedCellsOwnEntry) {
  WithFrontEnd([](World& w) {
    Box b(w, {MessageEntry(5, kGuid1, "Ann", "First"), MessageEntry(6, kGuid2, "Bob", "Second")});
    ASSERT_EQ(b.Cells(), 2u);
    // The first message gone from the list; the box not yet rebuilt.
    ASSERT_TRUE(RemoveNotification(5));
    // With message 5 gone, "Second" is now first in the list while its cell is still the second
    // one. Looking the entry up by the cell's position would miss it.
    b.Press(1);
    b.h.ui.Frames(10);
    ASSERT_TRUE(b.Showing(b.hub->GetViewMessagePanelIndex()));
    EXPECT_STREQ(b.View()->GetMessage().c_str(), "Second");
    b.View()->Close();
    b.h.ui.Frames(10);
    // The deleted entry's cell opens nothing.
    b.Press(0);
    b.h.ui.Frames(10);
    EXPECT_FALSE(b.Showing(b.hub->GetViewMessagePanelIndex()));
  });
}

// The friends list's reply (Ann on it or not) and the blocked list's, as the service sends them.
void QueueFriends(Box& b, bool annIsFriend) {
  // The zero byte is part of the reply's form. It is added as a std::string of its own because
  // text after a zero inside a literal would be cut off when the literal is turned into a string.
  const std::string ann = std::string(kGuid1) + "^Ann" + std::string(1, '\0') + "1^2^3^";
  // The friends list is queued first and the blocked list second, matching the order in which the
  // two are asked for.
  b.h.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(annIsFriend ? "0^" + ann : "0^")));
  b.h.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
}

// How many friends requests of the operation were sent.
int FriendsRequests(const Box& b, const char* op) {
  int n = 0;
  // The comparison is true or false and adds 1 or 0.
  for (const ScriptedOnline::Request& r : b.h.online.Sent()) n += r.Param("op") == op;
  return n;
}

TEST(HubNotifications, AReplyToAFriendOpensTheSendPanelAndToAStrangerAsksFirst) {
  WithFrontEnd([](World& w) {
    // A friend goes straight to the send panel. A stranger brings up a question: Yes opens the
    // send panel, No leaves the message on view.
    const struct {
      bool isFriend;
      int answer;  // -1 none needed, 0 No, 1 Yes
      bool sendOpen, viewOpen;
    } cases[] = {{true, -1, true, false}, {false, 1, true, false}, {false, 0, false, true}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.isFriend) + " " + std::to_string(c.answer));
      Box b(w, {MessageEntry(5, kGuid1, "Ann", "Hello")});
      b.Press(0);
      b.h.ui.Frames(10);
      ASSERT_TRUE(b.Showing(b.hub->GetViewMessagePanelIndex()));
      ASSERT_NE(b.View(), nullptr);
      // The service's friends list (Ann on it or not), then an empty blocked list.
      QueueFriends(b, c.isFriend);
      // Taken before the reply is pressed. A change in the counter then tells that a question came
      // up, and an equal count that none did.
      const uint32_t popUps = b.h.w.frontEnd->GetPopUpCounter();
      b.View()->OnReplyPressed();
      b.h.ui.Frames(30);
      EXPECT_EQ(FriendsRequests(b, "get_all_friends"), 1);
      EXPECT_EQ(b.h.friends.IsFriend(kGuid1), c.isFriend);
      if (c.answer >= 0) {
        ASSERT_NE(b.h.w.frontEnd->GetPopUpCounter(), popUps);
        EXPECT_EQ(b.h.PopUpMessage(), "FEText.Replay.NotFriend");
        Q7_PopUpPanel* popUp = b.h.PopUp();
        ASSERT_NE(popUp, nullptr);
        // Button 0 (the rightmost) is Yes; the back key presses No.
        if (c.answer == 1)
          ASSERT_TRUE(b.h.ui.Click(b.hub->GetPanelParentWindow(), popUp->GetButton(0)->GetName().c_str()));
        else
          b.h.w.frontEnd->RequestBack();
        b.h.ui.Frames(20);
      } else {
        EXPECT_EQ(b.h.w.frontEnd->GetPopUpCounter(), popUps) << "a friend is not asked";
      }
      EXPECT_EQ(b.Showing(b.hub->GetSendMessagePanelIndex()), c.sendOpen);
      EXPECT_EQ(b.Showing(b.hub->GetViewMessagePanelIndex()), c.viewOpen);
      if (c.sendOpen) {
        // Whichever way the send panel was reached, it must be addressed to the message's sender.
        EXPECT_STREQ(b.Send()->GetRecipientId().c_str(), kGuid1);
        EXPECT_STREQ(b.Send()->GetRecipientName().c_str(), "Ann");
        b.h.w.frontEnd->RequestBack();
        b.h.ui.Frames(10);
        EXPECT_FALSE(b.Showing(b.hub->GetSendMessagePanelIndex())) << "back closes the send panel";
        EXPECT_EQ(b.h.Hub(), b.hub);
      }
    }
  });
}

TEST(HubNotifications, AFriendsAnswerAfterTheHubHasGoneCallsNothing) {
  WithFrontEnd([](World& w) {
    Box b(w, {MessageEntry(5, kGuid1, "Ann", "Hello")});
    b.Press(0);
    b.h.ui.Frames(10);
    // The friends list's reply is held back until the hub has gone.
    b.h.online.connector.Queue(ScriptedReply::Withheld());
    b.View()->OnReplyPressed();
    b.h.ui.Frames(3);
    // Makes sure the request is really in flight before the hub is left; otherwise the late answer
    // below would test nothing.
    ASSERT_EQ(FriendsRequests(b, "get_all_friends"), 1);
    b.hub->OnBackButton();
    b.h.ui.Frames(5);
    ASSERT_EQ(b.h.Shown(), "TestScreenA");
    // Leaving the hub has to cancel the friends service, since its pending callback would
    // otherwise lead to a hub that is gone.
    EXPECT_TRUE(b.h.friends.IsCancelled());
    // The blocked list's reply is queued before the friends reply is released, so that a follow-up
    // request would find an answer and could run on to the callback.
    b.h.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
    ASSERT_TRUE(b.h.online.connector.AnswerOldest(
        ScriptedReply::Text(ScriptedOnline::Enciphered(std::string("0^") + kGuid1 + "^Ann" + std::string(1, '\0') + "1^2^3^"))));
    b.h.ui.Frames(5);
    // The late reply must change nothing: a call into the hub could open the send panel or a
    // question over this screen, or crash.
    EXPECT_EQ(b.h.Shown(), "TestScreenA");
  });
}

TEST(HubNotifications, NamesAndServerTextsShowEveryCharacterAndColourNothing) {
  WithFrontEnd([](World& w) {
    Texts texts;
    // One text comes from a player and looks like colour markup, the other comes from the server
    // and has a lone percent sign.
    Box b(w, {MessageEntry(5, kGuid1, "%COL(255,0,0)%Eve", "hi"), Notice(1, 3, "50% done")});
    ASSERT_EQ(b.Cells(), 2u);
    const std::string first = b.Cell(0)->GetText().c_str(), second = b.Cell(1)->GetText().c_str();
    // Every percent sign of the name is doubled in the cell's text, so the markup parser reads it
    // as a character and not as the start of a colour.
    EXPECT_NE(first.find("Message from %%COL(255,0,0)%%Eve"), std::string::npos) << first;
    EXPECT_NE(second.find("\n50%% done"), std::string::npos) << second;
    // Parsed for markup, the line keeps its characters and its one colour.
    TextColourRun runs[8];
    // Goes in as the room in runs, 8, and comes back as the index of the last run used. The
    // expected 1 means two runs, 0 and 1; a colour taken from the name would add more.
    uint32_t last = 8;
    const XString plain = TextMan::ParseColourMarkup(first.c_str(), 0xFFFFFFFFu, runs, last, false);
    // After parsing, each doubled percent sign is a single one again, so the player's name reads
    // exactly as it was sent.
    EXPECT_NE(std::string(plain.c_str()).find("Message from %COL(255,0,0)%Eve"), std::string::npos) << plain.c_str();
    EXPECT_EQ(last, 1u) << "the date's colour and the default: no colour of the name's";
  });
}

}  // namespace
