// A grid cell holding one multi-text button (icon-left layout, no icon, no subtitle, no box of
// its own) that fills the cell: a title at the top and a wrapped text below it. The record's
// text size is the title's height in cell heights. Presses are the cell's.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_MultiTextButton;

class Q7_MultiTextGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_MultiTextGridItem, XEntityClass)

 public:
  static constexpr uint8_t kButtonLayer = 29;

  Q7_MultiTextGridItem();
  ~Q7_MultiTextGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 16.
  static ZelPtr<Q7_MultiTextGridItem> Create(const BaseGridStruct* desc);
  static Q7_MultiTextGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_MultiTextGridItem*>(window); }
  // A multi-text record's fields, then the base's; a record of another type (or none) changes
  // nothing, not even the base part.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  // The base's, then the button (which takes the texts the cell held).
  void Initialize() override;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;

  Q7_MultiTextButton* GetButton() const { return m_Button.Get(); }
  float GetTitleFraction() const { return m_TitleFraction; }

 private:
  ZelPtr<Q7_MultiTextButton> m_Button;
  XString m_Title, m_MultiText;
  XString m_TextSizeEdge;
  float m_Pad = 0, m_Gap = 0;
  float m_TitleFraction = 0;
  float m_MultiTextGap = 0;
  uint32_t m_TitleJustification = 0, m_MultiTextJustification = 0;
  bool m_TitleIsKey = false, m_MultiTextIsKey = false;
  uint32_t m_MultiTextColourSet = 0;
};
