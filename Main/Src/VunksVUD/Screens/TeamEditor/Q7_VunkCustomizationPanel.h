// The picker from which the player chooses one item for a team: a hat, glasses, a moustache, a
// skin, a voice, a gravestone, a victory dance, a fort or one of the four Vunk classes. It is an
// icon grid panel whose buttons are built from one table of the customisation catalogue: each
// row a picture, a turning mesh, a live Vunk or an icon with a text; rows the player has not
// unlocked are disabled cells showing the padlock. Choosing a cell selects it, records its row
// and queues the owner's item-chosen callback; the owner reads the row back from the panel.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Screens/TeamEditor/Q7_IconGridPanel.h"

// Panel type 10.
class PanelStruct_VunkCustomization : public PanelStruct_IconGrid {
 public:
  // Which table is listed: the catalogue's kinds 0-7, then the four Vunk classes.
  static constexpr int32_t kVunkClasses = 8, kNoList = 9;
  // Every row, only locked rows (any other value), only unlocked rows.
  static constexpr int32_t kAllRows = 0, kLockedRows = 1, kUnlockedRows = 2;

  PanelStruct_VunkCustomization() { PanelStruct_VunkCustomization::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kPanel_Base || code == kPanel_IconGrid || code == kPanel_VunkCustomization;
  }
  void Reset() override;

  int32_t kind;
  int32_t filter;
  ZelPtr<FrontEndCallback> itemChosenCallback;  // sender "VCPSelectedCallBack", id -1
};

class Q7_VunkCustomizationPanel : public Q7_IconGridPanel {
  ZEL_DECLARE_CLASS(Q7_VunkCustomizationPanel, XEntityClass)

 public:
  static constexpr const char* kChosenSender = "VCPSelectedCallBack";
  static constexpr int32_t kLockedGraphic = 25, kNoneGraphic = 134, kSpeakerGraphic = 266;
  static constexpr float kHatMeshScale = 0.16f;

  Q7_VunkCustomizationPanel();
  ~Q7_VunkCustomizationPanel() override;

  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(record).Get()); }
  static ZelPtr<Q7_VunkCustomizationPanel> Create(BasePanelStruct& record);
  using Q7_IconGridPanel::Setup;
  // 0x80000008 for a missing record or one of another kind; otherwise the list is built,
  // written into the record's buttons, and the icon grid's set-up decides.
  ZelResult Setup(const BasePanelStruct& record) override;
  // The icon grid's, then the list freed: the cells carry everything.
  void CreateControls() override;
  void CleanUp() override;

  // A cell's press: selected, its row recorded, the owner told.
  void OnItemChosen(uint32_t row);

  int32_t GetSelectedIndex() const { return selectedIndex; }
  uint32_t GetItemCount() const { return itemCount; }
  bool HoldsItems() const { return !itemRecords.empty(); }

 private:
  using Info = PanelStruct_IconGrid::ButtonInfo;
  void BuildItems(const PanelStruct_VunkCustomization& record);
  void FreeItems();
  // Whether a row of that unlock state is listed under the filter.
  static bool Listed(int32_t filter, bool unlocked);
  // A record of the row with its common fields; the caller fills the kind's own.
  template <class T>
  T& Add(uint32_t row, bool unlocked);
  // The padlock in the row's place.
  void AddLocked(uint32_t row, float offsetX = 0, float offsetY = 0);
  const char* Keep(const XString& text);
  // Walks the rows from first on, skipping those the filter leaves out; with padlocks a locked
  // row gets the padlock, else fill makes every record.
  template <class Fn>
  void EachListed(uint32_t first, int32_t count, bool (*unlockedAt)(uint32_t), int32_t filter, bool padlocks,
                  Fn&& fill);
  // An accessory's picture, or the cross for the empty name.
  void AddPicture(uint32_t row, uint32_t kind, const XString& name, const AccessoryPlacement& place, bool sponsored);

  void CreateHats(int32_t filter);
  void CreateAccessories(uint32_t kind, int32_t filter);
  void CreateSkins(int32_t filter);
  void CreateSpeechBanks(int32_t filter);
  void CreateGravestones(int32_t filter);
  void CreateVictoryDances(int32_t filter);
  void CreateForts(int32_t filter);
  void CreateVunks();

  ZelPtr<FrontEndCallback> itemChosenCallback;
  std::vector<std::unique_ptr<Info>> itemRecords;
  std::vector<Info*> m_Buttons;
  std::vector<XString> itemStrings;
  uint32_t itemCount = 0;
  int32_t selectedIndex = -1;
};
