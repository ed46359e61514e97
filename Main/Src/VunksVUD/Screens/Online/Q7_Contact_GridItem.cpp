/*
 * Draws one contact as an avatar picture with a name beside it, and can open the invite panel for
 * that contact. Setup stores the contact's values from the grid's record and Initialize builds the
 * two child controls from them, so the values have to be in place before it runs. Either control
 * can be null, before Initialize or when its creation fails, so the size and visibility handlers
 * test for that. Place sets both positions and sizes, at the end of Initialize and again when the
 * cell's size changes.
 */
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"

#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/Q7_InviteFriendsPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_Contact_GridItem, "Q7_Contact_GridItem", CLSID_Q7_Contact_GridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_Contact_GridItem::s_Class(&s_Q7_Contact_GridItem_Record, BaseGridItem::StaticClass(),
                                          &ZelFactory<Q7_Contact_GridItem>);

namespace {
constexpr const char* kNameFont = "MediumFont";
}  // namespace

// Positions are measured from the cell's centre, so -0.5 * W is the left end. For a 400 x 100 cell
// and a margin of 0.08 the avatar is 84 wide with its centre at x = -150, which leaves 8 free at
// the left end, and the name spans -75 to 125.
Q7_Contact_GridItem::Places Q7_Contact_GridItem::Arrange(float W, float H, float margin) {
  Places p;
  p.avatarSide = (1.0f - 2.0f * margin) * H;
  p.avatarX = -0.5f * W + 0.5f * p.avatarSide + margin * H;
  p.nameX = 0.0625f * W;
  p.nameWidth = 0.5f * W;
  p.nameHeight = 0.9f * H;
  return p;
}

XString Q7_Contact_GridItem::ShownName(const char* name) {
  if (!name) return XString("");
  // The count stops one byte past the limit, which is enough to tell that a name is too long.
  size_t length = strnlen(name, kMostNameBytes + 1);
  if (length > kMostNameBytes) length = kMostNameBytes;
  // The last character goes when it is not whole: cut here, or cut before it reached the cell.
  size_t start = length;
  while (start > 0 && (static_cast<unsigned char>(name[start - 1]) & 0xC0) == 0x80) --start;
  // The byte at start - 1 begins the last character, and its high bits give the bytes that
  // character needs. With 123 plain letters and then a two-byte character, the cut at 124 keeps 1
  // byte of the 2 needed, so length falls back to 123.
  if (start > 0) {
    const auto lead = static_cast<unsigned char>(name[start - 1]);
    const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length - (start - 1) < need) length = start - 1;
  }
  // Escaping comes after the cut, so the limit counts the player's own bytes and the cut cannot
  // split an escape.
  const std::string cut(name, length);
  return TextMan::EscapeMarkup(cut.c_str());
}

Q7_Contact_GridItem::Q7_Contact_GridItem() = default;

// The two controls are child windows and go with the tree; the references let go of them here.
Q7_Contact_GridItem::~Q7_Contact_GridItem() {
  m_NameText.Reset();
  m_AvatarIcon.Reset();
}

ZelPtr<Q7_Contact_GridItem> Q7_Contact_GridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_Contact_GridItem, kGrid_Contact, desc);
  return ZelPtr<Q7_Contact_GridItem>(Cast(cell.Get()));
}

void Q7_Contact_GridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  // A record of another class ends the set-up after the base's part and leaves the contact fields
  // as they were.
  const auto* d = dynamic_cast<const GridItemStruct_Contact*>(desc);
  if (!d) return;
  m_ContactName = d->contactName ? d->contactName : "";
  m_ContactGuid = d->contactGuid ? d->contactGuid : "";
  for (uint32_t i = 0; i < GridItemStruct_Contact::kAvatarCount; ++i) m_Avatar[i] = d->avatar[i];
}

void Q7_Contact_GridItem::Initialize() {
  BaseGridItem::Initialize();
  BaseScreen* screen = GetParentScreen();
  const bool visible = IsVisible();

  // Only the first avatar id is drawn; an id the table lacks gives index -1, whose layers are the
  // table's no-avatar picture.
  const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(m_Avatar[0]));
  ScreenControlStruct_Avatar avatar;
  avatar.name = "userPic";
  avatar.screenIndex = kScreenIndex_Root;
  SetAvatarLayers(avatar, row);
  avatar.sceneBin = kAvatarLayer;
  avatar.shown = visible ? 1 : 0;
  m_AvatarIcon = ZelPtr<Q7_AvatarIcon>(Q7_AvatarIcon::Cast(AddControl(avatar, screen).Get()));

  // The control record only points at this string, so it has to live until AddControl returns.
  const XString shown = ShownName(m_ContactName.c_str());
  ScreenControlStruct_StaticText name;
  name.name = "contactName";
  name.screenIndex = kScreenIndex_Root;
  name.text = shown.c_str();
  name.lookUp = 0;
  name.textSizeEdge = kNameFont;
  name.sceneBin = kNameLayer;
  name.justification = 0;
  name.boxStyle = kNameBoxStyle;
  name.shown = visible ? 1 : 0;
  m_NameText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(name, screen).Get()));
  Place();
}

void Q7_Contact_GridItem::Place() {
  const Places p = Arrange(GetWidth(), GetHeight(), m_Margin);
  if (m_AvatarIcon) {
    m_AvatarIcon->SetPosition(p.avatarX, 0, 0);
    m_AvatarIcon->SetSize(p.avatarSide, p.avatarSide);
  }
  if (m_NameText) {
    m_NameText->SetPosition(p.nameX, 0, 0);
    m_NameText->SetSize(p.nameWidth, p.nameHeight);
  }
}

void Q7_Contact_GridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  Place();
}

void Q7_Contact_GridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  const bool visible = IsVisible();
  if (m_AvatarIcon) m_AvatarIcon->SetShown(visible);
  if (m_NameText) m_NameText->SetShown(visible);
}

int32_t Q7_Contact_GridItem::OpenInvitePanel() {
  BaseScreen* screen = GetParentScreen();
  if (!screen) return kScreenIndex_None;
  // The record points at the cell's own strings, which outlive the AddPanelToScreen call.
  PanelStruct_InviteFriend record;
  record.name = "inviteFriends";
  record.contactGuid = m_ContactGuid.c_str();
  record.contactName = m_ContactName.c_str();
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.boxStyle = 1;
  const int32_t index = screen->AddPanelToScreen<Q7_InviteFriendsPanel>(record);
  if (index != kScreenIndex_None) screen->ShowPanel(index);
  return index;
}
