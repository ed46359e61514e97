/*
 * Builds and tears down a small front end in which a set-up screen can be opened, clicked and read
 * like in the running game. Setup creates the managers, resources and a save with teams; its
 * helpers then push a screen, run frames and look windows up by name in the current screen.
 * BuiltTexts and Transitions each change something global, the text tables or the UI hooks, and
 * put it back when they end, so they must live inside the world's lifetime or scope. Because the
 * managers are reached through global instances, the order of construction and destruction matters
 * throughout.
 */
#include "SetupScreenFixture.h"

#include <cstdio>

#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_MultiIconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/IXStorage.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "XrmFixture.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"

namespace SetupScreenTest {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

namespace {
constexpr const char* kBundle = "SetupScreenTest";

template <class T>
ZelPtr<T> MakeData() {
  // The cast goes by way of XContainer, so T has to be a class derived from it.
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}
}  // namespace

// The name serves as the team's name id too, which lets a test recognise a team by it. The members
// of "Own0" are called "Own0v0" to "Own0v3".
ZelPtr<TeamData> MakeTeam(const char* name, bool builtIn) {
  ZelPtr<TeamData> team = MakeData<TeamData>();
  team->SetTeamName(XString(name));
  team->SetTeamNameId(XString(name));
  team->SetDefaultTeam(builtIn);
  team->SetNumVunks(4);
  team->SetAlliedGroup(1);
  // The size of both arrays has to agree with SetNumVunks(4) above, and the loop fills exactly
  // these four places.
  XString* names = team->m_VunkNames.Edit(4);
  uint32_t* classes = team->m_VunkClasses.Edit(4);
  for (uint32_t j = 0; j < 4; ++j) {
    char text[32];
    std::snprintf(text, sizeof text, "%sv%u", name, j);
    names[j] = XString(text);
    classes[j] = j;
  }
  // Each ranking gets its own RankData, so changing one does not show in the others.
  team->SetDeathMatchRank(MakeData<RankData>().Get());
  team->SetTotalMatchRank(MakeData<RankData>().Get());
  team->SetNetworkRank(MakeData<RankData>().Get());
  team->SetNetworkFriendlyRank(MakeData<RankData>().Get());
  return team;
}

Setup::Setup(uint32_t own, uint32_t builtIns, uint32_t current) {
  // Settings left by an earlier case must not reach this one, so the store is emptied before any
  // manager is created.
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) store->DeleteFiles();
  tasks = CreateByClassId<TaskMan>(CLSID_TaskMan);
  frontEnd = CreateByClassId<FrontendMan>(CLSID_FrontendMan);
  tasks->SetRootTask(frontEnd);
  world = {tasks.Get(), CallbackPool::GetInstance(), frontEnd.Get()};
  ui = std::make_unique<UiWorld>(world, 480, 320);
  XrmTest::SizePools(VunksGetSettingsTable());
  ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
  ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
  // A failed load does not stop the constructor; it only leaves loaded false.
  loaded = XrmTest::LoadDescriptors(kBundle, {null.Get(), font.Get()}) == ZEL_OK;
  XFontManager::GetInstance()->SetImplementation(&glyphs);
  OSXInput::GetInstance()->Activate();
  OSXKeyboard::ClearFrontEndKeys();
  texts = CreateByClassId<TextMan>(CLSID_TextMan);

  save = MakeData<SaveGameData>();
  for (uint32_t i = 0; i < own; ++i) {
    char name[24];
    // The longest name is "Builtin" with a ten-digit number: 7 + 10 + 1 for the terminator is 18,
    // within the 24 bytes.
    std::snprintf(name, sizeof name, "Own%u", i);
    AddTeam(MakeTeam(name, false));
  }
  for (uint32_t i = 0; i < builtIns; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "Builtin%u", i);
    AddTeam(MakeTeam(name, true));
  }
  // The index counts through both groups. With two own teams and four built-in ones, 0 and 1 are
  // the player's and 2 to 5 built in.
  save->SetCurrentTeamIndex(current);
  data.SetSaveGameData(save.Get());
  data.SetGameData(MakeData<GameData>().Get());
  autoSave = ZelPtr<AutoSaveMan>(static_cast<AutoSaveMan*>(AutoSaveMan::StaticClass()->CreateInstance()));
  // The count is static and outlives a world, so each case starts it from zero.
  AutoSaveMan::ResetRequestCount();
}

Setup::~Setup() {
  // Screens go first, while the task tree, texts and save they may use still exist.
  frontEnd->DestroyCurrentScreen();
  frontEnd->ClearScreenStack();
  tasks->KillTree();
  frontEnd->CleanUp();
  ui.reset();
  data.SetSaveGameData(nullptr);
  data.SetGameData(nullptr);
  autoSave.Reset();
  texts.Reset();
  OSXKeyboard::ClearFrontEndKeys();
  // glyphs is a member and dies right after this body, so the global font manager must let go of
  // it here.
  XFontManager::GetInstance()->SetImplementation(nullptr);
  GrmUnloadBundle(kBundle);
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) store->DeleteFiles();
  frontEnd.Reset();
  tasks.Reset();
}

void Setup::AddTeam(const ZelPtr<TeamData>& team) {
  ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), team.Get());
}

TeamData* Setup::Team(uint32_t i) const { return DataElement<TeamData>(save->m_Team, i); }

BaseScreen* Setup::Open(const _ZELGUID& clsid, const char* name) {
  // Pushed only onto an empty stack, so opening screens repeatedly keeps a single "Before" at the
  // bottom.
  if (frontEnd->GetScreenStackDepth() == 0) {
    BaseScreen::ScreenStackPushT<BaseScreen>(*BaseScreen::StaticClass()->GetClassId(), "Before", true);
    ui->Frames(3);
  }
  BaseScreen::ScreenStackPushT<BaseScreen>(clsid, name, true);
  ui->Frames(15);
  // Whatever screen is on top after the frames is returned, null included, so callers cast it and
  // check the result.
  return Current();
}

BasePanel* Setup::Panel(const char* name) const {
  BaseScreen* s = Current();
  return s ? s->FindPanelByName(name) : nullptr;
}

WindowInfo Setup::Find(const char* name) const {
  BaseScreen* s = Current();
  return UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
}

WindowInfo Setup::FindInPanels(const char* name) const {
  BaseScreen* s = Current();
  return UiWorld::Find(s ? s->GetPanelParentWindow() : nullptr, name);
}

std::string Setup::Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }

void Setup::Key(uint32_t key, int frames) {
  FrontEndHarness::ScriptedPad::RaiseKey(key);
  ui->Frames(frames);
}

bool Setup::Click(const char* name) { return ui->Click(Current() ? Current()->GetRootWindow() : nullptr, name); }

bool Setup::ClickInPanels(const char* name) {
  return ui->Click(Current() ? Current()->GetPanelParentWindow() : nullptr, name);
}

// Runs from the bottom of the stack to the top, so back() names the screen on top.
std::vector<std::string> Setup::StackNames() const {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < frontEnd->GetScreenStackDepth(); ++i)
    names.emplace_back(frontEnd->GetScreenStackEntry(i)->GetName().c_str());
  return names;
}

BuiltTexts::BuiltTexts() : m_Before(GetDefaultStorage()) {
  const std::string root = VUNKS_DATA_DIR;
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  multi->InsertStorage(XIPhoneStorage::CreateInstance());
  multi->InsertMappedPath("common", (root + "/common/").c_str(), nullptr);
  multi->InsertMappedPath("data", (root + "/data/").c_str(), nullptr);
  // The mapped storage is the default only while the language loads; m_Before keeps the previous
  // one alive to be put back straight after.
  SetDefaultStorage(multi.Get());
  if (TextMan* texts = TextMan::GetInstance()) texts->LoadLanguage();
  SetDefaultStorage(m_Before.Get());
}

BuiltTexts::~BuiltTexts() {
  if (TextMan* texts = TextMan::GetInstance()) texts->UnloadLanguage();
}

// Tests pick by position, such as 2 for "Sewer" and 4 for "Junkyard", so reordering this list
// breaks them.
const std::vector<std::string> kSixThemes = {"Farm", "Beach", "Sewer", "Spooky", "Junkyard", "Lava"};

Transitions::Transitions() : m_Previous(GetUiHooks()) {
  Seen().clear();
  // Starting from a copy replaces one hook and leaves the others working. The lambda captures
  // nothing and reaches the record through the static Seen().
  UiHooks hooks = m_Previous;
  hooks.requestGameFlowTransition = [](uint32_t request) { Seen().push_back(request); };
  SetUiHooks(hooks);
}

Transitions::~Transitions() { SetUiHooks(m_Previous); }

// The record is shared by all instances and outlives them; the constructor empties it.
std::vector<uint32_t>& Transitions::Seen() {
  static std::vector<uint32_t> seen;
  return seen;
}

// Adds to the list without clearing it, a window before its children, so one list can gather
// several trees. A null window adds nothing, and empty texts are kept.
void CollectTexts(BaseWindow* w, std::vector<std::string>& texts) {
  if (!w) return;
  if (auto* t = dynamic_cast<Q7_StaticText*>(w)) texts.emplace_back(t->GetText().c_str());
  if (auto* b = dynamic_cast<Q7_IconTextButton*>(w)) texts.emplace_back(b->GetText().c_str());
  if (auto* c = dynamic_cast<Q7_MultiIconTextGridItem*>(w)) texts.emplace_back(c->GetText().c_str());
  if (auto* c = dynamic_cast<TextButtonGridItem*>(w)) texts.emplace_back(c->GetText().c_str());
  for (uint32_t i = 0; i < w->GetChildCount(); ++i) CollectTexts(w->GetChild(i), texts);
}

}  // namespace SetupScreenTest
