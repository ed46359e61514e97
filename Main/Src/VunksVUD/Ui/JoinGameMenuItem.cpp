/*
 * Builds a menu row on top of the option row and adds two marks and a finger zone. Create makes
 * the object and sets its flags, SetUp hands the layout to the base and registers the zone, and
 * Initialize builds a chain for each mark: a marker node, a sprite set hung on it and a strip made
 * from that set. GraphicUpdate then derives placement, visibility, colours and the zone's state
 * from the row again on each pass, so a changed disabled flag takes effect at the next update.
 */
#include "VunksVUD/Ui/JoinGameMenuItem.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/MenuDecorations.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(JoinGameMenuItem, "JoinGameMenuItem", CLSID_JoinGameMenuItem, &g_VunksVUDUnit, 0);
XEntityClass JoinGameMenuItem::s_Class(&s_JoinGameMenuItem_Record, OptionMenuItem::StaticClass(),
                                       &ZelFactory<JoinGameMenuItem>);

namespace {
constexpr float kLabelShare = 0.41f, kValueShare = 0.41f, kArrowFactor = 0.9f;
constexpr float kZoneWidthShare = 0.56f;
constexpr float kMarkFactor = 0.85f;       // half a text size times 1.7
constexpr float kSecondMarkOffset = 1.4f;  // mark sizes right of the first
}  // namespace

JoinGameMenuItem::JoinGameMenuItem() = default;

JoinGameMenuItem::~JoinGameMenuItem() {
  // The strips were built on plain pointers to the sprite sets, so they are released before the
  // sets, and the sets before the marker nodes they were made under.
  m_FirstStrip.reset();
  m_SecondStrip.reset();
  m_FirstSprites.Reset();
  m_SecondSprites.Reset();
  m_FirstMarker.Reset();
  m_SecondMarker.Reset();
}

ZelPtr<JoinGameMenuItem> JoinGameMenuItem::Create(const char* name, const char* labelKey, const char* const* options,
                                                  uint32_t count, int32_t* selection, float width, float textSize,
                                                  BaseWindow* owner, bool enabled, int32_t value,
                                                  const ZelPtr<FrontEndCallback>& callback) {
  ZelPtr<JoinGameMenuItem> item = CreateByClassId<JoinGameMenuItem>(CLSID_JoinGameMenuItem);
  if (!item) return {};
  item->SetCyclable(false);
  if (!enabled) item->SetFlag(kFlagDisabled, true);
  item->SetUp(name, labelKey, options, count, selection, width, textSize, owner, value, callback);
  if (owner) owner->AddChild(item.Get());
  return item;
}

void JoinGameMenuItem::SetUp(const char* name, const char* labelKey, const char* const* options, uint32_t count,
                             int32_t* selection, float width, float textSize, BaseWindow* owner, int32_t value,
                             const ZelPtr<FrontEndCallback>& callback) {
  OptionMenuItem::Setup(name, labelKey, options, count, selection, width, textSize, kLabelShare, kValueShare,
                        kArrowFactor, owner);
  m_Value = value;
  // With a width of 400 and a text size of 20 the zone measures 224 by 24.
  AddFingerPoints(kZoneJoin, false, callback, 0, 0, kZoneWidthShare * width, 1.2f * textSize);
}

void JoinGameMenuItem::Initialize() {
  OptionMenuItem::Initialize();
  const float mark = kMarkFactor * GetTextSize();
  m_FirstMarker = CreateLocator();
  m_SecondMarker = CreateLocator();
  m_FirstSprites = CreateMenuSpriteSet(kSpriteSetName, m_FirstMarker.Get(), m_Name);
  m_SecondSprites = CreateMenuSpriteSet(kSpriteSetName, m_SecondMarker.Get(), m_Name);
  // Without a sprite set no strip is made, and GraphicUpdate then skips that mark.
  if (m_FirstSprites)
    m_FirstStrip = std::make_unique<MenuIconRow>(m_FirstSprites.Get(), XVector3{0, 0, 0}, mark, 1, false, 1, 1);
  if (m_SecondSprites)
    m_SecondStrip = std::make_unique<MenuIconRow>(m_SecondSprites.Get(), XVector3{0, 0, 0}, mark, 2, false, 1, 1);
}

void JoinGameMenuItem::CleanUp() {
  m_FirstStrip.reset();
  m_SecondStrip.reset();
  DetachMenuNode(m_FirstSprites.Get());
  DetachMenuNode(m_SecondSprites.Get());
  m_FirstSprites.Reset();
  m_SecondSprites.Reset();
  DetachMenuNode(m_FirstMarker.Get());
  DetachMenuNode(m_SecondMarker.Get());
  OptionMenuItem::CleanUp();
}

uint32_t JoinGameMenuItem::LogicUpdate(uint32_t timeMs) {
  OptionMenuItem::LogicUpdate(timeMs);
  // The base's interval is dropped in favour of a fixed 20, whereas GraphicUpdate passes its
  // base's on.
  return 20;
}

uint32_t JoinGameMenuItem::GraphicUpdate(uint32_t timeMs) {
  const uint32_t next = OptionMenuItem::GraphicUpdate(timeMs);
  const float mark = kMarkFactor * GetTextSize();
  const bool visible = IsVisible();
  const XVector3 at = GetPosition();
  if (m_FirstMarker) {
    m_FirstMarker->SetPosition(at, false);
    m_FirstMarker->SetVisibility(visible);
  }
  if (m_SecondMarker) {
    // A text size of 20 gives a mark of 17, which puts the second marker 23.8 to the right of the
    // row's position.
    m_SecondMarker->SetPosition(XVector3{at.x + kSecondMarkOffset * mark, at.y, at.z}, false);
    m_SecondMarker->SetVisibility(visible);
  }
  const bool disabled = HasFlag(kFlagDisabled, true);
  // A disabled row fades its first mark to alpha 100 of 255 and the second to 0, though both
  // markers stay visible with the row.
  m_FirstColour = {255, 255, 255, static_cast<uint8_t>(disabled ? 100 : 255)};
  m_SecondColour = {155, 200, 255, static_cast<uint8_t>(disabled ? 0 : 255)};
  if (m_FirstStrip) m_FirstStrip->Update(timeMs, m_FirstColour, mark);
  if (m_SecondStrip) m_SecondStrip->Update(timeMs, m_SecondColour, mark);
  EnableFingerPoints(kZoneJoin, !disabled);
  return next;
}
