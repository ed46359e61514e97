// The pushes and closes of the asynchronous match's two pop-ups by class id: the match below
// the screens' library shows and closes them without knowing their classes.
#include "VunksVUD/Async/AsyncResultsRecord.h"
#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/Zelmo.h"
#include "XBase/XLog.h"

namespace {

// Pushes and shows the entry unless its class is no screen that can be made: showing an entry
// whose screen cannot be made would take the current screen away and put nothing in its place.
void PushAndShow(const char* name, const _ZELGUID& clsid) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  const ZelClass* cls = Zelmo::GetInstance() ? Zelmo::GetInstance()->FindClass(clsid) : nullptr;
  if (!cls || !cls->IsKindOf(BaseScreen::StaticClass()) || !cls->GetFactory()) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "%s: the screen is not built: not shown\n", name);
    return;
  }
  man->PushScreenStack(new FrontendMan::ScreenStack(name, clsid));
  man->ShowTopScreen();
}

}  // namespace

AsyncSendingRecord::~AsyncSendingRecord() { MarkGone(); }

void AsyncSendingRecord::ScreenStackPush() {
  if (s_Open) return;
  PushAndShow(kName, CLSID_AsyncSendingScreen);
}

void AsyncSendingRecord::CloseIfOpen() {
  if (s_Open) s_Open->m_Screen->CloseAndShowPreviousScreen();
}

AsyncResultsRecord::~AsyncResultsRecord() { MarkGone(); }

void AsyncResultsRecord::ScreenStackPush() {
  if (s_Open) return;
  PushAndShow(kName, CLSID_AsyncResultsScreen);
}

void AsyncResultsRecord::CloseIfOpen() {
  if (s_Open) s_Open->m_Screen->CloseAndShowPreviousScreen();
}
