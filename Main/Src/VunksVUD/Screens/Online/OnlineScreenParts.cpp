#include "VunksVUD/Screens/Online/OnlineScreenParts.h"

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/UiHooks.h"

namespace OnlineScreenParts {

ListBox* AddMenuBox(BaseScreen& screen, const char* name, const XVector3& position, float width, float height,
                    uint32_t colour) {
  ZelPtr<BaseWindow> made = screen.AddTitledListBox(BaseScreen::kRootIndex, name, position, width, height);
  auto* box = dynamic_cast<ListBox*>(made.Get());
  if (box) box->SetColour(colour);
  return box;
}

bool IsMatchRequestBlocked() {
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (helper && helper->IsRequestPending()) return true;
  const ServerMan* server = ServerMan::GetInstance();
  if (server && server->IsBusy()) return true;
  return IsGameBeingEnteredOrLeft();
}

void PushScreenIfBuilt(const char* name, const _ZELGUID& clsid) {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PushAndShowScreenIfBuilt(name, clsid);
}

void PushScreenIfBuilt(FrontendMan::ScreenStack* entry) {
  if (FrontendMan* man = FrontendMan::GetInstance())
    man->PushAndShowEntryIfBuilt(entry);
  else
    delete entry;
}

}  // namespace OnlineScreenParts
