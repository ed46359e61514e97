// The title screen the front end opens on. Stand-in: a screen of its own class, created by
// class id, which the back key leaves alone. Until the title screen exists it goes straight on
// to the main menu, which it leaves alone on the screen stack, unless another screen has been
// pushed over it by then.
#pragma once
#include "VunksVUD/Ui/BaseScreen.h"

class AttractScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(AttractScreen, XEntityClass)

 public:
  // On the first update: the main menu asked for, through the front end's queue (a screen is
  // never replaced from inside its own update).
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void GoToMainMenu();

 private:
  bool m_Leaving = false;
};
