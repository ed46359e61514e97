// The global-conquest screen, where a global asynchronous match goes on: for now only its push.
// The entry is pushed by name and class id; while the screen's class is not built the push is
// logged and the current screen stays.
#pragma once
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"

class Q7_AsyncGlobalConquestScreen {
 public:
  static constexpr const char* kName = "Q7_AsyncGlobalConquestScreen";
  static void ScreenStackPush() { OnlineScreenParts::PushScreenIfBuilt(kName, CLSID_Q7_AsyncGlobalConquestScreen); }
};
