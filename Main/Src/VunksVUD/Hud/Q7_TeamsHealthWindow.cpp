/*
 * Eases the window in and out through one edge's multiplier and decides each logic tick which way
 * it should go. Two state bits, showing requested and nothing underneath, must both be set for it
 * to come in. LogicUpdate steps the slide first, fixes the test height once fully in, tests the
 * creatures against it and then picks the target for the next tick.
 */
#include "VunksVUD/Hud/Q7_TeamsHealthWindow.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_TeamsHealthWindow, "Q7_TeamsHealthWindow", CLSID_Q7_TeamsHealthWindow, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamsHealthWindow::s_Class(&s_Q7_TeamsHealthWindow_Record, BaseWindow::StaticClass(),
                                           &ZelFactory<Q7_TeamsHealthWindow>);

namespace {
using Edges = ScreenEdgeManager;
}  // namespace

Q7_TeamsHealthWindow::Q7_TeamsHealthWindow() = default;

// The box is a child task and goes with the tree; the slide edge's id lets go of it here.
Q7_TeamsHealthWindow::~Q7_TeamsHealthWindow() = default;

void Q7_TeamsHealthWindow::Initialize() {
  BaseWindow::Initialize();
  // A second call keeps the box already made.
  if (m_Box) return;
  m_Box = ControlParts::MakeChildBox(*this, pResource(), kBoxStyle, ResolveSceneBin(kBoxLayer));
  if (m_Box) m_Box->SetVisible(true);
}

// The window stays shown throughout: it comes and goes by its edge.
void Q7_TeamsHealthWindow::Show() { m_Target = 1; }

void Q7_TeamsHealthWindow::Hide() { m_Target = 0; }

bool Q7_TeamsHealthWindow::SetShowRequested(bool requested) {
  if (requested) m_State |= kShowRequested;
  else m_State &= ~kShowRequested;
  // Only the bits change here; the target follows at the next LogicUpdate.
  return m_State == (kShowRequested | kNothingUnder);
}

void Q7_TeamsHealthWindow::SetSlideEdge(const char* name) {
  m_Target = 0;
  // The old edge is let go before the lookup, so an unknown name leaves the window with no slide
  // edge at all.
  m_SlideEdge.Release();
  const int32_t found = name ? Edges::FindEdge(name) : -1;
  if (found < 0) return;
  m_SlideEdge = EdgeId(found);
  Edges::SetEdgeMultiplier(m_SlideEdge, 0);
}

void Q7_TeamsHealthWindow::SetEdges(const char* top, const char* bottom, const char* left, const char* right) {
  m_Anchor.SetTopEdge(top);
  m_Anchor.SetBottomEdge(bottom);
  m_Anchor.SetLeftEdge(left);
  m_Anchor.SetRightEdge(right);
}

uint32_t Q7_TeamsHealthWindow::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  // Without a slide edge the window counts as fully in.
  float current = m_SlideEdge.IsNone() ? 1.0f : Edges::GetEdgeMultiplier(m_SlideEdge);
  if (current != m_Target) {
    current += (m_Target - current) * kSlideRate;
    // From 0 the steps give 0.1, 0.19, 0.271 and so on, never quite reaching 1. The snap closes
    // the gap on the 44th tick, and the exact comparison with 1 below depends on it.
    if (std::fabs(m_Target - current) < kSnap) current = m_Target;
    Edges::SetEdgeMultiplier(m_SlideEdge, current);
  }
  // Taken once and then kept, so the tested area stays put while the window slides away and a
  // creature standing there goes on holding it out.
  if (!m_TestHeightKnown && current == 1.0f) {
    bool found = false;
    const float bottom = Edges::FindEdgePosition(kTestEdge, &found);
    m_TestHeight = (found ? bottom : 0.0f) + GetDisplayHeight() * 0.5f;
    m_TestHeightKnown = true;
  }
  // Until the height is known the bit keeps its starting value, so the first request brings the
  // window in whatever stands there.
  if (m_TestHeightKnown) {
    if (IsAnyVunkUnder()) m_State &= ~kNothingUnder;
    else m_State |= kNothingUnder;
  }
  // The target is chosen again every tick, so a direct call to Show or Hide lasts only until this
  // point.
  if (m_State == (kShowRequested | kNothingUnder)) Show();
  else m_Target = 0;
  return 20;
}

bool Q7_TeamsHealthWindow::IsAnyVunkUnder() {
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks) return false;
  const float x = GetPosition().x;
  const XVector2f half{GetSize().x / 2, GetSize().y / 2};
  for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) {
    const Vunk* vunk = vunks->GetVunk(i);
    // In play, and not hidden unless shown to the local player anyway.
    if (!vunk || !vunk->IsInPlay() || !vunk->IsDrawnForLocalPlayer()) continue;
    const XVector3 at = HudMan::Project(vunk->GetPosition());
    // Only the creature's projected position counts, not its size, and the borders belong to the
    // rectangle: at x 300 and width 200, anything from 200 to 400 is under it.
    if (std::fabs(at.x - x) <= half.x && std::fabs(at.y - m_TestHeight) <= half.y) return true;
  }
  return false;
}

uint32_t Q7_TeamsHealthWindow::GraphicUpdate(uint32_t timeMs) {
  BaseWindow::GraphicUpdate(timeMs);
  if (!m_Box) return 0;
  // The box stands in the window's own node: a move carries it, a resize gives it the size.
  if (m_Anchor.TakePositionChange()) m_Box->SetPosition(0, 0, 0);
  if (m_Anchor.TakeSizeChange()) m_Box->SetSize(GetSize().x, GetSize().y);
  m_Box->Update();
  return 0;
}
