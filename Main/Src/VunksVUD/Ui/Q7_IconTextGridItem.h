// A grid cell showing an icon and a text side by side or one above the other, in one of seven
// arrangements, with an optional small second icon in its bottom-right corner (a sponsor's).
// The children are made at the first size change and re-placed at every later one.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class Q7_StaticGraphic;
class Q7_StaticText;

class Q7_IconTextGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_IconTextGridItem, XEntityClass)

 public:
  static constexpr int32_t kNoSponsor = -1;

  Q7_IconTextGridItem();
  ~Q7_IconTextGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 2.
  static ZelPtr<Q7_IconTextGridItem> Create(const BaseGridStruct* desc);
  static Q7_IconTextGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_IconTextGridItem*>(window); }
  // The base's, then the text (a key without a text shows the key) and the icon fields of an
  // icon-text record.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;

  // Each does nothing when the value is the one it has.
  void SetText(const char* text, bool isKey);
  void SetIconGraphicId(int32_t id);
  void SetIconRotation(float radians);
  void SetIconPlacement(int32_t placement);
  // Kept for the icon's making when set before the first size change.
  void SetIconScale(float scale);
  void SetJustification(uint32_t flags);

  // Where the icon and the text go in the cell's present size.
  void ComputeLayout();

  const XString& GetText() const { return m_Text; }
  Q7_StaticText* GetTextControl() const { return m_TextControl.Get(); }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticGraphic* GetSponsorIcon() const { return m_Sponsor.Get(); }
  int32_t GetPlacement() const { return m_Placement; }
  int32_t GetIconGraphicId() const { return m_IconGraphicId; }
  int32_t GetSponsorGraphicId() const { return m_SponsorGraphicId; }
  float GetIconScale() const { return m_IconScale; }
  float GetIconRotation() const { return m_IconRotation; }
  uint32_t GetJustification() const { return m_Justification; }
  const XVector2f& GetTextArea() const { return m_TextArea; }
  const XVector2f& GetIconSize() const { return m_IconSize; }
  const XVector3& GetTextPosition() const { return m_TextPosition; }
  const XVector3& GetIconPosition() const { return m_IconPosition; }

 private:
  void CreateChildren();
  void PlaceSponsor();

  XString m_Text;
  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_StaticText> m_TextControl;
  int32_t m_Placement = 0;
  int32_t m_IconGraphicId = 0;
  float m_IconRotation = 0;
  float m_IconScale = 1;
  int32_t m_SponsorGraphicId = kNoSponsor;
  ZelPtr<Q7_StaticGraphic> m_Sponsor;
  XVector2f m_TextArea{0, 0};
  XVector2f m_IconSize{0, 0};
  XVector3 m_TextPosition{0, 0, 0};
  XVector3 m_IconPosition{0, 0, 0};
  uint32_t m_Justification = 0;
};
