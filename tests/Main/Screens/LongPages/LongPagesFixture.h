// The long pages' world: the front end's harness on a 480 x 320 display with the engine's clock
// following the harness's (so the screens' own timing sees the frames), the "Font" text
// resource and the test glyphs, the screen classes registered, and the pad's input method,
// the hooks and the clock put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Screens/Q7_HowToPlayScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/ZelTime.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"

namespace LongPages {

inline uint32_t g_Now = 0;
inline uint64_t FrameClock() { return g_Now; }

struct PagesWorld {
  explicit PagesWorld(FrontEndHarness::UiWorld& u) : ui(u) {
    FrontEndTest::ReplaceClass(CLSID_Q7_HowToPlayScreen, Q7_HowToPlayScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_CreditsScreen, Q7_CreditsScreen::StaticClass());
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
    loaded = XrmTest::LoadDescriptors("LongPagesTest", {null.Get(), font.Get()}) == ZEL_OK;
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    OSXKeyboard::ClearFrontEndKeys();
    (void)OSXMouse::GetInstance()->TakeWheelTotal();
    g_Now = ui.Now();
    ZelSetClockOverride(&FrameClock);
    // Every case starts from a first visit, and leaves no settings behind for the next.
    SaveDictionaryStore::GetInstance()->DeleteFiles();
  }
  ~PagesWorld() {
    SaveDictionaryStore::GetInstance()->DeleteFiles();
    OSXKeyboard::ClearFrontEndKeys();
    (void)OSXMouse::GetInstance()->TakeWheelTotal();
    ZelSetClockOverride(nullptr);
    CommonGameData::ResetInputMethodOverrides();
    SetUiHooks({});
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle("LongPagesTest");
  }
  // Frames of 20 ms, the engine's clock at each frame's time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      g_Now = ui.Now() + 20;
      ui.Frame(20);
    }
  }
  void Key(uint32_t key) {
    FrontEndHarness::ScriptedPad::RaiseKey(key);
    Frames(2);
  }
  // A screen made the way the front end makes it.
  template <class T>
  ZelPtr<T> Open() {
    ZelPtr<BaseScreen> screen = ui.OpenScreen(T::StaticClass());
    return ZelPtr<T>(dynamic_cast<T*>(screen.Get()));
  }
  FrontEndHarness::WindowInfo Find(BaseScreen* screen, const char* name) const {
    return FrontEndHarness::UiWorld::Find(screen->GetRootWindow(), name);
  }

  FrontEndHarness::UiWorld& ui;
  VunksTest::TestFontImp glyphs;
  bool loaded = false;
};

constexpr uint32_t kKeyUp = 0, kKeyDown = 1, kKeyRight = 2, kKeyLeft = 3, kKeySelect = 4;

}  // namespace LongPages
