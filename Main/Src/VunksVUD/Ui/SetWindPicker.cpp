/*
 * Puts the wind picker's screen on top, unless a hook replaces the push or a picker is already
 * there.
 */
#include "VunksVUD/Ui/SetWindPicker.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/FrontendMan.h"

void SetWindPicker::ScreenStackPush() {
  if (s_Push) {
    s_Push();
    return;
  }
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man || s_Open || man->IsScreenOnStack(kName)) return;
  man->PushScreenStack(new FrontendMan::ScreenStack(kName, CLSID_SetWindScreen));
  man->ShowTopScreen();
}
