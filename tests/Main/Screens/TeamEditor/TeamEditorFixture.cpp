/*
 * Builds a working team editor for one test and takes it down again. The constructor registers the
 * classes, loads the descriptors, fills a save and hands it to the shared game data, all before
 * Open pushes the screen. Lookups and clicks start from the front end's current screen, in its
 * root window or in the parent window of its panels, and actions run frames so that their effects
 * are visible on return. Hooks, font implementation, keys and the resource bundle are global, so
 * the destructor resets them for the next test.
 */
#include "TeamEditorFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "Support/NullAudioMan.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Screens/Q7_TeamGridItem.h"
#include "VunksVUD/Screens/TeamEditor/Q7_BaseSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_DeleteTeamPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamCreationPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamStatsPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_IconGridPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_VunkCustomizationPanel.h"
#include "VunksVUD/Vunks/Q7_VunkGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"

namespace TeamEditorTest {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

AudioApp::AudioApp() { m_AudioManager = static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()); }
// The downcast holds because the constructor put a NullAudioMan there. It dereferences the
// manager, so it must not be called after RemoveAudio.
NullAudioMan& AudioApp::Audio() const { return static_cast<NullAudioMan&>(*m_AudioManager); }

// The failure is not fatal: a missing edge marks the test as failed, but the position is still
// returned and the caller goes on.
float At(const char* edge) {
  bool found = false;
  const float p = ScreenEdgeManager::FindEdgePosition(edge, &found);
  EXPECT_TRUE(found) << edge;
  return p;
}

ZelPtr<TeamData> MakeTeam(const char* name, const char* id, bool builtIn, uint32_t control) {
  ZelPtr<TeamData> team = MakeData<TeamData>();
  team->SetTeamName(XString(name));
  team->SetTeamNameId(XString(id));
  team->SetDefaultTeam(builtIn);
  team->SetControl(control);
  team->SetNumVunks(4);
  team->SetAlliedGroup(1);
  // Edit sets the length and returns the storage to write to. A team "Own0" gets the names
  // "Own0v0" to "Own0v3" and the classes 0 to 3, so every slot can be told from the others.
  XString* names = team->m_VunkNames.Edit(4);
  uint32_t* classes = team->m_VunkClasses.Edit(4);
  for (uint32_t j = 0; j < 4; ++j) {
    char text[32];
    std::snprintf(text, sizeof text, "%sv%u", name, j);
    names[j] = XString(text);
    classes[j] = j;
  }
  // Each of the four ranks gets its own RankData, so writing one kind of statistics cannot show up
  // in another.
  team->SetDeathMatchRank(MakeData<RankData>().Get());
  team->SetTotalMatchRank(MakeData<RankData>().Get());
  team->SetNetworkRank(MakeData<RankData>().Get());
  team->SetNetworkFriendlyRank(MakeData<RankData>().Get());
  return team;
}

Editor::Editor(FrontEndTest::World& world, uint32_t own, uint32_t current) : w(world), ui(world) {
  FrontEndTest::ReplaceClass(CLSID_Q7_MainMenuScreen, Q7_MainMenuScreen::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_BaseSettingsScreen, Q7_BaseSettingsScreen::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_TeamSettingsScreen, Q7_TeamSettingsScreen::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_TeamSelectionPanel, Q7_TeamSelectionPanel::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_TeamCreationPanel, Q7_TeamCreationPanel::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_DeleteTeamPanel, Q7_DeleteTeamPanel::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_TeamStatsPanel, Q7_TeamStatsPanel::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_IconGridPanel, Q7_IconGridPanel::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_VunkCustomizationPanel, Q7_VunkCustomizationPanel::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_TeamOptionPanel, Q7_TeamOptionPanel::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_VunkGridItem, Q7_VunkGridItem::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_TeamGridItem, Q7_TeamGridItem::StaticClass());
  FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
  // The save's containers, made by class id when a team is created.
  FrontEndTest::ReplaceClass(*TeamData::StaticClass()->GetClassId(), TeamData::StaticClass());
  FrontEndTest::ReplaceClass(*RankData::StaticClass()->GetClassId(), RankData::StaticClass());
  // The pools are sized from the settings table before the first descriptors are made and loaded.
  XrmTest::SizePools(VunksGetSettingsTable());
  ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
  ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
  // Kept as a flag, since gtest's fatal assertions cannot be used in a constructor.
  loaded = XrmTest::LoadDescriptors("TeamEditorTest", {null.Get(), font.Get()}) == ZEL_OK;
  // The font manager is given the address of a member, so the destructor has to take it back
  // before this object goes.
  XFontManager::GetInstance()->SetImplementation(&glyphs);
  OSXInput::GetInstance()->Activate();
  OSXKeyboard::ClearFrontEndKeys();
  save = MakeData<SaveGameData>();
  for (uint32_t i = 0; i < own; ++i) {
    char name[24], id[32];
    std::snprintf(name, sizeof name, "Own%u", i);
    // The identifier is the name followed by i + 1 padded to three places: i = 9 gives "Own9 10".
    std::snprintf(id, sizeof id, "Own%u%3u", i, i + 1);
    AddTeam(MakeTeam(name, id, false));
  }
  // Appended after the player's teams, so the first built-in team's index equals own. Their
  // identifiers differ from their names, which shows which of the two a control displays.
  for (uint32_t i = 0; i < 4; ++i) {
    char name[24], id[32];
    std::snprintf(name, sizeof name, "Builtin%u", i);
    std::snprintf(id, sizeof id, "Team.Name.%u", i);
    AddTeam(MakeTeam(name, id, true));
  }
  // The index runs over the whole list: with own = 2, a current of 2 means Builtin0.
  save->SetCurrentTeamIndex(current);
  data.SetSaveGameData(save.Get());
  data.SetGameData(MakeData<GameData>().Get());
  autoSave = ZelPtr<AutoSaveMan>(static_cast<AutoSaveMan*>(AutoSaveMan::StaticClass()->CreateInstance()));
  // The count is static and would otherwise carry requests over from an earlier test.
  AutoSaveMan::ResetRequestCount();
  // The catalogue's unlock test reads the save's lock flags, as the game wires it.
  FrameworkHooks hooks{};
  // The instance is looked up on each call, and without one every flag reads as not set.
  hooks.isLockFlagSet = [](uint32_t bit) {
    const CommonGameData* data = CommonGameData::GetInstance();
    return data && data->IsLockFlagSet(bit);
  };
  SetFrameworkHooks(hooks);
}

Editor::~Editor() {
  SetFrameworkHooks(FrameworkHooks{});
  // The screen goes while the save and the auto-save manager still exist. Only then is the save
  // detached from the game data.
  w.frontEnd->DestroyCurrentScreen();
  data.SetSaveGameData(nullptr);
  autoSave.Reset();
  OSXKeyboard::ClearFrontEndKeys();
  XFontManager::GetInstance()->SetImplementation(nullptr);
  GrmUnloadBundle("TeamEditorTest");
}

// A negative position appends; any other inserts a single team there, unchecked, and moves the
// later ones up. The helpers address the list by its offset within the save.
void Editor::AddTeam(const ZelPtr<TeamData>& team, int32_t at) {
  XContainer* ref = team.Get();
  if (at < 0)
    ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), ref);
  else
    ZelInsertMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), &ref, static_cast<uint32_t>(at), 1);
}

// The index is a position in the saved list, so it names another team after an insertion or
// deletion before it.
TeamData* Editor::Team(uint32_t i) const { return DataElement<TeamData>(save->m_Team, i); }

Q7_TeamSettingsScreen* Editor::Open() {
  Q7_TeamSettingsScreen::ScreenStackPush(true);
  // Fifteen frames of 20 ms give the panels 300 ms to slide in. The result is null if another
  // screen is current by then.
  ui.Frames(15);
  return EditorScreen();
}

Q7_TeamSettingsScreen* Editor::EditorScreen() const { return dynamic_cast<Q7_TeamSettingsScreen*>(Current()); }

WindowInfo Editor::Find(const char* name) const {
  BaseScreen* s = Current();
  return UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
}

// Panels hang under a parent window of their own, so their controls are searched for from there
// and not from the root window.
WindowInfo Editor::FindInPanels(const char* name) const {
  BaseScreen* s = Current();
  return UiWorld::Find(s ? s->GetPanelParentWindow() : nullptr, name);
}

BasePanel* Editor::Panel(const char* name) const {
  BaseScreen* s = Current();
  return s ? s->FindPanelByName(name) : nullptr;
}

std::vector<std::string> Editor::Stack() const {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
    names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
  return names;
}

std::string Editor::Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }

void Editor::Key(uint32_t key, int frames) {
  // Raising the key only queues the input; the frames that follow let the front end act on it.
  FrontEndHarness::ScriptedPad::RaiseKey(key);
  ui.Frames(frames);
}

void Editor::Back(int frames) {
  w.frontEnd->RequestBack();
  ui.Frames(frames);
}

bool Editor::Click(const char* name) { return ui.Click(Current() ? Current()->GetRootWindow() : nullptr, name); }

bool Editor::ClickInPanels(const char* name) {
  return ui.Click(Current() ? Current()->GetPanelParentWindow() : nullptr, name);
}

// heard is the length of the list at the last call: with heard at 3 and five sounds made, the last
// two are returned. A call whose result is ignored discards what came before an action. The sounds
// list must only grow.
std::vector<std::string> Editor::Sounds() {
  const std::vector<std::string>& made = app.Audio().GetCreatedSounds();
  std::vector<std::string> fresh(made.begin() + static_cast<std::ptrdiff_t>(heard), made.end());
  heard = made.size();
  return fresh;
}

}  // namespace TeamEditorTest
