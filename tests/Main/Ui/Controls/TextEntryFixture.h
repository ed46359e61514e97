// A screen for the text-entry tests: the front-end manager as the task tree's root, one screen,
// the test font, the null audio manager (whose requests show the reject sound) and the pad
// record the screen's pointer pass reads. Frames run the whole tree as the game does: the
// screen's input pass, the logic tick, the graphic pass, each 20 ms apart. Everything the entry
// touches outside the tree (the text keyboard, the keyboard's buffer and text mode, the
// platform input) is put back when a case ends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "ZelHelp/ZelTaskAppBase.h"

class NullAudioMan;

namespace TextEntryTest {

// Counts the runs of a callback made from it.
struct Counter {
  int runs = 0;
  void Run() { ++runs; }
  ZelPtr<FrontEndCallback> Make();
};

class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  explicit AudioApp(IXAudioMan* audio) { m_AudioManager = audio; }
};

class Screen : public ControlsTest::Controls {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A record of a 200 x 40 entry named name at (x, y), text size 20, without the text-size edge.
  static ScreenControlStruct_TextEntry Record(const char* name, float x = 0, float y = 0);
  ZelPtr<Q7_TextEntry> Add(ScreenControlStruct_TextEntry& record);
  // One input pass, logic tick and graphic pass, 20 ms on; the pointer held when down, at (x, y).
  void Frame(bool down = false, float x = 0, float y = 0);
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A press and release at (x, y), then frames to let the queued callback run.
  void Click(float x, float y);
  // Edits begin through the entry's zone and wait out the screen's settle move.
  void BeginAndSettle(Q7_TextEntry& entry);
  // Run at the start of every frame (the platform's part of a frame).
  virtual void BeforeFrame() {}
  // How many reject sounds were asked for.
  int RejectSounds() const;

  VunksTest::TestFontImp m_Font;
  ControlsTest::ScreenWorld m_World;
  ZelPtr<FrontendMan> m_FrontEnd;
  ZelPtr<BaseScreen> m_Screen;
  AudioApp* m_App = nullptr;
  NullAudioMan* m_Audio = nullptr;
  uint32_t m_Time = 0;
  bool m_InputWasActive = false;
};

}  // namespace TextEntryTest
