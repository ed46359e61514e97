// One line of text that never grows wider than its limit: drawn at a scale fitted to the limit
// between a minimum and a maximum, or, when even the minimum is too wide, run through the limit
// as a ticker. Owners create it, initialise it, add it to the task tree and attach it under one
// of their nodes; every setter then works on whichever display is current.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class IXResourceInstance;
class ScrollingText;
class XTextInstance;

class LimitedSizeText : public BaseEntity {
  ZEL_DECLARE_CLASS(LimitedSizeText, XEntityClass)

 public:
  LimitedSizeText();
  ~LimitedSizeText() override;

  // Made by class id with the arguments stored; not initialised. The maximum scale is the
  // requested scale.
  static ZelPtr<LimitedSizeText> Create(const char* text, uint8_t layer, const XVector3& position, XColor4ub colour,
                                        XColor4ub shadow, float widthLimit, float scale, float minScale);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // Builds the one display: fitted plain text, or the ticker when it does not fit.
  void Initialize() override;
  void CleanUp() override;

  void AttachTo(IXResourceInstance* parent);
  void SetText(const char* text);
  void Rebuild();
  void SetJustification(uint32_t flags);
  void SetColour(XColor4ub colour);
  void SetShadowColour(XColor4ub colour);
  void SetScale(const XVector3& scale, bool rebuild);
  void SetPosition(const XVector3& position);
  void SetVisible(bool visible);
  // (limit, 0) while scrolling; the plain text's laid-out size otherwise; (0, 0) without a
  // display.
  XVector2f GetSize();
  void SetAutoFit(bool on, float minScale);
  void SetMaxScale(float scale);
  void SetMinScale(float scale);
  bool SetScaleRange(float minScale, float maxScale);
  void SetLayer(uint8_t layer);
  // The limit for the next fit (Rebuild applies it).
  void SetWidthLimit(float limit) { m_WidthLimit = limit; }

  // The position its display stands at: at least its scene bin's depth.
  XVector3 DepthPosition() const;
  // The text's width at scale 1 in the "Font" descriptor, never below 0.001.
  static float MeasureWidth(const char* text);

  bool IsScrolling() const { return m_Scrolling; }
  const XString& GetText() const { return m_Text; }
  float GetScale() const { return m_Scale; }
  float GetMinScale() const { return m_MinScale; }
  float GetMaxScale() const { return m_MaxScale; }
  float GetWidthLimit() const { return m_WidthLimit; }
  XTextInstance* GetTextInstance() const { return m_TextInstance.Get(); }
  ScrollingText* GetScrollingText() const { return m_ScrollingText.Get(); }
  // The number of times a display was built.
  uint32_t GetBuildCount() const { return m_BuildCount; }

 private:
  void ReleaseDisplays();
  IXResourceInstance* DisplayParent() const;
  // The scale and display mode that fitting the current text would give.
  float FittedScale(float width) const;

  bool m_Scrolling = false;
  XString m_Text;
  float m_WidthLimit = 100;
  float m_Scale = 1;
  uint8_t m_Layer = 0;
  XVector3 m_Position{0, 0, 0};
  XColor4ub m_Colour{255, 255, 255, 255};
  XColor4ub m_ShadowColour{0, 0, 0, 255};
  ZelPtr<XTextInstance> m_TextInstance;
  ZelPtr<ScrollingText> m_ScrollingText;
  bool m_Visible = true;
  bool m_AutoFit = true;
  float m_MinScale;
  float m_MaxScale = 15.0f;
  uint32_t m_Justification = 0;
  uint32_t m_BuildCount = 0;
  // What the current display was built with, so that a rebuild that would change nothing is
  // skipped.
  float m_BuiltScale = 0;
  uint8_t m_BuiltLayer = 0;
  XString m_BuiltText;
  bool m_ReportedNoFont = false;
};
