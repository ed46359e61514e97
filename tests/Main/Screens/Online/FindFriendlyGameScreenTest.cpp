// The friendly-game screen over the web service scripted on the connection, the scripted
// contact picker and the social network's wrapper: the address book's contact looked up by
// e-mail first and by phone only when that finds nobody, a found user starting a friendly
// match, the invitation by mail (its recipient and store link), the picker's cancel and the
// back key meanwhile, what is written out of a contact, and the social network's path.
#include <string>

#include "Support/OnlineScreensFixture.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Async/EmailComposer.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/FindFriendlyGameScreen.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/PopupConfirmWindow.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"

namespace OnlineScreensTest {
namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

constexpr const char* kFriendGuid = "f0f0f0f0-1111-4222-8333-444455556666";
constexpr const char* kStoreLink = "https://vunks.example.org/store";

// A function-local static because RecordMail is handed over as a plain function pointer and has no
// fixture to write to. It outlives each Friendly, so the constructor empties it, or a test would
// count the mails of an earlier one.
std::vector<EmailComposer::Params>& Mails() {
  static std::vector<EmailComposer::Params> mails;
  return mails;
}
void RecordMail(VunksViewController*, const EmailComposer::Params& params) { Mails().push_back(params); }

// One front end per case with the screen already open. The base and the members at the end are
// built before the constructor's body runs, so the body can already sign in over the scripted
// connection and hand out the server.
struct Friendly : OnlineWorld {
  explicit Friendly(World& world)
      : OnlineWorld(world, {{"FEText.EmailInvitePopup", "Invite them by mail?"},
                            {"FEText.EmailInviteMessage", "Come and play: <a href=\"%AppLink%\">Vunks</a>"},
                            {"FEText.EmailInviteSubject", "Play Vunks with me"},
                            {"FEText.FBInvitePopup", "Invite them?"},
                            {"FEText.Yes", "Yes"},
                            {"FEText.No", "No"}}) {
    FrontEndTest::ReplaceClass(CLSID_FindFriendlyGameScreen, FindFriendlyGameScreen::StaticClass());
    ui.SetFrameService(server.Get());
    ScriptedOnline::SignIn(*server);
    OnlineServiceConfig config = GetOnlineServiceConfig();
    // A copy of the current settings with just the link changed, so the rest stay as they were.
    // The mail test expects this link where the message text has %AppLink%.
    config.storeLink = kStoreLink;
    SetOnlineServiceConfig(config);
    AddressBookContacts::GetInstance()->ResetForTests();
    VunksOSXFacebookWrapper::GetInstance()->ResetForTests();
    Mails().clear();
    // The fixture's own address stands in for a view controller, as there is none to show a mail
    // on; RecordMail ignores it and keeps the parameters.
    EmailComposer::GetInstance()->SetViewController(reinterpret_cast<VunksViewController*>(this), &RecordMail);
    // Pushed last, so that the screen starts with its class registered, the account signed in, and
    // the picker and the wrapper reset.
    FindFriendlyGameScreen::ScreenStackPush();
    ui.Frames(3);
  }
  // This body runs before the members are destroyed, so the composer and the frame loop drop their
  // raw pointers while the fixture and the server still exist. The singletons are reset so that an
  // open picker or a half-made choice doesn't reach the next case.
  ~Friendly() {
    EmailComposer::GetInstance()->SetViewController(nullptr, nullptr);
    AddressBookContacts::GetInstance()->ResetForTests();
    VunksOSXFacebookWrapper::GetInstance()->ResetForTests();
    ui.SetFrameService(nullptr);
  }
  FindFriendlyGameScreen* Screen() const { return dynamic_cast<FindFriendlyGameScreen*>(Current()); }
  // Activates the row directly, without a click at its position. The friendly-game screen must be
  // the current one, since Screen() is used unchecked; a missing row ends just this helper, and
  // the test goes on.
  void Press(const char* name) {
    BaseWindow* row = FrontEndHarness::UiWorld::Find(Screen()->GetBox(), name).window;
    ASSERT_NE(row, nullptr) << name;
    row->Activate();
    ui.Frames(3);
  }
  // The look-ups sent, as "kind:value".
  std::vector<std::string> Searches() const {
    std::vector<std::string> out;
    // Other requests, whatever they are, are passed over. Several addresses travel in one request,
    // joined by commas, so a contact with two addresses still gives a single "email:" entry.
    for (const ScriptedOnline::Request& r : online.Sent())
      if (r.Param("op") == "get_guid") out.push_back(r.Param("CredentialsType") + ":" + r.Param("CredentialsValue"));
    return out;
  }
  // The newest pop-up of the screen's panels, while it is there.
  Q7_PopUpPanel* PopUp() const {
    // The counter is one ahead of the newest pop-up's number: at 3 the name looked for is
    // "PopUp2". At 0 there is no number to look for, and a pop-up that has gone is no longer found
    // by name, so both give null.
    BaseScreen* s = Current();
    if (!s || w.frontEnd->GetPopUpCounter() == 0) return nullptr;
    return dynamic_cast<Q7_PopUpPanel*>(
        s->FindPanelByName(("PopUp" + std::to_string(w.frontEnd->GetPopUpCounter() - 1)).c_str()));
  }
  // A contact picked with these addresses and numbers, then frames for the look-ups.
  void Pick(const std::vector<XString>& emails, const std::vector<XString>& phones) {
    Press("InviteFromContactList");
    // Answers as the picker would, which is why the row is pressed first. The 12 frames leave room
    // for two look-ups in a row, mail and then phone.
    AddressBookContacts::GetInstance()->ContactSelected(emails, phones);
    ui.Frames(12);
  }

  // The order matters: members are destroyed from the last to the first, so the scripted
  // connection outlives the server and the match helper.
  ScriptedOnline::World online{true};
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
  TurnBasedMatchHelper helper;
};

// A reply is a result code, a caret and the guid: "0^" and the guid for a user found, "-1^" with
// nothing after it for nobody.
std::string Found(const char* guid) { return ScriptedOnline::Enciphered(std::string("0^") + guid); }
std::string Nobody() { return ScriptedOnline::Enciphered("-1^"); }

TEST(FindFriendlyGameScreenTest, AContactIsLookedUpByMailFirstAndByPhoneOnlyWhenNobodyWasFound) {
  struct Case {
    const char* name;
    std::vector<XString> emails, phones;
    std::vector<std::string> replies;
    std::vector<std::string> searches;
    bool friendly;  // a friendly match asked for with the found user
    bool invitation;
  };
  // Each case has as many replies as searches. With no address the mail look-up is skipped, so in
  // "phones alone" the first reply already answers the phone. A contact with neither is not looked
  // up and not invited either.
  const Case cases[] = {
      {"found by mail", {"ann@example.org", "ann@work.example"}, {"+441234"}, {Found(kFriendGuid)},
       {"email:ann@example.org,ann@work.example"}, true, false},
      {"found by phone", {"ann@example.org"}, {"+441234", "+449876"}, {Nobody(), Found(kFriendGuid)},
       {"email:ann@example.org", "phone:+441234,+449876"}, true, false},
      {"phones alone", {}, {"+441234"}, {Found(kFriendGuid)}, {"phone:+441234"}, true, false},
      {"nobody found", {"ann@example.org"}, {"+441234"}, {Nobody(), Nobody()},
       {"email:ann@example.org", "phone:+441234"}, false, true},
      {"neither address nor number", {}, {}, {}, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithFrontEnd([&](World& w) {
      Friendly f(w);
      ASSERT_NE(f.Screen(), nullptr);
      // Queued before the pick, because the look-ups go out during its frames and take the replies
      // in this order.
      for (const std::string& reply : c.replies) f.online.connector.Queue(ScriptedReply::Text(reply));
      // Begins after the fixture is up, so the text holds what the pick printed and nothing from
      // signing in.
      testing::internal::CaptureStdout();
      f.Pick(c.emails, c.phones);
      const std::string printed = testing::internal::GetCapturedStdout();
      EXPECT_EQ(f.Searches(), c.searches);
      // A friendly request waits for the next tick of the match object.
      EXPECT_EQ(f.helper.GetPendingOp(), c.friendly ? TurnBasedMatchHelper::kPendingStart : 0u);
      if (c.friendly) {
        EXPECT_STREQ(f.helper.GetOpponentGuid(), kFriendGuid);
        EXPECT_EQ(f.helper.GetRequestedGameType(), 1);
      }
      Q7_PopUpPanel* popUp = f.PopUp();
      EXPECT_EQ(popUp != nullptr, c.invitation);
      if (popUp) {
        EXPECT_EQ(std::string(popUp->GetMessage()->GetText().c_str()), "Invite them by mail?");
      }
      // Holds in each case, even for the empty contact: while a contact is pending the back key
      // does nothing, so a flag left set would hold the player on the screen.
      EXPECT_FALSE(f.Screen()->IsContactPending());
      // Only the counts are written out, never an address or a number.
      EXPECT_NE(printed.find(std::to_string(c.emails.size()) + " email addresses found"), std::string::npos);
      for (const XString& e : c.emails) EXPECT_EQ(printed.find(e.c_str()), std::string::npos) << e.c_str();
      for (const XString& p : c.phones) EXPECT_EQ(printed.find(p.c_str()), std::string::npos) << p.c_str();
    });
  }
}

TEST(FindFriendlyGameScreenTest, TheMailInvitationGoesToTheFirstAddressOrToNobodyWithTheStoreLink) {
  struct Case {
    std::vector<XString> emails;
    bool hasRecipient;
    const char* recipient;
  };
  // The second contact has a phone number alone, so the invitation is still offered but there is
  // no address to send it to.
  const Case cases[] = {{{"ann@example.org", "ann@work.example"}, true, "ann@example.org"}, {{}, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hasRecipient);
    WithFrontEnd([&](World& w) {
      Friendly f(w);
      // A default reply, not a queued one, since the number of look-ups differs: two for the first
      // contact, one for the second.
      f.online.connector.SetDefault(ScriptedReply::Text(Nobody()));
      f.Pick(c.emails, {"+441234"});
      Q7_PopUpPanel* popUp = f.PopUp();
      ASSERT_NE(popUp, nullptr);
      f.ui.Frames(30);  // the pop-up slides in
      // The first button is the one that accepts and brings up the mail.
      ASSERT_TRUE(f.ui.Click(f.Screen()->GetPanelParentWindow(), popUp->GetButton(0)->GetName().c_str()));
      ASSERT_EQ(Mails().size(), 1u);
      const EmailComposer::Params& mail = Mails()[0];
      // A missing recipient is told by the flag as well as by the empty text.
      EXPECT_EQ(mail.hasEmail, c.hasRecipient);
      EXPECT_EQ(mail.email, c.recipient);
      EXPECT_EQ(mail.subject, "Play Vunks with me");
      EXPECT_EQ(mail.body, std::string("Come and play: <a href=\"") + kStoreLink + "\">Vunks</a>");
      EXPECT_TRUE(mail.hasBodyIsHtml);
      EXPECT_TRUE(mail.bodyIsHtml);
    });
  }
}

TEST(FindFriendlyGameScreenTest, TheBackKeyDoesNothingWhileThePickerIsOpenAndCancellingGivesItBack) {
  WithFrontEnd([](World& w) {
    Friendly f(w);
    f.Press("InviteFromContactList");
    EXPECT_TRUE(f.Screen()->IsContactPending());
    EXPECT_TRUE(AddressBookContacts::GetInstance()->GetState(nullptr));
    f.Back();
    ASSERT_NE(f.Screen(), nullptr) << "the back key waits for the picker";
    testing::internal::CaptureStdout();
    // Closing with true is the cancel. The capture is compared whole, so anything else printed in
    // these three frames fails the test too.
    AddressBookContacts::GetInstance()->Close(true);
    f.ui.Frames(3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nContact list cancelled");
    EXPECT_FALSE(f.Screen()->IsContactPending());
    // -1 means that no back handler is left registered for the picker; the same Back() that was
    // swallowed above now leaves for the screen beneath.
    EXPECT_EQ(f.Screen()->GetPickerBackHandler(), -1);
    EXPECT_TRUE(f.Searches().empty());
    f.Back();
    EXPECT_EQ(f.Shown(), "TestScreenA");
  });
}

TEST(FindFriendlyGameScreenTest, AFriendChosenOnTheSocialNetworkIsLookedUpByTheirIdOrInvited) {
  for (const bool found : {true, false}) {
    SCOPED_TRACE(found);
    WithFrontEnd([&](World& w) {
      Friendly f(w);
      f.online.connector.Queue(ScriptedReply::Text(found ? Found(kFriendGuid) : Nobody()));
      f.Press("InviteFromFacebook");
      EXPECT_TRUE(f.Screen()->IsSocialPending());
      EXPECT_TRUE(VunksOSXFacebookWrapper::GetInstance()->IsSelecting());
      f.ui.Frames(3);
      EXPECT_TRUE(f.Searches().empty()) << "nothing until the friend is chosen";
      VunksOSXFacebookWrapper::GetInstance()->SetInvitee("Bob", "100200300");
      f.ui.Frames(6);
      // The look-up carries the friend's id and not the name "Bob", and a single reply is enough
      // because no second kind of look-up follows.
      EXPECT_EQ(f.Searches(), std::vector<std::string>{"external_id:100200300"});
      EXPECT_EQ(f.helper.GetPendingOp(), found ? TurnBasedMatchHelper::kPendingStart : 0u);
      EXPECT_EQ(f.Screen()->GetSocialInvitePopup() != nullptr, !found);
    });
  }
}

TEST(FindFriendlyGameScreenTest, TheEntriesAreIgnoredWhileAMatchRequestIsPending) {
  WithFrontEnd([](World& w) {
    Friendly f(w);
    // Asked for on the helper directly, so a match request is pending before a row is pressed.
    f.helper.RequestFriendlyMatch("someone");
    testing::internal::CaptureStdout();
    // This row has no pending flag to check. What shows that it did nothing is the empty output
    // and the next presses, which need the friendly-game screen to be still the current one.
    f.Press("ChooseFromFriends");
    f.Press("InviteFromContactList");
    f.Press("InviteFromFacebook");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(f.Screen()->IsContactPending());
    EXPECT_FALSE(f.Screen()->IsSocialPending());
    EXPECT_FALSE(AddressBookContacts::GetInstance()->GetState(nullptr));
  });
}

}  // namespace
}  // namespace OnlineScreensTest
