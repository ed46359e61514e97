/*
 * Builds, drives and takes down the world in which the game-style editor is tested. The
 * constructor empties the settings store, makes the tasks, front end, font and texts, then fills a
 * save with styles and hands it to data, where the editor finds it. Open puts a plain screen and
 * then the editor on the stack; Key, Back and ClickInPanels act on whatever screen is current and
 * then let frames run or leave that to the caller. A style is known by its position in the save: 0
 * to 12 are built in, the player's own start at 13. The destructor goes roughly the other way,
 * screens first.
 */
#include "GameStylesFixture.h"

#include <cstdio>

#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesPanel.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "XrmFixture.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"

namespace GameStylesTest {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

// Positions matter here: kSuddenDeath, kLockedBuiltIn and the constructor's check for 11 and above
// pick styles by their index in this order.
const char* const kBuiltInKeys[13] = {"FEText.Easy",        "FEText.Normal",      "FEText.Pro",
                                      "FEText.BnG",         "FEText.CloseQuarters", "FEText.GunShow",
                                      "FEText.DeathFromAbove", "FEText.Lightside", "FEText.Darkside",
                                      "FEText.SuddenDeath", "FEText.CrateShower", "FEText.FortsScheme",
                                      "FEText.FortsProScheme"};

namespace {
constexpr const char* kBundle = "GameStylesTest";
}

// Entry w belongs to the weapon with id w. Entry 33, for example, gets ammunition 3, delay 1 and
// weight 33; the weight differs for each entry, so a copy in the wrong order shows.
ZelPtr<SchemeData> MakeStyle(const char* name, bool readOnly, uint32_t weapons) {
  ZelPtr<SchemeData> style = NewData<SchemeData>();
  ZelPtr<StringName> stored = NewData<StringName>();
  stored->SetName(XString(name));
  style->SetSchemeName(stored.Get());
  style->SetReadOnly(readOnly);
  style->SetTurnTime(45.0f);
  style->SetRetreatTime(3.0f);
  style->SetHealthPerVunk(100);
  style->SetTurnsToSuddenDeath(20);
  style->SetMineDetonateTime(2);
  style->SetWeaponCrateChancePC(9);
  style->SetUtilityCrateChancePC(4);
  style->SetHealthCrateChancePC(14);
  for (uint32_t w = 0; w < weapons; ++w) {
    ZelPtr<WeaponSchemeData> entry = NewData<WeaponSchemeData>();
    entry->SetAmmo(w % 10);
    entry->SetTurnDelay(w % 4);
    entry->SetChanceInCrateWeight(static_cast<float>(w));
    ZelAppendMFCtr(style.Get(), DataFieldOffset(style.Get(), &style->m_WeaponData), entry.Get());
  }
  return style;
}

Styles::Styles(uint32_t own) {
  // A LastStyleSelected left by an earlier test would otherwise decide which style the editor
  // opens with.
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) store->DeleteFiles();
  tasks = CreateByClassId<TaskMan>(CLSID_TaskMan);
  frontEnd = CreateByClassId<FrontendMan>(CLSID_FrontendMan);
  tasks->SetRootTask(frontEnd);
  world = {tasks.Get(), CallbackPool::GetInstance(), frontEnd.Get()};
  ui = std::make_unique<UiWorld>(world, 480, 320);
  XrmTest::SizePools(VunksGetSettingsTable());
  ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
  ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
  loaded = XrmTest::LoadDescriptors(kBundle, {null.Get(), font.Get()}) == ZEL_OK;
  XFontManager::GetInstance()->SetImplementation(&glyphs);
  OSXInput::GetInstance()->Activate();
  OSXKeyboard::ClearFrontEndKeys();
  texts = CreateByClassId<TextMan>(CLSID_TextMan);

  save = NewData<SaveGameData>();
  save->SetnLockFlags1(1);  // flag 0, as a new save has it
  for (uint32_t i = 0; i < kBuiltIns; ++i) {
    ZelPtr<SchemeData> style = MakeStyle(kBuiltInKeys[i], true);
    // All three chances lie at 10 or above, so this style reads as High, where MakeStyle's 9 and 4
    // do not.
    if (i == kSuddenDeath) {
      style->SetWeaponCrateChancePC(40);
      style->SetUtilityCrateChancePC(30);
      style->SetHealthCrateChancePC(30);
    }
    if (i >= 11) style->SetGameType(1);
    // Only flag 0 is set in the save, so level 5 stays locked and the list panel offers 12 of the
    // 13.
    if (i == kLockedBuiltIn) style->SetLockedLevel(5);
    AddStyle(style);
  }
  for (uint32_t i = 0; i < own; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Mine%u", i);
    ZelPtr<SchemeData> style = MakeStyle(name, false);
    style->SetTurnTime(static_cast<float>(20 + 10 * i));
    AddStyle(style);
  }
  data.SetSaveGameData(save.Get());
  autoSave = ZelPtr<AutoSaveMan>(static_cast<AutoSaveMan*>(AutoSaveMan::StaticClass()->CreateInstance()));
  // Counting starts from zero here, after the set-up is done.
  AutoSaveMan::ResetRequestCount();
}

// The screens go first, while the save, texts and font they were built on still exist.
Styles::~Styles() {
  frontEnd->DestroyCurrentScreen();
  frontEnd->ClearScreenStack();
  tasks->KillTree();
  frontEnd->CleanUp();
  ui.reset();
  data.SetSaveGameData(nullptr);
  autoSave.Reset();
  texts.Reset();
  OSXKeyboard::ClearFrontEndKeys();
  // The font manager was given the address of glyphs, a member that dies after this body, so it
  // must let go of it here.
  XFontManager::GetInstance()->SetImplementation(nullptr);
  GrmUnloadBundle(kBundle);
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) store->DeleteFiles();
  frontEnd.Reset();
  tasks.Reset();
}

void Styles::AddStyle(const ZelPtr<SchemeData>& style) {
  ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Scheme), style.Get());
}

SchemeData* Styles::Style(uint32_t i) const { return DataElement<SchemeData>(save->m_Scheme, i); }

// Returns null if the editor is not the current screen after its 15 frames, hence the assertion
// that follows each call.
Q7_GameStyles_Main* Styles::Open() {
  BaseScreen::ScreenStackPushT<BaseScreen>(*BaseScreen::StaticClass()->GetClassId(), "Before", true);
  ui->Frames(3);
  Q7_GameStyles_Main::ScreenStackPush();
  ui->Frames(15);
  return Editor();
}

Q7_GameStyles_Main* Styles::Editor() const { return dynamic_cast<Q7_GameStyles_Main*>(Current()); }

BasePanel* Styles::Panel(const char* name) const {
  BaseScreen* s = Current();
  return s ? s->FindPanelByName(name) : nullptr;
}

Q7_GameStylesPanel* Styles::StylesPanel() const { return dynamic_cast<Q7_GameStylesPanel*>(Panel("StylesPanel")); }

// The screen's own windows win over those of the panels when both have the name.
WindowInfo Styles::Find(const char* name) const {
  BaseScreen* s = Current();
  WindowInfo at = UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
  return at.window ? at : UiWorld::Find(s ? s->GetPanelParentWindow() : nullptr, name);
}

std::string Styles::Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }

void Styles::Key(uint32_t key, int frames) {
  FrontEndHarness::ScriptedPad::RaiseKey(key);
  ui->Frames(frames);
}

void Styles::Back(int frames) {
  frontEnd->RequestBack();
  ui->Frames(frames);
}

// Looks in the panels only, so "BackButton" means the open panel's button and not the editor's.
bool Styles::ClickInPanels(const char* name) {
  return ui->Click(Current() ? Current()->GetPanelParentWindow() : nullptr, name);
}

std::vector<std::string> Styles::StackNames() const {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < frontEnd->GetScreenStackDepth(); ++i)
    names.emplace_back(frontEnd->GetScreenStackEntry(i)->GetName().c_str());
  return names;
}

}  // namespace GameStylesTest
