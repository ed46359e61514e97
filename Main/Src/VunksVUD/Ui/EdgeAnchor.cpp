/*
 * Works out a control's place, size and text sizes from requested numbers and named screen edges,
 * and reports what changed. Init binds the edges and activates the anchor; until then the edge,
 * position and size setters fail. Setters record a request and may store parts that no edge
 * governs at once, then Resolve calculates everything and marks change bits. Take merely notes a
 * bit as read, and the next unforced Resolve drops it, so several readers can see the same change
 * in between.
 */
#include "VunksVUD/Ui/EdgeAnchor.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XInput/DisplayMetrics.h"

using Edges = ScreenEdgeManager;

// The members release their edges in reverse order: secondary text size, text size, centre y,
// centre x, right, left, bottom, top.
EdgeAnchor::~EdgeAnchor() = default;

// Replaces one edge. A null or empty name unbinds it and succeeds. The old edge is released before
// the new one is checked, so after a failure the field holds none and the requested numbers apply.
// A requiredAxis of 0 accepts either axis.
ZelResult EdgeAnchor::Bind(EdgeId& field, const char* name, uint32_t requiredAxis, uint32_t takenClear,
                           uint32_t forceSet) {
  if (!name || !*name) {
    field.Release();
    m_ForceBits |= forceSet;
    m_Changed = true;
    return ZEL_OK;
  }
  // Withdraws the note that these bits were read, so the next Resolve does not drop them while
  // they are still marked.
  m_TakenBits &= ~takenClear;
  field.Release();
  field = EdgeId(Edges::FindEdge(name));
  m_Changed = true;
  if (field.IsNone()) return ZEL_E_FAIL;
  if (requiredAxis != 0 && Edges::GetEdgeAxis(field) != requiredAxis) {
    field.Release();
    return ZEL_E_FAIL;
  }
  m_ForceBits |= forceSet;
  return ZEL_OK;
}

ZelResult EdgeAnchor::SetTopEdge(const char* name) {
  return m_Active ? Bind(m_Top, name, kEdgeAxis_Vertical, kPosition | kSize, kPosition | kSize) : ZEL_E_FAIL;
}
ZelResult EdgeAnchor::SetBottomEdge(const char* name) {
  return m_Active ? Bind(m_Bottom, name, kEdgeAxis_Vertical, kPosition | kSize, kPosition | kSize) : ZEL_E_FAIL;
}
ZelResult EdgeAnchor::SetLeftEdge(const char* name) {
  return m_Active ? Bind(m_Left, name, kEdgeAxis_Horizontal, kPosition | kSize, kPosition | kSize) : ZEL_E_FAIL;
}
ZelResult EdgeAnchor::SetRightEdge(const char* name) {
  return m_Active ? Bind(m_Right, name, kEdgeAxis_Horizontal, kPosition | kSize, kPosition | kSize) : ZEL_E_FAIL;
}
ZelResult EdgeAnchor::SetCentreXEdge(const char* name) {
  // A centre edge moves the control without resizing it, so just the position is forced, where a
  // side edge forces size too.
  return m_Active ? Bind(m_CentreX, name, kEdgeAxis_Horizontal, kPosition | kSize, kPosition) : ZEL_E_FAIL;
}
ZelResult EdgeAnchor::SetCentreYEdge(const char* name) {
  return m_Active ? Bind(m_CentreY, name, kEdgeAxis_Vertical, kPosition | kSize, kPosition) : ZEL_E_FAIL;
}
ZelResult EdgeAnchor::SetTextSizeEdge(const char* name) {
  return m_Active ? Bind(m_TextSizeEdge, name, 0, kTextSize, kTextSize) : ZEL_E_FAIL;
}
ZelResult EdgeAnchor::SetSubTextSizeEdge(const char* name) {
  return m_Active ? Bind(m_SubTextSizeEdge, name, 0, kSubTextSize, kSubTextSize) : ZEL_E_FAIL;
}

ZelResult EdgeAnchor::SetPosition(float x, float y, float z) {
  if (!m_Active) return ZEL_E_FAIL;
  const XVector3 p{x, y, z};
  // Compares bytes, not values: 0 and -0 count as different, and repeating an identical request
  // costs nothing.
  if (std::memcmp(&p, &m_RequestedPosition, sizeof(p)) == 0) return ZEL_OK;
  m_RequestedPosition = p;
  m_Changed = true;
  m_TakenBits &= ~kPosition;
  // The parts no edge governs take effect at once; z waits for the next resolution.
  if (m_Top.IsNone() && m_Bottom.IsNone() && m_CentreY.IsNone()) {
    m_ResolvedPosition.y = y + (m_Absolute ? 0.0f : GetHalfDisplayHeight());
    // The stored place already equals what Resolve will calculate, so its comparison would find no
    // change. With x 10 and a half width of 400, both give 410; the force bit gets it reported.
    m_ForceBits |= kPosition;
  }
  if (m_Left.IsNone() && m_Right.IsNone() && m_CentreX.IsNone()) {
    m_ResolvedPosition.x = x + (m_Absolute ? 0.0f : GetHalfDisplayWidth());
    m_ForceBits |= kPosition;
  }
  return ZEL_OK;
}

ZelResult EdgeAnchor::SetSize(float w, float h) {
  if (!m_Active) return ZEL_E_FAIL;
  if (w == m_RequestedSize.x && h == m_RequestedSize.y) return ZEL_OK;
  m_RequestedSize = {w, h};
  m_Changed = true;
  m_TakenBits &= ~kSize;
  // Height comes from edges when both top and bottom are bound; with one or none of them the
  // request counts.
  if (m_Top.IsNone() || m_Bottom.IsNone()) {
    m_ResolvedSize.y = h;
    m_ForceBits |= kSize;
  }
  if (m_Left.IsNone() || m_Right.IsNone()) {
    m_ResolvedSize.x = w;
    m_ForceBits |= kSize;
  }
  return ZEL_OK;
}

ZelResult EdgeAnchor::SetTextSize(float size) {
  if (!m_Active) return ZEL_E_FAIL;
  if (size == m_RequestedTextSize) return ZEL_OK;
  m_RequestedTextSize = size;
  m_Changed = true;
  m_TakenBits &= ~kTextSize;
  if (m_TextSizeEdge.IsNone()) {
    m_ResolvedTextSize = size;
    m_ForceBits |= kTextSize;
  }
  return ZEL_OK;
}

ZelResult EdgeAnchor::SetSubTextSize(float size) {
  if (!m_Active) return ZEL_E_FAIL;
  if (size == m_RequestedSubTextSize) return ZEL_OK;
  m_RequestedSubTextSize = size;
  m_Changed = true;
  m_TakenBits &= ~kSubTextSize;
  if (m_SubTextSizeEdge.IsNone()) {
    m_ResolvedSubTextSize = size;
    m_ForceBits |= kSubTextSize;
  }
  return ZEL_OK;
}

// Recalculates when forced, after a setter, or when an edge has moved; otherwise it answers false,
// though unread bits from before stay marked for Take. A forced call also keeps bits that were
// already read. The result covers older unread changes as well as new ones.
bool EdgeAnchor::Resolve(bool force) {
  const bool changed = m_Changed;
  m_Changed = false;
  if (!force) m_ChangeBits &= ~m_TakenBits;
  m_TakenBits = 0;
  if (!m_Active) return false;
  if (!force && !changed) {
    bool moved = false;
    for (const EdgeId* e : {&m_Top, &m_Bottom, &m_Left, &m_Right, &m_CentreX, &m_CentreY, &m_TextSizeEdge,
                            &m_SubTextSizeEdge})
      moved = moved || Edges::HasEdgeMoved(*e);
    if (!moved) return false;
  }
  const auto P = [](const EdgeId& e) { return Edges::GetEdgePosition(e); };
  // Size comes before place because the place uses half of it. Left 20 and right 120 give width
  // 100 and x 70; right 120 alone with a requested width of 50 gives x 95.
  float width = m_RequestedSize.x;
  float height = m_RequestedSize.y;
  if (!m_Left.IsNone() && !m_Right.IsNone()) width = std::fabs(P(m_Right) - P(m_Left));
  if (!m_Top.IsNone() && !m_Bottom.IsNone()) height = std::fabs(P(m_Bottom) - P(m_Top));
  float x = m_RequestedPosition.x;
  if (!m_CentreX.IsNone())
    x = P(m_CentreX);
  else if (!m_Left.IsNone())
    x = P(m_Left) + width / 2;
  else if (!m_Right.IsNone())
    x = P(m_Right) - width / 2;
  float y = m_RequestedPosition.y;
  // The centre edge wins over the sides, and top over bottom. y grows upwards: top 100 and bottom
  // 40 give height 60 and y 70.
  if (!m_CentreY.IsNone())
    y = P(m_CentreY);
  else if (!m_Top.IsNone())
    y = P(m_Top) - height / 2;
  else if (!m_Bottom.IsNone())
    y = P(m_Bottom) + height / 2;
  const float textSize = m_TextSizeEdge.IsNone() ? m_RequestedTextSize : P(m_TextSizeEdge);
  const float subTextSize = m_SubTextSizeEdge.IsNone() ? m_RequestedSubTextSize : P(m_SubTextSizeEdge);
  // Moves the origin by half the display, so x 0 on a display 800 wide becomes 400; absolute
  // anchors skip this.
  if (!m_Absolute) {
    x += GetHalfDisplayWidth();
    y += GetHalfDisplayHeight();
  }
  const XVector3 position{x, y, m_RequestedPosition.z};
  if (position.x != m_ResolvedPosition.x || position.y != m_ResolvedPosition.y ||
      position.z != m_ResolvedPosition.z || (m_ForceBits & kPosition)) {
    m_ChangeBits |= kPosition;
    m_ResolvedPosition = position;
    m_HasResolvedPosition = true;
  }
  if (width != m_ResolvedSize.x || height != m_ResolvedSize.y || (m_ForceBits & kSize)) {
    // A change below a ten-thousandth is stored without being reported.
    if (std::fabs(width - m_ResolvedSize.x) > 0.0001f || std::fabs(height - m_ResolvedSize.y) > 0.0001f ||
        (m_ForceBits & kSize))
      m_ChangeBits |= kSize;
    m_ResolvedSize = {width, height};
    m_HasResolvedSize = true;
  }
  if (textSize != m_ResolvedTextSize || (m_ForceBits & kTextSize)) {
    m_ChangeBits |= kTextSize;
    m_ResolvedTextSize = textSize;
    m_HasResolvedTextSize = true;
  }
  if (subTextSize != m_ResolvedSubTextSize || (m_ForceBits & kSubTextSize)) {
    m_ChangeBits |= kSubTextSize;
    m_ResolvedSubTextSize = subTextSize;
    m_HasResolvedSubTextSize = true;
  }
  m_ForceBits = 0;
  return m_ChangeBits != 0;
}

bool EdgeAnchor::Take(uint32_t bit) {
  m_TakenBits |= bit;
  return (m_ChangeBits & bit) != 0;
}

bool EdgeAnchor::TakeAnyChange() {
  m_TakenBits |= kAll;
  return m_ChangeBits != 0;
}

bool EdgeAnchor::SetAbsolutePositioning(bool absolute) {
  if (absolute == m_Absolute) return false;
  m_Absolute = absolute;
  const bool result = Resolve(true);
  // Has to follow Resolve, which clears the flag; this way the next unforced call calculates
  // again.
  m_Changed = true;
  return result;
}

ZelResult EdgeAnchor::Init(const XVector3& position, const char* top, const char* bottom, const char* left,
                           const char* right, const XVector2f& size, float textSize, float subTextSize,
                           const char* centreX, const char* centreY, const char* textSizeEdge,
                           const char* subTextSizeEdge) {
  m_RequestedPosition = position;
  m_RequestedSize = size;
  m_RequestedTextSize = textSize;
  m_RequestedSubTextSize = subTextSize;
  m_TakenBits = 0;
  const struct {
    EdgeId* field;
    const char* name;
    uint32_t axis, taken, force;
  } bindings[] = {
      {&m_CentreX, centreX, kEdgeAxis_Horizontal, kPosition | kSize, kPosition},
      {&m_CentreY, centreY, kEdgeAxis_Vertical, kPosition | kSize, kPosition},
      {&m_Top, top, kEdgeAxis_Vertical, kPosition | kSize, kPosition | kSize},
      {&m_Bottom, bottom, kEdgeAxis_Vertical, kPosition | kSize, kPosition | kSize},
      {&m_Left, left, kEdgeAxis_Horizontal, kPosition | kSize, kPosition | kSize},
      {&m_Right, right, kEdgeAxis_Horizontal, kPosition | kSize, kPosition | kSize},
      {&m_TextSizeEdge, textSizeEdge, 0, kTextSize, kTextSize},
      {&m_SubTextSizeEdge, subTextSizeEdge, 0, kSubTextSize, kSubTextSize},
  };
  // Uses Bind directly, as the public setters refuse while the anchor is inactive. The first
  // failure ends Init before activation, with the edges bound so far still held.
  for (const auto& b : bindings)
    if (Bind(*b.field, b.name, b.axis, b.taken, b.force) != ZEL_OK) return ZEL_E_FAIL;
  m_Active = true;
  Resolve(true);
  // Marks everything, whatever the comparison found, so each reader picks up the first layout.
  m_ChangeBits = kAll;
  // The resolve above does not count for these flags; they turn true when a later one stores a
  // value.
  m_HasResolvedPosition = m_HasResolvedSize = m_HasResolvedTextSize = m_HasResolvedSubTextSize = false;
  return ZEL_OK;
}
