// Support for the tests of the legacy menu toolkit: the control tests' resources plus what the
// toolkit makes by name ("MenuWipes" with its "MenuLocator" node, and the "Flags",
// "MenuOptionArrows", "MenuIcons" and "MenuVolumeBar" sprite sets), the test font, a front-end
// manager with one screen whose pointer pass reads a scripted pad, and an application holding the
// null audio manager whose sounds the tests read. Frames run the whole task tree with a clock
// that the fixture advances.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class TextMan;
class IXResourceInstance;
class XSpriteSetInstance;

namespace LegacyTest {

// Records the callbacks that ran, by the name given when made.
struct Recorder {
  std::vector<std::string> calls;
  void Run(XString name) { calls.push_back(name.c_str()); }
};

class LegacyMenu : public ::testing::Test {
 protected:
  LegacyMenu();
  ~LegacyMenu() override;
  void SetUp() override;
  void TearDown() override;

  // A text under key for the case (emptied after it).
  void AddText(const char* key, const char* text);
  // A callback that records name when it runs.
  ZelPtr<FrontEndCallback> Callback(const char* name);
  // One frame dt after the last: the tree's logic updates (the queued callbacks run there),
  // the screen's pointer pass, the tree's graphic updates.
  void Frame(uint32_t dt = 20);
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The pointer at (x, y) about the display's centre, pressed or not, for the next frames.
  void PointAt(float x, float y);
  void SetPointerDown(bool down) { m_PointerDown = down; }
  // Pointer down for a frame, then up for a frame, at (x, y).
  void Click(float x, float y);

  BaseWindow* Root() const;
  uint32_t Now() const { return m_Time; }
  uint32_t Queued() const { return m_FrontEnd->GetCallbackQueue().GetPendingCount(); }
  // The front-end sounds made since the set-up, by name ("cursorselect"...).
  std::vector<std::string> Sounds() const;

  Recorder m_Recorder;
  ZelPtr<FrontendMan> m_FrontEnd;
  ZelPtr<BaseScreen> m_Screen;

 private:
  struct Application;
  std::unique_ptr<Application> m_App;
  ZelPtr<TextMan> m_Texts;
  VunksTest::TestFontImp m_Font;
  uint32_t m_Time = 1000;
  bool m_PointerDown = false, m_WasDown = false;
  uint8_t m_X = 0, m_Y = 0;
};

}  // namespace LegacyTest
