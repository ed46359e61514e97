// A grid cell showing one text in the middle of its background box. The text control is made
// at the first size change (the list sizes every new cell) and re-placed at every later one.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class Q7_StaticText;

class TextButtonGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(TextButtonGridItem, XEntityClass)

 public:
  TextButtonGridItem();
  ~TextButtonGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 1.
  static ZelPtr<TextButtonGridItem> Create(const BaseGridStruct* desc);
  static TextButtonGridItem* Cast(BaseWindow* window) { return dynamic_cast<TextButtonGridItem*>(window); }
  // A text child of a cell, shown as it stands (no key), in the cell's colour set and text
  // sizes, on layer 30, without a box or callback; null when it cannot be made.
  static ZelPtr<Q7_StaticText> MakeCellText(BaseGridItem& cell, const char* text, const XVector3& position,
                                            const XVector2f& size, uint32_t justification, float tiltMin,
                                            float tiltMax);
  // The base's, then the text (looked up when it is a key; a key without a text shows the key),
  // its justification and tilt range from a text record.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;

  // A plain text, not a key.
  void SetText(const char* text);
  // Gives the text control the text, or makes the control when there is none yet.
  void UpdateText();

  const XString& GetText() const { return m_Text; }
  Q7_StaticText* GetTextControl() const { return m_TextControl.Get(); }
  uint32_t GetJustification() const { return m_Justification; }

 private:
  XVector2f TextArea() const { return {m_Width - 0.2f * m_Height, m_Height - 0.2f * m_Height}; }

  XString m_Text;
  ZelPtr<Q7_StaticText> m_TextControl;
  uint32_t m_Justification = 0;
  float m_TextTiltMin = 0, m_TextTiltMax = 0;
};
