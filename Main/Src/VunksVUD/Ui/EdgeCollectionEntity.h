// The entity every front-end window stands on: one layout record binding its rectangle and two
// text sizes to named layout edges, resolved once per graphic frame into a cached copy that
// windows, controls and their scene nodes read as plain fields. It draws nothing.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Ui/EdgeAnchor.h"
#include "XMath/XValueTypes.h"

class EdgeCollectionEntity : public BaseEntity {
  ZEL_DECLARE_CLASS(EdgeCollectionEntity, XEntityClass)

 public:
  EdgeCollectionEntity();
  ~EdgeCollectionEntity() override;

  // Each sets the record's value and caches what the record then answers (its current value
  // when it refused).
  void SetPosition(float x, float y, float z);
  void SetSize(float width, float height);
  void SetTextSize(float size);
  void SetSubTextSize(float size);

  // The cached values: never the record's.
  const XVector3& GetPosition() const { return m_Position; }
  const XVector2f& GetSize() const { return m_Size; }
  float GetTextSize() const { return m_TextSize; }
  float GetSubTextSize() const { return m_SubTextSize; }

  // The record re-resolves at once when the setting changes; the cache follows at the next
  // graphic update.
  void SetAbsolutePositioning(bool absolute);
  // A forced resolve now, all four values copied into the cache.
  void RefreshLayout();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Resolves the record (everything forced the first time) and copies what changed.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override {}
  void CleanUp() override {}

  // Public: subclasses bind edges and read the change bits on the record itself.
  EdgeAnchor m_Anchor;

 protected:
  void CopyFromAnchor();

  XVector3 m_Position{989890.0f, 7089898.0f, 0.0f};  // far outside any display until placed
  XVector2f m_Size{310.0f, 3120.0f};
  float m_TextSize = 10.0f;
  float m_SubTextSize = 10.0f;
  bool m_FirstUpdatePending = true;
};
