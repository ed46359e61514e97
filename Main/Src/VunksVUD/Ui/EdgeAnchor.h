// The layout record of an edge-placed object: what it asked for (position, size, text sizes)
// and up to eight bindings to named edges, resolved once per frame into the rectangle and text
// sizes in use, with change bits telling which of the four components moved.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseEdge.h"
#include "XBase/ZelResult.h"
#include "XMath/XValueTypes.h"

class EdgeAnchor {
 public:
  // Change, taken and force bits.
  static constexpr uint32_t kPosition = 1, kSize = 2, kTextSize = 4, kSubTextSize = 8, kAll = 15;

  EdgeAnchor() = default;
  EdgeAnchor(const EdgeAnchor&) = delete;
  EdgeAnchor& operator=(const EdgeAnchor&) = delete;
  ~EdgeAnchor();

  // Stores the requested values and binds the named edges (null or empty names stay unbound);
  // active and resolved on success, ZEL_E_FAIL and inactive when a name is unknown or on the
  // wrong axis (what was bound before the failure stays bound).
  ZelResult Init(const XVector3& position, const char* top, const char* bottom, const char* left, const char* right,
                 const XVector2f& size, float textSize, float subTextSize, const char* centreX, const char* centreY,
                 const char* textSizeEdge, const char* subTextSizeEdge);

  ZelResult SetPosition(float x, float y, float z);
  ZelResult SetSize(float w, float h);
  ZelResult SetTextSize(float size);
  ZelResult SetSubTextSize(float size);
  ZelResult SetTopEdge(const char* name);
  ZelResult SetBottomEdge(const char* name);
  ZelResult SetLeftEdge(const char* name);
  ZelResult SetRightEdge(const char* name);
  ZelResult SetCentreXEdge(const char* name);
  ZelResult SetCentreYEdge(const char* name);
  ZelResult SetTextSizeEdge(const char* name);
  ZelResult SetSubTextSizeEdge(const char* name);

  // True when any change bit is set afterwards.
  bool Resolve(bool force);
  bool TakeAnyChange();
  bool TakePositionChange() { return Take(kPosition); }
  bool TakeSizeChange() { return Take(kSize); }
  bool TakeTextSizeChange() { return Take(kTextSize); }
  bool TakeSubTextSizeChange() { return Take(kSubTextSize); }

  // The resolved value once that component has been resolved, else the requested one.
  XVector3 GetPosition() const { return m_HasResolvedPosition ? m_ResolvedPosition : m_RequestedPosition; }
  XVector2f GetSize() const { return m_HasResolvedSize ? m_ResolvedSize : m_RequestedSize; }
  float GetTextSize() const { return m_HasResolvedTextSize ? m_ResolvedTextSize : m_RequestedTextSize; }
  float GetSubTextSize() const { return m_HasResolvedSubTextSize ? m_ResolvedSubTextSize : m_RequestedSubTextSize; }

  // Off: resolved coordinates count from the display's bottom-left corner (half the display
  // size added); on: as the edges give them.
  bool SetAbsolutePositioning(bool absolute);
  void ForceAllChanges() { m_ForceBits = kAll; }

  bool IsActive() const { return m_Active; }
  uint32_t GetChangeBits() const { return m_ChangeBits; }
  int32_t GetTopEdge() const { return m_Top; }
  int32_t GetBottomEdge() const { return m_Bottom; }
  int32_t GetLeftEdge() const { return m_Left; }
  int32_t GetRightEdge() const { return m_Right; }
  int32_t GetCentreXEdge() const { return m_CentreX; }
  int32_t GetCentreYEdge() const { return m_CentreY; }
  int32_t GetTextSizeEdge() const { return m_TextSizeEdge; }
  int32_t GetSubTextSizeEdge() const { return m_SubTextSizeEdge; }

 private:
  // requiredAxis 0 takes either axis.
  ZelResult Bind(EdgeId& field, const char* name, uint32_t requiredAxis, uint32_t takenClear, uint32_t forceSet);
  bool Take(uint32_t bit);

  bool m_Active = false;
  bool m_Changed = false;
  uint32_t m_ChangeBits = 0;
  uint32_t m_TakenBits = 0;
  uint32_t m_ForceBits = 0;
  bool m_HasResolvedPosition = false;
  bool m_HasResolvedSize = false;
  bool m_HasResolvedTextSize = false;
  bool m_HasResolvedSubTextSize = false;
  bool m_Absolute = false;
  XVector3 m_RequestedPosition{0, 0, 0};
  XVector2f m_RequestedSize{0, 0};
  float m_RequestedTextSize = 0;
  float m_RequestedSubTextSize = 0;
  // Far outside any display, so that the first resolution registers both as changed.
  XVector3 m_ResolvedPosition{999990.0f, 99990.0f, 99990.0f};
  XVector2f m_ResolvedSize{9999999.0f, 100000000.0f};
  float m_ResolvedTextSize = 0;
  float m_ResolvedSubTextSize = 0;
  EdgeId m_Top, m_Bottom, m_Left, m_Right, m_CentreX, m_CentreY, m_TextSizeEdge, m_SubTextSizeEdge;
};
