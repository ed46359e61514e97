// The drawing of one card face, mixed into whatever shows a card (the match's card HUD, the card
// screens): a "CardFace" frame hung at a locator of a parent instance, sized to the face, with the
// card's name written across it. It keeps the card, the finished look (the face greyed), the
// alpha and the visibility; changes wait for the next GraphicUpdate. Card 0 is no card: nothing
// is drawn for it. Without the frame resource the drawing keeps its state and draws nothing.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"

class IXResourceInstance;
class XMeshInstance;
class XTextInstance;

class Q7_DrawCard {
 public:
  static constexpr const char* kFrameResource = "CardFace";
  static constexpr const char* kNameFont = "Font";
  static constexpr uint8_t kMinSceneBin = 20;

  // How a face is drawn: the card (0-46), where it hangs, its size, the drawing mode, the scene
  // bin (at least kMinSceneBin), whether it shows, and the three look flags (the first the
  // finished look).
  struct Record {
    int32_t card = 0;
    IXResourceInstance* parent = nullptr;
    const char* locator = nullptr;
    float width = 0.0f, height = 0.0f;
    uint32_t mode = 0;
    uint8_t sceneBin = kMinSceneBin;
    bool visible = true;
    bool finished = false;
    bool look2 = false;
    bool look3 = false;
  };

  Q7_DrawCard() = default;
  virtual ~Q7_DrawCard();
  Q7_DrawCard(const Q7_DrawCard&) = delete;
  Q7_DrawCard& operator=(const Q7_DrawCard&) = delete;

  // 0x80000008 for a card outside 0-46, a size not above 0 or a scene bin below 20 (nothing
  // kept); else the record's state is taken and the frame and name are made when the
  // resources exist (any earlier ones released).
  ZelResult Setup(const Record& record);
  // Card 0 shows nothing; a card outside 0-46 counts as 0.
  void SetCard(int32_t card);
  void SetVisible(bool visible);
  void SetFinished(bool finished);
  void SetAlpha(uint8_t alpha);
  // Applies the pending changes to the frame and the name.
  void GraphicUpdate(uint32_t ms);
  // The frame and the name released (the state is kept).
  void CleanUp();

  int32_t GetCard() const { return m_Card; }
  bool IsFinished() const { return m_Finished; }
  bool IsDrawingVisible() const { return m_Visible; }
  uint8_t GetAlpha() const { return m_Alpha; }
  uint32_t GetMode() const { return m_Mode; }
  float GetFaceWidth() const { return m_Width; }
  float GetFaceHeight() const { return m_Height; }
  const XString& GetLocator() const { return m_Locator; }
  bool GetLook2() const { return m_Look2; }
  bool GetLook3() const { return m_Look3; }
  bool IsPending() const { return m_Pending; }
  XMeshInstance* GetFrame() const { return m_Frame.Get(); }
  XTextInstance* GetName() const { return m_Name.Get(); }

 private:
  void Release();

  int32_t m_Card = 0;
  bool m_Finished = false;
  bool m_Visible = false;
  bool m_Look2 = false, m_Look3 = false;
  bool m_Pending = false;
  uint8_t m_Alpha = 255;
  uint32_t m_Mode = 0;
  float m_Width = 0.0f, m_Height = 0.0f;
  XString m_Locator;
  IXResourceInstance* m_Parent = nullptr;  // not owned: the frame and name hang on it
  ZelPtr<XMeshInstance> m_Frame;
  ZelPtr<XTextInstance> m_Name;
};
