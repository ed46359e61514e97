// The touch and click zones of a window: one record per action id, the active-zone count, the
// hit tests of a window and of a whole tree, and firing a zone.
#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/Zelmo.h"
#include "Xrm/XResourceInstance.h"

namespace {
// Active as adding and re-binding count it; enabling also counts an enabled drag zone.
bool IsActiveZone(const FingerPoints& z) {
  return z.enabled && (z.callback || z.actionId == BaseWindow::kZoneCatchAll);
}
bool IsActiveAfterEnable(const FingerPoints& z) {
  return z.enabled && (z.callback || z.actionId == BaseWindow::kZoneCatchAll || z.actionId == BaseWindow::kZoneDrag);
}

// Whether the window is a grid cell, by its class chain.
bool IsGridCell(BaseWindow* window) {
  auto* zelmo = Zelmo::GetInstance();
  // Without the object system, the cell class or a window the answer is false, and the caller
  // takes the plain position path.
  ZelClass* cell = zelmo ? zelmo->FindClass(CLSID_BaseGridItem) : nullptr;
  ZelClass* own = window ? window->ZelGetObjectClass() : nullptr;
  return cell && own && own->IsKindOf(cell);
}
}  // namespace

int32_t BaseWindow::FindFingerPointsIndex(int32_t id) const {
  for (size_t i = 0; i < m_Zones.size(); ++i)
    if (m_Zones[i].actionId == id) return static_cast<int32_t>(i);
  return -1;
}

// The pointer goes into the zone vector, so it must not be kept across an AddFingerPoints that may
// grow the list and move the records.
FingerPoints* BaseWindow::GetFingerPoints(int32_t id) {
  const int32_t i = FindFingerPointsIndex(id);
  return i < 0 ? nullptr : &m_Zones[static_cast<size_t>(i)];
}

void BaseWindow::AddFingerPoints(int32_t id, bool enabled, const ZelPtr<FrontEndCallback>& callback, float x,
                                 float y, float width, float height) {
  FingerPoints* z = GetFingerPoints(id);
  if (!z) {
    m_Zones.emplace_back();
    z = &m_Zones.back();
  }
  // A new record is not enabled yet and so counts as inactive here, while an id added before
  // reuses its record, which keeps one zone per id.
  const bool before = IsActiveZone(*z);
  z->valid = true;
  z->enabled = enabled;
  z->triggered = false;
  z->pressed = false;
  z->offset = {x, y, 0};
  z->halfWidth = width / 2;
  z->halfHeight = height / 2;
  z->callback = callback;
  z->owner = this;
  z->actionId = id;
  const bool after = IsActiveZone(*z);
  // Only a change of state moves the count. Adding an enabled main zone again with a null callback
  // takes it from active to inactive and lowers the count by one.
  if (before != after) m_ActiveZoneCount += after ? 1 : -1;
}

// One change of a zone with the active count following it, as the rule of active answers.
template <class Change>
bool BaseWindow::ChangeZone(int32_t id, bool (*active)(const FingerPoints&), Change change) {
  FingerPoints* z = GetFingerPoints(id);
  if (!z) return false;
  // The same rule judges the zone before and after the change, so enabling a zone that is already
  // enabled leaves the count alone.
  const bool before = active(*z);
  change(*z);
  const bool after = active(*z);
  if (before != after) m_ActiveZoneCount += after ? 1 : -1;
  return true;
}

bool BaseWindow::EnableFingerPoints(int32_t id, bool enabled) {
  return ChangeZone(id, &IsActiveAfterEnable, [enabled](FingerPoints& z) { z.enabled = enabled; });
}

bool BaseWindow::SetFingerPointsCallback(int32_t id, const ZelPtr<FrontEndCallback>& callback) {
  return ChangeZone(id, &IsActiveZone, [&callback](FingerPoints& z) { z.callback = callback; });
}

bool BaseWindow::SetFingerPointsOffset(int32_t id, float x, float y) {
  FingerPoints* z = GetFingerPoints(id);
  if (!z) return false;
  z->offset = {x, y, 0};
  return true;
}

bool BaseWindow::SetFingerPointsPosition(int32_t id, const XVector3& position) {
  FingerPoints* z = GetFingerPoints(id);
  if (!z) return false;
  // The z is stored as well, but the hit test reads only x and y.
  z->offset = position;
  return true;
}

bool BaseWindow::SetFingerPointsWidth(int32_t id, float width) {
  FingerPoints* z = GetFingerPoints(id);
  if (!z) return false;
  // The hit test measures from the centre, so a width of 80 is kept as 40. The effective size
  // follows at the next hit test that reaches the zone.
  z->halfWidth = width / 2;
  return true;
}

bool BaseWindow::SetFingerPointsHeight(int32_t id, float height) {
  FingerPoints* z = GetFingerPoints(id);
  if (!z) return false;
  z->halfHeight = height / 2;
  return true;
}

bool BaseWindow::HasFingerPointsCallback(int32_t id) {
  const FingerPoints* z = GetFingerPoints(id);
  // The catch-all zone passes without a callback, since its pointer stream goes to the window
  // itself.
  return z && (z->callback || id == kZoneCatchAll);
}

bool BaseWindow::IsFingerPointsEnabled(int32_t id) {
  const FingerPoints* z = GetFingerPoints(id);
  // The valid flag dates from the last hit test, so a zone that was clipped away then stays off
  // until another test finds it in view.
  return z && z->valid && z->enabled && (z->callback || id == kZoneCatchAll);
}

bool BaseWindow::IsFingerPointsActive(int32_t id) {
  const FingerPoints* z = GetFingerPoints(id);
  // Here the catch-all zone gets no exception and needs a callback like the others.
  return z && z->valid && z->enabled && z->pressed && z->callback;
}

bool BaseWindow::ConsumeFingerPointsTrigger(int32_t id) {
  FingerPoints* z = GetFingerPoints(id);
  if (!z) return false;
  // Reading clears the trigger, so each one is reported once.
  const bool triggered = z->triggered;
  z->triggered = false;
  return triggered;
}

bool BaseWindow::HasAnyFingerPointsCallback() {
  // Disabled zones count too, because only the binding is asked for.
  for (const FingerPoints& z : m_Zones)
    if (z.callback || z.actionId == kZoneCatchAll) return true;
  return false;
}

bool BaseWindow::FireFingerPoints(int32_t id) {
  FingerPoints* z = GetFingerPoints(id);
  if (!z || !z->enabled || !z->callback) return false;
  // The local pointer keeps the callback alive through the call even if the zone's own is replaced
  // meanwhile.
  ZelPtr<FrontEndCallback> callback = z->callback;
  callback->Queue(m_Name.c_str(), -1);
  return true;
}

void BaseWindow::ClearPressedZones() {
  for (FingerPoints& z : m_Zones) z.pressed = false;
  for (BaseWindow* child : m_Children) child->ClearPressedZones();
}

bool BaseWindow::OnTouchDrag(bool, bool, bool, uint32_t, float, float) { return false; }

void BaseWindow::PlayClickSound() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  switch (m_ClickSound) {
    case 0: man->PlayCursorSelectSound(); break;
    case 1: man->PlayToggleSound(); break;
    case 2: man->PlayNegativeSound(); break;
    default: break;
  }
}

FingerPoints* BaseWindow::FindFingerPointsAt(FingerPointsCandidate& candidate, bool dragSearch, float x, float y) {
  // This returns before any zone is offered, so a disabled window never becomes the nearest
  // candidate either.
  if (HasFlag(kFlagDisabled, true)) return nullptr;
  XVector3 origin;
  float scale = 1.0f;
  // Inside a grid cell the window's own position is scaled by the cell's node, so the zones follow
  // a cell that is drawn smaller or larger. With the cell at x 100, a scale of 0.5 and an own x of
  // 40, the origin is 120, and a half width of 20 is tested as 10.
  if (m_Parent && IsGridCell(m_Parent)) {
    const XVector3 p = m_Parent->GetAbsolutePosition();
    XVector3 s{1, 1, 1};
    if (IXResourceInstance* node = m_Parent->pResource())
      if (const XVector3* sc = node->GetScale()) s = *sc;
    const XVector3& own = GetPosition();
    origin = {p.x + s.x * own.x, p.y + s.y * own.y, p.z + s.z * own.z};
    if (s.x != 1 || s.y != 1 || s.z != 1) scale = s.x;
  } else {
    origin = GetAbsolutePosition();
  }
  const FrontendMan* man = FrontendMan::GetInstance();
  // Going backwards lets the zone added last win where zones of one window overlap.
  for (auto it = m_Zones.rbegin(); it != m_Zones.rend(); ++it) {
    FingerPoints& z = *it;
    if (!z.enabled) continue;
    // Clipping changes the effective values in place, so each test starts again from the full
    // zone; otherwise the cuts would add up.
    z.effectiveCentre = z.offset;
    z.effectiveHalfWidth = z.halfWidth;
    z.effectiveHalfHeight = z.halfHeight;
    if (m_Clipped && man)
      z.valid = man->ClipToRegion(static_cast<uint32_t>(m_ClipRegion), z.effectiveCentre.x, z.effectiveCentre.y,
                                  z.effectiveHalfWidth, z.effectiveHalfHeight, origin.x, origin.y);
    else
      z.valid = true;
    if (!z.valid) continue;
    // A drag search looks at zone 9 alone, with or without a callback. The ordinary search takes
    // the catch-all and every zone that has a callback.
    const bool tested = dragSearch ? z.actionId == kZoneDrag : (z.actionId == kZoneCatchAll || z.callback);
    if (!tested) continue;
    const float cx = origin.x + z.effectiveCentre.x, cy = origin.y + z.effectiveCentre.y;
    const float hw = z.effectiveHalfWidth * scale, hh = z.effectiveHalfHeight * scale;
    const bool inside = cx - hw <= x && x <= cx + hw && cy - hh <= y && y <= cy + hh;
    // A catch-all without a callback does not end the search. It is offered below at distance 0,
    // so other zones can still be hit and it remains as the nearest candidate.
    if (inside && (z.actionId != kZoneCatchAll || z.callback)) return &z;
    // The distance runs to the rectangle's edge and is 0 on an axis where the point lies within
    // it. Half sizes of 20 and 10 with a point 23 and 14 from the centre leave 3 and 4, a distance
    // of 5.
    const float dx = std::fmax(std::fabs(x - cx) - hw, 0.0f), dy = std::fmax(std::fabs(y - cy) - hh, 0.0f);
    candidate.Offer(&z, m_Name, inside ? 0.0f : std::sqrt(dx * dx + dy * dy));
  }
  return nullptr;
}

FingerPoints* BaseWindow::FindFingerPointsInTree(FingerPointsCandidate& candidate, XString& name, bool dragSearch,
                                                 float x, float y) {
  // The own zones are tested first but returned last. Their candidates are therefore offered
  // before those of the children and win at equal distance.
  FingerPoints* own = FindFingerPointsAt(candidate, dragSearch, x, y);
  for (BaseWindow* child : m_Children) {
    // The disabled test in FindFingerPointsAt covers only the child's own zones; skipping the
    // child here leaves out everything below it too.
    if (child->HasFlag(kFlagDisabled, true)) continue;
    if (FingerPoints* found = child->FindFingerPointsInTree(candidate, name, dragSearch, x, y)) return found;
  }
  // The name is set even when nothing was hit, so the returned pointer alone tells whether there
  // is a zone. A hit in a child returns earlier and keeps that window's name.
  name = m_Name;
  return own;
}
