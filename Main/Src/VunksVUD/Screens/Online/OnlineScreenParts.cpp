/*
 * Free functions without state of their own, with which the online screens build boxes, show
 * pop-ups, push screens, read record fields and remember a selected row. Where a manager or store
 * is missing they carry on without it, so callers need not test for one first.
 */
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"

#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"

namespace OnlineScreenParts {

ListBox* AddMenuBox(BaseScreen& screen, const char* name, const XVector3& position, float width, float height,
                    uint32_t colour) {
  ZelPtr<BaseWindow> made = screen.AddTitledListBox(BaseScreen::kRootIndex, name, position, width, height);
  // The cast gives null both when no window was made and when it is of another type, so callers
  // have one case to test.
  auto* box = dynamic_cast<ListBox*>(made.Get());
  if (box) box->SetColour(colour);
  return box;
}

// A missing helper or web layer does not block by itself; the answer then rests on the remaining
// checks.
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

// The entry is given up on both paths, so a caller must not use or delete it after this call.
void PushScreenIfBuilt(FrontendMan::ScreenStack* entry) {
  if (FrontendMan* man = FrontendMan::GetInstance())
    man->PushAndShowEntryIfBuilt(entry);
  else
    delete entry;
}

void AskYesNo(BaseScreen* screen, const char* message, const ZelPtr<FrontEndCallback>& yes) {
  ZelPtr<FrontEndCallback> first = yes, none;
  FrontendMan::PopUpNotification(screen, nullptr, message, "FEText.Yes", first, "FEText.No", none, nullptr, nullptr,
                                 nullptr, true);
}

void Tell(BaseScreen* screen, const char* title, const char* message, const char* button) {
  ZelPtr<FrontEndCallback> none;
  FrontendMan::PopUpNotification(screen, title, message, button, none, nullptr, none, nullptr, nullptr, nullptr, true);
}

// For a field of 4 bytes, "ABCD" without a zero gives 4 characters, and "AB" followed by zeros
// gives 2.
XString Field(const char* text, size_t bytes) { return XString(text, static_cast<uint32_t>(strnlen(text, bytes))); }

bool IsUser(const char* guid, size_t bytes) {
  // IsUserGuid takes a plain C string, so it is given this terminated copy and not the raw field.
  const XString bounded = Field(guid, bytes);
  return !bounded.IsEmpty() && IsUserGuid(bounded.c_str());
}

EdgeId AspectRelative(const char* name, const char* base, const char* from, const char* to, float fraction,
                      uint32_t axis) {
  using Edges = ScreenEdgeManager;
  // An edge that already exists is returned as it is, and the other arguments are then ignored; a
  // different relation needs a different name. Index 0 is a valid edge, and only a negative one
  // means not found.
  const int32_t live = Edges::FindEdge(name);
  if (live >= 0) return EdgeId(live);
  EdgeRelativeOffset handle;
  return handle.CreateBetween(name, EdgeId(Edges::FindEdge(base)), EdgeId(Edges::FindEdge(from)),
                              EdgeId(Edges::FindEdge(to)), fraction, 1.0f, axis, true);
}

bool ReadKeptSelection(SaveDictionaryStore* store, const XString& key, const XString& marker, XString& saved) {
  if (!store) return false;
  // Writing the marker first means a key never used reads back as the marker, which the comparison
  // turns into false. saved is filled in that case too, and stays untouched only without a store.
  store->SetString(key.c_str(), marker.c_str(), true);
  saved = store->GetDataBuffer(key.c_str());
  return !(saved == marker);
}

void KeepSelection(SaveDictionaryStore* store, const XString& key, const char* value) {
  if (!store) return;
  store->SetString(key.c_str(), value, false);
  store->Save();
}

}  // namespace OnlineScreenParts
