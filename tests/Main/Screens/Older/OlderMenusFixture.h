// The older front-end menus' world: the front end's harness on a 480 x 320 display, the screen
// classes of this folder registered (the screens they push stay pending classes, whose entries
// stay on the stack with no screen shown), the "NULL" and "Font" resources with the test glyphs,
// a game set-up object, and the usage events and statistics recorded through their observers.
// Each screen opens over a plain screen below it, as the front end pushes it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Framework/TextMan.h"
#include "Xrm/XDataResourceManager.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Screens/Older/BaseMultiPlayerScreen.h"
#include "VunksVUD/Screens/Older/CreditsScreen.h"
#include "VunksVUD/Screens/Older/OptionsScreen.h"
#include "VunksVUD/Screens/Older/Q7_NewVersionScreen.h"
#include "VunksVUD/Screens/Older/SinglePlayerScreen.h"
#include "VunksVUD/Screens/Older/StartScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/Zelmo.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"

namespace OlderMenus {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

inline std::vector<std::string> g_Events;
inline void RecordEvent(const char* category, const char* action, const char* label, bool) {
  std::string e = category;
  if (*action) e += std::string("/") + action + "/" + label;
  g_Events.push_back(e);
}
inline std::vector<std::string> g_Statistics;
inline void RecordStatistic(const char* category, const char* name, const char* value) {
  g_Statistics.push_back(std::string(category) + "/" + name + "/" + value);
}

template <class T>
ZelPtr<T> MakeData() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// A text manager with the texts a test adds, in the tests' own section (the guard takes them
// away again).
struct Texts {
  static constexpr uint8_t kSection = 78;
  Texts() { texts = CreateByClassId<TextMan>(CLSID_TextMan); }
  ~Texts() { texts.Reset(); }
  static void Add(const char* key, const char* text) {
    EXPECT_GE(GetDataResourceManager()->AddResource(key, text, kSection, XDataResourceManager::kFlagAllowChange), 0);
  }
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> texts;
};

struct Older {
  explicit Older(World& world, float width = 480, float height = 320) : w(world), ui(world, width, height) {
    FrontEndTest::ReplaceClass(CLSID_Q7_NewVersionScreen, Q7_NewVersionScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_StartScreen, StartScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_SinglePlayerScreen, SinglePlayerScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_BaseMultiPlayerScreen, BaseMultiPlayerScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_CreditsScreen, CreditsScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_OptionsScreen, OptionsScreen::StaticClass());
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
    loaded = XrmTest::LoadDescriptors("OlderMenusTest", {null.Get(), font.Get()}) == ZEL_OK;
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    Analytics::SetObserver(&RecordEvent);
    SetStatisticObserver(&RecordStatistic);
    g_Events.clear();
    g_Statistics.clear();
    // Every case starts from the same settings and leaves none behind.
    SaveDictionaryStore::GetInstance()->DeleteFiles();
    save = MakeData<SaveGameData>();
    data.SetSaveGameData(save.Get());
  }
  ~Older() {
    data.SetSaveGameData(nullptr);
    SaveDictionaryStore::GetInstance()->DeleteFiles();
    Analytics::SetObserver(nullptr);
    SetStatisticObserver(nullptr);
    SetUiHooks({});
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle("OlderMenusTest");
  }

  // The screen's push over a plain screen below it, then frames.
  template <class T>
  T* Open(int frames = 2) {
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("BaseScreen", CLSID_BaseScreen));
    w.frontEnd->ShowTopScreen();
    T::ScreenStackPush();
    ui.Frames(frames);
    return dynamic_cast<T*>(Current());
  }
  BaseScreen* Current() const { return w.frontEnd->GetCurrentScreen(); }
  std::string CurrentName() const { return Current() ? Current()->GetClass()->GetName() : "(none)"; }
  WindowInfo Find(const char* name) const { return UiWorld::Find(Current() ? Current()->GetRootWindow() : nullptr, name); }
  bool Click(const char* name) { return Current() && ui.Click(Current()->GetRootWindow(), name); }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  void Back(int frames = 3) {
    w.frontEnd->RequestBack();
    ui.Frames(frames);
  }
  // Legacy list boxes cannot be made from now on (their class is gone from the object manager):
  // a screen's box is missing. The scenario's process ends with it.
  static void RemoveListBoxClass() {
    IZelmo* zelmo = Zelmo::GetInstance();
    if (ZelClass* box = zelmo->FindClass(CLSID_ListBox)) zelmo->UnregisterClass(box);
  }
  // A saved team of that name and control, appended to the save.
  void AddTeam(const char* name, uint32_t control, bool defaultTeam = false) {
    ZelPtr<TeamData> team = MakeData<TeamData>();
    team->SetTeamName(XString(name));
    team->SetControl(control);
    team->SetDefaultTeam(defaultTeam);
    ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Team), team.Get());
  }

  World& w;
  UiWorld ui;
  CommonGameData data;
  ZelPtr<SaveGameData> save;
  VunksTest::TestFontImp glyphs;
  bool loaded = false;
};

}  // namespace OlderMenus
