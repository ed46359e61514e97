// Two legacy rows on the plain row base. MultiTextMenuItem shows up to three texts side by side,
// each justified in its own way (a player's name and a kills and losses line). VolumeItem shows a
// label and a level from 0 to 4 as a bar between two arrows, drawn with eight sprites of the
// "MenuVolumeBar" set, mirroring an integer level variable of its screen.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/TextMenuItem.h"

class XSpriteSetInstance;
class XTextInstance;

class MultiTextMenuItem : public BaseMenuItem {
  ZEL_DECLARE_CLASS(MultiTextMenuItem, XEntityClass)

 public:
  static constexpr uint32_t kMaxColumns = 3;
  // A column: its text key (or literal) and justification (4 left, 8 right, else centred).
  // A literal column shows its text as it stands, never looked up (a name from outside).
  struct Column {
    XString key;
    uint32_t justification = 0;
    bool literal = false;
  };

  MultiTextMenuItem();
  ~MultiTextMenuItem() override;

  // count is held to 1..3: the row has room for three columns.
  static ZelPtr<MultiTextMenuItem> Create(const char* name, const Column* columns, uint32_t count, BaseWindow* owner,
                                          float textSize, float width, float fraction);
  using BaseMenuItem::Setup;
  void Setup(const char* name, const Column* columns, uint32_t count, BaseWindow* owner, float textSize, float width,
             float fraction);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  bool HasChildren() override { return false; }
  // The columns scaled to the text size; the row's width.
  float GetWidth() override;
  void ScaleColumns();
  // Every character of text in colour, but the character 342, which stays white.
  static void SetCharacterColours(XTextInstance* text, XColor4ub colour);

  uint32_t GetColumnCount() const { return m_ColumnCount; }
  LimitedSizeText* GetColumnText(uint32_t i) const { return i < kMaxColumns ? m_Texts[i].Get() : nullptr; }
  void SetCursorColour(XColor4ub colour) { m_CursorColour = colour; }

 private:
  void DrawColumn(uint32_t timeMs, LimitedSizeText* text, uint32_t justification, float fraction);

  XColor4ub m_CursorColour{0, 0, 0, 255};
  float m_Width = 0;
  uint32_t m_ColumnCount = 1;
  ZelPtr<LimitedSizeText> m_Texts[kMaxColumns];
  XString m_Keys[kMaxColumns];
  bool m_Literal[kMaxColumns] = {false, false, false};
  uint32_t m_Justifications[kMaxColumns] = {0, 0, 0};
  float m_Fraction = 1.0f;
};

class VolumeItem : public BaseMenuItem {
  ZEL_DECLARE_CLASS(VolumeItem, XEntityClass)

 public:
  static constexpr int32_t kLevelCount = 5;
  static constexpr uint32_t kSpriteCount = 8, kFrameCount = 12;
  static constexpr const char* kSpriteSetName = "MenuVolumeBar";

  VolumeItem();
  ~VolumeItem() override;

  // level points at the screen's level (0..4), read every logic tick.
  static ZelPtr<VolumeItem> Create(const char* name, const char* labelKey, int32_t* level, BaseWindow* owner,
                                   float width);
  // count sprites, all off, and the twelve frames of the bar's texture.
  static void InitializeSpriteSet(XSpriteSetInstance* sprites, uint32_t count);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The sprite set first, then the label.
  void Initialize() override;
  void CleanUp() override;
  IXResourceInstance* pResource() override;
  float GetWidth() override { return m_Width; }

  // One level down or up, into the screen's variable; the reject sound at either end.
  void StepDown();
  void StepUp();

  int32_t GetLevel() const { return m_Level; }
  XSpriteSetInstance* GetSpriteSet() const { return m_Sprites.Get(); }
  XTextInstance* GetLabelText() const { return m_Label.Get(); }
  void SetCursorColour(XColor4ub colour) { m_CursorColour = colour; }

 private:
  static int32_t ClampLevel(int32_t level);
  void PlaceLabel(uint32_t timeMs);
  void SetLevel(int32_t level);

  float m_Width = 0;
  XString m_LabelKey;
  int32_t m_Level = 0;
  int32_t* m_Source = nullptr;  // the screen's
  XColor4ub m_CursorColour{0, 0, 0, 255};
  ZelPtr<XSpriteSetInstance> m_Sprites;
  ZelPtr<XTextInstance> m_Label;
};
