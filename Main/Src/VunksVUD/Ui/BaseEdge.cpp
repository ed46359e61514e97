/*
 * Keeps the reference counts of the edges in ScreenEdgeManager balanced for two kinds of holder:
 * the counted EdgeId and the owning handle. A handle's create method passes itself to the manager
 * as owner, stores the new id through Adopt and answers a counted copy.
 */
#include "VunksVUD/Ui/BaseEdge.h"

#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

using Edges = ScreenEdgeManager;

// ---- EdgeId -----------------------------------------------------------------------------------

EdgeId::EdgeId(int32_t id) : m_Id(id) { Edges::AddRefEdge(m_Id); }
EdgeId::EdgeId(const BaseEdge& handle) : m_Id(handle.GetId()) { Edges::AddRefEdge(m_Id); }
EdgeId::EdgeId(const EdgeId& other) : m_Id(other.m_Id) { Edges::AddRefEdge(m_Id); }

EdgeId& EdgeId::operator=(const EdgeId& other) {
  // Without this test, assigning an id to itself could release the last reference before taking it
  // again.
  if (this == &other) return *this;
  Release();
  m_Id = other.m_Id;
  Edges::AddRefEdge(m_Id);
  return *this;
}

void EdgeId::Release() {
  if (m_Id == -1) return;
  Edges::ReleaseEdge(m_Id);
  // Emptied so that a second Release, such as the destructor's, does not give back the reference
  // twice.
  m_Id = -1;
}

// ---- BaseEdge ---------------------------------------------------------------------------------

BaseEdge::~BaseEdge() {
  if (m_Id == -1) return;
  // The owner is detached first, because the edge may outlive this handle and the manager would
  // otherwise call the hooks of a destroyed object. The id is tested again afterwards, since the
  // manager is a friend and can empty it.
  Edges::DetachEdgeOwner(m_Id, this);
  if (m_Id != -1) Edges::ReleaseEdge(m_Id);
  m_Id = -1;
}

void BaseEdge::OnGraphicUpdate(uint32_t) {}
void BaseEdge::OnLogicUpdate(uint32_t) {}

uint32_t BaseEdge::GetKind() const { return Edges::GetEdgeKind(m_Id); }
uint32_t BaseEdge::GetAxis() const { return Edges::GetEdgeAxis(m_Id); }
bool BaseEdge::HasMoved() const { return Edges::HasEdgeMoved(m_Id); }

EdgeId BaseEdge::Adopt(int32_t created) {
  // The handle's reference is the creation's caller reference, so nothing to release here.
  if (m_Id == -1 && created >= 0) m_Id = created;
  // This copy takes a reference of its own. If a creation returns 7, the handle keeps 7 on the
  // creation's reference and the caller gets a second one. After a failed creation the result is
  // -1.
  return EdgeId(m_Id);
}

// ---- The kinds: each creates its edge once ------------------------------------------------------

EdgeId EdgeFixed::Create(const char* name, uint32_t axis, bool aspect, float value, float multiplier) {
  // A handle that already has an edge answers that one and ignores the new arguments; the other
  // kinds do the same.
  if (m_Id != -1) return EdgeId(m_Id);
  return Adopt(Edges::CreateFixedEdge(name, axis, aspect, this, value, multiplier));
}

EdgeId EdgeFixedOffset::Create(const char* name, EdgeId base, uint32_t axis, bool aspect, float value,
                               float multiplier) {
  if (m_Id != -1) return EdgeId(m_Id);
  return Adopt(Edges::CreateFixedOffsetEdge(name, base, axis, aspect, this, value, multiplier));
}

EdgeId EdgeRelativeOffset::CreateBetween(const char* name, EdgeId base, EdgeId from, EdgeId to, float fraction,
                                         float multiplier, uint32_t axis, bool aspect) {
  if (m_Id != -1) return EdgeId(m_Id);
  return Adopt(Edges::CreateRelativeEdge(name, base, from, to, axis, fraction, multiplier, aspect, this));
}

EdgeId EdgeRelativeOffset::FindOrCreateBetween(const char* name, EdgeId base, EdgeId from, EdgeId to,
                                               float fraction, float multiplier, uint32_t axis) {
  // A live edge of this name is returned as it is, whatever its base, ends or fraction.
  const int32_t live = Edges::FindEdge(name);
  if (live >= 0) return EdgeId(live);
  // The temporary handle dies on return, after the result has taken its reference. The edge
  // therefore lives on without an owner, for as long as someone holds an id to it.
  EdgeRelativeOffset handle;
  return handle.CreateBetween(name, base, from, to, fraction, multiplier, axis, false);
}

EdgeId EdgeRelativeOffset::FindOrCreateBetweenNamed(const char* name, const char* base, const char* from,
                                                    const char* to, float fraction, uint32_t axis) {
  return FindOrCreateBetweenNamed(name, base, from, to, fraction, 1.0f, axis);
}

EdgeId EdgeRelativeOffset::FindOrCreateBetweenNamed(const char* name, const char* base, const char* from,
                                                    const char* to, float fraction, float multiplier, uint32_t axis) {
  // The three names are looked up even if the edge already exists, and the temporary ids hold
  // their references until the call is over.
  return FindOrCreateBetween(name, EdgeId(Edges::FindEdge(base)), EdgeId(Edges::FindEdge(from)),
                             EdgeId(Edges::FindEdge(to)), fraction, multiplier, axis);
}

EdgeId EdgeRelativeOffset::CreateLength(const char* name, EdgeId from, EdgeId to, bool aspect, float fraction,
                                        float multiplier) {
  if (m_Id != -1) return EdgeId(m_Id);
  return Adopt(Edges::CreateLengthEdge(name, from, to, aspect, this, fraction, multiplier));
}
