// The legacy rows with a label on the left and a value on the right. EditMenuItem draws a second,
// separately fitted value text. OptionMenuItem shows one of a list of option keys, mirrors a
// selection variable of its screen and steps it with its left and right arrows (an arrow strip
// over the "MenuOptionArrows" sprite set). RemoveTeamMenuItem adds a zone whose callback (its
// creator's) removes something, marked by a pulsing bin icon ("MenuIcons").
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "VunksVUD/Ui/TextMenuItem.h"

class MenuIconRow;
class OptionArrowStrip;
class XSpriteSetInstance;

class EditMenuItem : public TextMenuItem {
  ZEL_DECLARE_CLASS(EditMenuItem, XEntityClass)

 public:
  EditMenuItem();
  ~EditMenuItem() override;

  static ZelPtr<EditMenuItem> Create(const char* name, const char* labelKey, const char* valueKey, BaseWindow* owner,
                                     float width, float textSize, float labelFraction, float valueFraction);
  using TextMenuItem::Setup;
  // The label left-justified; the value key, share and justification stored; zone 1 (the
  // value's) added disabled without a callback.
  void Setup(const char* name, const char* labelKey, const char* valueKey, uint32_t valueJustification,
             BaseWindow* owner, float width, float textSize, float labelFraction, float valueFraction);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  // The row's width, not the label's.
  float GetWidth() override { return m_Width; }

  // A key (or literal) into the value text; needs the text made (after Initialize).
  void SetValueText(const char* key);
  // Values that are names from outside (what players typed) are shown exactly as they stand,
  // never looked up as keys. Set before Initialize, or refresh the value text after.
  void SetLiteralValues(bool literal) { m_LiteralValues = literal; }
  bool HasLiteralValues() const { return m_LiteralValues; }
  void SetValueColour(XColor4ub colour);
  void SetLabelColour(XColor4ub colour);
  XVector2f GetValueSize();

  LimitedSizeText* GetValueText() const { return m_ValueText.Get(); }
  const XString& GetValueKey() const { return m_ValueKey; }
  float GetValueFraction() const { return m_ValueFraction; }
  uint32_t GetValueJustification() const { return m_ValueJustification; }
  void SetValueJustification(uint32_t justification) { m_ValueJustification = justification; }

 protected:
  XString m_ValueKey;
  XColor4ub m_ValueColour{255, 255, 255, 255};
  float m_ValueFraction = 1.0f;
  uint32_t m_ValueJustification = 0;
  ZelPtr<LimitedSizeText> m_ValueText;
  bool m_ExtraArrowRoom = false;
  bool m_LiteralValues = false;

 private:
  XString ShownValue(const char* value) const;
};

class OptionMenuItem : public EditMenuItem {
  ZEL_DECLARE_CLASS(OptionMenuItem, XEntityClass)

 public:
  // The arrows' zones: 3 steps back, 2 forward; 7 the box.
  static constexpr int32_t kZoneNext = 2, kZonePrevious = 3;
  static constexpr const char* kNoOptions = "----";
  static constexpr const char* kSpriteSetName = "MenuOptionArrows";

  OptionMenuItem();
  ~OptionMenuItem() override;

  // A negative arrow factor makes a static row (bright arrows, no arrow zones); extraArrowRoom
  // leaves 3.2 text sizes of the value's share for the arrows instead of 2.
  static ZelPtr<OptionMenuItem> Create(const char* name, const char* labelKey, const char* const* options,
                                       uint32_t count, int32_t* selection, float width, float textSize,
                                       float labelFraction, float valueFraction, float arrowFactor, BaseWindow* owner,
                                       bool extraArrowRoom);
  // The same, disabled from the start.
  static ZelPtr<OptionMenuItem> CreateDisabled(const char* name, const char* labelKey, const char* const* options,
                                               uint32_t count, int32_t* selection, float width, float textSize,
                                               float labelFraction, float valueFraction, float arrowFactor,
                                               BaseWindow* owner, bool extraArrowRoom);
  using EditMenuItem::Setup;
  // Without a selection the count is the index of the last option, which is selected, and the
  // row keeps its own selection.
  void Setup(const char* name, const char* labelKey, const char* const* options, uint32_t count, int32_t* selection,
             float width, float textSize, float labelFraction, float valueFraction, float arrowFactor,
             BaseWindow* owner);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The value text, then the sprite set, the arrow strip and the arrows' zones.
  void Initialize() override;
  void CleanUp() override;
  IXResourceInstance* pResource() override;

  // Null or empty keeps the options shown.
  void SetOptions(const char* const* options, uint32_t count);
  void RefreshValueText();
  // Step the selection round the options (wrapping), into the screen's variable too.
  void SelectPrevious();
  void SelectNext();
  void SetArrowsHidden(bool hidden) { m_ArrowsHidden = hidden; }
  // A row that is not cyclable keeps its arrow zones off (set before Initialize).
  void SetCyclable(bool cyclable) { m_Static = !cyclable; }
  void SetBoxColour(XColor4ub colour);
  void ShiftArrows(float dx);

  int32_t GetCurrentIndex() const { return m_CurrentIndex; }
  uint32_t GetOptionCount() const { return static_cast<uint32_t>(m_Options.size()); }
  bool IsStatic() const { return m_Static; }
  XSpriteSetInstance* GetSpriteSet() const { return m_Sprites.Get(); }
  OptionArrowStrip* GetArrowStrip() const { return m_Strip.get(); }
  float GetArrowHeight();

 private:
  // The index a selection value shows: clamped into the options.
  int32_t Clamp(int32_t index) const;
  void Select(int32_t index, bool left);
  void OnArrowZone(ZelPtr<OptionMenuItem> held, int32_t step);
  void MakeArrows();

  int32_t m_CurrentIndex = 0;
  int32_t* m_Selection = nullptr;  // the screen's, or m_CurrentIndex
  float m_ArrowFactor = 1.0f;
  ZelPtr<XSpriteSetInstance> m_Sprites;
  std::vector<XString> m_Options;
  bool m_Static = false;
  bool m_ArrowsHidden = false;
  std::unique_ptr<OptionArrowStrip> m_Strip;
};

class RemoveTeamMenuItem : public EditMenuItem {
  ZEL_DECLARE_CLASS(RemoveTeamMenuItem, XEntityClass)

 public:
  static constexpr int32_t kZoneRemove = 4;
  static constexpr const char* kSpriteSetName = "MenuIcons";

  RemoveTeamMenuItem();
  ~RemoveTeamMenuItem() override;

  // The callback is the remove zone's (4): as wide as the row with wholeWidth, else a square of
  // 1.2 text sizes. The tag is the creator's, kept with the row.
  static ZelPtr<RemoveTeamMenuItem> Create(const char* name, const char* labelKey, const char* valueKey,
                                           BaseWindow* owner, const ZelPtr<FrontEndCallback>& callback, float width,
                                           float textSize, float labelFraction, float valueFraction, bool wholeWidth,
                                           int32_t tag);
  using EditMenuItem::Setup;
  void Setup(const char* name, const char* labelKey, const char* valueKey, BaseWindow* owner,
             const ZelPtr<FrontEndCallback>& callback, float width, float textSize, float labelFraction,
             float valueFraction, bool wholeWidth, int32_t tag);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The value text, then the sprite set and one pulsing bin.
  void Initialize() override;
  void CleanUp() override;
  IXResourceInstance* pResource() override;

  // An extra picture that follows the row (counted), and a second icon row drawn like the first.
  void SetSecondResource(IXResourceInstance* resource);
  void SetSecondIconRow(std::unique_ptr<MenuIconRow> row);

  int32_t GetTag() const { return m_Tag; }
  XSpriteSetInstance* GetSpriteSet() const { return m_Sprites.Get(); }
  MenuIconRow* GetIconRow() const { return m_IconRow.get(); }

 private:
  bool m_WholeWidth = false;
  int32_t m_Tag = 0;
  ZelPtr<XSpriteSetInstance> m_Sprites;
  ZelPtr<IXResourceInstance> m_SecondResource;
  std::unique_ptr<MenuIconRow> m_IconRow;
  std::unique_ptr<MenuIconRow> m_SecondIconRow;
};

// A sprite set of that name in the rows' scene bin, hung under parent; null (logged) when the
// resource is missing, so that the row draws without its decoration.
ZelPtr<XSpriteSetInstance> CreateMenuSpriteSet(const char* name, IXResourceInstance* parent, const XString& row);
// Takes a row's node off its parent node; nothing for null or a node without parent.
void DetachMenuNode(IXResourceInstance* node);
