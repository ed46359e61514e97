/*
 * Lays out and fills one cell of the recent players grid. Create makes the cell from a record;
 * Setup copies that record into members and resolves the won or lost text, and Initialize then
 * turns the members into an avatar and three text controls. Initialize must come after Setup,
 * since later changes to the members do not reach the controls. Place is the one spot that
 * positions the children and runs again on a size change, while a visibility change is passed on
 * to them separately.
 */
#include "VunksVUD/Screens/Online/Q7_RecentPlayerGridItem.h"

#include <ctime>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_RecentPlayerGridItem, "Q7_RecentPlayerGridItem", CLSID_Q7_RecentPlayerGridItem, &g_VunksVUDUnit,
                 0);
XEntityClass Q7_RecentPlayerGridItem::s_Class(&s_Q7_RecentPlayerGridItem_Record, BaseGridItem::StaticClass(),
                                              &ZelFactory<Q7_RecentPlayerGridItem>);

namespace {
constexpr const char* kFont = "MediumFont";
}  // namespace

// Works in cell-centred coordinates, so the left edge is at -W/2. With W = 400, H = 100 and margin
// 0.08 the avatar is 84 square and centred at x = -150, leaving 8 free at the left, top and
// bottom. The text is 200 wide around x = 25, from -75 to 125, and its 30-high lines sit at y =
// 30, 0 and -30, so they touch without overlapping.
Q7_RecentPlayerGridItem::Places Q7_RecentPlayerGridItem::Arrange(float W, float H, float margin) {
  Places p;
  p.avatarSide = (1.0f - 2.0f * margin) * H;
  p.avatarX = -0.5f * W + 0.5f * p.avatarSide + margin * H;
  p.textX = 0.0625f * W;
  p.textWidth = 0.5f * W;
  p.textHeight = 0.3f * H;
  p.nameY = 0.3f * H;
  p.dateY = 0.0f;
  p.resultY = -0.3f * H;
  return p;
}

XString Q7_RecentPlayerGridItem::FormatEndTime(int64_t endTime) {
  const auto when = static_cast<time_t>(endTime);
  // Where time_t is 32 bits wide, 4294967296 would be cut to 0 and show a date around the start of
  // 1970; the round trip catches that.
  if (static_cast<int64_t>(when) != endTime) return XString("");
  struct tm local {};
  // A time the C library cannot represent gives no broken-down time: no date then.
  if (!localtime_r(&when, &local)) return XString("");
  char text[64];
  const size_t written = std::strftime(text, sizeof text, "%Ex %EX", &local);
  // strftime returns 0 when the text and its terminator do not fit in the 64 bytes, and the
  // buffer's contents are then unspecified, so it must not be read.
  if (written == 0) return XString("");
  return XString(text);
}

Q7_RecentPlayerGridItem::Q7_RecentPlayerGridItem() = default;

Q7_RecentPlayerGridItem::~Q7_RecentPlayerGridItem() {
  m_NameText.Reset();
  m_DateText.Reset();
  m_ResultText.Reset();
  m_AvatarIcon.Reset();
}

ZelPtr<Q7_RecentPlayerGridItem> Q7_RecentPlayerGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_RecentPlayerGridItem, kGrid_RecentPlayer, desc);
  return ZelPtr<Q7_RecentPlayerGridItem>(Cast(cell.Get()));
}

void Q7_RecentPlayerGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_RecentPlayer*>(desc);
  // A record of another type gets the base set-up only and leaves this class's fields as they
  // were.
  if (!d) return;
  m_UserName = d->userName ? d->userName : "";
  m_Guid = d->guid ? d->guid : "";
  for (uint32_t i = 0; i < GridItemStruct_RecentPlayer::kAvatarCount; ++i) m_Avatar[i] = d->avatar[i];
  m_EndTime = d->endTime;
  const char* key = d->won ? kWonKey : kLostKey;
  TextMan* text = TextMan::GetInstance();
  // Without a text manager the key itself is shown.
  m_Result = text ? text->GetText(key) : XString(key);
}

ZelPtr<Q7_StaticText> Q7_RecentPlayerGridItem::AddText(const char* name, const char* text, BaseScreen* screen,
                                                       bool visible) {
  ScreenControlStruct_StaticText desc;
  desc.name = name;
  desc.screenIndex = kScreenIndex_Root;
  desc.text = text;
  desc.lookUp = 0;
  desc.textSizeEdge = kFont;
  desc.sceneBin = kTextLayer;
  // Each line is one line of text, fitted to its third of the cell's height.
  desc.fitMode = 0;
  desc.shown = visible ? 1 : 0;
  return ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(desc, screen).Get()));
}

void Q7_RecentPlayerGridItem::Initialize() {
  BaseGridItem::Initialize();
  BaseScreen* screen = GetParentScreen();
  const bool visible = IsVisible();

  // An id the table lacks gives index -1, whose layers are the table's no-avatar picture.
  const auto row = static_cast<uint32_t>(FindAvatarIndex(m_Avatar[0]));
  ScreenControlStruct_Avatar avatar;
  avatar.name = "Avatar";
  avatar.screenIndex = kScreenIndex_Root;
  SetAvatarLayers(avatar, row);
  avatar.sceneBin = kAvatarLayer;
  avatar.boxStyle = 0;
  avatar.shown = visible ? 1 : 0;
  m_AvatarIcon = ZelPtr<Q7_AvatarIcon>(Q7_AvatarIcon::Cast(AddControl(avatar, screen).Get()));

  // Another player's name: shown as it stands, never as a key or markup.
  const XString name = Q7_Contact_GridItem::ShownName(m_UserName.c_str());
  const XString date = FormatEndTime(m_EndTime);
  m_NameText = AddText("contactName", name.c_str(), screen, visible);
  m_DateText = AddText("TimeDate", date.c_str(), screen, visible);
  m_ResultText = AddText("Winner", m_Result.c_str(), screen, visible);
  Place();
}

void Q7_RecentPlayerGridItem::Place() {
  const Places p = Arrange(GetWidth(), GetHeight(), m_Margin);
  // A size change may arrive before Initialize has made the children, so each pointer is tested.
  if (m_AvatarIcon) {
    m_AvatarIcon->SetPosition(p.avatarX, 0, 0);
    m_AvatarIcon->SetSize(p.avatarSide, p.avatarSide);
  }
  const struct {
    Q7_StaticText* text;
    float y;
  } lines[] = {{m_NameText.Get(), p.nameY}, {m_DateText.Get(), p.dateY}, {m_ResultText.Get(), p.resultY}};
  for (const auto& line : lines) {
    if (!line.text) continue;
    line.text->SetPosition(p.textX, line.y, 0);
    line.text->SetSize(p.textWidth, p.textHeight);
  }
}

void Q7_RecentPlayerGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  Place();
}

// Initialize hands the visibility of that moment to the children; this keeps them in step
// afterwards.
void Q7_RecentPlayerGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  const bool visible = IsVisible();
  for (BaseWindow* child : {static_cast<BaseWindow*>(m_AvatarIcon.Get()), static_cast<BaseWindow*>(m_NameText.Get()),
                            static_cast<BaseWindow*>(m_DateText.Get()), static_cast<BaseWindow*>(m_ResultText.Get())})
    if (child) child->SetShown(visible);
}
