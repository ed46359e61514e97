// The legacy menu: a group that makes its rows through its add operations, keeps them in order
// and stacks them from the top of a visible height downwards, hiding the rows that have no room
// (it does not scroll). Text sizes and heights given to the add operations are design units
// scaled to the display. It keeps a selected index that screens set; keys and touches reach the
// rows through the window tree.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Ui/GroupWindow.h"
#include "VunksVUD/Ui/MultiTextMenuItem.h"

class BaseMenuItem;
class EditMenuItem;
class OptionMenuItem;
class RemoveTeamMenuItem;
class TextMenuItem;
class VolumeItem;
class YesNoMenuItem;
class JoinGameMenuItem;

class ScrolledMenu : public GroupWindow {
  ZEL_DECLARE_CLASS(ScrolledMenu, XEntityClass)

 public:
  // The smallest normal float: the widest row of an empty menu.
  static constexpr float kNoWidth = 1.1754944e-38f;

  ScrolledMenu();
  ~ScrolledMenu() override;

  // A menu under parent (required) with the rows' justification and visible height.
  static ZelPtr<ScrolledMenu> Create(const char* name, const XVector3& position, uint32_t justification,
                                     BaseWindow* parent, float visibleHeight);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;
  // The menu's current row (see GetCurrentItem).
  BaseWindow* GetFocusableChild() override;
  IXResourceInstance* pResource() override;

  // ---- Upkeep ------------------------------------------------------------------------------
  // Returns the number of child windows.
  uint32_t SetSelectedIndex(uint32_t index);
  void SelectItem(BaseWindow* item);
  // The first row of that name goes; the last remaining row is selected.
  void RemoveItem(const char* name);
  void Clear();
  // Every row's text size, as given (not scaled).
  void SetTextSize(float size);
  float GetMaxItemWidth();
  // The heights of the rows shown.
  float GetContentHeight();
  // From the selected row on, round the list, the first that is not disabled; the selected one
  // when all are.
  BaseWindow* GetCurrentItem();
  // How many rows from the first shown fit the visible height.
  uint32_t CountShownItems();

  void SetVisibleHeight(float height) { m_VisibleHeight = height; }
  float GetVisibleHeight() const { return m_VisibleHeight; }
  void SetWidth(float width) { m_Width = width; }
  float GetWidth() const { return m_Width; }
  void SetScaleToDisplay(bool on) { m_ScaleToDisplay = on; }
  uint32_t GetSelectedIndex() const { return m_Selected; }
  uint32_t GetItemCount() const { return static_cast<uint32_t>(m_Items.size()); }
  BaseMenuItem* GetItem(uint32_t index) const { return index < m_Items.size() ? m_Items[index] : nullptr; }
  uint32_t GetJustification() const { return m_Justification; }
  void SetJustification(uint32_t justification) { m_Justification = justification; }

  // ---- Rows --------------------------------------------------------------------------------
  // Each makes one row as a child of the menu, gives it the callback (bound to its zone 0)
  // unless said otherwise, appends it and returns it; null when it could not be made.
  BaseMenuItem* AddBlankItem(const char* name, float height);
  TextMenuItem* AddTextItem(const char* name, const char* labelKey, const ZelPtr<FrontEndCallback>& callback,
                            float textSize);
  TextMenuItem* AddTextItemWithWidth(const char* name, const char* labelKey, const ZelPtr<FrontEndCallback>& callback,
                                     float textSize, float width);
  MultiTextMenuItem* AddMultiTextItem(const char* name, const MultiTextMenuItem::Column* columns, uint32_t count,
                                      const ZelPtr<FrontEndCallback>& callback, float width, float textSize);
  EditMenuItem* AddEditItem(const char* name, const char* labelKey, const char* valueKey,
                            const ZelPtr<FrontEndCallback>& callback, float width, float textSize);
  EditMenuItem* AddEditItemWithFractions(const char* name, const char* labelKey, const char* valueKey,
                                         const ZelPtr<FrontEndCallback>& callback, float width, float textSize,
                                         float labelFraction, float valueFraction);
  VolumeItem* AddVolumeItem(const char* name, const char* labelKey, int32_t* value,
                            const ZelPtr<FrontEndCallback>& callback, float width, float textSize);
  // A selection above the last option is lowered to it first (the caller's variable too).
  OptionMenuItem* AddOptionItem(const char* name, const char* labelKey, const char* const* options, uint32_t count,
                                int32_t* selection, float width, float textSize, float labelFraction,
                                float valueFraction, float arrowFactor, const ZelPtr<FrontEndCallback>& callback,
                                int32_t unused, bool extraArrowRoom);
  OptionMenuItem* AddDisabledOptionItem(const char* name, const char* labelKey, const char* const* options,
                                        uint32_t count, int32_t* selection, float width, float textSize,
                                        float labelFraction, float valueFraction, float arrowFactor,
                                        const ZelPtr<FrontEndCallback>& callback, int32_t unused,
                                        bool extraArrowRoom);
  // The label's share fitted to the label's text within [minLabel, maxLabel]; the value gets
  // what is left less the right margin (and less a text size with a callback).
  OptionMenuItem* AddFittedOptionItem(const char* name, const char* labelKey, const char* const* options,
                                      uint32_t count, int32_t* selection, float width, float textSize,
                                      float minLabelFraction, float maxLabelFraction, float rightMargin,
                                      float arrowFactor, const ZelPtr<FrontEndCallback>& callback);
  // The callback goes to the row's remove zone, not to zone 0.
  RemoveTeamMenuItem* AddRemoveTeamItem(const char* name, const char* labelKey, const char* valueKey,
                                        const ZelPtr<FrontEndCallback>& callback, bool wholeWidth, float width,
                                        float textSize, float labelFraction, float valueFraction, int32_t tag);
  // A yes/no row showing state flag; a join-game row, enabled as flag says, showing the option
  // the selection names (clamped into the options first, 0 without any) and carrying value.
  YesNoMenuItem* AddYesNoItem(const char* name, const char* labelKey, const ZelPtr<FrontEndCallback>& callback,
                              bool flag, float width, float textSize);
  JoinGameMenuItem* AddJoinGameItem(const char* name, const char* labelKey, const char* const* options, uint32_t count,
                                    int32_t* selection, float width, float textSize, bool flag, int32_t value,
                                    const ZelPtr<FrontEndCallback>& callback);

 private:
  float Scaled(float size) const;
  // Appends a made row, with the callback on its zone 0 when bind is set.
  template <class T>
  T* Append(const ZelPtr<T>& item, const ZelPtr<FrontEndCallback>& callback, bool bind);
  static void LowerSelection(int32_t* selection, uint32_t count);

  uint32_t m_Selected = 0;
  uint32_t m_FirstShown = 0;
  float m_VisibleHeight = 100.0f;
  float m_Width = 0;
  uint32_t m_Justification = 0;
  ZelPtr<IXResourceInstance> m_Locator;
  uint32_t m_LastUpdateTime = 0;
  std::vector<BaseMenuItem*> m_Items;  // the window tree holds them
  bool m_ScaleToDisplay = true;
};
