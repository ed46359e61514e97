// The title screen the front end opens on. Stand-in: a screen of its own class, created by
// class id, which the back key leaves alone.
#pragma once
#include "VunksVUD/Ui/BaseScreen.h"

class AttractScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(AttractScreen, XEntityClass)
};
