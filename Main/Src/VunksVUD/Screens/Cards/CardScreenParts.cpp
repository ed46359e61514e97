/*
 * Gives the card screens their common pieces for standing over a running match: edges looked up by
 * name, panels, card cells and the calls that enter and leave an overlay. A screen calls
 * EnterMatchOverlay once when it opens and the two leave functions on either side of its own
 * clean-up, so that pause, prompt count and dimmer are each taken and given back in pairs.
 */
#include "VunksVUD/Screens/Cards/CardScreenParts.h"

#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"

// An edge already registered under the name is returned as it stands, and base and offset are then
// ignored. Two callers that use one name for different offsets would share the first one's
// position.
EdgeId FindOrCreateFixedEdge(const char* name, const char* base, float offset) {
  const int32_t live = ScreenEdgeManager::FindEdge(name);
  if (live >= 0) return EdgeId(live);
  EdgeFixedOffset handle;
  return handle.Create(name, EdgeId(ScreenEdgeManager::FindEdge(base)), kEdgeAxis_Vertical, false, offset, 1.0f);
}

void EnterMatchOverlay() {
  PauseScreen::SetGamePaused(true);
  const UiHooks& hooks = GetUiHooks();
  // Both hooks are needed, since the new count is the old one plus 1, so that nested prompts add
  // up.
  if (hooks.getOpenPromptCount && hooks.setOpenPromptCount) hooks.setOpenPromptCount(hooks.getOpenPromptCount() + 1);
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
}

void LeaveMatchOverlayBeforeCleanUp() {
  const UiHooks& hooks = GetUiHooks();
  if (hooks.getOpenPromptCount && hooks.setOpenPromptCount)
    if (const uint32_t open = hooks.getOpenPromptCount(); open > 0) hooks.setOpenPromptCount(open - 1);
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
}

void LeaveMatchOverlayAfterCleanUp() { PauseScreen::SetGamePaused(false); }

void CloseMatchOverlay(BaseScreen& screen) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // A depth of 1 means that the overlay is the sole entry, with no screen below to return to.
  if (man->GetScreenStackDepth() > 1) {
    screen.ReturnToPreviousScreen();
  } else {
    man->DestroyCurrentScreen();
    man->PopScreenStack();
  }
}

void HideMatchActionButtons() {
  HudMan* hud = HudMan::GetInstance();
  if (!hud) return;
  for (uint32_t element : kOverlayHiddenHudElements) hud->HideElement(element);
  hud->SetMoveControlsShown(false, false);
}

int32_t AddSlidingCardPanel(BaseScreen& screen, const char* name, const char* top, const char* bottom,
                            const char* left, const char* right, const char* slide) {
  BasePanelStruct panel;
  panel.name = name;
  panel.SetSides(top, bottom, left, right, slide);
  panel.transitionMs = 150;
  panel.boxStyle = 1;
  panel.fadeColour[0] = 70;
  panel.fadeColour[1] = 90;
  panel.fadeColour[2] = 20;
  panel.fadeColour[3] = 0;  // no fade
  return screen.AddPanelToScreen<BasePanel>(panel);
}

GridItemStruct_Card MatchCardCell(uint32_t id, int32_t card, int32_t team, bool pip, bool used) {
  GridItemStruct_Card cell;
  cell.name = "PlayingCard";
  cell.itemId = id;
  cell.card = card;
  // Without a pip the team passed in is dropped and the owner is -1, so a caller cannot read the
  // team back from such a cell.
  cell.ownerTeam = pip ? team : -1;
  cell.used = used ? 1 : 0;
  cell.showOwnerPip = pip ? 1 : 0;
  cell.view = 1;
  cell.enabled = 1;
  cell.blocked = 0;
  cell.ownedCount = 0;
  cell.holdMs = 2000;
  cell.rotationMin = -0.02f;
  cell.rotationMax = 0.02f;
  cell.colourSet = 10;
  cell.textSize = cell.subTextSize = 10.0f;
  return cell;
}

PrefixedEdges::PrefixedEdges(const char* prefix)
    : top(std::string(prefix) + "_Top"),
      bottom(std::string(prefix) + "_Bottom"),
      left(std::string(prefix) + "_Left"),
      right(std::string(prefix) + "_Right") {}

void PrefixedEdges::SetOn(BaseScreenControlStruct& control) const {
  // The control gets pointers into these strings, not copies, so this object must outlive their
  // use.
  control.topEdge = top.c_str();
  control.bottomEdge = bottom.c_str();
  control.leftEdge = left.c_str();
  control.rightEdge = right.c_str();
}
