#include <gtest/gtest.h>

#include <string>

#include "ServiceFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/SaveGameUI.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"

namespace {

using S = SaveGameUI;

void RegisterSaveGameUI() {
  RegisterDataClasses();
  ZelRegisterClass(SaveGameUI::StaticClass());
}

class SaveOutcome;
SaveOutcome* g_Saves = nullptr;  // the save folder of the running test

// A save folder of the test's own in which saves and loads end in a chosen outcome: 1 — the
// save classes registered with the save stream and a "savegame" of the data on disk; 2 —
// every write fails and there is no "savegame".
class SaveOutcome {
 public:
  SaveOutcome() {
    SaveManager::SetSaveRoot(m_Folder.Path().c_str());
    SaveManager::GetInstance()->Load();
    SaveData::RegisterContainerClasses();
  }
  ~SaveOutcome() {
    SaveFileSystem::SetWriteFaultAfter(-1);
    SaveManager::SetSaveRoot(nullptr);
  }
  void Choose(uint32_t outcome, CommonGameData* data) {
    SaveFileSystem::SetWriteFaultAfter(-1);
    SaveData::DeleteFile(SaveData::kSaveGameFileName);
    if (outcome == SaveData::kResultSuccess && data) {
      SaveData::SaveGame(data->ReadSaveGameData());
      ASSERT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
    } else {
      SaveFileSystem::SetWriteFaultAfter(0);
    }
    SaveData::ResetLastResult();
  }

 private:
  VunksTest::TempFolder m_Folder{"vunks-saveui"};
};

// A save-prompt service after Reset, the common game data it saves, and a save folder whose
// saves and loads give outcome.
void WithSaveGameUI(uint32_t outcome, const std::function<void(SaveGameUI&, CommonGameData&)>& body) {
  WithGameServices([&] {
    SaveOutcome saves;
    g_Saves = &saves;
    CommonGameData data;
    data.ResetSaveData();
    saves.Choose(outcome, &data);
    auto ui = CreateService<SaveGameUI>(CLSID_SaveGameUI);
    ASSERT_TRUE(ui);
    EXPECT_EQ(SaveGameUI::GetInstance(), ui.Get());
    ui->Reset();
    body(*ui, data);
  }, {&RegisterSaveGameUI});
}

// Updates until the sequence is idle (at most n updates); the number taken.
int UpdatesToIdle(SaveGameUI& ui, int n = 10) {
  for (int i = 1; i <= n; ++i) {
    ui.Update();
    if (ui.TestFlag(S::kFlagIdle)) return i;
  }
  return -1;
}

TEST(SaveGameUITest, ResetIsIdleWithAutoSaveEnabled) {
  WithSaveGameUI(1, [](SaveGameUI& ui, CommonGameData&) {
    EXPECT_EQ(ui.GetFlags(), 0x803u);
    EXPECT_TRUE(ui.TestFlag(0));
    EXPECT_TRUE(ui.TestFlag(1));
    EXPECT_FALSE(ui.TestFlag(8));
    // Idle: Update does nothing.
    ui.Update();
    EXPECT_EQ(ui.GetFlags(), 0x803u);
  });
}

TEST(SaveGameUITest, SuccessfulSavesAndLoadsFinishWithAResult) {
  struct Case {
    uint32_t kind;
    uint32_t startState;
    uint32_t outstandingState;
    uint32_t volumeRefreshes;  // a load applies the volumes again on success, and every
                               // outstanding call does when it ends
  };
  for (Case c : {Case{S::kKindSave, 6, 7, 1}, Case{S::kKindLoad, 10, 11, 2}, Case{S::kKindAutoSave, 12, 13, 1}}) {
    WithSaveGameUI(1, [&](SaveGameUI& ui, CommonGameData& data) {
      ui.Request(nullptr, c.kind, true);
      EXPECT_EQ(ui.GetState(), c.outstandingState) << c.kind;
      EXPECT_TRUE(ui.TestFlag(S::kFlagOutstanding)) << c.kind;
      EXPECT_TRUE(ui.TestFlag(S::kFlagRequestArg));
      EXPECT_TRUE(ui.TestFlag(S::kFlagAutoSaveCopy));
      EXPECT_FALSE(ui.TestFlag(S::kFlagIdle));
      // The first update reads the writer's result and finishes, the next becomes idle.
      ui.Update();
      EXPECT_EQ(ui.GetState(), 1u) << c.kind;
      EXPECT_FALSE(ui.TestFlag(S::kFlagOutstanding));
      EXPECT_TRUE(ui.TestFlag(S::kFlagFinished));
      EXPECT_FALSE(ui.TestFlag(S::kFlagIdle));
      ui.Update();
      EXPECT_TRUE(ui.TestFlag(S::kFlagIdle)) << c.kind;
      EXPECT_EQ(ui.GetResult(), S::kResultSuccess);
      EXPECT_EQ(data.GetVolumeRefreshCount(), c.volumeRefreshes) << c.kind;
      // A new request clears the finished bit of the previous sequence.
      ui.Request(nullptr, c.kind, false);
      EXPECT_FALSE(ui.TestFlag(S::kFlagFinished));
      EXPECT_FALSE(ui.TestFlag(S::kFlagRequestArg));
      EXPECT_EQ(UpdatesToIdle(ui), 2);
    });
  }
}

TEST(SaveGameUITest, AFailedSaveRecordsTheAccessErrorAndEndsFailed) {
  for (uint32_t kind : {S::kKindSave, S::kKindAutoSave}) {
    WithSaveGameUI(2, [&](SaveGameUI& ui, CommonGameData& data) {
      ui.Request(nullptr, kind, true);
      ui.Update();
      EXPECT_EQ(ui.GetState(), 2u) << kind;
      EXPECT_EQ(ui.GetPromptId(), 9u);
      EXPECT_STREQ(ui.GetPromptKey().c_str(), "FEText.MS.AccessError");
      EXPECT_STREQ(ui.GetMessage().c_str(),
                   "<'FEText.MS.AccessError' Not Found>\\n\\n<'Text.ButtonX' Not Found> Prompt.Ok");
      EXPECT_FALSE(ui.TestFlag(S::kFlagIdle));  // busy with the prompt
      EXPECT_FALSE(ui.TestFlag(S::kFlagOutstanding));
      // Nobody can answer the prompt: the sequence ends as failed instead of blocking.
      EXPECT_EQ(UpdatesToIdle(ui), 3);
      EXPECT_TRUE(ui.TestFlag(S::kFlagFinished));
      EXPECT_EQ(ui.GetResult(), S::kResultFailure);
      // Later saves are not held up.
      g_Saves->Choose(1, &data);
      ui.Request(nullptr, kind, true);
      EXPECT_EQ(UpdatesToIdle(ui), 2);
      EXPECT_EQ(ui.GetResult(), S::kResultSuccess);
    });
  }
}

TEST(SaveGameUITest, AFailedLoadStillEndsWithAResult) {
  WithSaveGameUI(2, [](SaveGameUI& ui, CommonGameData& data) {
    ui.Request(nullptr, S::kKindLoad, true);
    ui.Update();
    EXPECT_EQ(ui.GetState(), 1u);
    EXPECT_TRUE(ui.TestFlag(S::kFlagFinished));
    EXPECT_EQ(ui.GetResult(), S::kResultFailure);
    EXPECT_EQ(data.GetVolumeRefreshCount(), 1u);  // only for the call that ended
    EXPECT_EQ(UpdatesToIdle(ui), 1);
  });
}

TEST(SaveGameUITest, PromptRequestsRecordTheirPromptAndEndUnanswered) {
  struct Case {
    uint32_t kind;
    uint32_t promptId;
    const char* key;
    const char* first;
    const char* second;
    uint32_t state;   // after the request's own run of the state machine
    int updates;      // until idle
  };
  // Kinds 5 and 6 record their question before the request's run, which moves it on.
  for (Case c : {Case{S::kKindAskReset, 6, "FEText.MS.AskReset", "Prompt.Yes", "Prompt.No", 3, 3},
                 Case{S::kKindAskDisableAutoSave, 0, "FEText.MS.DisableAutosave", "Prompt.Yes", "Prompt.No", 5, 2},
                 Case{S::kKindAskEnableAutoSave, 1, "FEText.MS.ReallyEnableAuto", "Prompt.No", "Prompt.Yes", 5, 2},
                 Case{S::kKindAutoSaveDisabled, 2, "FEText.MS.AutosaveDisabled", "", "", 2, 3}}) {
    WithSaveGameUI(1, [&](SaveGameUI& ui, CommonGameData&) {
      ui.Request(nullptr, c.kind, true);
      EXPECT_EQ(ui.GetPromptId(), c.promptId) << c.kind;
      EXPECT_STREQ(ui.GetPromptKey().c_str(), c.key);
      EXPECT_STREQ(ui.GetFirstButton().c_str(), c.first);
      EXPECT_STREQ(ui.GetSecondButton().c_str(), c.second);
      EXPECT_EQ(ui.GetState(), c.state);
      EXPECT_FALSE(ui.TestFlag(S::kFlagIdle));
      EXPECT_EQ(UpdatesToIdle(ui), c.updates);
      EXPECT_TRUE(ui.TestFlag(S::kFlagFinished));
      EXPECT_EQ(ui.GetResult(), S::kResultFailure);
      EXPECT_TRUE(ui.GetFirstButton().IsEmpty());
    });
  }
}

TEST(SaveGameUITest, PromptTextsComeFromTheTextManager) {
  WithGameServices([] {
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    AddText("FEText.MS.AccessError", "Cannot save");
    AddText("Text.ButtonX", "Press %Text.ButtonCross%");
    AddText("Text.ButtonCross", "(X)");
    AddText("Prompt.Ok", "OK");
    struct Case {
      const char* key;
      const char* text;
    };
    for (Case c : {Case{"Prompt.Ok", "OK"}, Case{"FEText.Nothing", "<'FEText.Nothing' Not Found>"},
                   Case{"Text.Nothing", "<'Text.Nothing' Not Found>"}, Case{"Prompt.Nothing", "Prompt.Nothing"},
                   Case{"", ""}})
      EXPECT_STREQ(SaveGameUI::LookUpText(c.key).c_str(), c.text) << c.key;

    SaveOutcome saves;
    CommonGameData data;
    saves.Choose(2, &data);
    auto ui = CreateService<SaveGameUI>(CLSID_SaveGameUI);
    ui->Reset();
    ui->Request(nullptr, S::kKindAutoSave, true);
    ui->Update();
    EXPECT_STREQ(ui->GetMessage().c_str(), "Cannot save\\n\\nPress (X) OK");
  }, {&RegisterSaveGameUI});
}

// A write that fails on the disk fails the save, and both the save and the auto-save end in
// the access-error prompt.
TEST(SaveGameUITest, AFailedWriteEndsInTheAccessErrorPrompt) {
  for (uint32_t kind : {S::kKindSave, S::kKindAutoSave}) {
    WithGameServices([kind] {
      SaveOutcome saves;
      CommonGameData data;
      data.ResetSaveData();
      saves.Choose(2, &data);
      auto ui = CreateService<SaveGameUI>(CLSID_SaveGameUI);
      ui->Reset();
      ui->Request(nullptr, kind, false);
      ui->Update();
      EXPECT_EQ(SaveData::GetLastResult(), SaveData::kResultFailure) << kind;
      EXPECT_EQ(ui->GetPromptId(), 9u) << kind;
      EXPECT_STREQ(ui->GetPromptKey().c_str(), "FEText.MS.AccessError");
      EXPECT_EQ(UpdatesToIdle(*ui), 3);
      EXPECT_EQ(ui->GetResult(), S::kResultFailure);
    }, {&RegisterSaveGameUI});
  }
}

TEST(SaveGameUITest, WithoutCommonGameDataASaveFails) {
  WithGameServices([] {
    SaveOutcome saves;
    saves.Choose(1, nullptr);
    auto ui = CreateService<SaveGameUI>(CLSID_SaveGameUI);
    ui->Reset();
    ui->Request(nullptr, S::kKindAutoSave, true);
    ui->Update();
    EXPECT_EQ(ui->GetPromptId(), 9u);
    EXPECT_EQ(UpdatesToIdle(*ui), 3);
    EXPECT_EQ(ui->GetResult(), S::kResultFailure);
    // An unknown kind is ignored.
    ui->Request(nullptr, 99, true);
    EXPECT_TRUE(ui->TestFlag(S::kFlagIdle));
  }, {&RegisterSaveGameUI});
}

}  // namespace
