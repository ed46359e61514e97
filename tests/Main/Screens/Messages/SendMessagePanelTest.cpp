// The send-message panel over the player hub on the front end's harness (480 x 320): what a
// send asks of the web service (the message, and a friend request for a stranger), what the
// entry keeps of a typed text, a reopening without a recipient, a record of another type, and
// where its edges, controls and navigation lie.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Main/Screens/PlayerHub/PlayerHubFixture.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedControllers.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using namespace PlayerHub;

constexpr int kSlideFrames = 20;  // the 250 ms slide at 20 ms a frame, and some

// A signed-in hub whose send panel is at hand; Ann a friend or not as the friends service last
// heard.
struct Sender {
  explicit Sender(World& w, bool annIsFriend = false) : h(w) {
    SaveDictionaryStore::GetInstance()->SetBool(Q7_PlayerHubScreen::kShownKey, true, false);
    h.SignIn();
    h.QueueList({});
    hub = h.Open();
    EXPECT_NE(hub, nullptr);
    h.ui.Frames(3);
    // The friends list (Ann on it or not), then an empty blocked list.
    const std::string ann = std::string(kGuid1) + "^Ann" + std::string(1, '\0') + "1^2^3^";
    h.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(annIsFriend ? "0^" + ann : "0^")));
    h.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
    h.friends.ResetCallbacks();
    h.friends.Refresh({});
    h.ui.Frames(10);
    EXPECT_EQ(h.friends.IsFriend(kGuid1), annIsFriend);
  }
  SendMessagePanel* Panel() const {
    return hub ? dynamic_cast<SendMessagePanel*>(hub->GetPanel(hub->GetSendMessagePanelIndex())) : nullptr;
  }
  bool Open() const { return hub && hub->IsPanelShown(hub->GetSendMessagePanelIndex()); }
  void Show(const char* guid, const char* name) {
    ASSERT_NE(Panel(), nullptr);
    if (guid) Panel()->SetRecipient(guid, name);
    hub->ShowPanel(hub->GetSendMessagePanelIndex(), true);
    h.ui.Frames(kSlideFrames);
  }
  // A window of the hub's panels.
  FrontEndHarness::WindowInfo Find(const char* name) const {
    return FrontEndHarness::UiWorld::Find(hub ? hub->GetPanelParentWindow() : nullptr, name);
  }
  Q7_TextEntry* Entry() const { return Q7_TextEntry::Cast(Find(SendMessagePanel::kEntryName).window); }
  std::string Title() const {
    auto* title = Q7_StaticText::Cast(Find(SendMessagePanel::kTitleName).window);
    return title ? title->GetText().c_str() : "(none)";
  }
  // Typed into the entry as the platform's keyboard hands it over, a frame for each text.
  void Type(const std::vector<std::string>& texts) {
    Q7_TextEntry* entry = Entry();
    ASSERT_NE(entry, nullptr);
    entry->BeginEditing();
    h.ui.Frames(kSlideFrames);
    for (const std::string& text : texts) {
      OSXKeyboard::GetInstance()->SetText(text.c_str(), false);
      h.ui.Frames(3);
    }
    entry->EndEditing();
    h.ui.Frames(kSlideFrames);
  }
  void Press(const char* name) {
    ASSERT_TRUE(h.ui.Click(hub->GetPanelParentWindow(), name)) << name;
    h.ui.Frames(kSlideFrames);
  }
  // The requests of an operation sent since the hub was opened.
  std::vector<ScriptedOnline::Request> Sent(const char* op) const {
    std::vector<ScriptedOnline::Request> found;
    for (const ScriptedOnline::Request& r : h.online.Sent())
      if (r.Param("op") == op) found.push_back(r);
    return found;
  }

  HubWorld h;
  Q7_PlayerHubScreen* hub = nullptr;
};

TEST(SendMessagePanel, SendingToAFriendSendsTheMessageAndToAStrangerAlsoAsksToAddThem) {
  WithFrontEnd([](World& w) {
    const struct {
      const char* what;
      bool isFriend;
      std::string typed;
      size_t messages, friendRequests;
    } cases[] = {{"an empty entry", false, "", 0, 0},
                 {"to a friend", true, "See you at the beach", 1, 0},
                 {"to a stranger", false, "Good game!", 1, 1}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      Sender s(w, c.isFriend);
      s.Show(kGuid1, "Ann");
      ASSERT_TRUE(s.Open());
      if (!c.typed.empty()) s.Type({c.typed});
      // The service's answers to the message and to the friend request.
      s.h.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
      s.h.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
      s.Press(SendMessagePanel::kSendName);
      s.h.ui.Frames(10);
      EXPECT_FALSE(s.Open()) << "the panel closes in every case";
      const std::vector<ScriptedOnline::Request> messages = s.Sent("set");
      ASSERT_EQ(messages.size(), c.messages);
      if (c.messages) {
        EXPECT_EQ(messages[0].endpoint, "notifications.php");
        EXPECT_EQ(messages[0].Param("LocArgs"), kGuid1);
        EXPECT_EQ(messages[0].Param("message"), c.typed);
      }
      const std::vector<ScriptedOnline::Request> adds = s.Sent("add_friend");
      ASSERT_EQ(adds.size(), c.friendRequests);
      for (const ScriptedOnline::Request& add : adds) EXPECT_EQ(add.Param("CredentialsValue"), kGuid1);
      // Reset: the next opening starts empty.
      EXPECT_TRUE(s.Panel()->GetRecipientId().IsEmpty());
      ASSERT_NE(s.Entry(), nullptr);
      EXPECT_TRUE(s.Entry()->GetText().IsEmpty());
    }
  });
}

// What the web service carries whole: no "^" or "|" (its separators), no control character, at
// most 159 bytes, cut on a whole character.
TEST(SendMessagePanel, TheEntryKeepsNoSeparatorAndAtMost159BytesOnAWholeCharacter) {
  WithFrontEnd([](World& w) {
    const std::string e = "\xC3\xA9";  // a two-byte character
    const struct {
      const char* what;
      std::vector<std::string> typed;
      std::string kept;
    } cases[] = {
        {"separators typed", {"Hi", "Hi^", "Hi", "Hi|", "Hi", "Hi you"}, "Hi you"},
        {"a pasted text holding them", {"a^b|c\td\ne"}, "abcde"},
        {"200 bytes", {std::string(200, 'x')}, std::string(159, 'x')},
        {"a character across byte 159", {std::string(158, 'x') + e + "yy"}, std::string(158, 'x')},
        {"one ending on byte 159", {std::string(157, 'x') + e + "yy"}, std::string(157, 'x') + e},
    };
    Sender s(w);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      s.Show(kGuid1, "Ann");
      s.Type(c.typed);
      ASSERT_NE(s.Entry(), nullptr);
      EXPECT_EQ(s.Entry()->GetText().c_str(), c.kept);
      s.Press(SendMessagePanel::kCancelName);
      EXPECT_FALSE(s.Open());
    }
    EXPECT_TRUE(s.Sent("set").empty()) << "Cancel sends nothing";
  });
}

TEST(SendMessagePanel, OpeningAgainAfterCancelWithoutARecipientShowsAnEmptyTitleAndLogsBothLines) {
  WithFrontEnd([](World& w) {
    Sender s(w);
    VunksTest::LogCapture log;
    s.Show(kGuid1, "<b>%COL(255,0,0)%Ann");
    EXPECT_EQ(log.Count("has not been set"), 0u);
    EXPECT_EQ(s.Title(), TextMan::EscapeMarkup("<b>%COL(255,0,0)%Ann").c_str()) << "the name as it stands";
    s.Press(SendMessagePanel::kCancelName);
    ASSERT_FALSE(s.Open());
    s.Show(nullptr, nullptr);
    EXPECT_TRUE(s.Open()) << "it opens in any case";
    EXPECT_EQ(s.Title(), "");
    EXPECT_EQ(log.Count("Recipient GUID has not been set, call SetRecipient before trying to open panel"), 1u);
    EXPECT_EQ(log.Count("Recipient user name has not been set, call SetRecipient before trying to open panel"), 1u);
    // Without a recipient a typed message goes nowhere.
    s.Type({"Hello?"});
    s.Press(SendMessagePanel::kSendName);
    EXPECT_FALSE(s.Open());
    EXPECT_TRUE(s.Sent("set").empty());
  });
}

TEST(SendMessagePanel, ARecordOfAnotherTypeIsRefused) {
  WithFrontEnd([](World& w) {
    Sender s(w);
    ZelPtr<SendMessagePanel> panel(static_cast<SendMessagePanel*>(
        static_cast<IXSerializable*>(ZelCreateInstance(CLSID_SendMessagePanel))));
    ASSERT_TRUE(panel);
    PanelStruct_ViewMessage view;
    view.parent = s.hub->GetPanelParentWindow();
    BasePanelStruct plain;
    plain.parent = view.parent;
    EXPECT_EQ(panel->Setup(view), ZEL_E_FAIL);
    EXPECT_EQ(panel->Setup(plain), ZEL_E_FAIL);
    EXPECT_FALSE(SendMessagePanel::CreatePanel(view));
  });
}

// An edge's place as a fraction of the display: 0 at the bottom or left, 1 at the top or right.
float Vertical(const char* edge) {
  const float top = ScreenEdgeManager::FindEdgePosition("TOP"), bottom = ScreenEdgeManager::FindEdgePosition("BOTTOM");
  bool found = false;
  const float at = ScreenEdgeManager::FindEdgePosition(edge, &found);
  EXPECT_TRUE(found) << edge;
  return (at - bottom) / (top - bottom);
}
float Horizontal(const char* edge) {
  const float left = ScreenEdgeManager::FindEdgePosition("LEFT"), right = ScreenEdgeManager::FindEdgePosition("RIGHT");
  bool found = false;
  const float at = ScreenEdgeManager::FindEdgePosition(edge, &found);
  EXPECT_TRUE(found) << edge;
  return (at - left) / (right - left);
}

TEST(SendMessagePanel, ItsEdgesControlsAndNavigationLieWhereTheLayoutPutsThem) {
  WithFrontEnd([](World& w) {
    Sender s(w);
    // Hidden, the panel hangs above the display.
    EXPECT_GT(Vertical(SendMessagePanel::kBottom), 1.0f);
    EXPECT_GT(Vertical(SendMessagePanel::kTop), 1.0f);
    s.Show(kGuid1, "Ann");
    ASSERT_TRUE(s.Open());
    // Shown: its bottom 0.8 display heights below a line just above the display's top, its
    // height 0.68, its sides a tenth in from each edge; the rows and columns inside by the
    // panel's own height (h) and width (0.8).
    const float over = Vertical(SendMessagePanel::kOffscreenTop) - 1.0f;
    EXPECT_GT(over, 0.0f);
    EXPECT_LT(over, 0.02f);
    const float bottom = 0.2f + over, top = bottom + 0.68f, h = 0.68f;
    const struct {
      const char* edge;
      bool vertical;
      float at;
    } edges[] = {{SendMessagePanel::kBottom, true, bottom},
                 {SendMessagePanel::kTop, true, top},
                 {SendMessagePanel::kLeft, false, 0.1f},
                 {SendMessagePanel::kRight, false, 0.9f},
                 {"SendMessage_TitleTop", true, top - 0.07f * h},
                 {"SendMessage_TitleBottom", true, top - 0.24f * h},
                 {"SendMessage_TitleLeft", false, 0.1f + 0.04f * 0.8f},
                 {"SendMessage_TitleRight", false, 0.9f - 0.04f * 0.8f},
                 {"SendMessage_ButtonsTop", true, bottom + 0.11f * h},
                 {"SendMessage_ButtonsBottom", true, bottom - 0.11f * h},
                 {"SendMessage_CancelButtonLeft", false, 0.1f + 0.01f * 0.8f},
                 {"SendMessage_CancelButtonRight", false, 0.1f + 0.49f * 0.8f},
                 {"SendMessage_SendButtonLeft", false, 0.9f - 0.49f * 0.8f},
                 {"SendMessage_SendButtonRight", false, 0.9f - 0.03f * 0.8f},
                 {"SendMessage_EntryTop", true, top - 0.24f * h - 0.05f * h},
                 {"SendMessage_EntryBottom", true, bottom + 0.11f * h + 0.1f * h},
                 {"SendMessage_EntryLeft", false, 0.1f + 0.1f * 0.8f},
                 {"SendMessage_EntryRight", false, 0.9f - 0.1f * 0.8f}};
    for (const auto& e : edges) EXPECT_NEAR(e.vertical ? Vertical(e.edge) : Horizontal(e.edge), e.at, 0.01f) << e.edge;

    // Each control is drawn inside its own edges.
    const auto inside = [&](const char* control, const char* t, const char* b, const char* l, const char* r) {
      const FrontEndHarness::WindowInfo info = s.Find(control);
      ASSERT_NE(info.window, nullptr) << control;
      EXPECT_TRUE(info.visible) << control;
      const float eps = 0.5f;
      EXPECT_LE(info.top, ScreenEdgeManager::FindEdgePosition(t) + eps) << control;
      EXPECT_GE(info.bottom, ScreenEdgeManager::FindEdgePosition(b) - eps) << control;
      EXPECT_GE(info.left, ScreenEdgeManager::FindEdgePosition(l) - eps) << control;
      EXPECT_LE(info.right, ScreenEdgeManager::FindEdgePosition(r) + eps) << control;
    };
    inside(SendMessagePanel::kTitleName, "SendMessage_TitleTop", "SendMessage_TitleBottom", "SendMessage_TitleLeft",
           "SendMessage_TitleRight");
    inside(SendMessagePanel::kCancelName, "SendMessage_ButtonsTop", "SendMessage_ButtonsBottom",
           "SendMessage_CancelButtonLeft", "SendMessage_CancelButtonRight");
    inside(SendMessagePanel::kSendName, "SendMessage_ButtonsTop", "SendMessage_ButtonsBottom",
           "SendMessage_SendButtonLeft", "SendMessage_SendButtonRight");
    inside(SendMessagePanel::kEntryName, "SendMessage_EntryTop", "SendMessage_EntryBottom", "SendMessage_EntryLeft",
           "SendMessage_EntryRight");

    // The entry first; then the keys walk the links, a key without a link staying put.
    ControlNavigationMap& nav = s.Panel()->GetNavigation();
    EXPECT_STREQ(nav.GetSelected().c_str(), SendMessagePanel::kEntryName);
    const struct {
      uint32_t key;
      const char* then;
    } walk[] = {{kKeyUp, SendMessagePanel::kEntryName},    {kKeyDown, SendMessagePanel::kSendName},
                {kKeyDown, SendMessagePanel::kSendName},   {kKeyLeft, SendMessagePanel::kCancelName},
                {kKeyLeft, SendMessagePanel::kCancelName}, {kKeyRight, SendMessagePanel::kSendName},
                {kKeyUp, SendMessagePanel::kEntryName},    {kKeyDown, SendMessagePanel::kSendName},
                {kKeyLeft, SendMessagePanel::kCancelName}, {kKeyUp, SendMessagePanel::kEntryName}};
    for (const auto& step : walk) {
      s.h.Key(step.key);
      EXPECT_STREQ(nav.GetSelected().c_str(), step.then) << step.key;
    }
  });
}

// A controller's back button presses Cancel; the back key closes the panel too.
TEST(SendMessagePanel, ThePadsBackButtonAndTheBackKeyCancel) {
  WithFrontEnd([](World& w) {
    for (const char* how : {"pad button 2", "back key"}) {
      SCOPED_TRACE(how);
      Sender s(w);
      VunksTest::BackButtonPad pad;
      ExternalControllerInterface::SetInstance(&pad);
      ExternalPads* pads = ExternalPads::GetInstance();
      pads->Start();
      pads->Update(1000);
      s.Show(kGuid1, "Ann");
      s.Type({"Unsent"});
      ASSERT_TRUE(s.Open());
      if (std::string(how) == "back key") {
        s.h.w.frontEnd->RequestBack();
      } else {
        pad.pressed = true;
        pads->Update(1020);
        s.h.ui.Frames(2);
        pad.pressed = false;
        pads->Update(1040);
      }
      s.h.ui.Frames(kSlideFrames);
      EXPECT_FALSE(s.Open());
      EXPECT_EQ(s.h.Hub(), s.hub) << "the hub stays";
      EXPECT_TRUE(s.Panel()->GetRecipientId().IsEmpty());
      EXPECT_TRUE(s.Sent("set").empty());
      ExternalControllerInterface::SetInstance(nullptr);
      pads->Start();
      pads->Update(2000);
    }
  });
}

}  // namespace
