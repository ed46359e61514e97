// The game-style editor: the player looks through the game styles of the save, makes one the
// style new matches use, creates a style from the shown one, renames and deletes the styles of
// their own, and edits the seventeen rules (the rules page) and the ammunition and delay of the
// 48 weapons (the inventory page) of such a style. Built-in styles are shown read-only. Every
// change goes into the save's style at once and is followed by an auto-save request; the style
// shown last is remembered under "LastStyleSelected".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;
class Q7_IconTextButton;
class Q7_SelectorGridItem;
class Q7_StaticText;
class Q7_TextEntry;
class Q7_WeaponGridItemFE;
class SchemeData;
class ScreenControlStruct_SliderControl;
class SliderControl;
class WeaponSchemeData;

// Position p of the editor's inventory shows this weapon: the match's weapon panel read column
// by column, so the editor's four rows hold each weapon where the match shows it.
extern const int32_t GameStyleWeaponOrder[48];

class Q7_GameStyles_Main : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_GameStyles_Main, XEntityClass)

 public:
  static constexpr uint32_t kNoPanel = 99999;
  static constexpr uint32_t kMaxUserStyles = 16;
  static constexpr uint32_t kRuleCount = 17;
  static constexpr uint32_t kWeaponCount = 48;
  static constexpr uint32_t kNoWeapon = 999999;
  // ShowWeaponHelp's "the selected weapon".
  static constexpr uint32_t kSelectedWeapon = 0xFFFFFFFFu;
  static constexpr uint32_t kUnlimited = 0xFFFFFFFFu;
  static constexpr uint32_t kRandomFuse = 0xFFFFFFFFu;
  static constexpr uint32_t kNamePanelEdgeCount = 18;
  // The front-end graphics the editor shows.
  static constexpr int32_t kGreenPlus = 207, kLocked = 25, kBlank = 14, kAmmoIcon = 240, kLargeDelayIcon = 246;
  static constexpr uint32_t kSystemColourSet = 3, kUserColourSet = 4, kAmmoColourSet = 30,
                            kRestrictedAmmoColourSet = 31, kDelayColourSet = 29;

  Q7_GameStyles_Main();
  ~Q7_GameStyles_Main() override;

  // Pushes the entry "Q7_GameStyles_Main" and shows it.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- Header, pages and access -------------------------------------------------------------
  void ShowPage();
  void ApplyStyleAccess();
  // The seventeen rule cells and the 48 weapon cells (and the detail row) from the style.
  void RefreshStyleValues(SchemeData* style);
  void SelectStyleByName();
  void OnRulesPressed();
  void OnInventoryPressed();
  void OnSelectStylePressed();
  void OnStyleChosen();
  void OnDeletePressed();
  void OnDeleteConfirmed();

  // ---- Rules page ---------------------------------------------------------------------------
  void BuildRulesPage();
  void OnRuleChanged(unsigned int id, ZelPtr<GridList> list);

  // ---- Inventory page -----------------------------------------------------------------------
  void BuildInventoryPage();
  void SelectWeapon(unsigned int position);
  void ShowWeaponHelp(unsigned int position);
  void OnAmmoPressed();
  void OnDelayPressed();

  // ---- Name panels --------------------------------------------------------------------------
  void CreateNamePanelEdges();
  void OnCreatePressed();
  void OnRenamePressed();
  void OnNameTextChanged(ZelPtr<Q7_StaticText> accept, Q7_TextEntry* entry);
  void ValidateNewName(Q7_TextEntry* entry);
  void ValidateRenameName(Q7_TextEntry* entry);
  bool IsStyleNameTaken(const char* name, bool rename) const;
  void OnNewStyleAccept(Q7_TextEntry* entry);
  void OnRenameAccept(Q7_TextEntry* entry);
  void OnNewStyleCancel();
  void OnRenameCancel();

  // ---- State --------------------------------------------------------------------------------
  uint32_t GetSelectedIndex() const { return m_SelectedIndex; }
  SchemeData* GetSelectedStyle() const { return m_SelectedStyle.Get(); }
  bool IsReadOnly() const { return m_ReadOnly; }
  const XString& GetStyleName() const { return m_StyleName; }
  uint32_t GetUserStyleCount() const { return m_UserStyleCount; }
  uint32_t GetSelectedWeaponPosition() const { return m_SelectedWeapon; }
  uint32_t GetPage() const { return m_Page; }
  int32_t GetNameBackHandlerId() const { return m_NameBack.Id(); }
  uint32_t GetStylesPanelSlot() const { return m_StylesPanelSlot; }
  uint32_t GetNewStylePanelSlot() const { return m_NewStylePanelSlot; }
  uint32_t GetRenamePanelSlot() const { return m_RenamePanelSlot; }
  Q7_StaticText* GetSelectStyle() const { return m_SelectStyle.Get(); }
  Q7_StaticText* GetRenameButton() const { return m_RenameButton.Get(); }
  Q7_IconTextButton* GetCreateButton() const { return m_CreateButton.Get(); }
  Q7_StaticText* GetRulesButton() const { return m_RulesButton.Get(); }
  Q7_StaticText* GetInventoryButton() const { return m_InventoryButton.Get(); }
  Q7_IconTextButton* GetDeleteButton() const { return m_DeleteButton.Get(); }
  GridList* GetRulesList() const;
  GridList* GetInventoryList() const;
  Q7_IconTextButton* GetAmmoButton() const { return m_AmmoButton.Get(); }
  Q7_IconTextButton* GetDelayButton() const { return m_DelayButton.Get(); }
  Q7_IconTextButton* GetWeaponButton() const { return m_WeaponButton.Get(); }
  Q7_StaticText* GetItemName() const { return m_ItemName.Get(); }
  Q7_SelectorGridItem* GetRuleCell(uint32_t id) const;
  Q7_WeaponGridItemFE* GetWeaponCell(uint32_t position) const;
  // What a rule shows for the style (the value a selector cell is given).
  static int32_t RuleValue(const SchemeData& style, uint32_t id, int32_t shownBefore);
  // The crate level of a chance: 0 Low, 1 Medium, 2 High.
  static int32_t CrateLevel(uint32_t chancePercent);
  // The weapon entry of weapon id w of the selected style; null when the style has none.
  WeaponSchemeData* GetWeaponEntry(uint32_t weapon) const;
  // Whether the cell at position p offers only the ammunition 0 and 1.
  bool IsRestricted(uint32_t weapon) const { return m_CampaignComplete == 0 && IsRestrictedWeapon(weapon); }
  static bool IsRestrictedWeapon(uint32_t weapon);

 private:
  // The style at the selected index taken with its read-only flag; a style of the player's
  // own with fewer than 48 weapon entries gets the missing ones at 0 and 0.
  void TakeSelectedStyle();
  // SelectStyle's text and colour set for the style name.
  void ShowStyleName(bool readOnly);
  void SetCreateEnabled();
  // A page's slider on the record's edges, linked both ways with the page's list, and the
  // page's background box on slot 1; the slider.
  ZelPtr<BaseWindow> AddPageSliderAndBox(ScreenControlStruct_SliderControl& slider, GridList* list);
  // The two halves of RefreshStyleValues.
  void RefreshRuleValues(const SchemeData* style);
  void RefreshWeaponValues(const SchemeData* style);
  void ShowAmmoText(int32_t ammo);
  // The detail row from the cell at the selected position.
  void RefreshDetailRow();
  void OpenNamePanel(bool rename);
  void CloseNamePanel(bool rename, bool positive);
  XString ShownName(const SchemeData* style) const;
  uint32_t StyleCount() const;

  uint32_t m_SelectedIndex = 0;
  ZelPtr<SchemeData> m_SelectedStyle;
  bool m_ReadOnly = false;
  XString m_StyleName;
  uint32_t m_UserStyleCount = 0;
  uint32_t m_SelectedWeapon = 0;
  uint32_t m_Page = 0;
  uint32_t m_CampaignComplete = 0;
  TeamEditor::BackEntry m_NameBack;
  uint32_t m_StylesPanelSlot = kNoPanel, m_NewStylePanelSlot = kNoPanel, m_RenamePanelSlot = kNoPanel;
  EdgeId m_NamePanelEdges[kNamePanelEdgeCount];
  std::vector<EdgeId> m_TempEdges;
  std::vector<EdgeId> m_InventoryEdges;
  // "NetButtonGuideRight"'s multiplier as the editor found it (put back at the clean-up).
  EdgeId m_NetButtonEdge;
  float m_NetButtonMultiplier = 1.0f;
  ZelPtr<Q7_StaticText> m_SelectStyle, m_RenameButton, m_RulesButton, m_InventoryButton, m_ItemName;
  ZelPtr<Q7_IconTextButton> m_CreateButton, m_DeleteButton, m_AmmoButton, m_DelayButton, m_WeaponButton;
  ZelPtr<BaseWindow> m_RulesList, m_RulesSlider, m_InventoryList, m_InventorySlider;
};
