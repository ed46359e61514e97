/*
 * Builds two kinds of menu row: one spreads up to three texts over its width, the other shows a
 * label beside a level bar with two arrows. Create makes the object and stores its settings,
 * Initialize builds the texts or sprites from them, and GraphicUpdate places, scales and colours
 * these again on each call, so the settings must be in place before Initialize. The level row
 * shares an integer with its screen through a pointer: LogicUpdate copies it in and a step writes
 * it back.
 */
#include "VunksVUD/Ui/MultiTextMenuItem.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuDecorations.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(MultiTextMenuItem, "MultiTextMenuItem", CLSID_MultiTextMenuItem, &g_VunksVUDUnit, 0);
XEntityClass MultiTextMenuItem::s_Class(&s_MultiTextMenuItem_Record, BaseMenuItem::StaticClass(),
                                        &ZelFactory<MultiTextMenuItem>);
ZEL_CLASS_RECORD(VolumeItem, "VolumeItem", CLSID_VolumeItem, &g_VunksVUDUnit, 0);
XEntityClass VolumeItem::s_Class(&s_VolumeItem_Record, BaseMenuItem::StaticClass(), &ZelFactory<VolumeItem>);

namespace {
constexpr uint8_t kRowSceneBin = 28;
constexpr XColor4ub kColour = TextMenuItem::kTextColour;
constexpr XColor4ub kNoShadow{0, 0, 0, 0};
constexpr XColor4ub kBlack{0, 0, 0, 255};

// 2.5% either way while the cursor is over the row.
float CursorPulse(bool over, uint32_t timeMs) {
  // One cycle lasts 2π × 75, about 471 ms, and time 0 gives 1.025. The factor depends on the time
  // alone, so texts drawn with the same time swell in step.
  return over ? 1.0f + 0.025f * std::cos(static_cast<float>(timeMs) / 75.0f) : 1.0f;
}
}  // namespace

// ---- MultiTextMenuItem ---------------------------------------------------------------------------

MultiTextMenuItem::MultiTextMenuItem() = default;

MultiTextMenuItem::~MultiTextMenuItem() = default;

ZelPtr<MultiTextMenuItem> MultiTextMenuItem::Create(const char* name, const Column* columns, uint32_t count,
                                                    BaseWindow* owner, float textSize, float width, float fraction) {
  ZelPtr<MultiTextMenuItem> item = CreateByClassId<MultiTextMenuItem>(CLSID_MultiTextMenuItem);
  if (!item) return {};
  item->Setup(name, columns, count, owner, textSize, width, fraction);
  // The row joins its owner only after Setup, so it already has its name and columns by then.
  // Without an owner the row is still returned, and the caller has to place it in the tree.
  if (owner) owner->AddChild(item.Get());
  return item;
}

void MultiTextMenuItem::Setup(const char* name, const Column* columns, uint32_t count, BaseWindow* owner,
                              float textSize, float width, float fraction) {
  SetName(name);
  m_Owner = owner;
  SetTextSize(textSize);
  // One column at least (the width is shared out by the count), three at most.
  m_ColumnCount = std::clamp(count, 1u, kMaxColumns);
  // A count of 5 copies the first three entries. A count of 0 is raised to 1, so a non-null array
  // needs at least one entry. With a null array the count is kept but the keys stay as they were.
  for (uint32_t i = 0; i < m_ColumnCount && columns; ++i) {
    m_Keys[i] = columns[i].key;
    m_Justifications[i] = columns[i].justification;
    m_Literal[i] = columns[i].literal;
  }
  m_Width = width;
  m_Fraction = fraction;
}

void MultiTextMenuItem::Initialize() {
  BaseMenuItem::Initialize();
  // This replaces a colour given through SetCursorColour earlier, so a custom colour has to be set
  // after Initialize.
  m_CursorColour = kBlack;
  // The columns share this limit equally: a width of 300 with a fraction of 0.9 gives 270, or 90
  // for each of three columns. A width of exactly 0 means the default limit.
  const float limit = m_Width == 0 ? TextMenuItem::kDefaultWidthLimit : m_Width * m_Fraction;
  TaskMan* tasks = TaskMan::GetInstance();
  // All three slots get a text object, even those past m_ColumnCount; the count only divides the
  // limit.
  for (uint32_t i = 0; i < kMaxColumns; ++i) {
    XString shown;
    if (TextMan* texts = TextMan::GetInstance(); texts && !m_Literal[i]) shown = texts->GetTextOrEmpty(m_Keys[i].c_str());
    // The key itself is shown for a literal column, when there is no TextMan, and when the lookup
    // gives an empty text.
    if (shown.IsEmpty()) shown = m_Keys[i];
    // On a second Initialize the old text must leave the task tree before its pointer is
    // overwritten, or it would stay a child of the row that nothing here places or colours any
    // more.
    if (m_Texts[i] && tasks) tasks->RemoveChild(this, m_Texts[i].Get());
    m_Texts[i] = LimitedSizeText::Create(shown.c_str(), kRowSceneBin, GetPosition(), kColour, kColour,
                                         limit / static_cast<float>(m_ColumnCount), GetTextSize(), 10.0f);
    if (!m_Texts[i]) continue;
    m_Texts[i]->Initialize();
    m_Texts[i]->PostInitialize();
    if (tasks) {
      tasks->AddChild(this, m_Texts[i].Get());
      tasks->SetTreeChanged();
    }
    if (m_Parent)
      if (IXResourceInstance* node = m_Parent->pResource()) m_Texts[i]->AttachTo(node);
  }
}

uint32_t MultiTextMenuItem::LogicUpdate(uint32_t timeMs) {
  BaseMenuItem::LogicUpdate(timeMs);
  return 20;
}

uint32_t MultiTextMenuItem::GraphicUpdate(uint32_t timeMs) {
  BaseMenuItem::GraphicUpdate(timeMs);
  for (uint32_t i = 0; i < kMaxColumns; ++i) {
    ZelPtr<LimitedSizeText> text = m_Texts[i];
    // The columns share one fraction and differ in place only by justification, so two columns
    // justified alike start from the same x.
    if (text) DrawColumn(timeMs, text.Get(), m_Justifications[i], m_Fraction);
  }
  return 0;
}

void MultiTextMenuItem::ScaleColumns() {
  const float s = GetTextSize();
  for (ZelPtr<LimitedSizeText>& text : m_Texts)
    if (text) text->SetScale({s, s, s}, true);
}

// Asking for the width has a side effect: the columns go back to the plain text size, without the
// pulse, until the next GraphicUpdate. The result is the width given to Setup, not a measured one.
float MultiTextMenuItem::GetWidth() {
  ScaleColumns();
  return m_Width;
}

void MultiTextMenuItem::SetCharacterColours(XTextInstance* text, XColor4ub colour) {
  constexpr uint16_t kWhiteCharacter = 342;
  uint32_t count = 0;
  XColor4ub* colours = text ? text->EditTextColours(&count) : nullptr;
  if (!colours) return;
  // Entry i of the colour array is taken to belong to glyph i. The white glyph also gets full
  // alpha, whatever alpha the given colour has.
  for (uint32_t i = 0; i < count; ++i)
    colours[i] = text->GetGlyphCode(i) == kWhiteCharacter ? XColor4ub{255, 255, 255, 255} : colour;
}

void MultiTextMenuItem::DrawColumn(uint32_t timeMs, LimitedSizeText* text, uint32_t justification, float fraction) {
  const bool over = HasCursorOver();
  const float s = GetTextSize() * CursorPulse(over, timeMs);
  text->SetScale({s, s, s}, true);
  float dx;
  // The offset runs from the row's centre. With a width of 200 and a fraction of 0.8, left gives
  // -100, right gives 160 - 100 = 60, and centred gives -20, halfway between the two. Left is
  // tested first, so it wins if both bits are set.
  if (justification & TextMenuItem::kJustifyLeft)
    dx = -m_Width / 2;
  else if (justification & TextMenuItem::kJustifyRight)
    dx = m_Width * fraction - m_Width / 2;
  else
    dx = (fraction - 1) * m_Width / 2;
  const XVector3& p = GetPosition();
  text->SetJustification(justification);
  text->SetPosition({p.x + dx, p.y, p.z});
  text->SetVisible(IsVisible());
  // The disabled state is tested before the cursor, so a disabled row does not take the cursor
  // colour even while the cursor is over it.
  if (HasFlag(kFlagDisabled, true)) {
    text->SetShadowColour(kColour);
  } else if (over) {
    text->SetColour(m_CursorColour);
    text->SetShadowColour(kNoShadow);
  } else {
    text->SetColour(kColour);
    text->SetShadowColour(kColour);
  }
}

// ---- VolumeItem ----------------------------------------------------------------------------------

namespace {
// The bar's texture (64 x 512): the arrows, the bars of levels 1-4 and their overlays.
constexpr MenuSpriteRect kVolumeFrames[VolumeItem::kFrameCount] = {
    {45, 64, 16, 24},  {45, 96, 16, 24},  {0, 353, 16, 31},  {0, 353, 32, 31},
    {0, 353, 47, 31},  {0, 353, 64, 31},  {45, 191, 16, 24}, {45, 223, 16, 24},
    {0, 385, 16, 31},  {0, 385, 32, 31},  {0, 385, 47, 31},  {0, 385, 64, 31},
};
constexpr XColor4ub kArrowColour{0, 0, 255, 255};
constexpr XColor4ub kWhite{255, 255, 255, 255};
}  // namespace

VolumeItem::VolumeItem() = default;

VolumeItem::~VolumeItem() = default;

int32_t VolumeItem::ClampLevel(int32_t level) { return std::clamp(level, 0, kLevelCount - 1); }

ZelPtr<VolumeItem> VolumeItem::Create(const char* name, const char* labelKey, int32_t* level, BaseWindow* owner,
                                      float width) {
  ZelPtr<VolumeItem> item = CreateByClassId<VolumeItem>(CLSID_VolumeItem);
  if (!item) return {};
  item->m_Width = width;
  item->m_LabelKey = labelKey ? labelKey : "";
  item->m_Level = level ? ClampLevel(*level) : 0;
  // The row keeps this pointer, reads it in LogicUpdate and writes it in SetLevel, so the variable
  // must outlive the row's use. With a null pointer the row starts at 0 and keeps a level of its
  // own.
  item->m_Source = level;
  item->m_Owner = owner;
  item->m_CursorColour = kBlack;
  item->SetName(name);
  if (owner) owner->AddChild(item.Get());
  return item;
}

void VolumeItem::InitializeSpriteSet(XSpriteSetInstance* sprites, uint32_t count) {
  if (!sprites) return;
  // The set is sized first, because the loop below writes count entries into its enable array.
  sprites->SetNumSprites(count);
  if (uint8_t* enables = sprites->EditEnables())
    for (uint32_t i = 0; i < count; ++i) enables[i] = 0;
  SetMenuSpriteFrames(sprites, kVolumeFrames, kFrameCount, 64.0f, 512.0f);
}

void VolumeItem::Initialize() {
  BaseMenuItem::Initialize();
  IXResourceInstance* parentNode = m_Parent ? m_Parent->pResource() : nullptr;
  m_Sprites = CreateMenuSpriteSet(kSpriteSetName, parentNode, m_Name);
  m_Label = ScrollingText::CreateFontInstance(kRowSceneBin);
  if (m_Label) {
    m_Label->SetJustification(TextMenuItem::kJustifyLeft);
    XString text;
    if (TextMan* texts = TextMan::GetInstance()) text = texts->GetText(m_LabelKey.c_str());
    m_Label->SetText(text.c_str());
    // A starting scale only; PlaceLabel sets the real one on each GraphicUpdate.
    m_Label->SetScale({20, 20, 20}, false);
    // The label hangs under the sprite set, so it goes wherever pResource is attached. Without a
    // sprite set it falls back to the parent's node.
    if (m_Sprites)
      m_Sprites->AttachChild(m_Label.Get());
    else if (parentNode)
      parentNode->AttachChild(m_Label.Get());
  }
  InitializeSpriteSet(m_Sprites.Get(), kSpriteCount);
}

void VolumeItem::CleanUp() {
  // The label is detached before the sprite set that normally holds it. Each node is removed from
  // the parent it has now, so the fallback placing made in Initialize is undone as well.
  for (IXResourceInstance* node : {static_cast<IXResourceInstance*>(m_Label.Get()),
                                   static_cast<IXResourceInstance*>(m_Sprites.Get())})
    if (node)
      if (IXResourceInstance* parent = node->GetParent()) parent->DetachChild(node);
  BaseMenuItem::CleanUp();
}

IXResourceInstance* VolumeItem::pResource() { return m_Sprites.Get(); }

uint32_t VolumeItem::LogicUpdate(uint32_t timeMs) {
  BaseMenuItem::LogicUpdate(timeMs);
  // A level outside 0-4 (an edited settings file) shows the nearest end.
  if (m_Source) m_Level = ClampLevel(*m_Source);
  return 20;
}

// The level is not clamped here; StepDown and StepUp check the ends first. The variable has to be
// written along with the copy, or the next LogicUpdate would bring the old level back.
void VolumeItem::SetLevel(int32_t level) {
  m_Level = level;
  if (m_Source) *m_Source = level;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayCursorSelectSound();
}

void VolumeItem::StepDown() {
  if (m_Level <= 0) {
    if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayRejectSound();
    return;
  }
  SetLevel(m_Level - 1);
}

void VolumeItem::StepUp() {
  // The unsigned comparison turns a negative level into a huge number, so it is rejected like the
  // top level.
  if (static_cast<uint32_t>(m_Level) >= static_cast<uint32_t>(kLevelCount - 1)) {
    if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayRejectSound();
    return;
  }
  SetLevel(m_Level + 1);
}

void VolumeItem::PlaceLabel(uint32_t timeMs) {
  if (!m_Label) return;
  const float factor = CursorPulse(HasCursorOver(), timeMs);
  const float s = GetTextSize();
  // The label is measured at its plain size, before the pulse is applied; otherwise the fit would
  // change with the pulse.
  m_Label->SetScale({s, s, s}, false);
  const float measured = m_Label->GetTextSize();
  float scale = s;
  // A label wider than half the row is shrunk to fit. With a width of 200 and a size of 20, a
  // measured 160 gives 20 × 100 / 160 = 12.5. A measured 400 would give 5 but is held at 10, so
  // such a label still runs past the half.
  if (measured > m_Width / 2 && measured > 0) scale = std::max(10.0f, s * (m_Width / 2) / measured);
  m_Label->SetScale({scale * factor, scale * factor, scale * factor}, false);
}

uint32_t VolumeItem::GraphicUpdate(uint32_t timeMs) {
  BaseMenuItem::GraphicUpdate(timeMs);
  PlaceLabel(timeMs);
  const XVector3& p = GetPosition();
  const bool visible = IsVisible();
  const bool disabled = HasFlag(kFlagDisabled, true);
  if (m_Label) {
    m_Label->SetPosition({p.x - m_Width / 2, p.y, p.z}, false);
    if (disabled) {
      m_Label->SetBackgroundColour(kBlack);
    } else if (HasCursorOver()) {
      m_Label->SetForegroundColour(m_CursorColour);
      m_Label->SetBackgroundColour(kNoShadow);
    } else {
      m_Label->SetForegroundColour(kColour);
      m_Label->SetBackgroundColour(kBlack);
    }
    m_Label->SetVisible(visible);
  }
  if (!m_Sprites) return 0;
  XCoord3f* positions = m_Sprites->EditPositions();
  XVector2f* sizes = m_Sprites->EditSizes();
  XColor4ub* colours = m_Sprites->EditColors();
  uint8_t* enables = m_Sprites->EditEnables();
  uint8_t* frames = m_Sprites->EditFrameNumbers();
  float* rotations = m_Sprites->EditRotations();
  if (!positions || !sizes || !colours || !enables || !frames || !rotations) return 0;
  // The sprites are switched off first because level 0 places no bar, and the bar of the last
  // level would otherwise stay on. Slots 6 and 7 are not placed below and stay off.
  for (uint32_t i = 0; i < kSpriteCount; ++i) {
    enables[i] = 0;
    rotations[i] = 0;
  }
  // An arrow shows only while a step that way is possible: the left one is off at level 0, the
  // right one at level 4.
  const bool leftOn = m_Level != 0 && visible && !disabled;
  const bool rightOn = static_cast<uint32_t>(m_Level) < static_cast<uint32_t>(kLevelCount - 1) && visible && !disabled;
  // At text size 20 this swings between 0.975 and 1.025. Unlike the label's pulse, it runs without
  // the cursor too.
  const float f = GetTextSize() / 20.0f + 0.025f * std::cos(static_cast<float>(timeMs) / 75.0f);
  const float right = p.x + m_Width / 2 - 10 * f;
  // Each sprite's lower-left corner at the point given.
  const auto place = [&](uint32_t i, uint8_t frame, XColor4ub colour, float halfW, float halfH, float x, float y,
                         bool on) {
    frames[i] = frame;
    colours[i] = colour;
    sizes[i] = {halfW, halfH};
    // The set takes centres and half sizes, so half the size is added to the corner.
    positions[i] = {x + halfW, y + halfH, p.z};
    enables[i] = on ? 1 : 0;
  };
  // With the row centred on 0, a width of 200 and f = 1, the left arrow spans 18 to 34 and the
  // right one 90 to 106. The bar starts at 40 and is 48 wide at level 4, so it ends at 88, between
  // them.
  const float leftX = right - (40 * f + 32), arrowY = p.y - 12 * f;
  place(0, 0, kArrowColour, 8 * f, 12 * f, leftX, arrowY, leftOn);
  place(1, 6, kWhite, 8 * f, 12 * f, leftX, arrowY, leftOn);
  place(2, 1, kArrowColour, 8 * f, 12 * f, right, arrowY, rightOn);
  place(3, 7, kWhite, 8 * f, 12 * f, right, arrowY, rightOn);
  if (m_Level != 0) {
    // Levels 1 to 4 use frames 2 to 5 for the bar and 8 to 11 for its overlay. Level 0 must not
    // get here, as it would pick an arrow frame.
    const MenuSpriteRect& bar = kVolumeFrames[m_Level + 1];
    const float halfW = 0.375f * bar.w, halfH = 0.375f * bar.h;
    const float barX = p.x + m_Width / 2 - 60, barY = p.y - 12;
    // The bar depends on visibility alone, so a disabled row still shows its level while its
    // arrows are gone.
    place(4, static_cast<uint8_t>(m_Level + 1), kArrowColour, halfW, halfH, barX, barY, visible);
    place(5, static_cast<uint8_t>(m_Level + 7), kWhite, halfW, halfH, barX, barY, visible);
  }
  return 0;
}
