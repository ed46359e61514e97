// The screen that starts a new asynchronous game by its kind (global, ranked or friendly). Until
// the screen itself is built only its push stands here: it pushes the entry
// "Q7_AsyncGameTypeScreen" with the screen's class id and shows it, and while the class cannot
// make a screen it logs that and the current screen stays.
#pragma once

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"

class Q7_AsyncGameTypeScreen {
 public:
  static constexpr const char* kName = "Q7_AsyncGameTypeScreen";

  static void ScreenStackPush() { OnlineScreenParts::PushScreenIfBuilt(kName, CLSID_Q7_AsyncGameTypeScreen); }
};
