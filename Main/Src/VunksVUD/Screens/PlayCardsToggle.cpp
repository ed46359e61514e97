/*
 * Builds an icon toggle that starts in the state held by the settings store, and lists the text
 * keys it shows. Create reads the choice first, then derives three named edges from the slot's own
 * and binds the new control to them.
 */
#include "VunksVUD/Screens/PlayCardsToggle.h"

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace PlayCardsToggle {

bool ReadStoredChoice() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  // A missing store reads as off, so callers need no check of their own.
  return store && store->GetBool(kSettingKey);
}

ZelPtr<Q7_IconToggleButton> Create(Q7_GenericScreen& screen, const ZelPtr<FrontEndCallback>& press, bool& choice) {
  choice = ReadStoredChoice();
  const Q7_GenericScreen::Slot& slot = screen.GetSlot(kSlot);
  const char* slotLeft = ScreenEdgeManager::GetEdgeName(slot.left);
  const char* slotRight = ScreenEdgeManager::GetEdgeName(slot.right);
  const char* slotTop = ScreenEdgeManager::GetEdgeName(slot.top);
  const char* slotBottom = ScreenEdgeManager::GetEdgeName(slot.bottom);
  // Held only while the toggle is made: its edge bindings keep them.
  const EdgeId left = EdgeRelativeOffset::FindOrCreateBetweenNamed(kLeftEdge, slotLeft, slotLeft, slotRight, -0.9f,
                                                                   kEdgeAxis_Horizontal);
  // A negative factor lowers the top and a positive one raises the bottom: in a slot 100 units
  // high each moves in by 1, leaving 98.
  const EdgeId top = EdgeRelativeOffset::FindOrCreateBetweenNamed(kTopEdge, slotTop, slotTop, slotBottom, -0.01f,
                                                                  kEdgeAxis_Vertical);
  const EdgeId bottom = EdgeRelativeOffset::FindOrCreateBetweenNamed(kBottomEdge, slotBottom, slotTop, slotBottom,
                                                                     0.01f, kEdgeAxis_Vertical);

  // The right side is not replaced, so the toggle still ends where the slot does.
  const Q7_GenericScreen::SlotSides sides{kLeftEdge, kTopEdge, kBottomEdge};
  ZelPtr<Q7_IconToggleButton> toggle(Q7_IconToggleButton::Cast(
      screen.AddToggleButton(nullptr, kGraphic, kSlot, 1, press, false, true, true, kOffKey, kOnKey, 0, &sides)
          .Get()));
  if (!toggle) return {};
  toggle->SetBoxStyle(1);
  toggle->SetIconScale(1.6f);
  // State 0 goes with kOffKey and 1 with kOnKey, the order in which the keys were passed above.
  toggle->SetState(choice ? 1 : 0);
  return toggle;
}

void CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kOffKey, kOnKey}) keys.emplace_back(key);
}

}  // namespace PlayCardsToggle
