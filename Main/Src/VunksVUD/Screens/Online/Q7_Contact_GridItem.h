// The grid cell of one contact of a friends or block list: the contact's avatar at the left end
// and the user name beside it. What a press does is the list's (the record's main callback); the
// cell also opens the invite-friends panel for its contact on its screen.
//
// User names come from other players through the web service: they are shown as they stand,
// never as text keys and with their colour markup escaped.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_AvatarIcon;
class Q7_StaticText;

// Grid type 13: a contact's name, GUID text and three avatar ids (the first is drawn).
class GridItemStruct_Contact : public BaseGridStruct {
 public:
  static constexpr uint32_t kAvatarCount = 3;
  GridItemStruct_Contact() { typeCode = kGrid_Contact; }
  bool IsOfType(uint32_t code) const override { return code == kGrid_Contact || BaseGridStruct::IsOfType(code); }
  const char* contactName = nullptr;
  const char* contactGuid = nullptr;  // 36 characters in a friends list entry
  uint8_t avatar[kAvatarCount] = {};
};

class Q7_Contact_GridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_Contact_GridItem, XEntityClass)

 public:
  // The avatar's inset from the left end, in cell heights.
  static constexpr float kMargin = 0.08f;
  static constexpr uint8_t kNameLayer = 29, kAvatarLayer = 30;
  static constexpr uint32_t kNameBoxStyle = 6;
  // The longest user name in bytes (a friends list entry's field without its terminator).
  static constexpr size_t kMostNameBytes = 124;

  // The centres (relative to the cell's) and sizes of the avatar and the name in a W x H cell.
  struct Places {
    float avatarX, avatarSide;
    float nameX, nameWidth, nameHeight;
  };
  static Places Arrange(float W, float H, float margin = kMargin);
  // A user name as the online screens show it: cut to kMostNameBytes on a character boundary and
  // its markup escaped, so it shows as the player typed it and changes no colour.
  static XString ShownName(const char* name);

  Q7_Contact_GridItem();
  ~Q7_Contact_GridItem() override;

  // Null for a missing record, one without parent grid or one not of grid type 13; else the cell
  // set up from the record and added to the grid.
  static ZelPtr<Q7_Contact_GridItem> Create(const BaseGridStruct* desc);
  static Q7_Contact_GridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_Contact_GridItem*>(window); }

  uint32_t LogicUpdate(uint32_t timeMs) override { return BaseGridItem::LogicUpdate(timeMs); }
  uint32_t GraphicUpdate(uint32_t timeMs) override { return BaseGridItem::GraphicUpdate(timeMs); }
  // The base's, then "userPic" and "contactName" under the cell.
  void Initialize() override;
  void CleanUp() override { BaseGridItem::CleanUp(); }
  void OnVisibilityChanged() override;
  // Places the avatar and the name from the cell's size.
  void OnSizeChanged() override;
  void OnStateChanged() override { BaseGridItem::OnStateChanged(); }
  void OnScaleChanged() override { BaseGridItem::OnScaleChanged(); }
  // The base's, then the contact's name, GUID and avatar ids copied (the callbacks are the
  // base's and the list's: the cell keeps none of its own).
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;

  // The invite-friends panel for this contact added to the cell's screen and shown: its screen
  // index, or 99999 when it could not be made (no screen, every panel slot taken).
  int32_t OpenInvitePanel();

  const XString& GetContactName() const { return m_ContactName; }
  const XString& GetContactGuid() const { return m_ContactGuid; }
  uint8_t GetAvatar(uint32_t i) const { return i < GridItemStruct_Contact::kAvatarCount ? m_Avatar[i] : 0; }
  Q7_StaticText* GetNameText() const { return m_NameText.Get(); }
  Q7_AvatarIcon* GetAvatarIcon() const { return m_AvatarIcon.Get(); }

 private:
  void Place();

  float m_Margin = kMargin;
  uint8_t m_Avatar[GridItemStruct_Contact::kAvatarCount] = {};
  ZelPtr<Q7_StaticText> m_NameText;
  ZelPtr<Q7_AvatarIcon> m_AvatarIcon;
  XString m_ContactName;
  XString m_ContactGuid;
};
