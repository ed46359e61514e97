// The settings screen's account page with the account record and the request pool scripted:
// the e-mail and phone entries, the password panel, the one update sent before the screen goes
// anywhere and each way its reply can end, the log-out, and the way to the sign-in screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "OptionsFixture.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"

namespace {

using FrontEndTest::WithFrontEnd;
using FrontEndTest::World;
using namespace Options;

Q7_TextEntry* EntryOf(OptionsWorld& o, const char* name) {
  return o.Screen() ? Q7_TextEntry::Cast(o.Screen()->GetControl(name)) : nullptr;
}

// An edit as the player makes it: the entry activated, the text put in, Return.
void Edit(OptionsWorld& o, const char* name, const char* text) {
  Q7_TextEntry* entry = EntryOf(o, name);
  ASSERT_NE(entry, nullptr) << name;
  entry->Activate();
  o.ui.Frames(14);
  ASSERT_TRUE(entry->IsEditing()) << name;
  entry->SetText(text);
  o.ui.Frames(2);
  entry->Activate();
  o.ui.Frames(16);
  ASSERT_FALSE(entry->IsEditing());
}

// Signed in on the account page.
Q7_OptionsScreen* OpenAccount(OptionsWorld& o) {
  o.SignIn();
  Q7_OptionsScreen* s = o.Open();
  if (s) {
    o.Choose(4);
    // The block list's refresh: the friends list, then the blocked list, both empty.
    for (int list = 0; list < 2; ++list) (void)o.AnswerEnciphered("0^");
  }
  return s;
}

TEST(OptionsAccount, AnEmailNeedsACharacterBeforeAndAfterItsFirstAtSign) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"a@b", true}, {"@b", false}, {"ab@", false}, {"", false}, {"a@@b", true}, {"plain", false}};
  for (const Case& c : cases) EXPECT_EQ(Q7_OptionsScreen::IsValidEmail(c.text), c.valid) << c.text;
}

TEST(OptionsAccount, TheEntriesShowTheCopyAndOnlyAValidFinishedEditChangesIt) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = OpenAccount(o);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetCurrentSection(), 4);
    EXPECT_EQ(o.Focus(), "Email");
    ASSERT_NE(EntryOf(o, "Email"), nullptr);
    EXPECT_STREQ(EntryOf(o, "Email")->GetText().c_str(), "old@mail");
    EXPECT_STREQ(EntryOf(o, "Phone")->GetText().c_str(), "0123");
    EXPECT_FALSE(o.Enabled("BlockList")) << "until the friends service says there are blocked players";

    Edit(o, "Email", "ab@");
    EXPECT_TRUE(EntryOf(o, "Email")->HasInvalidLook());
    EXPECT_FALSE(s->IsAccountChanged());
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Email, "old@mail");
    Edit(o, "Email", "new@mail");
    EXPECT_TRUE(s->IsAccountChanged());
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Email, "new@mail");
  });
}

TEST(OptionsAccount, AnEntryLongerThanItsFieldIsRefusedNotCut) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = OpenAccount(o);
    ASSERT_NE(s, nullptr);
    // 255 bytes fit the e-mail field with its terminator; 256 do not.
    const std::string fits = std::string(250, 'a') + "@mail";
    Edit(o, "Email", (fits + "x").c_str());
    EXPECT_TRUE(EntryOf(o, "Email")->HasInvalidLook());
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Email, "old@mail");
    Edit(o, "Email", fits.c_str());
    EXPECT_EQ(std::string(Q7_OptionsScreen::GetAccountCopy().Email), fits);
    // The phone field holds 15 characters.
    SaveDictionaryStore::GetInstance()->SetBool("bPhonePopUpShown", true, false);
    Edit(o, "Phone", "0123456789012345");
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Phone, "0123");
  });
}

TEST(OptionsAccount, ThePhoneTakesDialCharactersOnlyAndAnEmptyOneClearsTheField) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = OpenAccount(o);
    ASSERT_NE(s, nullptr);
    // The first activation tells what the number is for and does not edit.
    Q7_TextEntry* phone = EntryOf(o, "Phone");
    ASSERT_NE(phone, nullptr);
    phone->Activate();
    o.ui.Frames(14);
    EXPECT_FALSE(phone->IsEditing());
    EXPECT_EQ(o.PopUpMessage(), "FEText.AddCellyNumber");
    EXPECT_TRUE(SaveDictionaryStore::GetInstance()->GetBool("bPhonePopUpShown"));
    o.AnswerPopUp(0);

    Edit(o, "Phone", "+44#12*3");
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Phone, "+44#12*3");
    Edit(o, "Phone", "12ab");
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Phone, "+44#12*3") << "letters are refused";
    Edit(o, "Phone", "");
    EXPECT_TRUE(s->IsAccountChanged());
    const ServerMan::AccountRecord& copy = Q7_OptionsScreen::GetAccountCopy();
    for (char c : copy.Phone) EXPECT_EQ(c, 0);
  });
}

TEST(OptionsAccount, ThePasswordPanelNeedsTheCurrentPasswordAndTwoEqualNewOnes) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = OpenAccount(o);
    ASSERT_NE(s, nullptr);
    const uint32_t depth = w.frontEnd->GetBackStackDepth();
    o.Press("PasswordButton", 12);
    ASSERT_NE(s->GetPasswordPanel(), kScreenIndex_None);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth + 1);
    EXPECT_FALSE(o.Enabled("ConfirmChange"));
    struct Case {
      const char *current, *first, *second;
      bool enabled;
      int32_t titleColours, entryColours;
    } cases[] = {
        {"", "", "", false, 2, 13},              // two equal empty entries set no password
        {"", "secret", "secret", false, 2, 13},  // the current password is needed
        {"old", "secret", "secreT", false, 17, 14},
        {"old", "secret", "secret", true, 2, 13},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.current) + "/" + c.first + "/" + c.second);
      Edit(o, "CurrentPassword", c.current);
      Edit(o, "Password", c.first);
      Edit(o, "ConfirmPassword", c.second);
      EXPECT_EQ(o.Enabled("ConfirmChange"), c.enabled);
      EXPECT_EQ(s->GetControl("ConfirmPasswordTitle")->GetColourSet(), c.titleColours);
      EXPECT_EQ(s->GetControl("ConfirmPassword")->GetColourSet(), c.entryColours);
    }
    o.Press("ConfirmChange", 12);
    EXPECT_TRUE(s->IsAccountChanged());
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Password, "secret");
    EXPECT_EQ(s->GetPasswordPanel(), kScreenIndex_None);
    EXPECT_EQ(s->FindPanelByName("PasswordChangePanel"), nullptr);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), depth);

    // Leaving sends the update with the new password and the current one as a form POST (no
    // credential in the URL), and no copy of them stays behind: neither the screen's nor the
    // pool slot's once the request is built.
    o.Back();
    const std::vector<ScriptedOnline::Request> sent = o.Updates();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].endpoint, "GetUser.php");
    EXPECT_EQ(sent[0].verb, "POST");
    EXPECT_TRUE(sent[0].form);
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].url.find('?'), std::string::npos) << sent[0].url;
    EXPECT_EQ(sent[0].Param("pwd"), "secret");
    EXPECT_EQ(sent[0].Param("oldpwd"), "old");
    EXPECT_EQ(sent[0].Param("email"), "old@mail");
    EXPECT_STREQ(Q7_OptionsScreen::GetAccountCopy().Password, "");
    const int32_t slot = s->GetAccountRequestSlot();
    ASSERT_GE(slot, 0);
    const std::string held(g_pOnlineRequestHandler->GetText(slot), OnlineRequestHandler::kTextSize);
    EXPECT_EQ(held.find("secret"), std::string::npos) << "the slot's copy of the record";
    EXPECT_EQ(held.find("0123456789abcdef"), std::string::npos) << "the slot's copy of the token";
  });
}

TEST(OptionsAccount, AnAvatarOrEmailUpdateSendsNoPassword) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = OpenAccount(o);
    ASSERT_NE(s, nullptr);
    Edit(o, "Email", "new@mail");
    o.Back();
    const std::vector<ScriptedOnline::Request> sent = o.Updates();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("email"), "new@mail");
    EXPECT_EQ(sent[0].Param("pwd"), "") << "the web service keeps the password";
    EXPECT_FALSE(sent[0].Has("oldpwd"));
    EXPECT_EQ(sent[0].Param("guid"), "00000000-0000-0000-0000-000000000001");
  });
}

TEST(OptionsAccount, BackWithAnEditSendsItAndLeavesOnlyWhenTheReplyHasCome) {
  // The web service's reply ("" : every attempt fails).
  struct Case {
    const char* what;
    const char* reply;
    const char* message;  // "" when none
  } cases[] = {
      {"accepted", "0^", ""},
      {"duplicate phone", "-4^", "FEText.ErrorDuplicatePhoneNum"},
      {"duplicate name", "-3^", "FEText.ErrorDuplicateUsername"},
      {"duplicate e-mail", "-2^", "FEText.ErrorDuplicateEmail"},
      {"other refusal", "-56^", "FEText.ErrorAccountUpdate"},
      {"failed", "", "FEText.ConnectionLost.Message"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&c](World& w) {
      OptionsWorld o(w);
      Q7_OptionsScreen* s = OpenAccount(o);
      ASSERT_NE(s, nullptr);
      Edit(o, "Email", "new@mail");
      // Another request that failed must not decide this update.
      ASSERT_GE(o.server->DeleteCloudSave({}), 0);
      o.FailAll();
      o.Back();
      ASSERT_EQ(o.Updates().size(), 1u);
      EXPECT_GE(s->GetAccountRequestSlot(), 0);
      EXPECT_NE(s->GetConnectingPanel(), kScreenIndex_None);
      EXPECT_FALSE(s->IsAccountChanged());
      // The back key does nothing while the web service is asked.
      o.Back(10);
      EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
      if (*c.reply != '\0') {
        ASSERT_TRUE(o.AnswerEnciphered(c.reply, 5));
      } else {
        o.FailAll();
      }
      if (*c.message == '\0') {
        EXPECT_EQ(o.Shown(), "TestScreenA");
        return;
      }
      EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
      EXPECT_EQ(o.PopUpMessage(), c.message);
      ASSERT_NE(o.PopUp(), nullptr);
      EXPECT_STREQ(o.PopUp()->GetButton(0)->GetText().c_str(), "FEText.Exit");
      EXPECT_EQ(s->GetConnectingPanel(), kScreenIndex_None);
      const size_t sent = o.Updates().size();  // a failed request's attempts included
      o.AnswerPopUp(0);
      EXPECT_EQ(o.Shown(), "TestScreenA") << "the target runs after the message";
      EXPECT_EQ(o.Updates().size(), sent) << "a refused edit is not sent again";
    });
  }
}

TEST(OptionsAccount, ARefusedRequestAndOneWithoutAWebServiceEndAsFailed) {
  for (bool poolFull : {true, false}) {
    SCOPED_TRACE(poolFull ? "all slots busy" : "no web service");
    WithFrontEnd([poolFull](World& w) {
      OptionsWorld o(w);
      Q7_OptionsScreen* s = OpenAccount(o);
      ASSERT_NE(s, nullptr);
      Edit(o, "Email", "new@mail");
      if (poolFull) {
        for (int32_t i = 0; i < OnlineRequestHandler::kSlotCount; ++i) ASSERT_GE(o.server->DeleteCloudSave({}), 0);
        EXPECT_EQ(o.server->DeleteCloudSave({}), -1);
      } else {
        o.online.reachability.Report(false);  // not attempted: offline
      }
      o.Back(8);
      EXPECT_EQ(o.PopUpMessage(), "FEText.ConnectionLost.Message");
      EXPECT_EQ(s->GetConnectingPanel(), kScreenIndex_None) << "the connecting panel does not stay up";
      o.AnswerPopUp(0);
      EXPECT_EQ(o.Shown(), "TestScreenA");
    });
  }
}

TEST(OptionsAccount, LogOutSyncsFirstInAutomaticModeAndCompletesAfterAFailedSync) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    FrontEndTest::ReplaceClass(CLSID_CloudFileMan, CloudFileMan::StaticClass());
    ZelPtr<CloudFileMan> cloud(
        static_cast<CloudFileMan*>(static_cast<IXSerializable*>(CloudFileMan::StaticClass()->CreateInstance())));
    CloudFileMan::SetServerHook([]() -> ICloudSaveServer* { return ServerMan::GetInstance(); });
    Q7_OptionsScreen* s = OpenAccount(o);
    ASSERT_NE(s, nullptr);
    o.Press("LogOut");
    EXPECT_EQ(o.PopUpMessage(), "FEText.LogOutConfirm");
    o.AnswerPopUp(0);
    EXPECT_TRUE(s->IsSyncing()) << "automatic cloud saving: a sync first";
    EXPECT_TRUE(o.server->IsLoggedIn());
    o.FailAll();  // the sync's save-version request fails
    o.ui.Frames(5);
    EXPECT_EQ(o.PopUpMessage(), "FEText.ConnectionLost.Message");
    o.AnswerPopUp(0);
    // Signed out: the account record cleared (its token with it) and the login state 0.
    EXPECT_FALSE(o.server->IsLoggedIn());
    EXPECT_EQ(o.server->GetLoginState(), 0u);
    EXPECT_EQ(GetChannelAccount().Valid, 0);
    EXPECT_STREQ(GetChannelAccount().Password, "");
    EXPECT_EQ(s->GetCurrentSection(), Q7_OptionsScreen::kSectionLoggedOut);
    EXPECT_EQ(s->GetControl("Email"), nullptr) << "no page";
    const ServerMan::AccountRecord& copy = Q7_OptionsScreen::GetAccountCopy();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&copy);
    for (size_t i = 0; i < sizeof copy; ++i) ASSERT_EQ(bytes[i], 0u) << i;
    EXPECT_FALSE(o.RowEnabled(5));
    EXPECT_FALSE(o.RowEnabled(6));
    EXPECT_EQ(o.Focus(), "GnrcScrnRightPanel");
    // The account row now leads to the sign-in screen.
    o.Choose(4);
    EXPECT_EQ(o.Shown(), "Q7_AccountLoginScreen2");
    CloudFileMan::SetServerHook(nullptr);
  });
}

TEST(OptionsAccount, SignedOutTheAccountRowSendsAnUnsentEditFirstThenOpensTheSignIn) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    Q7_OptionsScreen* s = OpenAccount(o);
    ASSERT_NE(s, nullptr);
    Edit(o, "Email", "new@mail");
    o.Choose(1);
    o.server->SetLoginState(0);
    o.ui.Frames(1);
    o.Choose(4);
    ASSERT_EQ(o.Updates().size(), 1u);
    EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
    ASSERT_TRUE(o.AnswerEnciphered("0^", 5));
    // The account is still the valid saved one: the sign-in screen signs in with it by itself
    // and leaves at its first update, the sign-in going on.
    EXPECT_EQ(o.SentOp("LogIn").size(), 1u);
    EXPECT_EQ(o.server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateRequestSent));
    EXPECT_EQ(o.Shown(), "Q7_OptionsScreen");
  });
}

}  // namespace
