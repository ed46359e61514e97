// The settings screen's avatar and cloud-save pages: the account's avatar and user name as
// typed, the avatar picker and the update it leads to, the last cloud save's text, the sync's
// answers, and the deletion of the cloud save with every way it can end.
#include <gtest/gtest.h>

#include <string>

#include "OptionsFixture.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CloudSaveBlob.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksiPhoneZIZ/Classes/DateStrings.h"
#include "Xrm/XDataResourceManager.h"

namespace {

using FrontEndTest::WithFrontEnd;
using FrontEndTest::World;
using namespace Options;

// Each test builds a fresh OptionsWorld, signs in, opens the settings screen and chooses row 5 for
// the avatar page or row 6 for the cloud page. The test then plays the web service: a request
// waits at the scripted connection until the test answers or fails it, and frames must run before
// its effect shows. Replies go to the oldest waiting request, so the page's own save-version
// request is answered before a sync or deletion begins. Results are read from control texts,
// pop-ups, the sent requests and the save stores.
constexpr uint8_t kTextSection = 78;  // the tests' own; the guard takes its texts away

// The guard is declared before the text manager, so it is built first and destroyed last. The
// destructor also releases the manager before any member goes, which means the guard does its
// clean-up with this manager reference already dropped.
struct Texts {
  Texts() {
    texts = ZelPtr<TextMan>(static_cast<TextMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_TextMan))));
    Add("FEText.Ok", "OK");
    Add("FEText.Cloud.LastSave", "Last save:");
    Add("FEText.Cloud.None", "None");
  }
  ~Texts() { texts.Reset(); }
  static void Add(const char* key, const char* text) {
    EXPECT_GE(GetDataResourceManager()->AddResource(key, text, kTextSection, XDataResourceManager::kFlagAllowChange),
              0);
  }
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> texts;
};

Q7_AvatarIcon* AvatarOf(OptionsWorld& o) { return Q7_AvatarIcon::Cast(o.Screen()->GetControl("Avatar")); }

TEST(OptionsAvatar, ThePageShowsTheAccountsAvatarAndItsNameAsTyped) {
  // Either name would look different if it were treated as text to process. "FEText.Ok" has a
  // registered text, so a lookup would show "OK", and the second name opens with a colour tag that
  // would be taken as markup.
  struct Case {
    const char* name;
    uint8_t avatar;
  } cases[] = {{"FEText.Ok", 1}, {"%COL(255,0,0)%Red", 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithFrontEnd([&c](World& w) {
      OptionsWorld o(w);
      Texts texts;
      o.SignIn("guid", "a@b", c.avatar, c.name);
      Q7_OptionsScreen* s = o.Open();
      ASSERT_NE(s, nullptr);
      o.Choose(5);
      EXPECT_EQ(o.Focus(), "Avatar");
      Q7_AvatarIcon* icon = AvatarOf(o);
      ASSERT_NE(icon, nullptr);
      // The account holds an avatar id, while the graphics are looked up by table row, so the id
      // is converted first. For id 250 the loop only shows that icon and table agree, and the
      // literal 203 below pins the graphic that both fall back to.
      const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(c.avatar));
      for (uint32_t layer = 0; layer < 3; ++layer)
        EXPECT_EQ(icon->GetLayerGraphic(layer), GetAvatarLayerGraphic(row, layer));
      if (c.avatar == 250) {
        EXPECT_EQ(icon->GetLayerGraphic(0), 203) << "an id the table lacks";
      }
      // Shown literally: neither a text key nor markup.
      EXPECT_EQ(o.Text("AccountName"), TextMan::EscapeMarkup(c.name).c_str());
      // Texts registers nothing under this key, so the control shows the key itself.
      EXPECT_EQ(o.Text("ChangeAvatar"), "FEText.Options.ChangeAvatar");
    });
  }
}

TEST(OptionsAvatar, ChoosingAnAvatarRedrawsItAndLeavingSendsTheUpdate) {
  WithFrontEnd([](World& w) {
    OptionsWorld o(w);
    o.SignIn();
    Q7_OptionsScreen* s = o.Open();
    ASSERT_NE(s, nullptr);
    o.Choose(5);
    // The order of the openers matters. The first pass backs out and expects an unchanged account,
    // which could no longer hold once the second pass has chosen an avatar.
    for (const char* opener : {"ChangeAvatar", "Avatar"}) {
      SCOPED_TRACE(opener);
      o.Press(opener, 12);
      ASSERT_NE(s->GetAvatarPicker(), kScreenIndex_None);
      auto* panel = dynamic_cast<Q7_AvatarSelectionPanel*>(s->FindPanelByName("OptnsAvtrSel"));
      ASSERT_NE(panel, nullptr);
      if (std::string(opener) == "ChangeAvatar") {
        o.Back(12);  // closed without a choice
        EXPECT_EQ(s->GetAvatarPicker(), kScreenIndex_None);
        EXPECT_FALSE(s->IsAccountChanged());
        continue;
      }
      // The panel reports a table row, not an avatar id. Row 52 holds id 53, so the account copy
      // and the request's avatar1 must both carry 53.
      panel->OnAvatarChosen(52);
      o.ui.Frames(12);
    }
    EXPECT_EQ(Q7_OptionsScreen::GetAccountCopy().Avatar[0], 53);
    EXPECT_EQ(GetAvatarId(52), 53);
    EXPECT_TRUE(s->IsAccountChanged());
    EXPECT_EQ(AvatarOf(o)->GetLayerGraphic(0), GetAvatarLayerGraphic(52, 0));
    // Leaving the page is what sends the change. The single set_all request is inspected while it
    // still waits, and the screen below is expected once the reply has arrived.
    o.Back();
    const std::vector<ScriptedOnline::Request> sent = o.Updates();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("avatar1"), "53");
    // The signed-in record's Password field holds the sign-in token, so the empty parameter also
    // shows that the token is not passed on as a password.
    EXPECT_EQ(sent[0].Param("pwd"), "") << "an avatar change sends no password";
    ASSERT_TRUE(o.AnswerEnciphered("0^", 5));
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
}

TEST(OptionsCloud, TheTextNamesTheLastSaveWithItsDateAndDeviceOrNone) {
  // The save-version request's reply: the save's time (the second number), its version and the
  // device; failed: every attempt fails.
  struct Case {
    bool failed;
    uint32_t time, version;
    bool save;
  } cases[] = {{false, 1767225600, 3, true}, {false, 1767225600, 0, false}, {false, 0, 3, false},
               {true, 1767225600, 3, false}};
  for (const Case& c : cases) {
    // The sum gives each case its own trace number: 1767225603, 1767225600, 3 and 1767225604.
    SCOPED_TRACE(c.time + c.version + (c.failed ? 1 : 0));
    WithFrontEnd([&c](World& w) {
      OptionsWorld o(w);
      Texts texts;
      o.SignIn();
      ASSERT_NE(o.Open(), nullptr);
      o.Choose(6);
      EXPECT_EQ(o.Focus(), "OptSyncButton");
      EXPECT_EQ(o.Text("CloudSaveInfo"), "") << "until the record comes";
      o.ui.Frames(1);
      ASSERT_EQ(o.SentOp("get_save_ver2").size(), 1u);
      if (c.failed) {
        o.FailAll();
      } else {
        ASSERT_TRUE(o.Answer(ScriptedReply::Text(ScriptedOnline::CloudFileReplyText(0, c.time, c.version, "Desk PC"))));
      }
      o.ui.Frames(2);
      char date[64];
      // Building the expected date with FormatDateTime keeps a fixed date string out of the test.
      // It is formatted in every case but used only where a save is expected.
      ASSERT_TRUE(FormatDateTime(1767225600.0, date, sizeof date));
      EXPECT_EQ(o.Text("CloudSaveInfo"),
                c.save ? std::string("Last save:\n") + date + "\nDesk PC" : std::string("Last save:\nNone"));
    });
  }
}

TEST(OptionsCloud, ASyncThatFailsOrCannotStartSaysSoAndOneWithNoCloudSaveSaysNothing) {
  // The sync's save-version request: answered with that status, or failed.
  struct Case {
    // When signedIn is false the sync cannot start, so no request is answered and the other two
    // inputs play no part.
    bool signedIn;
    bool failed;
    int32_t status;
    bool failureShown;
  } cases[] = {{false, false, 0, true}, {true, true, 0, true}, {true, false, CloudSaveReply::kStatusDisabled, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.signedIn) + std::to_string(c.failed) + std::to_string(c.status));
    WithFrontEnd([&c](World& w) {
      OptionsWorld o(w);
      FrontEndTest::ReplaceClass(CLSID_CloudFileMan, CloudFileMan::StaticClass());
      ZelPtr<CloudFileMan> cloud(
          static_cast<CloudFileMan*>(static_cast<IXSerializable*>(CloudFileMan::StaticClass()->CreateInstance())));
      // The hook is set on the class, not on this world's object, so it is put back to null at the
      // end of the body.
      CloudFileMan::SetServerHook([]() -> ICloudSaveServer* { return ServerMan::GetInstance(); });
      o.SignIn();
      Q7_OptionsScreen* s = o.Open();
      ASSERT_NE(s, nullptr);
      o.Choose(6);
      // This answers the page's own request. Left waiting, it would be the oldest one and would
      // take the reply meant for the sync.
      ASSERT_TRUE(o.Answer(ScriptedReply::Text(ScriptedOnline::CloudFileReplyText(0, 1767225600, 3, "Desk PC"))));
      // Signing out only now lets the page open and fill as in the other cases, so the sync's
      // start is the one thing that differs.
      if (!c.signedIn) o.server->SetLoginState(0);
      const uint32_t popUps = w.frontEnd->GetPopUpCounter();
      s->OnSyncButton();
      if (c.signedIn) {
        if (c.failed) {
          o.FailAll();
        } else {
          ASSERT_TRUE(o.Answer(ScriptedReply::Text(ScriptedOnline::CloudFileReplyText(c.status))));
        }
      }
      o.ui.Frames(5);
      EXPECT_FALSE(s->IsSyncing());
      // Both parts must hold for a failure to count: a pop-up made since the counter was read, and
      // this message in it. The message alone could come from an earlier pop-up.
      EXPECT_EQ(w.frontEnd->GetPopUpCounter() != popUps && o.PopUpMessage() == "FEText.Cloud.failedSync",
                c.failureShown);
      CloudFileMan::SetServerHook(nullptr);
    });
  }
}

TEST(OptionsCloud, ADeletionDisablesTheButtonAndEveryEndReEnablesIt) {
  // mode 0: the web service answers with reply ("" : every attempt fails); 1: all pool slots
  // busy; 2: not attempted, offline; 3: no connection can be made.
  struct Case {
    const char* what;
    int mode;
    const char* reply;
    const char* message;
  } cases[] = {
      {"deleted", 0, "0", "FEText.Cloud.DeleteSuccess"},
      {"failed, no reply", 0, "", "FEText.Cloud.DeleteError"},
      {"failed, code -1", 0, "-1", "FEText.Cloud.DeleteError"},
      {"not attempted", 2, "", "FEText.Cloud.DeleteError"},
      {"refused", 1, "", "FEText.Cloud.DeleteError"},
      {"no web service", 3, "", "FEText.Cloud.DeleteError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&c](World& w) {
      OptionsWorld o(w);
      FrontEndTest::ReplaceClass(CLSID_CloudFileMan, CloudFileMan::StaticClass());
      ZelPtr<CloudFileMan> cloud(
          static_cast<CloudFileMan*>(static_cast<IXSerializable*>(CloudFileMan::StaticClass()->CreateInstance())));
      o.SignIn();
      Q7_OptionsScreen* s = o.Open();
      ASSERT_NE(s, nullptr);
      o.Choose(6);
      ASSERT_TRUE(o.Answer(ScriptedReply::Text(ScriptedOnline::CloudFileReplyText(0, 1767225600, 3, "Desk PC"))));
      o.ui.Frames(2);
      // The sync's record of the cloud copy, in the save folder.
      char user[ServerMan::kUserFolderBytes] = {};
      o.server->MakeUserFolderName(user, sizeof user);
      CloudSaveBlob::SyncRecord record;
      // Both values are non-zero so that a cleared record, which reads back as 0 and 0, can be
      // told from one left alone.
      record.serverVersion = 5;
      record.contentHash = 77;
      ASSERT_TRUE(CloudSaveBlob::WriteSyncRecord(SaveManager::GetInstance()->GetSavePath(), record, user));
      o.Press("DeleteCloudSave");
      EXPECT_EQ(o.PopUpMessage(), "FEText.Cloud.ConfirmDelete");
      if (c.mode == 1) {
        // Unanswered deletions with empty callbacks occupy the whole pool, so the screen's own
        // deletion finds no free slot. A result of 0 or more means that the request was accepted.
        for (int32_t i = 0; i < OnlineRequestHandler::kSlotCount; ++i) ASSERT_GE(o.server->DeleteCloudSave({}), 0);
      }
      // The connection is lost only after the page's save-version reply has come, because that
      // request needed it. The refusals for mode 3 are set up here for the same reason, with a
      // count of 1000 to cover retries.
      if (c.mode == 2) o.online.reachability.Report(false);
      if (c.mode == 3) o.online.connector.RefuseNext(1000);
      const size_t before = o.SentOp("del_save").size();
      o.AnswerPopUp(0, 3);
      if (c.mode == 0) {
        const std::vector<ScriptedOnline::Request> sent = o.SentOp("del_save");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().endpoint, "file_man.php");
        EXPECT_TRUE(sent.back().enciphered);
        // The button stays disabled while the request waits, and the deletion is answered only
        // after this check.
        EXPECT_FALSE(o.Enabled("DeleteCloudSave"));
        if (*c.reply != '\0') {
          ASSERT_TRUE(o.AnswerEnciphered(c.reply));
        } else {
          o.FailAll();
        }
      }
      // Refused attempts leave nothing to answer here, but FailAll also runs frames until three in
      // a row are quiet, which gives the retries time to run out.
      if (c.mode == 3) o.FailAll();
      o.ui.Frames(5);
      EXPECT_EQ(o.PopUpMessage(), c.message);
      EXPECT_TRUE(o.Enabled("DeleteCloudSave"));
      EXPECT_EQ(s->GetCloudDeleteSlot(), -1);
      const int32_t mode = SaveDictionaryStore::GetInstance()->GetInt(0, "CloudSaveMode");
      const bool deleted = c.mode == 0 && std::string(c.reply) == "0";
      // Comparing the two truth values tests both directions: the mode must be 2 after the one
      // successful deletion and must not be 2 after the other five endings.
      EXPECT_EQ(mode == 2, deleted) << "cloud saving off after a deletion only";
      // The deletion's success clears the sync record in "syncinfo"; anything else keeps it.
      const CloudSaveBlob::SyncRecord after = CloudSaveBlob::ReadSyncRecord(SaveManager::GetInstance()->GetSavePath());
      EXPECT_EQ(after.serverVersion, deleted ? 0u : 5u);
      EXPECT_EQ(after.contentHash, deleted ? 0u : 77u);
    });
  }
}

}  // namespace
