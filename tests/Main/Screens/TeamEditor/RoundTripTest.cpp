// The editor's changes reach the saved file: creating, renaming a team and a Vunk, cycling a
// class and deleting a team through the editor's own paths, then the save written as an
// auto-save writes it and read back into a fresh save, team by team and field by field.
#include <gtest/gtest.h>

#include "Support/StreamedGraph.h"
#include "Support/TempFolder.h"
#include "TeamEditorFixture.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/NetStreamImpl.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/TrophyData.h"
#include "VunksVUD/Screens/TeamEditor/Q7_DeleteTeamPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamCreationPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"

namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using TeamEditorTest::Editor;
using TeamEditorTest::MakeData;

using VunksTest::Streamed;

// Drives the entry by hand in the order typing would: the text first, then the change handler,
// then the finished handler, both of which the panel must see before accept is pressed. The two
// frames let it settle.
void Name(Editor& e, Q7_TeamCreationPanel* panel, const char* text) {
  panel->GetNameEntry()->SetText(text);
  panel->OnNameChanged();
  panel->OnNameEditFinished();
  e.ui.Frames(2);
}

TEST(TeamEditorRoundTrip, TheSavedFileHoldsEveryChangeTheEditorMade) {
  WithFrontEnd([](World& w) {
    VunksTest::TempFolder folder{"vunks-team-editor"};
    ASSERT_TRUE(folder.IsMade());
    SaveManager::SetSaveRoot(folder.Path().c_str());
    SaveManager::SetGameDataHooks(nullptr, nullptr);
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    SaveData::RegisterContainerClasses();
    {
      // Indices 0 and 1 are Own0 and Own1, and 2 to 5 are the built-in teams, so the save starts
      // with six teams.
      Editor e(w, 2);
      e.save->SetCurrentTrophyData(MakeData<TrophyData>().Get());  // a save always has its statistics
      Q7_TeamSettingsScreen* s = e.Open();
      ASSERT_TRUE(s);
      // Create "Bob", then rename it "Rob".
      ASSERT_TRUE(e.Click("GnrcScrnTitleIcon"));
      e.ui.Frames(12);
      auto* create = dynamic_cast<Q7_TeamCreationPanel*>(e.Panel("TSettingsTeamCreate"));
      ASSERT_TRUE(create);
      Name(e, create, "Bob");
      ASSERT_TRUE(e.ClickInPanels(Q7_TeamCreationPanel::kAcceptName));
      e.ui.Frames(12);
      // The created team goes in at index 0, which moves Own0 to 1 and Own1 to 2. The indices
      // below count on that.
      ASSERT_STREQ(e.Team(0)->GetTeamName().c_str(), "Bob");
      // This only builds the rename panel and records its index. It has to be shown separately,
      // once the index is known to be valid.
      s->CreateRenamePanel();
      ASSERT_NE(s->GetRenamePanel(), Q7_TeamSettingsScreen::kNoPanel);
      s->ShowPanel(static_cast<int32_t>(s->GetRenamePanel()));
      e.ui.Frames(12);
      // Creation and renaming share one panel class, so the cast alone would accept either.
      // IsRename tells them apart.
      auto* rename = dynamic_cast<Q7_TeamCreationPanel*>(e.Current()->GetPanel(static_cast<int32_t>(s->GetRenamePanel())));
      ASSERT_TRUE(rename && rename->IsRename());
      Name(e, rename, "Rob");
      rename->HandleAccept();
      e.ui.Frames(12);
      // A Vunk renamed and a class cycled on the current team (Rob).
      s->GetNameEntry(1)->SetText("Zed");
      // Setting the text does not reach the team; this handler commits it. Slots count from 0
      // here, so "Zed" ends up in m_VunkNames[1].
      s->VunkNameEntered(1);
      s->VunkPressed(2);
      // Own1 (now at 2) deleted.
      PanelStruct_DeleteTeam record;
      record.name = "Drop";
      record.teamIndex = 2;
      e.Current()->AddPanelToScreen<Q7_DeleteTeamPanel>(record);
      e.ui.Frames(12);
      ASSERT_TRUE(e.ClickInPanels(Q7_DeleteTeamPanel::kYesName));
      e.ui.Frames(12);
      // Two own and four built-in teams, plus the created one, less the deleted one: 2 + 4 + 1 - 1
      // = 6.
      ASSERT_EQ(e.Teams(), 6u);
      // A lower bound, so a step may ask for more than one auto-save. Only requests are counted
      // here; the file compared below comes from the explicit save.
      EXPECT_GE(e.AutoSaves(), 3u);

      SaveData::SaveGame(e.save.Get());
      ASSERT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
      // Loading into a separate object means the values compared come from the file and not from
      // the edited save still in memory.
      ZelPtr<SaveGameData> fresh = MakeData<SaveGameData>();
      SaveData::LoadGame(fresh.Get());
      ASSERT_EQ(SaveData::GetLastResult(), SaveData::kResultSuccess);
      ASSERT_EQ(fresh->m_Team.GetCount(), e.Teams());
      EXPECT_EQ(fresh->GetCurrentTeamIndex(), e.save->GetCurrentTeamIndex());
      for (uint32_t i = 0; i < e.Teams(); ++i) {
        const TeamData* a = e.Team(i);
        const TeamData* b = DataElement<TeamData>(fresh->m_Team, i);
        ASSERT_TRUE(a && b) << i;
        EXPECT_STREQ(a->GetTeamName().c_str(), b->GetTeamName().c_str()) << i;
        EXPECT_STREQ(a->GetTeamNameId().c_str(), b->GetTeamNameId().c_str()) << i;
        // Both counts must match before the loops, because they index the loaded arrays by the
        // edited team's counts.
        ASSERT_EQ(b->m_VunkNames.GetCount(), a->m_VunkNames.GetCount()) << i;
        ASSERT_EQ(b->m_VunkClasses.GetCount(), a->m_VunkClasses.GetCount()) << i;
        for (uint32_t j = 0; j < a->m_VunkNames.GetCount(); ++j)
          EXPECT_STREQ(a->m_VunkNames[j].c_str(), b->m_VunkNames[j].c_str()) << i << " " << j;
        for (uint32_t j = 0; j < a->m_VunkClasses.GetCount(); ++j)
          EXPECT_EQ(a->m_VunkClasses[j], b->m_VunkClasses[j]) << i << " " << j;
        // Compares the streamed form of both teams, which also catches a field that has no check
        // of its own above.
        EXPECT_EQ(Streamed(const_cast<TeamData*>(a)), Streamed(const_cast<TeamData*>(b))) << "every field of " << i;
      }
      const TeamData* rob = DataElement<TeamData>(fresh->m_Team, 0);
      EXPECT_STREQ(rob->GetTeamName().c_str(), "Rob");
      // rfind with position 0 is a prefix test. Renaming to "Rob" changes the shown name, while
      // the identifier still starts with "Bob".
      EXPECT_EQ(std::string(rob->GetTeamNameId().c_str()).rfind("Bob", 0), 0u) << "the identity of its creation";
      EXPECT_STREQ(rob->m_VunkNames[1].c_str(), "Zed");
      EXPECT_STREQ(DataElement<TeamData>(fresh->m_Team, 1)->GetTeamName().c_str(), "Own0");
      // Builtin0 stood at 3 after the creation and drops to 2 because Own1 was deleted.
      EXPECT_STREQ(DataElement<TeamData>(fresh->m_Team, 2)->GetTeamName().c_str(), "Builtin0");
    }
    // Reset after the inner block, so the Editor is destroyed while the root still names the
    // temporary folder.
    SaveManager::SetSaveRoot(nullptr);
  }, &RegisterDataClasses);  // the save's containers, which the stream writes by class
}

}  // namespace
