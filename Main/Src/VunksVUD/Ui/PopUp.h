// The boxed message of the legacy toolkit: a task entity that draws a styled box sized around a
// multi-line text block, optionally with a row of eight pulsing dots under the text as a busy
// indicator. It has no input, sound or timer of its own: its owner creates it under a parent
// task, switches its visible flag and kills it to dismiss it. Each live message takes a pair of
// render layers of its own (the box in the first, text and dots in the second) from a free list,
// lowest first.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Ui/TextBlock.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class TaskObject;
class XSpriteSetInstance;

class PopUp : public BaseEntity {
  ZEL_DECLARE_CLASS(PopUp, XEntityClass)

 public:
  // Layer pairs: the first pair is 58/59; 16 pairs fit the scene bins (up to 88/89).
  static constexpr int32_t kFirstLayer = 58;
  static constexpr uint32_t kLayerPairs = 16;
  static constexpr uint32_t kDots = 8;
  static constexpr float kDotSpacing = 28.0f;
  static constexpr float kBorder = 3.0f;
  static constexpr float kWrapWidth = 400.0f;

  PopUp();
  ~PopUp() override;

  // A message entity made, initialised and added under parent (when given); the caller's
  // reference comes with it.
  static ZelPtr<PopUp> Create(const XVector3& position, const char* text, TaskObject* parent, uint8_t entityFlag,
                              bool dots, float textSize, float bottomReserve, float topReserve, float areaHeight);

  uint32_t LogicUpdate(uint32_t timeMs) override {
    (void)timeMs;
    return 20;
  }
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  // Gives the layer pair back and takes the box's node out of the scene.
  void CleanUp() override;

  // Each lays out again at the next frame, and only when the value changes.
  void SetTextSize(float size);
  float SetMinWidth(float width);
  void SetBottomReserve(float height);
  void SetPosition(float x, float y, float z) { m_Position = {x, y, z}; }
  const XVector3& GetPosition() const { return m_Position; }
  // The owner's switch: the box, the text and the dots show only while it is set.
  void SetVisible(bool visible) { m_Visible = visible; }
  bool IsVisible() const { return m_Visible; }
  void OnShow() {}

  uint32_t GetLineCount() const { return m_TextBlock.GetShownLines(); }
  // Box-relative.
  XVector3 GetLinePosition(uint32_t n) const { return m_TextBlock.GetLinePosition(n); }
  void PlaceBox();

  MenuBox* GetBox() const { return m_Box.Get(); }
  // The box's scene node; null without a box.
  IXResourceInstance* GetBoxNode() const;
  XSpriteSetInstance* GetDots() const { return m_Dots.Get(); }
  const TextBlock& GetTextBlock() const { return m_TextBlock; }
  TextBlock& GetTextBlock() { return m_TextBlock; }
  // L: the box draws in L + 58, text and dots in L + 59; -1 before Initialize.
  int32_t GetLayer() const { return m_Layer; }
  float GetBoxWidth() const { return m_BoxWidth; }
  float GetBoxHeight() const { return m_BoxHeight; }
  float GetTextWidth() const { return m_TextWidth; }
  float GetTextSize() const { return m_TextSize; }
  float GetMinWidth() const { return m_MinWidth; }
  float GetBottomReserve() const { return m_BottomReserve; }
  float GetTopReserve() const { return m_TopReserve; }
  float GetAreaHeight() const { return m_AreaHeight; }
  bool IsLayoutChanged() const { return m_LayoutChanged; }
  uint8_t GetEntityFlag() const { return m_EntityFlag; }
  const XString& GetText() const { return m_Text; }

  // How many live messages hold layer pair k (0 .. 15), for the tests.
  static uint32_t GetLayerPairUsers(uint32_t k);

 private:
  void Layout();
  void PlaceText();
  void UpdateVisibility(uint32_t timeMs);
  void ReleaseLayer();

  ZelPtr<MenuBox> m_Box;
  bool m_LayoutChanged = false;
  int32_t m_Layer = -1;
  int32_t m_LayerPair = -1;  // the pair taken from the free list; -1 for none
  XString m_Text;
  XVector3 m_Position{0, 0, 0};
  float m_TextSize = 13.0f;
  float m_BottomReserve = 0;
  float m_TopReserve = 0;
  bool m_Visible = false;
  float m_TextWidth = 0;
  float m_MinWidth = 340.0f;
  float m_BoxWidth = 0, m_BoxHeight = 0;
  float m_AreaHeight = 220.0f;
  TextBlock m_TextBlock;
  uint8_t m_EntityFlag = 0;
  bool m_WithDots = false;
  ZelPtr<XSpriteSetInstance> m_Dots;
};
