// One creature on a styled panel: its team's country flag as a backdrop, its name and health
// in two rows at the top, and its animated preview, dressed in the team's accessories, at the
// bottom. The pass-and-play hand-over refills it with the creature about to play.
//
// The country comes from a team record, in a network or asynchronous match another player's:
// an index outside the country table counts as no country (no flag shown), and the flag's file
// goes through the picture cache, which refuses unsafe names.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/DeferredFlag.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class Q7_RecyclableStaticGraphic;
class Q7_StaticText;
class Q7_VunkControl;
class TeamData;
class Vunk;

// Code 26: a creature box.
class ScreenControlStruct_VunkBox : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_VunkBox() { ScreenControlStruct_VunkBox::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_VunkBox || BaseScreenControlStruct::IsOfType(code); }
  void Reset() override;
  const char* vunkName;  // null: none
  int32_t health;
  uint32_t vunkClass;
  uint32_t country;
};

class Q7_VunkBox : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_VunkBox, XEntityClass)

 public:
  enum ChangeFlag : uint32_t {
    kApplyVisibility = 0x2,
    kSizeChanged = 0x4,
    kPositionChanged = 0x8,
    kVisibleApplied = 0x80,  // the visibility last applied
  };
  enum Part : uint32_t { kNameRow = 0, kHealthRow = 1, kPreview = 2, kFlag = 3, kNumParts = 4 };
  static constexpr int32_t kBoxStyle = 3;
  static constexpr int32_t kTeamColourSetBase = 19;  // colour set of team colour c: c + 19

  Q7_VunkBox();
  ~Q7_VunkBox() override;

  // Made by class id from a creature-box record, set up and parented to the record's parent
  // window (which initialises it and builds the children); false for a record of another type
  // or when the class cannot be made.
  static bool Create(ZelPtr<Q7_VunkBox>& out, ScreenControlStruct_VunkBox& desc);
  static Q7_VunkBox* Cast(BaseWindow* window) { return dynamic_cast<Q7_VunkBox*>(window); }

  // Hands the flag graphic its picture once it shows none; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Lays the children out again after a move or resize and applies the visibility.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void Setup(const BaseScreenControlStruct& desc) override;

  // The creature's name, health and class, and its team's colour, accessories and country.
  void SetVunk(const Vunk& vunk, const TeamData& team);
  void SetVunk(const char* name, int32_t health, uint32_t vunkClass, const TeamData& team);

  MenuBox* GetBox() const { return m_Box.Get(); }
  Q7_RecyclableStaticGraphic* GetFlag() const { return m_Flag.Get(); }
  Q7_StaticText* GetNameText() const { return m_NameText.Get(); }
  Q7_StaticText* GetHealthText() const { return m_HealthText.Get(); }
  Q7_VunkControl* GetPreview() const { return m_Preview.Get(); }
  uint32_t GetChangeFlags() const { return m_Changes; }
  uint8_t GetRenderLayer() const { return m_RenderLayer; }
  uint32_t GetCountry() const { return m_Country; }
  const XString& GetVunkName() const { return m_Name; }
  const XString& GetFlagPicture() const { return m_FlagLoad.GetPicture(); }
  int32_t GetHealth() const { return m_Health; }
  uint32_t GetVunkClass() const { return m_Class; }
  const XVector2f& GetPartSize(uint32_t part) const { return m_Sizes[part < kNumParts ? part : 0]; }
  const XVector3& GetPartPosition(uint32_t part) const { return m_Positions[part < kNumParts ? part : 0]; }

  // The country shown for an index: 0 (none) outside the country table and while a request of
  // the asynchronous match runs.
  static uint32_t ShownCountry(uint32_t country);

 private:
  void ComputeLayout();
  void BuildChildren();
  void ApplyLayout();
  void ApplyVisibility();
  void SetCountry(uint32_t country);

  uint32_t m_Changes = kPositionChanged | kApplyVisibility | kVisibleApplied;
  uint8_t m_RenderLayer = 27;
  ZelPtr<Q7_RecyclableStaticGraphic> m_Flag;
  ZelPtr<Q7_StaticText> m_NameText;
  ZelPtr<Q7_StaticText> m_HealthText;
  ZelPtr<Q7_VunkControl> m_Preview;
  ZelPtr<MenuBox> m_Box;
  uint32_t m_Country = 0;
  XString m_Name;
  DeferredFlag m_FlagLoad;
  int32_t m_Health = 0;
  uint32_t m_Class = 0;
  XVector2f m_Sizes[kNumParts] = {};
  XVector3 m_Positions[kNumParts] = {};
};
