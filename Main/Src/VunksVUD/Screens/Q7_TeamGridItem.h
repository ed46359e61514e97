// The cell of a scrolling team list: the team's name, four animated previews of its Vunks and
// up to seven small parts: Delete, Remove and Info buttons, a computer-level button with the
// level's number, an allied-group swatch, a picture of the team's fort and a model of its
// gravestone. A button exists exactly while its callback is set; fort and gravestone when the
// record asks for them. The cell edits the computer level, the allied group and (when the owner
// lets it) the number of Vunks in place, then queues the owner's callback with its own name.
//
// Setters record values and change bits; the graphic update applies them. The previews are made
// only in a logic update, only while the cell is visible, and are dropped when it is hidden, so
// a long list carries previews for the cells on screen only.
#pragma once
#include <cstdint>

#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/ZelPtr.h"

class IXResourceInstance;
class Q7_StaticGraphic;
class Q7_StaticText;
class Q7_VunkControl;

// Cell code 3: one team.
class GridItemStruct_Team : public BaseGridStruct {
 public:
  GridItemStruct_Team();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Team || BaseGridStruct::IsOfType(code); }
  ZelPtr<TeamData> team;
  uint8_t allianceColours;  // the cell's colour set follows the team's allied group
  uint32_t maxAlliedGroups;  // the swatch cycles 1 to this (at least 1)
  uint8_t showFort, showGravestone;
  ZelPtr<FrontEndCallback> deleteCallback, infoCallback, removeCallback;
  ZelPtr<FrontEndCallback> alliedGroupCallback;
  ZelPtr<FrontEndCallback> vunkCountCallback;  // also makes the previews pressable
  ZelPtr<FrontEndCallback> computerLevelCallback;
};

class Q7_TeamGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_TeamGridItem, XEntityClass)

 public:
  // The cell's own change bits, above the base's.
  enum TeamBit : uint32_t {
    kTeamChanged = 0x20000,
    kPlaceVunks = 0x40000,
    kCreateVunks = 0x80000,
    kShowFort = 0x100000,
    kShowGravestone = 0x200000,
    kAllianceColours = 0x400000,
    kComputerLevelChanged = 0x800000,
    kAlliedGroupChanged = 0x1000000,
  };
  enum Part : uint32_t {
    kName = 0,
    kVunk1 = 1,  // to kVunk1 + 3
    kComputerLevel = 5,
    kComputerLevelNumber = 6,
    kDelete = 7,
    kRemove = 8,
    kInfo = 9,
    kFort = 10,
    kGravestone = 11,
    kAlliedGroup = 12,
    kPartCount = 13,
  };
  struct TeamCellPart {
    bool present = false;
    float x = 0, y = 0, z = 0;
    float width = 0, height = 0;
    float textSize = 0;
    float marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;
    int32_t alignment = 0;
  };
  static constexpr uint32_t kVunkCount = 4;
  static constexpr uint32_t kUntinted = 0xFFFFFFFF, kDimmed = 0xFF787832;

  Q7_TeamGridItem();
  ~Q7_TeamGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 3.
  static ZelPtr<Q7_TeamGridItem> Create(const BaseGridStruct* desc);
  static Q7_TeamGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_TeamGridItem*>(window); }
  // The base's, then a team record's team, callbacks and flags; the parts are chosen.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  // The base's; then the previews, while they are wanted and the cell is visible.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The refresh, the previews' places, the level and the swatch, then the base's.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // The base's, then the layout.
  void Initialize() override;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;
  void OnScaleChanged() override;

  void SetTeam(TeamData* team);
  // A callback other than the one stored replaces it; its part exists exactly while it is set.
  void SetDeleteCallback(const ZelPtr<FrontEndCallback>& callback);
  void SetInfoCallback(const ZelPtr<FrontEndCallback>& callback);
  void SetRemoveCallback(const ZelPtr<FrontEndCallback>& callback);
  void SetAlliedGroupCallback(const ZelPtr<FrontEndCallback>& callback);
  void SetComputerLevelCallback(const ZelPtr<FrontEndCallback>& callback);

  // The presses of the cell's own parts.
  void OnVunkPressed(uint32_t number);
  void OnComputerLevelPressed();
  void OnAlliedGroupPressed();

  TeamData* GetTeam() const { return m_Team.Get(); }
  const TeamCellPart& GetPart(uint32_t part) const { return m_Parts[part < kPartCount ? part : 0]; }
  uint32_t GetMaxAlliedGroups() const { return m_MaxAlliedGroups; }
  Q7_StaticText* GetNameText() const { return m_NameText.Get(); }
  Q7_StaticGraphic* GetDeleteButton() const { return m_DeleteButton.Get(); }
  Q7_StaticGraphic* GetRemoveButton() const { return m_RemoveButton.Get(); }
  Q7_StaticGraphic* GetInfoButton() const { return m_InfoButton.Get(); }
  Q7_StaticGraphic* GetFortPicture() const { return m_FortPicture.Get(); }
  Q7_StaticGraphic* GetAlliedGroupSwatch() const { return m_AlliedGroupSwatch.Get(); }
  Q7_StaticGraphic* GetComputerLevelButton() const { return m_ComputerLevelButton.Get(); }
  Q7_StaticText* GetComputerLevelNumber() const { return m_ComputerLevelNumber.Get(); }
  Q7_VunkControl* GetPreview(uint32_t k) const { return k < kVunkCount ? m_Previews[k].Get() : nullptr; }
  IXResourceInstance* GetGravestoneModel() const { return m_GravestoneModel.Get(); }
  bool HasPreviews() const { return static_cast<bool>(m_Previews[0]); }

 private:
  void ChooseParts();
  void ComputeLayout();
  void RefreshTeam();
  void CreateVunks();
  void PlaceVunks();
  void RemoveVunks();
  void TintVunks(uint32_t shown);
  void UpdateName();
  void UpdateButton(ZelPtr<Q7_StaticGraphic>& button, uint32_t part, const char* name, const int32_t* frame,
                    const ZelPtr<FrontEndCallback>& callback);
  void UpdateDeleteButton();
  void UpdateRemoveButton();
  void UpdateInfoButton();
  void UpdateFort();
  void UpdateComputerLevel();
  void UpdateAlliedGroup();
  void UpdateGravestone();
  void DropChild(ZelPtr<Q7_StaticGraphic>& child);
  void ReplaceCallback(ZelPtr<FrontEndCallback>& stored, const ZelPtr<FrontEndCallback>& callback,
                       uint32_t part, uint32_t secondPart);
  ZelPtr<Q7_StaticGraphic> MakeGraphic(uint32_t part, const char* name, uint8_t layer, const int32_t* frames,
                                       uint32_t count, uint32_t frame, const ZelPtr<FrontEndCallback>& callback,
                                       bool margins);
  ZelPtr<Q7_StaticText> MakeText(uint32_t part, const char* name, const char* text, uint8_t layer,
                                 uint32_t colourSet, uint32_t boxStyle, bool shown);
  uint32_t VunkClass(uint32_t k) const;

  TeamCellPart m_Parts[kPartCount];
  uint32_t m_MaxAlliedGroups = 4;
  ZelPtr<Q7_StaticText> m_NameText;
  ZelPtr<Q7_StaticGraphic> m_DeleteButton, m_RemoveButton, m_InfoButton, m_FortPicture, m_AlliedGroupSwatch,
      m_ComputerLevelButton;
  ZelPtr<Q7_StaticText> m_ComputerLevelNumber;
  ZelPtr<Q7_VunkControl> m_Previews[kVunkCount];
  ZelPtr<IXResourceInstance> m_GravestoneModel;
  ZelPtr<TeamData> m_Team;
  ZelPtr<FrontEndCallback> m_DeleteCallback, m_InfoCallback, m_RemoveCallback, m_AlliedGroupCallback,
      m_VunkCountCallback, m_ComputerLevelCallback;
  int32_t m_FortGraphicId = -1;
};
