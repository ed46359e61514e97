// The friend search panel over the match-making screen, on the real online services and the
// scripted connection: a typed search and every kind of reply, a contact's search through the
// scripted address-book picker (by e-mail, then by phone, then the invitation), where the
// invitation goes after a typed search, the entry's rules and the buttons' states, a full
// request pool, a reply after the panel is gone, the panel by keys and pad, and its edges.
#include <cstdint>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedControllers.h"
#include "VunksVUD/Async/EmailComposer.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchMakingScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"
#include "VunksiPhoneZIZ/Classes/ExternalControllerInterface.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"

namespace OnlineScreensTest {
namespace {

using Panel = Q7_FriendSearchMan;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";
constexpr int kSlideFrames = 20;

// A plain screen stands under the view-user screen's class id: the panel's side ends at the push.
class ViewUserStandIn : public BaseScreen {
  ZEL_DECLARE_CLASS(ViewUserStandIn, XEntityClass)
};
ZEL_CLASS_RECORD(ViewUserStandIn, "ViewUserStandIn", CLSID_Q7_AsyncViewUserScreen, &g_VunksVUDUnit, 0);
XEntityClass ViewUserStandIn::s_Class(&s_ViewUserStandIn_Record, BaseScreen::StaticClass(),
                                      &ZelFactory<ViewUserStandIn>);

// Every composer the panel opened.
std::vector<EmailComposer::Params>& Mails() {
  static std::vector<EmailComposer::Params> mails;
  return mails;
}
// Stands where a composer would open and keeps a copy of the parameters, which can be looked at
// after the pop-up has gone.
void RecordMail(VunksViewController*, const EmailComposer::Params& params) { Mails().push_back(params); }

// Every pop-up message has a different text, so comparing PopUpMessage is enough to tell which way
// the panel took a reply.
OnlineOptions Options() {
  OnlineOptions options;
  options.texts = {{"FEText.FindPlayer", "Find a player"},
                   {"FEText.Login.NameEntry", "Name"},
                   {"Menu.Option.Cancel", "Cancel"},
                   {"FEText.Accept", "OK"},
                   {"FEText.Ok", "OK"},
                   {"FEText.Yes", "Yes"},
                   {"FEText.No", "No"},
                   {"FEText.ConnectionLost.Message", "Lost"},
                   {"FEText.CannotFindBlocked", "Blocked"},
                   {"FEText.CannotFindYourself", "Yourself"},
                   {"FEText.EmailInvitePopup", "Invite?"},
                   {"FEText.FillBox.Help", "No mail"}};
  return options;
}

// A look-up's reply is a status, a ^ and a value. The cases below use 0 with a GUID for a player
// found, -1 for nobody and -2 for blocked.
std::string Found(const char* guid) { return std::string("0^") + guid; }
const char* const kNobody = "-1^";

// The panel shown over the match-making screen as its openers add it, signed in as alice.
struct Search {
  // The composer and the address book are single instances that outlive a test. They are put in a
  // known state here and again in the destructor, or one test's hook or pick would reach the next.
  explicit Search(OnlineScreens& online) : o(online) {
    Mails().clear();
    // RecordMail never looks at the controller it is given, so the fixture's own address serves as
    // the pointer.
    EmailComposer::GetInstance()->SetViewController(reinterpret_cast<VunksViewController*>(this), &RecordMail);
    AddressBookContacts::GetInstance()->ResetForTests();
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncMatchMakingScreen, Q7_AsyncMatchMakingScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_FriendSearchMan, Panel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncViewUserScreen, ViewUserStandIn::StaticClass());
    o.SignIn();
    Q7_AsyncMatchMakingScreen::ScreenStackPush();
    o.ui.Frames(3);
    auto* screen = dynamic_cast<Q7_AsyncMatchMakingScreen*>(o.Current());
    EXPECT_NE(screen, nullptr);
    // Fatal assertions cannot be used in a constructor, so a wrong screen is noted as a failure
    // and the set-up stops. The index then stays kScreenIndex_None.
    if (!screen) return;
    index = Panel::AddToScreen(*screen);
    EXPECT_NE(index, kScreenIndex_None);
    screen->ShowPanel(index);
    o.ui.Frames(kSlideFrames);
  }
  ~Search() {
    EmailComposer::GetInstance()->SetViewController(nullptr, nullptr);
    // One case of the reply table turns mail off; the next test has to find it on.
    EmailComposer::GetInstance()->SetCanSendEmail(true);
    AddressBookContacts::GetInstance()->ResetForTests();
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  // Looked up anew at each call, so no pointer is kept beyond the panel's life. Null when another
  // screen is current or the panel has gone, which the helpers below have to reckon with.
  Panel* P() const {
    BaseScreen* s = o.Current();
    return s ? dynamic_cast<Panel*>(s->FindPanelByName(Panel::kPanelName)) : nullptr;
  }
  bool Shown() const { return P() && P()->HasPanelFlag(BasePanel::kShown); }
  Q7_TextEntry* Entry() const { return P() ? P()->GetTextEntry() : nullptr; }
  // A missing window counts as not enabled, so States can be called without a panel.
  static bool Enabled(BaseWindow* w) { return w && !w->HasFlag(BaseWindow::kFlagDisabled, false); }
  // Enabled: entry, cancel, accept.
  std::vector<bool> States() const {
    return {Enabled(Entry()), Enabled(P() ? P()->GetCancelButton() : nullptr),
            Enabled(P() ? P()->GetAcceptButton() : nullptr)};
  }
  // Typed into the entry as the platform's keyboard hands it over, the edit ended unless asked.
  void Type(const std::string& text, bool end = true) {
    // The text goes to the keyboard and not to the entry, so it has to pass the entry's own rules
    // as a player's typing does. The frames let the edit open and the text be taken over before
    // the next step.
    Q7_TextEntry* entry = Entry();
    ASSERT_NE(entry, nullptr);
    entry->BeginEditing();
    o.ui.Frames(kSlideFrames);
    OSXKeyboard::GetInstance()->SetText(text.c_str(), false);
    o.ui.Frames(3);
    if (!end) return;
    entry->EndEditing();
    o.ui.Frames(kSlideFrames);
  }
  // Calls the handler and does not click the button, so a test can also try it while the button is
  // disabled.
  void Accept() {
    ASSERT_NE(P(), nullptr);
    P()->OnAccept();
    o.ui.Frames(3);
  }
  // A typed search.
  void Find(const std::string& text) {
    Type(text);
    Accept();
  }
  // The look-ups sent, as "kind:value".
  std::vector<std::string> Searches() const {
    std::vector<std::string> out;
    for (const ScriptedOnline::Request& r : o.Sent("", "get_guid"))
      out.push_back(r.Param("CredentialsType") + ":" + r.Param("CredentialsValue"));
    return out;
  }
  // A contact picked with these addresses and numbers (the picker asked for and the panel told
  // to wait, as the find-opponent screen does), then frames for the look-up to go out.
  void Pick(const std::vector<XString>& emails, const std::vector<XString>& phones) {
    AddressBookContacts::GetInstance()->Open();
    // The picker is already open when the panel begins to wait, and the choice comes two frames
    // later. The panel has to sit out those frames without taking the pick for finished.
    ASSERT_NE(P(), nullptr);
    P()->StartContactSearch();
    o.ui.Frames(2);
    AddressBookContacts::GetInstance()->ContactSelected(emails, phones);
    o.ui.Frames(3);
  }
  // Frames until the look-up goes out (a search started in a reply's callback goes at the next
  // update, and the request a little later); then it is answered.
  bool Reply(const std::string& payload) { return Waits() && o.AnswerEnciphered(payload); }
  bool Waits() { return o.Until([this] { return o.Waiting() > 0; }, 100); }
  // Frames until that many look-ups were sent.
  bool Sends(size_t count) {
    // The wait ends at count or more, and the second half then refuses more: with two look-ups
    // sent, Sends(1) is false.
    return o.Until([&] { return Searches().size() >= count; }, 100) && Searches().size() == count;
  }
  // Every attempt of the waiting request fails, its retries too.
  void FailAll() {
    // A retry may go out some frames after the failure before it, so a single frame with nothing
    // pending proves little. Three in a row end the loop, any pending request sets the count back
    // to zero, and sixty frames are the limit.
    for (int i = 0, quiet = 0; i < 60 && quiet < 3; ++i) {
      quiet = o.online.connector.Pending() == 0 ? quiet + 1 : 0;
      while (o.online.connector.AnswerOldest(ScriptedReply::Failure())) {
      }
      o.ui.Frames(1);
    }
    o.ui.Frames(3);
  }
  // The pop-up's button (0: the first text) pressed.
  void PressPopUp(uint32_t button) {
    Q7_PopUpPanel* popUp = o.PopUp();
    ASSERT_NE(popUp, nullptr);
    o.ui.Frames(30);  // it slides in
    ASSERT_NE(popUp->GetButton(button), nullptr);
    ASSERT_TRUE(o.ui.Click(o.Current()->GetPanelParentWindow(), popUp->GetButton(button)->GetName().c_str()));
    // Gone, and the panel under it back.
    ASSERT_TRUE(o.Until([this] { return o.PopUp() == nullptr; }, 100));
    o.ui.Frames(kSlideFrames);
  }

  OnlineScreens& o;
  int32_t index = kScreenIndex_None;
};

TEST(FriendSearchPanel, ATypedSearchAndEveryKindOfReply) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    // With false the composer reports that it cannot send, which turns the invitation for an
    // unknown player into the help text.
    bool canMail;
    const char* popUp;  // "" none
    bool viewUser;
  };
  // Enciphered here because these replies go through Answer, which takes them ready made.
  const auto text = [](const std::string& payload) { return ScriptedReply::Text(ScriptedOnline::Enciphered(payload)); };
  // Found counts only with a whole GUID. The reply with shell text after the ^ and the one whose
  // last group has 11 digits where 12 belong both end as a lost connection, and no screen is
  // pushed for them.
  const Case cases[] = {
      {"the request failed", ScriptedReply::Failure(), true, "Lost", false},
      {"a reply without content", text(""), true, "Lost", false},
      {"found, without a GUID", text("0^"), true, "Lost", false},
      {"blocked", text("-2^"), true, "Blocked", false},
      {"the player's own account", text(Found(ScriptedOnline::kTestGuid)), true, "Yourself", false},
      {"another player", text(Found(kBob)), true, "", true},
      {"a reply that is no GUID", text("0^bob; rm -rf"), true, "Lost", false},
      {"a GUID too short", text("0^b0b0b0b0-1111-4222-8333-44445555666"), true, "Lost", false},
      {"nobody", text(kNobody), true, "Invite?", false},
      {"nobody, and no mail can be sent", text(kNobody), false, "No mail", false},
  };
  // Each case opens its own set of screens, so a pop-up or a pushed screen cannot carry over into
  // the next. The trace names the case when a check fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Search s(o);
          ASSERT_TRUE(s.Shown());
          // Set after Search has opened and before the search, since the panel's answer to an
          // unknown player depends on it.
          EmailComposer::GetInstance()->SetCanSendEmail(c.canMail);
          s.Find("bob");
          EXPECT_EQ(s.Searches(), std::vector<std::string>{"any:bob"});
          ASSERT_NE(s.P(), nullptr);
          EXPECT_NE(s.P()->GetSearchRequest(), -1);
          EXPECT_STREQ(s.P()->GetSearchText().c_str(), "bob");
          // A failed request is tried again, so one failure would not reach the panel; FailAll
          // goes on until the retries are used up. A reply with text is given just once.
          if (c.reply.kind == ScriptedReply::Kind::kFailure) {
            s.FailAll();
          } else {
            ASSERT_TRUE(s.Waits());
            ASSERT_TRUE(o.Answer(c.reply));
            o.ui.Frames(3);
          }
          if (c.viewUser) {
            EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AsyncMatchMakingScreen",
                                                           "Q7_AsyncViewUserScreen"}));
            // Entry 2 lies above the two screens that were there before. It must carry both the
            // text that was typed and the GUID from the reply.
            const auto* entry = dynamic_cast<const Q7_AsyncViewUserScreen::Entry*>(o.w.frontEnd->GetScreenStackEntry(2));
            ASSERT_NE(entry, nullptr);
            EXPECT_STREQ(entry->GetDisplayText().c_str(), "bob");
            EXPECT_STREQ(entry->GetGuid().c_str(), kBob);
            EXPECT_EQ(o.Current()->GetClass(), ViewUserStandIn::StaticClass());
            return;
          }
          EXPECT_EQ(o.Stack(), (std::vector<std::string>{"TestScreenA", "Q7_AsyncMatchMakingScreen"}));
          EXPECT_EQ(o.PopUpMessage(), c.popUp);
          ASSERT_NE(s.P(), nullptr);
          EXPECT_EQ(s.P()->GetSearchRequest(), -1);
          EXPECT_EQ(s.States(), (std::vector<bool>{true, true, true})) << "usable again";
          // The attempts at a failed request may appear as several look-ups, so the count is
          // checked only for replies that came through.
          if (c.reply.kind != ScriptedReply::Kind::kFailure) {
            EXPECT_EQ(s.Searches().size(), 1u);
          }
        },
        Options());
  }
}

TEST(FriendSearchPanel, AContactIsSearchedByAllItsAddressesThenByItsNumbersThenInvited) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Search s(o);
        // Only the pick is captured, as the lines with the counts are written while it is handled.
        testing::internal::CaptureStdout();
        s.Pick({"a@example.org", "b@example.org"}, {"+441234"});
        const std::string printed = testing::internal::GetCapturedStdout();
        // All addresses of a contact go out in one look-up joined by commas, not in one look-up
        // each.
        EXPECT_EQ(s.Searches(), std::vector<std::string>{"email:a@example.org,b@example.org"});
        ASSERT_NE(s.P(), nullptr);
        EXPECT_FALSE(s.P()->IsContactPickPending());
        EXPECT_STREQ(s.P()->GetSearchText().c_str(), "a@example.org,b@example.org");
        EXPECT_EQ(s.States(), (std::vector<bool>{false, false, false})) << "in flight";
        // Only the counts are written out, never an address or a number.
        EXPECT_NE(printed.find("\n2 email addresses found for selected contact\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find("\n1 phone numbers found for selected contact\n"), std::string::npos) << printed;
        // The last text is a part of the number, so a shortened number in the output would be
        // caught as well.
        for (const char* detail : {"a@example.org", "b@example.org", "+441234", "1234"})
          EXPECT_EQ(printed.find(detail), std::string::npos) << detail;

        ASSERT_TRUE(s.Reply(kNobody));
        // Nobody by e-mail leads to a second look-up with the numbers. It goes out some frames
        // after the reply, so the count is waited for.
        ASSERT_TRUE(s.Sends(2));
        EXPECT_EQ(s.Searches(), (std::vector<std::string>{"email:a@example.org,b@example.org", "phone:+441234"}));
        EXPECT_EQ(o.PopUp(), nullptr) << "no pop-up before the numbers were tried";
        // The numbers are used up once their look-up is sent, so the second reply of nobody has
        // nothing left to try and brings the invitation.
        EXPECT_TRUE(s.P()->GetPendingPhones().IsEmpty());
        ASSERT_TRUE(s.Reply(kNobody));
        EXPECT_EQ(o.PopUpMessage(), "Invite?");
        s.PressPopUp(0);
        ASSERT_EQ(Mails().size(), 1u);
        EXPECT_TRUE(Mails()[0].hasEmail);
        // The first of the two addresses gets the mail, although the last look-up went by phone.
        EXPECT_EQ(Mails()[0].email, "a@example.org");
        EXPECT_EQ(s.Searches().size(), 2u);
      },
      Options());
}

TEST(FriendSearchPanel, AContactWithOnlyNumbersOrWithNeitherOrACancelledPick) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Search s(o);
        // A typed search first: the numbers' search leaves its text as it was.
        s.Find("carol");
        ASSERT_TRUE(s.Reply(kNobody));
        s.Pick({}, {"+441234", "+449876"});
        // Without any address the numbers are searched straight away, again as one value joined by
        // commas.
        ASSERT_TRUE(s.Sends(2));
        EXPECT_EQ(s.Searches(), (std::vector<std::string>{"any:carol", "phone:+441234,+449876"}));
        ASSERT_NE(s.P(), nullptr);
        // An e-mail search replaces this text with the addresses, as the test above shows. The
        // search by numbers must leave it alone.
        EXPECT_STREQ(s.P()->GetSearchText().c_str(), "carol");
        EXPECT_TRUE(s.P()->GetPendingPhones().IsEmpty());
        ASSERT_TRUE(s.Reply(kNobody));

        // Neither: no search, the pick over, the controls as they were.
        const std::vector<bool> before = s.States();
        s.Pick({}, {});
        EXPECT_EQ(s.Searches().size(), 2u);
        EXPECT_FALSE(s.P()->IsContactPickPending());
        EXPECT_EQ(s.States(), before);

        // Cancelled: the line, and nothing started.
        AddressBookContacts::GetInstance()->Open();
        s.P()->StartContactSearch();
        o.ui.Frames(3);
        EXPECT_TRUE(s.P()->IsContactPickPending()) << "waits while the picker is shown";
        testing::internal::CaptureStdout();
        // Closing with true is the cancel. Its line has to be the whole output: the counts written
        // for a real pick must not appear.
        AddressBookContacts::GetInstance()->Close(true);
        o.ui.Frames(3);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nContact list cancelled");
        EXPECT_FALSE(s.P()->IsContactPickPending());
        EXPECT_EQ(s.Searches().size(), 2u);
      },
      Options());
}

TEST(FriendSearchPanel, ATypedSearchThatFindsNobodyInvitesTheTypedAddressOrNobody) {
  struct Case {
    const char* typed;
    bool pickedBefore;  // a contact was searched and invited first
    bool hasRecipient;
    const char* recipient;
  };
  const Case cases[] = {{"bob@example.org", false, true, "bob@example.org"},
                        {"bob", false, false, ""},
                        {"bob", true, false, ""},
                        {"bob smith@example.org", false, false, ""},
                        {"a@b@example.org", false, false, ""},
                        {"@example.org", false, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.pickedBefore ? " after a pick" : ""));
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Search s(o);
          if (c.pickedBefore) {
            s.Pick({"a@example.org"}, {});
            ASSERT_TRUE(s.Reply(kNobody));
            s.PressPopUp(0);
            ASSERT_EQ(Mails().size(), 1u);
            EXPECT_EQ(Mails()[0].email, "a@example.org");
            // Emptied so that the single mail counted below can only come from the typed search.
            Mails().clear();
          }
          s.Find(c.typed);
          ASSERT_TRUE(s.Reply(kNobody));
          EXPECT_EQ(o.PopUpMessage(), "Invite?");
          s.PressPopUp(0);
          ASSERT_EQ(Mails().size(), 1u);
          EXPECT_EQ(Mails()[0].hasEmail, c.hasRecipient);
          EXPECT_EQ(Mails()[0].email, c.recipient);
          // The subject is filled in with or without a recipient.
          EXPECT_TRUE(Mails()[0].hasSubject);
        },
        Options());
  }
  // "No" sends nothing.
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Search s(o);
        // This text would make a good recipient, so the answer No is the only reason for nothing
        // being sent.
        s.Find("bob@example.org");
        ASSERT_TRUE(s.Reply(kNobody));
        s.PressPopUp(1);
        EXPECT_TRUE(Mails().empty());
      },
      Options());
}

TEST(FriendSearchPanel, AcceptFollowsTheEntryWhenItsEditEndsAndEverythingWaitsForASearch) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Search s(o);
        EXPECT_EQ(s.States(), (std::vector<bool>{true, true, false})) << "an empty entry";
        // The edit stays open: the entry already holds text, yet accept has to wait for the edit
        // to end.
        s.Type("bob", false);
        EXPECT_FALSE(Search::Enabled(s.P()->GetAcceptButton())) << "not while editing";
        s.Entry()->EndEditing();
        o.ui.Frames(kSlideFrames);
        EXPECT_EQ(s.States(), (std::vector<bool>{true, true, true}));
        s.Type("");
        EXPECT_EQ(s.States(), (std::vector<bool>{true, true, false})) << "emptied again";
        s.Find("bob");
        EXPECT_EQ(s.States(), (std::vector<bool>{false, false, false}));
        // The button is disabled now, but Accept calls the handler directly, so the handler itself
        // has to refuse a second search.
        s.Accept();
        EXPECT_EQ(s.Searches().size(), 1u) << "one search at a time";
        ASSERT_TRUE(s.Reply(kNobody));
        EXPECT_EQ(s.States(), (std::vector<bool>{true, true, true}));
      },
      Options());
}

TEST(FriendSearchPanel, TheEntryRefusesTheSeparatorsAndCountsWideCharactersTwice) {
  // Two bytes in UTF-8, and counted as two towards the limit of 256: 128 of them fill the entry
  // exactly, 129 would make 258 and are refused.
  const std::string e = "\xC3\xA9";  // a character outside ASCII
  std::string wide128, wide129;
  for (int i = 0; i < 128; ++i) wide128 += e;
  wide129 = wide128 + e;
  struct Case {
    std::string typed, kept;
  };
  // A refused text is dropped whole, not cut or stripped: a^b leaves nothing and not ab, and the
  // 129 characters are not shortened to 128. The form's own signs &, =, + and # are allowed.
  const Case cases[] = {{"a^b", ""},     {"a|b", ""},          {"a%b", ""},           {"a\\b", ""},
                        {"a&op=x", "a&op=x"}, {"a+b#c", "a+b#c"}, {wide128, wide128}, {wide129, ""}};
  WithOnlineScreens(
      [&](OnlineScreens& o) {
        Search s(o);
        ASSERT_NE(s.Entry(), nullptr);
        EXPECT_EQ(s.Entry()->GetMaximumLength(), 256);
        EXPECT_EQ(s.Entry()->GetMinimumLength(), 1);
        EXPECT_TRUE(s.Entry()->CountsWide());
        for (const Case& c : cases) {
          SCOPED_TRACE(c.typed.size());
          // Cleared before each case, so that an empty entry afterwards means a refused text and
          // not one left from the case before.
          s.Entry()->SetText("");
          s.Type(c.typed);
          EXPECT_EQ(s.Entry()->GetText().c_str(), c.kept);
        }
      },
      Options());
}

TEST(FriendSearchPanel, WithoutAFreeRequestSlotNoSearchStartsAndThePanelStaysUsable) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Search s(o);
        // Typed before the pool is filled, so that only the start of the search meets the full
        // pool.
        s.Type("bob");
        // Every slot of the pool taken by look-ups of the test's own.
        int taken = 0;
        while (o.server->FindUserGuid("filler", 1, {}) >= 0) ++taken;
        ASSERT_GT(taken, 0);
        s.Accept();
        ASSERT_NE(s.P(), nullptr);
        EXPECT_EQ(s.P()->GetSearchRequest(), -1);
        // No reply will ever come for a search that did not start, so controls left disabled here
        // would stay so.
        EXPECT_EQ(s.States(), (std::vector<bool>{true, true, true}));
        // Only the test's own look-ups may be among the requests sent; any:bob here would mean
        // that the search got out after all.
        for (const std::string& sent : s.Searches()) EXPECT_EQ(sent, "name:filler");
        o.server->CancelAllRequests();
      },
      Options());
}

TEST(FriendSearchPanel, AReplyAfterThePanelHasGoneReachesNothing) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Search s(o);
        s.Find("bob");
        ASSERT_EQ(s.Searches().size(), 1u);
        o.Back();  // the screen goes, and the panel with it
        o.ui.Frames(3);
        EXPECT_EQ(o.Shown(), "TestScreenA");
        // With no instance left, a reply that still called the panel would run on a destroyed
        // object.
        EXPECT_EQ(Panel::StaticClass()->GetInstanceCount(), 0u);
        // The request may or may not outlive the panel. If it does, it is answered as a player
        // found, the reply that would push a screen if it reached a panel.
        if (o.Waiting() > 0) {
          ASSERT_TRUE(s.Reply(Found(kBob)));
        }
        o.ui.Frames(5);
        EXPECT_EQ(o.Stack(), std::vector<std::string>{"TestScreenA"});
        EXPECT_EQ(o.PopUp(), nullptr);
      },
      Options());
}

TEST(FriendSearchPanel, ThePanelByKeysAndPad) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Search s(o);
        ASSERT_NE(s.P(), nullptr);
        ControlNavigationMap& nav = s.P()->GetNavigation();
        EXPECT_STREQ(nav.GetSelected().c_str(), Panel::kEntryName);
        // Accept takes focus only when the entry holds text, so the walk needs some. Typing may
        // move the selection, so it is put back on the entry afterwards.
        s.Type("bob");
        s.P()->GetNavigation().SetSelected(Panel::kEntryName);
        o.ui.Frames(2);
        // Each step starts where the one before ended, so the order of the rows matters: down to
        // accept, left and right between the two buttons, up to the entry and down again.
        const struct {
          uint32_t key;
          const char* then;
        } walk[] = {{kKeyDown, Panel::kAcceptName}, {kKeyLeft, Panel::kCancelName}, {kKeyRight, Panel::kAcceptName},
                    {kKeyUp, Panel::kEntryName},    {kKeyDown, Panel::kAcceptName}};
        for (const auto& step : walk) {
          o.Key(step.key);
          EXPECT_STREQ(nav.GetSelected().c_str(), step.then) << step.key;
        }
        // Down from the entry goes on to cancel when accept takes no focus.
        s.Type("");
        nav.SetSelected(Panel::kEntryName);
        o.ui.Frames(2);
        o.Key(kKeyDown);
        EXPECT_STREQ(nav.GetSelected().c_str(), Panel::kCancelName);
        s.Type("bob");
        nav.SetSelected(Panel::kAcceptName);
        o.ui.Frames(2);
        o.Key(kKeySelect);
        EXPECT_EQ(s.Searches(), std::vector<std::string>{"any:bob"}) << "select on accept searches";
        ASSERT_TRUE(s.Reply(kNobody));
        // The invitation is answered with No, so that the search panel is in front again when the
        // pad is tried.
        s.PressPopUp(1);
        o.ui.Frames(30);

        // Pad button 2 presses cancel.
        VunksTest::BackButtonPad pad;
        // The pad is a local object, so the interface has to be set back to null before this
        // function ends.
        ExternalControllerInterface::SetInstance(&pad);
        ExternalPads* pads = ExternalPads::GetInstance();
        pads->Start();
        pads->Update(1000);
        ASSERT_TRUE(s.Shown());
        pad.pressed = true;
        // Press and release are handed over in separate updates, each with a later time than the
        // one before.
        pads->Update(1020);
        o.ui.Frames(2);
        pad.pressed = false;
        pads->Update(1040);
        o.ui.Frames(kSlideFrames);
        EXPECT_FALSE(s.Shown());
        EXPECT_NE(s.P(), nullptr) << "hidden, not gone";
        ExternalControllerInterface::SetInstance(nullptr);
        // Started and updated once more with no interface set, so the pads do not go on with the
        // pad of this test.
        pads->Start();
        pads->Update(2000);
      },
      Options());
}

TEST(FriendSearchPanel, TheEdgesAndControlsLieOnThePanel) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        Search s(o);
        ASSERT_TRUE(s.Shown());
        const auto at = [](const char* name) { return ScreenEdgeManager::FindEdgePosition(name); };
        const float H = at("TOP") - at("BOTTOM");
        // The panel's edges are layout slot 0's.
        auto* screen = dynamic_cast<Q7_GenericScreen*>(o.Current());
        ASSERT_NE(screen, nullptr);
        const Q7_GenericScreen::Slot& slot = screen->GetSlot(0);
        const float top = ScreenEdgeManager::GetEdgePosition(slot.top), bottom = ScreenEdgeManager::GetEdgePosition(slot.bottom);
        const float left = ScreenEdgeManager::GetEdgePosition(slot.left), right = ScreenEdgeManager::GetEdgePosition(slot.right);
        // H is the height of the whole screen, h and w are the panel's own. The title and the
        // margins beside the text box follow H, while the entry's rows and the buttons follow the
        // panel.
        const float h = top - bottom, w = right - left;
        EXPECT_NEAR(at("panelTitleBottom"), top - 0.1f * H, 0.01);
        EXPECT_NEAR(at("panelLeftTextBox"), left + 0.064f * H, 0.01);
        EXPECT_NEAR(at("panelRightTextBox"), right - 0.064f * H, 0.01);
        // The entry takes the middle fifth of the panel: with h 100 it runs from 40 to 60 below
        // the top.
        EXPECT_NEAR(at("panelTextEntryTop"), top - 0.4f * h, 0.01);
        EXPECT_NEAR(at("panelTextEntryBottom"), top - 0.6f * h, 0.01);
        // The buttons are laid out in 48ths of the panel's width: cancel from 5 to 22 and accept
        // from 24 to 41, both 17 wide with 2 between them. With w 96 that is 10 to 44 and 48 to
        // 82.
        EXPECT_NEAR(at("panelCancelLeft"), left + w * 5 / 48, 0.01);
        EXPECT_NEAR(at("panelCanceRight"), left + w * 22 / 48, 0.01);
        // The buttons straddle the panel's lower edge, a tenth of its height above it and a tenth
        // below.
        EXPECT_NEAR(at("panelCancelTop"), bottom + 0.1f * h, 0.01);
        EXPECT_NEAR(at("panelCancelBottom"), bottom - 0.1f * h, 0.01);
        EXPECT_NEAR(at("panelAcceptLeft"), left + w * 24 / 48, 0.01);
        EXPECT_NEAR(at("panelAcceptRight"), left + w * 41 / 48, 0.01);
        for (const char* name : {Panel::kTitleName, Panel::kEntryName, Panel::kCancelName, Panel::kAcceptName}) {
          const WindowInfo info = o.Find(name);
          ASSERT_NE(info.window, nullptr) << name;
          EXPECT_TRUE(info.visible) << name;
        }
        ASSERT_NE(s.P()->GetCancelButton(), nullptr);
        ASSERT_NE(s.P()->GetAcceptButton(), nullptr);
        EXPECT_STREQ(s.P()->GetCancelButton()->GetText().c_str(), "Cancel");
        EXPECT_STREQ(s.P()->GetAcceptButton()->GetText().c_str(), "OK");
        EXPECT_EQ(s.P()->GetCancelButton()->GetName(), XString(Panel::kCancelName));
        EXPECT_NE(o.Find(Panel::kEntryName).window, nullptr);
        EXPECT_STREQ(s.Entry()->GetPlaceholder().c_str(), "Name");

        // Cancel hides the panel, which keeps its state.
        s.Type("kept");
        ASSERT_TRUE(o.Click(Panel::kCancelName));
        o.ui.Frames(kSlideFrames);
        EXPECT_FALSE(s.Shown());
        EXPECT_STREQ(s.P()->GetEnteredText().c_str(), "kept");
      },
      Options());
}

TEST(FriendSearchPanel, ARecordWithoutItsEdgesIsRefused) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        // This test does without Search, which otherwise puts the panel's class in place.
        FrontEndTest::ReplaceClass(CLSID_Q7_FriendSearchMan, Panel::StaticClass());
        EXPECT_EQ(Panel::Create(nullptr), nullptr);
        BasePanelStruct record;
        // The record gets a name and no sides. The screen has to answer kScreenIndex_None and not
        // keep a panel without edges.
        record.name = Panel::kPanelName;
        EXPECT_EQ(o.Current()->AddPanelToScreen<Panel>(record), kScreenIndex_None);
      },
      Options());
}

}  // namespace
}  // namespace OnlineScreensTest
