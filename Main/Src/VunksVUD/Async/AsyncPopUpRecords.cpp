// The pushes and closes of the asynchronous match's two pop-ups by class id: the match below
// the screens' library shows and closes them without knowing their classes.
#include "VunksVUD/Async/AsyncResultsRecord.h"
#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/FrontendMan.h"

namespace {

// Pushes and shows the pop-up's entry when its screen class is built.
void PushAndShow(const char* name, const _ZELGUID& clsid) {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PushAndShowScreenIfBuilt(name, clsid);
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
