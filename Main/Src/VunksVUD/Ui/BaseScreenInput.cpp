// The screen's pointer pass: which window tree gets the pointer (an open pop-up window, else
// the fully shown panels, else the root window and the page holder), the navigation maps, the
// drag stream, page dragging with resisting ends, presses fired on release over the same zone,
// page-dot taps, and the wheel and hover from the mouse.
#include <cmath>

#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {
// The bit for the pointer button in the pad record's down and released words, the same one
// IsTouchDown() tests.
constexpr uint32_t kPointerButton = 0x10000;
constexpr uint32_t kInTransition = BasePanel::kHiding | BasePanel::kShowing;

// A controller's button bound to a control of the live map (SetShortcutButton) presses that
// control, whichever controller it was pressed on: the map only stores the binding, the screen
// reads the pads. Read only while screens run their own navigation.
bool TakePadShortcut(const ControlNavigationMap& map) {
  // An inactive map takes no shortcut, so a button bound in a map that is not live stays
  // untouched.
  if (!map.IsActive() || !IsScreenNavigationEnabled()) return false;
  ExternalPads* pads = nullptr;
  for (uint32_t i = 0; i < map.GetEntryCount(); ++i) {
    const structControlNavigation* entry = map.GetEntry(static_cast<int32_t>(i));
    // A negative shortcut button means none is bound. The pads are fetched only once a bound entry
    // turns up, and the first entry whose button is taken ends the search, so one pass activates
    // at most one control.
    if (!entry || entry->shortcutButton < 0) continue;
    if (!pads) pads = ExternalPads::GetInstance();
    if (!pads->TakeButton(ExternalPads::kAnyController, static_cast<uint32_t>(entry->shortcutButton), true)) continue;
    map.Activate(entry->name.c_str());
    return true;
  }
  return false;
}
}  // namespace

// Window and action id together identify a zone between passes. When the window no longer has a
// zone of that id, its reference is dropped too, so the screen does not keep the window alive for
// nothing.
void BaseScreen::ResolveZones() {
  m_PressedZone = m_PressedOwner ? m_PressedOwner->GetFingerPoints(m_PressedAction) : nullptr;
  m_DragZone = m_DragOwner ? m_DragOwner->GetFingerPoints(m_DragAction) : nullptr;
  if (!m_PressedZone) m_PressedOwner.Reset();
  if (!m_DragZone) m_DragOwner.Reset();
}

// Counterpart of ResolveZones(). A zone without an owner could not be found again in the next
// pass, so it is forgotten here and its press or drag ends with this pass.
void BaseScreen::KeepZones() {
  m_PressedOwner = m_PressedZone ? m_PressedZone->owner : nullptr;
  m_PressedAction = m_PressedZone ? m_PressedZone->actionId : -1;
  m_DragOwner = m_DragZone ? m_DragZone->owner : nullptr;
  m_DragAction = m_DragZone ? m_DragZone->actionId : -1;
  if (!m_PressedOwner) m_PressedZone = nullptr;
  if (!m_DragOwner) m_DragZone = nullptr;
}

bool BaseScreen::PointerAllowed() const {
  const FrameworkHooks& hooks = GetFrameworkHooks();
  // Outside a running game the pointer is always allowed; during one it depends on the active
  // pad's input method being 2 or lower.
  return !hooks.isGameRunning() || hooks.getInputMethod(hooks.getActivePad()) <= 2;
}

bool BaseScreen::OfferNearestZone(FingerPoints* zone, const XString& name, float distance) {
  // Written as a negated less-than so that an equal distance keeps the earlier offer and a NaN
  // distance is refused.
  if (!(distance < m_Nearest.distance)) return false;
  m_Nearest.Offer(zone, name, distance);
  return true;
}

void BaseScreen::CancelPress() {
  if (!m_PressedZone) return;
  m_PressedZone = nullptr;
  m_PressedOwner.Reset();
  // The button may still be down. This flag stops press tracking from picking up a zone again
  // until the release clears it.
  m_TapOnEmpty = true;
}

void BaseScreen::SetHoverHighlight(bool on) {
  m_Navigation.SetHighlightVisible(on);
  for (ZelPtr<BasePanel>& panel : m_Slots)
    if (panel && panel->HasPanelFlag(BasePanel::kShown)) panel->GetNavigation().SetHighlightVisible(on);
}

// Besides the zone, this sets m_PressedNavigation to the map of the tree that was hit (null for a
// pop-up or a miss) and collects near misses in m_Nearest, which Pass() clears before its first
// search.
FingerPoints* BaseScreen::FindZoneAt(XString& name, bool dragMode) {
  m_PressedNavigation = nullptr;
  const float x = m_TouchX, y = m_TouchY;
  if (BaseWindow* popUp = m_PopUpWindow) {
    // The pop-up's own zone is looked up first but returned last: a zone in any enabled child wins
    // over it. The name is set to the pop-up's even when nothing was hit.
    FingerPoints* own = popUp->FindFingerPointsAt(m_Nearest, dragMode, x, y);
    for (uint32_t i = 0; i < popUp->NumChildren(); ++i) {
      BaseWindow* child = popUp->GetChild(i);
      if (child->HasFlag(BaseWindow::kFlagDisabled, true)) continue;
      if (FingerPoints* found = child->FindFingerPointsInTree(m_Nearest, name, dragMode, x, y)) return found;
    }
    name = popUp->GetName();
    return own;
  }
  bool anyShown = false;
  for (ZelPtr<BasePanel>& panel : m_Slots) {
    if (!panel || !panel->HasPanelFlag(BasePanel::kShown)) continue;
    anyShown = true;
    if (FingerPoints* found = panel->FindFingerPointsInTree(m_Nearest, name, dragMode, x, y)) {
      m_PressedNavigation = &panel->GetNavigation();
      return found;
    }
  }
  // A shown panel shuts off the windows behind it, even where the pointer is over none of its
  // zones.
  if (anyShown) return nullptr;
  for (BaseWindow* tree : {static_cast<BaseWindow*>(m_RootWindow.Get()), static_cast<BaseWindow*>(m_PageHolderWindow.Get())})
    if (tree)
      if (FingerPoints* found = tree->FindFingerPointsInTree(m_Nearest, name, dragMode, x, y)) {
        m_PressedNavigation = &m_Navigation;
        return found;
      }
  return nullptr;
}

// The distance in y is (iy + dy - H/2 - y): the dot's own offset moves its tap area with it.
int32_t BaseScreen::FindPageDotAt(float x, float y) const {
  if (!m_PageIndicator) return -1;
  // Dots cannot be tapped while a panel is shown or sliding in or out.
  for (const ZelPtr<BasePanel>& panel : m_Slots)
    if (panel && panel->HasPanelFlag(BasePanel::kShown | kInTransition)) return -1;
  XSpriteSetInstance* dots = m_PageIndicator.Get();
  const uint32_t n = dots->GetNumSprites();
  if (n == 0) return -1;
  const XVector3* at = dots->GetPosition();
  const XVector3 i = at ? *at : XVector3{0, 0, 0};
  const XCoord3f* positions = dots->EditPositions();
  int32_t best = -1;
  // Starting at 30 makes this the tap radius as well as the best distance so far. Offsets of 18,
  // 24 and 0 give exactly 30 and miss; on a tie the lower dot index stays.
  float bestDistance = 30.0f;
  for (uint32_t k = 0; k < n; ++k) {
    const XCoord3f& d = positions[k];
    const float ex = i.x - GetHalfDisplayWidth() + x - d.x;
    const float ey = i.y + d.y - GetHalfDisplayHeight() - y;
    const float ez = i.z - d.z;
    const float distance = std::sqrt(ex * ex + ey * ey + ez * ez);
    if (distance < bestDistance) {
      best = static_cast<int32_t>(k);
      bestDistance = distance;
    }
  }
  return best;
}

void BaseScreen::DeliverWheel() {
  OSXMouse* mouse = OSXMouse::GetInstance();
  // The total is taken before a target is sought, even if no window will scroll.
  const float delta = mouse->TakeWheelTotal();
  if (std::fabs(delta) < 0.0001f) return;
  // Cursor positions are turned into offsets from the display centre: with a width of 1024, cursor
  // x 612 becomes 100.
  const float x = static_cast<float>(mouse->GetCursorX()) - GetHalfDisplayWidth();
  const float y = static_cast<float>(mouse->GetCursorY()) - GetHalfDisplayHeight();
  BaseWindow* target = nullptr;
  if (!m_PopUpWindow) {
    bool anyShown = false;
    for (ZelPtr<BasePanel>& panel : m_Slots) {
      if (!panel || !panel->HasPanelFlag(BasePanel::kShown)) continue;
      anyShown = true;
      if ((target = panel->FindScrollTarget(x, y))) break;
    }
    // A shown panel with nothing to scroll under the cursor swallows the wheel, so the windows
    // behind it do not move.
    if (anyShown && !target) return;
  }
  if (!target && m_RootWindow) target = m_RootWindow->FindScrollTarget(x, y);
  if (!target && m_PageHolderWindow) target = m_PageHolderWindow->FindScrollTarget(x, y);
  if (target) target->OnScroll(delta);
}

void BaseScreen::UpdateHover() {
  const OSXMouse* mouse = OSXMouse::GetInstance();
  const float x = static_cast<float>(mouse->GetCursorX()) - GetHalfDisplayWidth();
  const float y = static_cast<float>(mouse->GetCursorY()) - GetHalfDisplayHeight();
  // 999999 marks that no position is known yet. The first call only records one, so a resting
  // cursor does not change the selection when the screen opens.
  if (m_LastHoverX == 999999.0f && m_LastHoverY == 999999.0f) {
    m_LastHoverX = x, m_LastHoverY = y;
    return;
  }
  // The stored position stays put on small moves, so slow motion adds up: at scale 1, steps of 4
  // along one axis give 4, 8, then 12, and the third one counts.
  if (std::fabs(x - m_LastHoverX) + std::fabs(y - m_LastHoverY) < ScaleToDisplayX(10)) return;
  BaseWindow* found = nullptr;
  ControlNavigationMap* map = nullptr;
  bool anyShown = false;
  if (!m_PopUpWindow) {
    for (ZelPtr<BasePanel>& panel : m_Slots) {
      if (!panel || !panel->HasPanelFlag(BasePanel::kShown)) continue;
      anyShown = true;
      if ((found = panel->FindHoverWindow(x, y))) {
        map = &panel->GetNavigation();
        break;
      }
    }
    if (!anyShown) {
      if (m_RootWindow) found = m_RootWindow->FindHoverWindow(x, y);
      if (!found && m_PageHolderWindow) found = m_PageHolderWindow->FindHoverWindow(x, y);
      map = &m_Navigation;
    }
  }
  // Also the path taken while a pop-up is open, since nothing is searched then: the highlight goes
  // off.
  if (!found) {
    m_LastHoverX = x, m_LastHoverY = y;
    SetHoverHighlight(false);
    return;
  }
  // The stored position is not updated here, so the next pass looks again even if the cursor
  // rests.
  if (!map || !map->IsNavigable(found->GetName().c_str())) return;
  SetHoverHighlight(true);
  map->SetSelected(found->GetName().c_str());
  found->StartCursorTracking();
  m_LastHoverX = x, m_LastHoverY = y;
}

void BaseScreen::TrackPages() {
  if (!m_DragStarted) {
    if (m_PageLimit > 1) {
      m_DragStarted = true;
      // The anchor allows for the offset already there, so the pages do not jump when a drag
      // starts: touch 100 with offset 20 gives anchor 80, and moving to 130 gives offset 50.
      m_DragAnchorX = m_TouchX - m_DragOffset;
    }
  } else {
    const float n = m_TouchX - m_DragAnchorX, o = m_DragOffset;
    if (n != o) {
      m_DragOffset = n;
      if (m_PageCount > 1) {
        // The last page is set by the page count or the page limit, whichever is reached first:
        // with 3 pages and a limit of 2, page 1 is already the end. Only a drag away from the
        // neighbouring pages counts.
        const bool atEnd = (m_CurrentPage + 1 >= m_PageCount || m_CurrentPage + 1 >= m_PageLimit) && n < 0;
        const bool atStart = m_CurrentPage == 0 && n > 0;
        if (atEnd || atStart) {
          // Past 120 the anchor moves along with the pointer, so turning back acts at once. On
          // page 0 with anchor 0, touch 200 gives offset 120 and anchor 80; touch 190 then gives
          // 110.
          if (std::fabs(n) > 120.0f) {
            m_DragOffset = n < 0 ? -120.0f : 120.0f;
            m_DragAnchorX = n < 0 ? m_TouchX + 120.0f : m_TouchX - 120.0f;
          } else if ((n - o) * n > 0) {
            const float d = (n - o) * 0.25f;
            m_DragOffset = n - d;
            m_DragAnchorX += 3 * d;
          }
        }
      }
    }
  }
  // Beyond 30 the gesture is a page drag and no longer a press. Dropping the pressed zone keeps
  // the release from firing it, and press tracking stays off while m_DraggingPages is set.
  if (!m_DraggingPages && std::fabs(m_DragOffset) > 30.0f && m_PageLimit > 1) {
    m_DraggingPages = true;
    m_PressedZone = nullptr;
  }
}

#if VUNKS_DEVELOPER
bool g_DragScreenEdges = false;

// Only in developer builds, with edge dragging on and outside a match's play: a release at most
// 149 ms after its press is a tap, the count forgotten once the pointer has stayed up for more
// than 150 ms; a press after two taps moves "LEFT" or "RIGHT" and "TOP" or "BOTTOM" (the sides
// the pointer is on) to the pointer until the release.
bool BaseScreen::AdjustNamedEdges(uint32_t timeMs, bool held, bool released) {
  if (!g_DragScreenEdges || GetFrameworkHooks().isGameRunning()) {
    // Still follows the pointer, so a button already down when adjusting becomes possible is not
    // taken for a new press.
    m_WasHeld = held;
    m_TapCount = 0;
    m_AdjustX = m_AdjustY = nullptr;
    return false;
  }
  if (released) {
    // The unsigned difference stays right when the millisecond counter wraps.
    if (timeMs - m_PressTime <= 149) ++m_TapCount;
    m_LastPointerChange = timeMs;
    m_AdjustX = m_AdjustY = nullptr;
  }
  if (held && !m_WasHeld) {
    if (m_TapCount >= 2) {
      m_AdjustX = m_TouchX < 0 ? "LEFT" : "RIGHT";
      m_AdjustY = m_TouchY > 0 ? "TOP" : "BOTTOM";
    }
    m_PressTime = m_LastPointerChange = timeMs;
  }
  m_WasHeld = held;
  if (!held && timeMs - m_LastPointerChange > 150) m_TapCount = 0;
  if (!held || !m_AdjustX) return false;
  using Edges = ScreenEdgeManager;
  // An edge name that is not found is skipped. The reference is taken only around the change and
  // given back straight after.
  const auto move = [](const char* name, float value) {
    const int32_t id = Edges::FindEdge(name);
    if (id == -1) return;
    Edges::AddRefEdge(id);
    Edges::SetEdgeValue(id, value);
    Edges::ReleaseEdge(id);
  };
  move(m_AdjustX, m_TouchX);
  move(m_AdjustY, m_TouchY);
  return true;
}
#endif

// Pass() returns early in many places; wrapping it here makes KeepZones() run after each of them.
// It also means that nothing called from Pass() may destroy the screen.
void BaseScreen::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  ResolveZones();
  Pass(timeMs, flags, player);
  KeepZones();
}

void BaseScreen::Pass(uint32_t timeMs, uint32_t, uint32_t) {
  // Marks are cleared in each pass and set again by press tracking only while the pointer is on
  // the pressed zone, so sliding off a control shows it released.
  for (BaseWindow* tree : {m_PopUpWindow, static_cast<BaseWindow*>(m_RootWindow.Get()),
                           static_cast<BaseWindow*>(m_PageHolderWindow.Get())})
    if (tree) tree->ClearPressedZones();
  bool panelOwns = false, transition = false;
  BasePanel* owner = nullptr;
  for (ZelPtr<BasePanel>& panel : m_Slots) {
    if (!panel) continue;
    panel->ClearPressedZones();
    // The first shown panel in slot order owns the input, and its map is the one read for pad
    // shortcuts.
    if (panel->HasPanelFlag(BasePanel::kShown)) {
      panelOwns = true;
      owner = panel.Get();
      break;
    }
    transition = transition || panel->HasPanelFlag(kInTransition);
  }
  // While a panel slides and none is fully shown, the pass ends before the pad is read: m_Pad
  // keeps its last record and a press in progress is kept.
  if (!panelOwns && transition) {
    m_Navigation.Update(false);
    return;
  }
  if (!m_RootWindow) return;
  const FrameworkHooks& framework = GetFrameworkHooks();
  GetUiHooks().getPadStateForPad(m_Pad, 0, framework.getActivePad());
  const bool allowed = PointerAllowed();
  const bool held = allowed && (m_Pad.down & kPointerButton) != 0;
  const bool released = allowed && (m_Pad.released & kPointerButton) != 0;
  // A button already down when the screen starts to listen must come up first, so a press begun
  // earlier cannot fire here. Navigation waits with it.
  if (m_WaitForRelease) {
    if (held) return;
    m_WaitForRelease = false;
  }
  bool handled = m_Navigation.Update(!panelOwns);
  // Update() stands left of the || so that each panel's map is updated even when an earlier one
  // has handled the input.
  for (ZelPtr<BasePanel>& panel : m_Slots)
    if (panel) handled = panel->GetNavigation().Update(panel->HasPanelFlag(BasePanel::kShown)) || handled;
  if (!handled) handled = TakePadShortcut(owner ? owner->GetNavigation() : m_Navigation);
  if (handled || !allowed) return;

  const float w = GetDisplayWidth(), h = GetDisplayHeight();
  // The two bytes are read as signed offsets from the display centre: at width 1024, 64 gives 256
  // and 0xC0, read as -64, gives -256.
  m_TouchX = static_cast<float>(static_cast<int8_t>(m_Pad.analogue[4])) * w / 256.0f;
  m_TouchY = static_cast<float>(static_cast<int8_t>(m_Pad.analogue[5])) * h / 256.0f;
  m_Nearest.Clear();
  // With the anchor on the pointer, TrackPages() works out an offset of 0 for a started drag, so
  // the pages stay put while locked.
  if (m_PageDragLocked) m_DragAnchorX = m_TouchX;
  if (!held) {
    DeliverWheel();
    UpdateHover();
  }

  // The drag stream.
  bool consumed = false;
  if (!m_PopUpWindow) {
    // OnTouchDrag() takes inside, started and ended flags in that order; the zone found at the
    // start keeps receiving the drag until the button is up, wherever the pointer goes.
    if (!held) {
      if (m_DragZone && m_DragZone->owner)
        consumed = m_DragZone->owner->OnTouchDrag(false, false, true, timeMs, m_TouchX, m_TouchY);
      m_DragZone = nullptr;
    } else if (!m_DragZone) {
      XString name;
      if ((m_DragZone = FindZoneAt(name, true)) && m_DragZone->owner)
        consumed = m_DragZone->owner->OnTouchDrag(true, true, false, timeMs, m_TouchX, m_TouchY);
    } else if (BaseWindow* owner = m_DragZone->owner) {
      XString name;
      // A scratch candidate keeps this inside test from adding near misses to m_Nearest, which the
      // press step reads later.
      FingerPointsCandidate scratch;
      const bool inside = owner->FindFingerPointsInTree(scratch, name, true, m_TouchX, m_TouchY) == m_DragZone;
      consumed = owner->OnTouchDrag(inside, false, false, timeMs, m_TouchX, m_TouchY);
    }
  } else if (m_DragZone) {
    if (m_DragZone->owner) m_DragZone->owner->OnTouchDrag(false, false, true, timeMs, m_TouchX, m_TouchY);
    m_DragZone = nullptr;
  }
#if VUNKS_DEVELOPER
  if (AdjustNamedEdges(timeMs, held, released)) return;
#endif
  // A drag its owner has consumed stops here and reaches neither page dragging nor the press and
  // release steps.
  if (consumed) return;

  // Page dragging.
  if (!held) {
    // Comes before the release step, so a catch-all zone gets the end of its drag but is no longer
    // pressed there and fires no callback.
    if (m_PressedZone && m_PressedZone->actionId == BaseWindow::kZoneCatchAll) {
      if (m_PressedZone->owner) m_PressedZone->owner->OnTouchDrag(false, false, true, timeMs, m_TouchX, m_TouchY);
      m_PressedZone = nullptr;
    }
    // m_DragOffset is left as it is; the next drag sets its anchor from it.
    m_DraggingPages = m_DragStarted = false;
  } else if (m_PopUpWindow) {
    m_DraggingPages = m_DragStarted = false;
  } else {
    TrackPages();
  }

  // Press tracking.
  if (held && !m_TapOnEmpty && !m_DraggingPages) {
    XString name;
    FingerPoints* found = FindZoneAt(name, false);
    // A near miss closer than 15 counts as a hit, which makes small controls easier to press.
    if (!found && m_Nearest.zone && m_Nearest.distance < 15.0f) {
      found = m_Nearest.zone;
      name = m_Nearest.name;
    } else if (!found && !m_PressedZone) {
      m_PressedDot = FindPageDotAt(m_TouchX, m_TouchY);
      // A press that began on nothing stays on nothing: sliding onto a control before the release
      // does not press it.
      m_TapOnEmpty = true;
    }
    // The zone and name are fixed when the press begins. Sliding onto another zone does not switch
    // to it, and sliding back marks the first one pressed again.
    if (!m_PressedZone) {
      m_PressedZone = found;
      m_PressedName = name;
      if (found) {
        found->pressed = true;
        if (found->actionId == BaseWindow::kZoneCatchAll && found->owner)
          found->owner->OnTouchDrag(true, true, false, timeMs, m_TouchX, m_TouchY);
      }
    } else {
      if (m_PressedZone->actionId == BaseWindow::kZoneCatchAll && m_PressedZone->owner)
        m_PressedZone->owner->OnTouchDrag(found == m_PressedZone, false, false, timeMs, m_TouchX, m_TouchY);
      if (found == m_PressedZone) m_PressedZone->pressed = true;
    }
  }

  // The release.
  if (released) {
    m_TapOnEmpty = false;
    if (!m_PressedZone) {
      // The release must be on the dot where the press began.
      if (m_PressedDot != -1 && FindPageDotAt(m_TouchX, m_TouchY) == m_PressedDot) {
        if (static_cast<uint32_t>(m_PressedDot) < m_PageCount) {
          // Called before m_CurrentPage changes, so an override still reads the old page from
          // GetCurrentPage().
          OnPageChanged(static_cast<uint32_t>(m_PressedDot));
          m_CurrentPage = static_cast<uint32_t>(m_PressedDot);
          m_IndicatorDirty = true;
        }
        m_PressedDot = -1;
      }
    } else {
      XString name;
      FingerPoints* found = FindZoneAt(name, false);
      if (!found && m_Nearest.zone && m_Nearest.distance < ScaleToDisplayY(15)) found = m_Nearest.zone;
      if (found == m_PressedZone) {
        FingerPoints* zone = m_PressedZone;
        // Set even when the zone has no callback; the sound is played only when there is one.
        zone->triggered = true;
        // The local pointer holds a reference to the callback while it is queued.
        if (ZelPtr<FrontEndCallback> callback = zone->callback) {
          callback->Queue(m_PressedName.c_str(), -1);
          if (zone->owner)
            zone->owner->PlayClickSound();
          else if (FrontendMan* man = FrontendMan::GetInstance())
            man->PlayCursorSelectSound();
        }
      }
    }
    m_PressedZone = nullptr;
  }
}
