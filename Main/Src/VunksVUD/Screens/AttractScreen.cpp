#include "VunksVUD/Screens/AttractScreen.h"

#include <cstring>

#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

uint32_t AttractScreen::LogicUpdate(uint32_t timeMs) {
  const uint32_t next = BaseScreen::LogicUpdate(timeMs);
  if (!m_Leaving) {
    m_Leaving = true;
    if (ZelPtr<FrontEndCallback> go = GenericCallback::ZeroParam<AttractScreen>::Make(&AttractScreen::GoToMainMenu, this))
      go->Queue("AttractScreen", -1);
  }
  return next;
}

void AttractScreen::GoToMainMenu() {
  FrontendMan* man = FrontendMan::GetInstance();
  // Only while the title is what the front end shows: a screen pushed over it meanwhile
  // (the nested update of its showing runs this queue) stays.
  const char* top = man ? man->GetTopScreenName() : nullptr;
  if (!man || man->GetCurrentScreen() != this || !top || std::strcmp(top, "AttractScreen") != 0) return;
  man->ClearScreenStack();
  Q7_MainMenuScreen::ScreenStackPush();
}
