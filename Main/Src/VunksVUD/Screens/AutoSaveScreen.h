// The screen in front of the player while the game saves its profile at a fixed point (the
// results screen's continue, the turn logic's two save points): it has no windows of its own;
// it runs the save prompts' auto-save sequence with its notices on this screen, waits until
// the sequence is over (advanced in its graphics passes), then leaves: from a running match
// back to the front end, asked again every tick until the game is torn down, otherwise back to
// the screen below it. In a match it holds the nested pause while it exists.
//
// While one exists, also covered by another screen on the stack, the auto-save service starts
// no background save of its own.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseScreen.h"

class AutoSaveScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(AutoSaveScreen, XEntityClass)

 public:
  static constexpr const char* kName = "AutoSaveScreen";

  AutoSaveScreen();
  ~AutoSaveScreen() override;

  // The screen alive, null when none.
  static AutoSaveScreen* GetInstance() { return s_Instance; }
  // Whether one is alive or its entry stands on the front end's stack under another screen.
  static bool IsPresent();
  // Pushes the screen's entry and shows it.
  static void ScreenStackPush();

  // With the auto-save switch of the save prompts on: the pause in a match, then the auto-save
  // sequence started with its messages; with it off the screen is done at once.
  void Initialize() override;
  // Once done: the way back to the front end in a match, else the screen below; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base screen's tick, one step of the sequence, done once the save prompts are idle; 0.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // The pause the screen took, released.
  void CleanUp() override;

  bool IsDone() const { return m_Done == 1; }
  bool HoldsPause() const { return m_HoldsPause; }

 private:
  static inline AutoSaveScreen* s_Instance = nullptr;
  int32_t m_Done = 1;
  bool m_HoldsPause = false;
};
