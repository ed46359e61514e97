/*
 * Shows one pop-up at a time as a panel on a host screen and keeps the game paused until it is
 * answered or hidden. The pop-up's state is static, so it is shared by all callers and does not
 * depend on a tutorial screen being open. ShowPopUp clears the previous pop-up, takes the pause,
 * builds and shows the panel and registers the back handler. HidePopUp undoes all of that, while
 * OnPopUpDismissed gives back only the pause.
 */
#include "VunksVUD/Hud/Q7_TutorialScreen.h"

#include <cmath>
#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PanelStruct_PopUp.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_TutorialScreen, "Q7_TutorialScreen", CLSID_Q7_TutorialScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_TutorialScreen::s_Class(&s_Q7_TutorialScreen_Record, BaseScreen::StaticClass(),
                                        &ZelFactory<Q7_TutorialScreen>);

namespace {
// The order indexes both Edges() and kEdgeNames, so the names must be listed in the same order.
enum EdgeSlot : uint32_t { kRight, kLeft, kTop, kBottom, kEdgeCount };
}  // namespace

Q7_TutorialScreen::Q7_TutorialScreen() { s_Instance = this; }

Q7_TutorialScreen::~Q7_TutorialScreen() {
  // A newer screen may have registered itself since, and its pointer must survive this one.
  if (s_Instance == this) s_Instance = nullptr;
}

EdgeId* Q7_TutorialScreen::Edges() {
  static EdgeId edges[kEdgeCount];
  return edges;
}

void Q7_TutorialScreen::ScreenStackPush() { ScreenStackPushT<Q7_TutorialScreen>(CLSID_Q7_TutorialScreen, kName, true); }

// ---- The pause a pop-up holds -----------------------------------------------------------------------

void Q7_TutorialScreen::HoldPause() {
  // The flag makes repeated calls count as one, and lets LiftPause end only a pause that was taken
  // here.
  if (s_PauseHeld) return;
  s_PauseHeld = true;
  PauseScreen::SetGamePaused(true);
}

void Q7_TutorialScreen::LiftPause() {
  if (!s_PauseHeld) return;
  s_PauseHeld = false;
  PauseScreen::SetGamePaused(false);
}

// ---- Showing and hiding -----------------------------------------------------------------------------

void Q7_TutorialScreen::ShowPopUp(const char* title, const char* message, int32_t icon, const char* button,
                                  BaseScreen* host, const ZelPtr<FrontEndCallback>& callback) {
  if (s_Shown && s_Host) TakeDown();
  // The pop-up taken down unanswered gives its pause back: the new one takes its own.
  LiftPause();
  // By now the previous pop-up is gone and its pause lifted, so a null host amounts to hiding it.
  if (!host) return;
  HoldPause();
  const uint32_t index = BuildPopUp(title, message, icon, button, host, callback);
  s_PanelIndex = index;
  // A panel that could not be added must not leave the game paused.
  if (index == kNoPanel) {
    LiftPause();
    return;
  }
  // The host and the flag are set before the panel is shown, so GetPopUpPanel can already find it
  // during that call.
  s_Host = ZelPtr<BaseScreen>(host);
  s_Shown = true;
  s_Dismissed = false;
  host->ShowPanel(static_cast<int32_t>(index));
  FrontendMan* man = FrontendMan::GetInstance();
  s_BackId = man ? man->PushBackHandler(callback) : -1;
}

uint32_t Q7_TutorialScreen::BuildPopUp(const char* title, const char* message, int32_t icon, const char* button,
                                       BaseScreen* host, const ZelPtr<FrontEndCallback>& callback) {
  char name[24];
  // The counter gives successive pop-ups different names. The buffer is local, so the record's
  // name is valid only during this call.
  std::snprintf(name, sizeof name, kPopUpNameFormat, s_Counter++);
  // Needed before the record is filled, because the button's width uses s_Aspect, which MakeEdges
  // measures.
  if (!s_EdgesMade) MakeEdges();
  PanelStruct_PopUp record;
  record.name = name;
  record.transitionMs = kSlideMs;
  record.modal = 1;
  record.boxStyle = 1;
  record.removeWhenHidden = 1;
  record.topEdge = kEdgeNames[kTop];
  record.bottomEdge = kEdgeNames[kBottom];
  record.leftEdge = kEdgeNames[kLeft];
  record.rightEdge = kEdgeNames[kRight];
  // Sliding the right edge is enough, since the left one is based on it.
  record.slideEdge = kEdgeNames[kRight];
  record.Title = title;
  record.TitleFont = "SmallFont";
  record.IconWidth = 0.16f;
  record.IconHeight = 0.0f;
  record.IconOffsetX = 0.0f;
  record.IconOffsetY = 0.0f;
  record.IconGraphic = icon;
  record.MessageText = message;
  record.MessageFont = nullptr;
  record.MessageExtra = 9;
  record.ButtonText[0] = button;
  record.ButtonCallback[0] = callback;
  record.ButtonOffset[0] = {-0.01f, -0.15f};
  // The margin of 0.04 is taken off both sides, scaled by the box's height over its width: an
  // aspect of 0.5 gives 1 - 0.04 = 0.96.
  record.ButtonSize[0] = {1.0f - 2.0f * 0.04f * s_Aspect, 0.22f};
  record.Margin = 0.04f;
  record.Gap = 0.025f;
  record.PerButtonSize = 1;
  const int32_t index = host->AddPanelToScreen<Q7_PopUpPanel>(record);
  // The back key is served by the handler ShowPopUp pushes, so the panel is told to leave it
  // alone.
  if (index != static_cast<int32_t>(kNoPanel))
    if (auto* panel = dynamic_cast<Q7_PopUpPanel*>(host->GetPanel(index))) panel->SetTakesBackKey(false);
  if (HudMan* hud = HudMan::GetInstance())
    for (uint32_t e : kHiddenElements) hud->HideElement(e);
  // Every negative index is turned into kNoPanel, the one failure value ShowPopUp tests.
  return index == static_cast<int32_t>(kNoPanel) || index < 0 ? kNoPanel : static_cast<uint32_t>(index);
}

void Q7_TutorialScreen::MakeEdges() {
  using E = ScreenEdgeManager;
  const EdgeId left(E::FindEdge("LEFT")), right(E::FindEdge("RIGHT"));
  const EdgeId top(E::FindEdge("TOP")), bottom(E::FindEdge("BOTTOM"));
  EdgeId* edges = Edges();
  const auto make = &EdgeRelativeOffset::FindOrCreateBetween;
  edges[kRight] = make(kEdgeNames[kRight], left, left, right, 0.9f, 0.0f, kEdgeAxis_Horizontal);
  // Set explicitly because the edge may have been found rather than created, with a multiplier
  // left over from an earlier slide.
  E::SetEdgeMultiplier(edges[kRight].Get(), 0.0f);
  // Based on the right edge, so the width stays at 0.8 of the screen throughout the slide: fully
  // in, the box runs from 0.1 to 0.9.
  edges[kLeft] = make(kEdgeNames[kLeft], edges[kRight], left, right, -0.8f, 1.0f, kEdgeAxis_Horizontal);
  edges[kTop] = make(kEdgeNames[kTop], top, top, bottom, -0.2f, 1.0f, kEdgeAxis_Vertical);
  edges[kBottom] = make(kEdgeNames[kBottom], bottom, top, bottom, 0.2f, 1.0f, kEdgeAxis_Vertical);
  const auto at = [&](uint32_t slot) { return edges[slot].Get() >= 0 ? E::GetEdgePosition(edges[slot].Get()) : 0.0f; };
  const float width = std::fabs(at(kRight) - at(kLeft));
  // Measuring with the slide still at 0 works because the width does not depend on it. A width of
  // 0 gives an aspect of 0 in place of a division by zero.
  s_Aspect = width > 0.0f ? std::fabs(at(kTop) - at(kBottom)) / width : 0.0f;
  s_EdgesMade = true;
}

// The pause is left to the caller: both ShowPopUp and HidePopUp lift it afterwards.
void Q7_TutorialScreen::TakeDown() {
  if (BaseScreen* host = s_Host.Get()) host->HidePanel(static_cast<int32_t>(s_PanelIndex));
  s_Shown = false;
  s_Host.Reset();
  // The handler must go with the pop-up, or the back key would still call its callback.
  if (FrontendMan* man = FrontendMan::GetInstance(); man && s_BackId >= 0)
    man->RemoveBackHandler(static_cast<uint32_t>(s_BackId));
  s_BackId = -1;
}

void Q7_TutorialScreen::HidePopUp() {
  if (!s_Host || !s_Shown) return;
  TakeDown();
  LiftPause();
}

void Q7_TutorialScreen::OnPopUpDismissed() {
  s_Dismissed = true;
  // The panel, its host and the back handler stay, so a later HidePopUp still takes them down; its
  // own LiftPause then finds nothing to lift.
  LiftPause();
}

void Q7_TutorialScreen::CloseScreen() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  if (s_BackId >= 0) man->RemoveBackHandler(static_cast<uint32_t>(s_BackId));
  man->DestroyCurrentScreen();
  man->PopScreenStack();
  // Cleared so that a later TakeDown does not remove the same handler again.
  s_BackId = -1;
}

void Q7_TutorialScreen::ReleasePopUpEdges() {
  EdgeId* edges = Edges();
  for (uint32_t i = 0; i < kEdgeCount; ++i) edges[i] = EdgeId();
  // The next pop-up then makes or finds its edges again and measures the aspect anew.
  s_EdgesMade = false;
}

Q7_PopUpPanel* Q7_TutorialScreen::GetPopUpPanel() {
  BaseScreen* host = s_Host.Get();
  return s_Shown && host ? dynamic_cast<Q7_PopUpPanel*>(host->GetPanel(static_cast<int32_t>(s_PanelIndex))) : nullptr;
}

void Q7_TutorialScreen::CleanUp() {
  // Only a pop-up hosted by this very screen is hidden, and before the base class cleans up the
  // screen that holds its panel.
  if (s_Host.Get() == this) HidePopUp();
  if (s_Instance == this) s_Instance = nullptr;
  ReleasePopUpEdges();
  BaseScreen::CleanUp();
}
