/*
 * Keeps a cached copy of what the layout record answers, so that reading a value never resolves
 * anything. The setters pass a value to the record and read the answer back; GraphicUpdate
 * resolves the record each frame and, when a change is reported, CopyFromAnchor rewrites all four
 * cached values, moved or not.
 */
#include "VunksVUD/Ui/EdgeCollectionEntity.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"

ZEL_CLASS_RECORD(EdgeCollectionEntity, "EdgeCollectionEntity", CLSID_EdgeCollectionEntity, &g_VunksVUDUnit, 0);
XEntityClass EdgeCollectionEntity::s_Class(&s_EdgeCollectionEntity_Record, BaseEntity::StaticClass(),
                                           &ZelFactory<EdgeCollectionEntity>);

EdgeCollectionEntity::EdgeCollectionEntity() {
  // No edges, so the set-up always succeeds: the record is valid from the start and answers
  // its requested values until its first resolve.
  m_Anchor.Init({989890.0f, 7089898.0f, 0.0f}, nullptr, nullptr, nullptr, nullptr, {1.0f, 20.0f}, 11.0f, 11.0f,
                nullptr, nullptr, nullptr, nullptr);
}

// The record's members release every edge it holds.
EdgeCollectionEntity::~EdgeCollectionEntity() = default;

void EdgeCollectionEntity::SetPosition(float x, float y, float z) {
  m_Anchor.SetPosition(x, y, z);
  m_Position = m_Anchor.GetPosition();
}

void EdgeCollectionEntity::SetSize(float width, float height) {
  m_Anchor.SetSize(width, height);
  m_Size = m_Anchor.GetSize();
}

void EdgeCollectionEntity::SetTextSize(float size) {
  m_Anchor.SetTextSize(size);
  m_TextSize = m_Anchor.GetTextSize();
}

void EdgeCollectionEntity::SetSubTextSize(float size) {
  m_Anchor.SetSubTextSize(size);
  m_SubTextSize = m_Anchor.GetSubTextSize();
}

void EdgeCollectionEntity::SetAbsolutePositioning(bool absolute) { m_Anchor.SetAbsolutePositioning(absolute); }

void EdgeCollectionEntity::CopyFromAnchor() {
  m_Position = m_Anchor.GetPosition();
  m_Size = m_Anchor.GetSize();
  m_TextSize = m_Anchor.GetTextSize();
  m_SubTextSize = m_Anchor.GetSubTextSize();
}

// The result of Resolve is ignored, so the cache is rewritten even when nothing moved. The pending
// flag is left alone, so a first graphic update that follows still forces everything.
void EdgeCollectionEntity::RefreshLayout() {
  m_Anchor.Resolve(true);
  CopyFromAnchor();
}

uint32_t EdgeCollectionEntity::LogicUpdate(uint32_t) { return 20; }

uint32_t EdgeCollectionEntity::GraphicUpdate(uint32_t) {
  // Happens once. Until then the cache holds its far-away defaults, unless a setter or
  // RefreshLayout has run.
  if (m_FirstUpdatePending) {
    m_FirstUpdatePending = false;
    m_Anchor.ForceAllChanges();
  }
  if (m_Anchor.Resolve(false)) CopyFromAnchor();
  return 0;
}

uint32_t EdgeCollectionEntity::GetUpdateType() { return 6; }
