// A grid cell of one line of text inside margins and any number of pictures that its owner
// adds at fractions of the cell (the campaign's mission rows: a theme icon, a start marker, the
// stars earned). The pictures keep their places when the cell is resized; the text control is
// made by the first size change.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class Q7_StaticGraphic;
class Q7_StaticText;

class Q7_MultiIconTextGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_MultiIconTextGridItem, XEntityClass)

 public:
  static constexpr uint8_t kPictureLayer = 29, kTextLayer = 30;
  static constexpr uint8_t kLowestLayer = 28, kHighestLayer = 32;

  // A picture's rectangle: its lower left corner, width and height, in fractions of the cell
  // measured from the cell's left and bottom edges.
  struct Rect {
    float x, y, width, height;
  };

  Q7_MultiIconTextGridItem();
  ~Q7_MultiIconTextGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 17.
  static ZelPtr<Q7_MultiIconTextGridItem> Create(const BaseGridStruct* desc);
  static Q7_MultiIconTextGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_MultiIconTextGridItem*>(window); }
  // The base's, then the record's text (looked up when it is a key; an empty text gives the
  // record's own), justification and margins.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;

  // A picture of one front-end graphic, or of an image file. Shown as asked, except that a
  // picture which does not keep its own visibility starts hidden in a hidden cell; its layer is
  // 29 + layerOffset within 28 to 32. Nothing is added when the control cannot be made.
  Q7_StaticGraphic* AddGraphic(int32_t graphicId, const char* name, bool shown, bool keepOwnVisibility,
                               int32_t layerOffset, float x, float y, float width, float height, float rotation);
  Q7_StaticGraphic* AddImage(const char* imagePath, const char* name, bool shown, bool keepOwnVisibility,
                             int32_t layerOffset, float x, float y, float width, float height, float rotation);
  void SetText(const char* text, bool isKey);
  void SetJustification(uint32_t flags);
  // Every picture of that name.
  void HideGraphic(const char* name);
  void ShowGraphic(const char* name);

  const XString& GetText() const { return m_Text; }
  Q7_StaticText* GetTextControl() const { return m_TextControl.Get(); }
  uint32_t GetPictureCount() const { return static_cast<uint32_t>(m_Pictures.size()); }
  Q7_StaticGraphic* GetPicture(uint32_t index) const { return index < m_Pictures.size() ? m_Pictures[index] : nullptr; }
  // The text control's rectangle in the present size.
  XVector2f GetTextAreaSize() const { return m_TextSize; }
  XVector3 GetTextAreaCentre() const { return m_TextCentre; }

 private:
  Q7_StaticGraphic* AddPicture(BaseScreenControlStruct& desc, bool shown, bool keepOwnVisibility,
                               int32_t layerOffset, const Rect& rect, float rotation);
  void PlacePicture(Q7_StaticGraphic& picture, const Rect& rect) const;
  void ComputeTextLayout();
  void ShowByName(const char* name, bool shown);

  XString m_Text;
  float m_MarginTop = 0, m_MarginBottom = 0, m_MarginLeft = 0, m_MarginRight = 0;
  // The pictures are child windows owned by the tree; the cell only points at them.
  std::vector<Q7_StaticGraphic*> m_Pictures;
  std::vector<bool> m_KeepOwnVisibility;
  std::vector<Rect> m_Rects;
  ZelPtr<Q7_StaticText> m_TextControl;
  XVector2f m_TextSize{0, 0};
  float m_TextTilt = 0;  // drawn at set-up from the text's tilt range
  XVector3 m_TextCentre{0, 0, 0};
  uint32_t m_Justification = 0;
};
