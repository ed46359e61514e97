// The settings screen's avatar and cloud-save pages: the account's avatar and user name as
// typed, the avatar picker and the update it leads to, the last cloud save's text, the sync's
// answers, and the deletion of the cloud save with every way it can end.
#include <gtest/gtest.h>

#include <string>

#include "OptionsFixture.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksiPhoneZIZ/Classes/DateStrings.h"
#include "Xrm/XDataResourceManager.h"

namespace {

using FrontEndTest::WithFrontEnd;
using FrontEndTest::World;
using namespace Options;

constexpr uint8_t kTextSection = 78;  // the tests' own; the guard takes its texts away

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
      const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(c.avatar));
      for (uint32_t layer = 0; layer < 3; ++layer)
        EXPECT_EQ(icon->GetLayerGraphic(layer), GetAvatarLayerGraphic(row, layer));
      if (c.avatar == 250) {
        EXPECT_EQ(icon->GetLayerGraphic(0), 203) << "an id the table lacks";
      }
      // Shown literally: neither a text key nor markup.
      EXPECT_EQ(o.Text("AccountName"), TextMan::EscapeMarkup(c.name).c_str());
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
      panel->OnAvatarChosen(52);
      o.ui.Frames(12);
    }
    EXPECT_EQ(Q7_OptionsScreen::GetAccountCopy().avatarIds[0], 53);
    EXPECT_EQ(GetAvatarId(52), 53);
    EXPECT_TRUE(s->IsAccountChanged());
    EXPECT_EQ(AvatarOf(o)->GetLayerGraphic(0), GetAvatarLayerGraphic(52, 0));
    o.Back();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].request.record.avatarIds[0], 53);
    ASSERT_TRUE(o.server->CompleteRequest(Sent()[0].slot, 1, 0));
    o.ui.Frames(5);
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
}

TEST(OptionsCloud, TheTextNamesTheLastSaveWithItsDateAndDeviceOrNone) {
  struct Case {
    uint32_t result, time, version;
    bool save;
  } cases[] = {{1, 1767225600, 3, true}, {1, 1767225600, 0, false}, {1, 0, 3, false}, {2, 1767225600, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time + c.version + c.result);
    WithFrontEnd([&c](World& w) {
      OptionsWorld o(w);
      Texts texts;
      o.SignIn();
      ServerMan::Answer& answer = o.server->EditAnswer(ServerMan::kCloudSaveInfo);
      answer.result = c.result;
      answer.reply.number = c.time;
      answer.reply.serverVersion = c.version;
      std::snprintf(answer.reply.text, sizeof answer.reply.text, "%s", "Desk PC");
      ASSERT_NE(o.Open(), nullptr);
      o.Choose(6);
      EXPECT_EQ(o.Focus(), "OptSyncButton");
      EXPECT_EQ(o.Text("CloudSaveInfo"), "") << "until the record comes";
      ASSERT_EQ(o.server->GetPendingCount(), 1u);
      o.server->AnswerAll();
      o.ui.Frames(2);
      char date[64];
      ASSERT_TRUE(FormatDateTime(1767225600.0, date, sizeof date));
      EXPECT_EQ(o.Text("CloudSaveInfo"),
                c.save ? std::string("Last save:\n") + date + "\nDesk PC" : std::string("Last save:\nNone"));
    });
  }
}

TEST(OptionsCloud, ASyncThatFailsOrCannotStartSaysSoAndOneWithNoCloudSaveSaysNothing) {
  struct Case {
    bool signedIn;
    uint32_t requestResult;
    int32_t status;
    bool failureShown;
  } cases[] = {{false, 1, 0, true}, {true, 2, 0, true}, {true, 1, CloudSaveReply::kStatusDisabled, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requestResult);
    WithFrontEnd([&c](World& w) {
      OptionsWorld o(w);
      FrontEndTest::ReplaceClass(CLSID_CloudFileMan, CloudFileMan::StaticClass());
      ZelPtr<CloudFileMan> cloud(
          static_cast<CloudFileMan*>(static_cast<IXSerializable*>(CloudFileMan::StaticClass()->CreateInstance())));
      CloudFileMan::SetServerHook([]() -> ICloudSaveServer* { return ServerMan::GetInstance(); });
      o.SignIn();
      Q7_OptionsScreen* s = o.Open();
      ASSERT_NE(s, nullptr);
      o.Choose(6);
      o.server->AnswerAll();
      ServerMan::Answer& answer = o.server->EditAnswer(ServerMan::kCloudSaveInfo);
      answer.result = c.requestResult;
      answer.reply.status = c.status;
      if (!c.signedIn) o.server->SetLoginState(0);
      const uint32_t popUps = w.frontEnd->GetPopUpCounter();
      s->OnSyncButton();
      o.server->AnswerAll();
      o.ui.Frames(5);
      EXPECT_FALSE(s->IsSyncing());
      EXPECT_EQ(w.frontEnd->GetPopUpCounter() != popUps && o.PopUpMessage() == "FEText.Cloud.failedSync",
                c.failureShown);
      CloudFileMan::SetServerHook(nullptr);
    });
  }
}

TEST(OptionsCloud, ADeletionDisablesTheButtonAndEveryEndReEnablesIt) {
  struct Case {
    const char* what;
    int mode;  // 0 answered, 1 all slots busy, 2 no web service
    uint32_t result;
    uint8_t code;
    const char* message;
  } cases[] = {
      {"deleted", 0, 1, 0, "FEText.Cloud.DeleteSuccess"},
      {"failed, no reply", 0, 2, 129, "FEText.Cloud.DeleteError"},
      {"failed, code -1", 0, 2, 255, "FEText.Cloud.DeleteError"},
      {"not attempted", 0, 3, 0, "FEText.Cloud.DeleteError"},
      {"refused", 1, 0, 0, "FEText.Cloud.DeleteError"},
      {"no web service", 2, 0, 0, "FEText.Cloud.DeleteError"},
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
      o.server->AnswerAll();
      o.ui.Frames(2);
      o.Press("DeleteCloudSave");
      EXPECT_EQ(o.PopUpMessage(), "FEText.Cloud.ConfirmDelete");
      if (c.mode == 1) {
        for (uint32_t i = 0; i < ServerMan::kPoolSlots; ++i) ASSERT_GE(o.server->DeleteCloudSave({}), 0);
      }
      if (c.mode == 2) ServerMan::SetRequestSender(nullptr);
      Sent().clear();
      o.AnswerPopUp(0, 3);
      if (c.mode == 0) {
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0].request.kind, static_cast<uint32_t>(ServerMan::kDeleteCloudSave));
        EXPECT_FALSE(o.Enabled("DeleteCloudSave"));
        ASSERT_TRUE(o.server->CompleteRequest(Sent()[0].slot, c.result, c.code));
      }
      o.ui.Frames(5);
      EXPECT_EQ(o.PopUpMessage(), c.message);
      EXPECT_TRUE(o.Enabled("DeleteCloudSave"));
      EXPECT_EQ(s->GetCloudDeleteSlot(), -1);
      const int32_t mode = SaveDictionaryStore::GetInstance()->GetInt(0, "CloudSaveMode");
      EXPECT_EQ(mode == 2, c.mode == 0 && c.result == 1) << "cloud saving off after a deletion only";
    });
  }
}

}  // namespace
