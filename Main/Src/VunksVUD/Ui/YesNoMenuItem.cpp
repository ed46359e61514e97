/*
 * Extends a text row with a yes or no mark and a touch zone over its whole width. Create makes the
 * row by class id, SetUp stores the state and width, and Initialize builds the marker node, the
 * sprite set and the strip before SetWidth lays them out. LogicUpdate turns touches into flashes
 * of the mark; GraphicUpdate moves the marker with the row and sets colour and zone from the
 * disabled flag. The strip is optional throughout: its users test for null.
 */
#include "VunksVUD/Ui/YesNoMenuItem.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/MenuDecorations.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(YesNoMenuItem, "YesNoMenuItem", CLSID_YesNoMenuItem, &g_VunksVUDUnit, 0);
XEntityClass YesNoMenuItem::s_Class(&s_YesNoMenuItem_Record, TextMenuItem::StaticClass(),
                                    &ZelFactory<YesNoMenuItem>);

namespace {
constexpr float kMarkFactor = 0.85f;  // the mark's size in text sizes
}  // namespace

YesNoMenuItem::YesNoMenuItem() = default;

YesNoMenuItem::~YesNoMenuItem() {
  // The strip was built on a plain pointer to the sprite set, so it goes first; CleanUp keeps the
  // same order.
  m_Strip.reset();
  m_Sprites.Reset();
  m_Marker.Reset();
}

ZelPtr<YesNoMenuItem> YesNoMenuItem::Create(const char* name, const char* labelKey, BaseWindow* owner,
                                            const ZelPtr<FrontEndCallback>& callback, bool state, float width,
                                            float textSize) {
  ZelPtr<YesNoMenuItem> item = CreateByClassId<YesNoMenuItem>(CLSID_YesNoMenuItem);
  if (!item) return {};
  item->SetUp(name, labelKey, owner, callback, state, width, textSize);
  if (owner) owner->AddChild(item.Get());
  return item;
}

void YesNoMenuItem::SetUp(const char* name, const char* labelKey, BaseWindow* owner,
                          const ZelPtr<FrontEndCallback>& callback, bool state, float width, float textSize) {
  TextMenuItem::Setup(name, labelKey, kJustifyLeft, owner, textSize, width, 1.0f);
  m_State = state;
  // Stored directly rather than through SetWidth, since the mark has no size until Initialize.
  m_ItemWidth = width;
  const float side = 1.2f * textSize;
  AddFingerPoints(kZoneYesNo, false, callback, 0, 0, side, side);
}

void YesNoMenuItem::Initialize() {
  TextMenuItem::Initialize();
  m_Marker = CreateLocator();
  m_Sprites = CreateMenuSpriteSet(kSpriteSetName, m_Marker.Get(), m_Name);
  // Without sprites the mark size is not set and the layout below is not run.
  if (!m_Sprites) return;
  m_MarkSize = kMarkFactor * GetTextSize();
  m_Strip = std::make_unique<MenuIconRow>(m_Sprites.Get(), XVector3{0, 0, 0}, m_MarkSize,
                                          m_State ? kMarkYes : kMarkNo, false, 1, 1);
  // The mark takes its place by the width.
  const float width = m_ItemWidth;
  // SetWidth returns early on an equal width; -1 makes the stored width count as new, so the
  // layout runs.
  m_ItemWidth = -1;
  SetWidth(width);
}

void YesNoMenuItem::CleanUp() {
  m_Strip.reset();
  DetachMenuNode(m_Sprites.Get());
  m_Sprites.Reset();
  DetachMenuNode(m_Marker.Get());
  TextMenuItem::CleanUp();
}

float YesNoMenuItem::GetWidth() { return TextMenuItem::GetWidth() + 2.5f * m_MarkSize + 8.0f; }

// With a mark size of 10 the extent grows by 24 and its centre moves right by 12, so the left edge
// stays in place.
void YesNoMenuItem::AddMarkExtent(float& x, float& width) const {
  const float room = 2.4f * m_MarkSize;
  width += room;
  x += room / 2;
}

void YesNoMenuItem::SetState(bool state) {
  if (state == m_State) return;
  m_State = state;
  // Before Initialize there is no strip; the stored state then picks the mark when it is built.
  if (m_Strip) m_Strip->SetKind(m_State ? kMarkYes : kMarkNo);
}

void YesNoMenuItem::SetWidth(float width) {
  if (width == m_ItemWidth) return;
  m_ItemWidth = width;
  const float textSize = GetTextSize();
  // Positions count from the row's centre. For width 200 and text size 20 the mark is 17 wide and
  // stands at x 100 - 8.5 - 10 = 81.5, y 2.
  m_MarkPosition = {width / 2 - m_MarkSize / 2 - 10.0f, 0.1f * textSize, 0};
  if (m_Strip) m_Strip->SetPosition(m_MarkPosition);
  const float textWidth = width - 3.5f * m_MarkSize;
  TextMenuItem::SetWidth(textWidth);
  SetValueOffset(0);
  // Moves the narrowed text back to the left edge: with width 200 and a mark of 17 the text gets
  // 140.5 and the offset is -29.75 + 2 = -27.75.
  SetLabelOffset((textWidth - width) / 2 + 2.0f);
  SetFingerPointsOffset(kZoneYesNo, 0, 0);
  SetFingerPointsWidth(kZoneYesNo, width);
  SetFingerPointsHeight(kZoneYesNo, 1.2f * textSize);
}

uint32_t YesNoMenuItem::LogicUpdate(uint32_t timeMs) {
  // Zone 5 lies over the whole row, so a tap of the row reaches it rather than the label's.
  if (m_Strip)
    for (int32_t zone : {static_cast<int32_t>(kZoneMain), kZoneYesNo}) {
      // The trigger and the active state are tested separately, so a tap and a hold both flash the
      // mark.
      if (ConsumeFingerPointsTrigger(zone)) m_Strip->Press();
      if (IsFingerPointsActive(zone)) m_Strip->Press();
    }
  return TextMenuItem::LogicUpdate(timeMs);
}

uint32_t YesNoMenuItem::GraphicUpdate(uint32_t timeMs) {
  const uint32_t next = TextMenuItem::GraphicUpdate(timeMs);
  const bool visible = IsVisible();
  if (m_Marker) {
    m_Marker->SetPosition(GetPosition(), false);
    m_Marker->SetVisibility(visible);
  }
  const bool disabled = HasFlag(kFlagDisabled, true);
  m_MarkColour = {255, 255, 255, static_cast<uint8_t>(disabled ? 100 : 255)};
  if (m_Strip) m_Strip->Update(timeMs, m_MarkColour, m_MarkSize);
  // SetUp adds the zone switched off; this call switches it on and repeats every update to follow
  // the flag.
  EnableFingerPoints(kZoneYesNo, !disabled);
  return next;
}
