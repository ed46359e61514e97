/*
 * Builds and runs the match cell in stages that depend on each other. Setup copies the record's
 * values into members, the first size change turns the texts into two lines, and a later logic
 * update adds the preview, with m_PreviewPending as the switch between those last two steps. Size
 * and visibility changes are then handed on to the parts that exist by that time. Flashing keeps
 * its state in m_ChangeBits, is timed by the graphic update's delta and recolours both lines
 * whenever the phase changes.
 */
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

ZEL_CLASS_RECORD(Q7_AsyncGameButton_GridItem, "Q7_AsyncGameButton_GridItem", CLSID_Q7_AsyncGameButton_GridItem,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_AsyncGameButton_GridItem::s_Class(&s_Q7_AsyncGameButton_GridItem_Record,
                                                  BaseGridItem::StaticClass(),
                                                  &ZelFactory<Q7_AsyncGameButton_GridItem>);

// Works only from its arguments, so making and re-placing the parts share one set of proportions.
// For a 400 x 100 cell the upper line is 350 x 40 at (10, 25), or at (30, 25) when relaid, the
// left line is 240 x 40 at (10, -25), and the preview is a square of 90 at about (-205, -10).
Q7_AsyncGameButton_GridItem::Places Q7_AsyncGameButton_GridItem::Arrange(float W, float H, bool relaid) {
  Places p;
  p.upperX = (relaid ? 0.075f : 0.025f) * W;
  p.upperY = 0.25f * H;
  p.upperWidth = W - 0.5f * H;
  p.upperHeight = 0.4f * H;
  p.leftX = 0.025f * W;
  p.leftY = -0.25f * H;
  p.leftWidth = 0.6f * W;
  p.leftHeight = 0.4f * H;
  p.previewX = W / -1.95f;
  p.previewY = -0.1f * H;
  p.previewSide = 0.9f * H;
  return p;
}

XString Q7_AsyncGameButton_GridItem::ComposeUpperText(const char* gameType, const char* versus, const char* name) {
  // Without a text manager the key itself serves as the format. Null arguments become empty
  // strings, so a missing part just drops out of the line.
  TextMan* texts = TextMan::GetInstance();
  const XString format = texts ? texts->GetText(kUpperTextKey) : XString(kUpperTextKey);
  const XString typed = TextMan::ReplaceToken(format.c_str(), "gametype", gameType ? gameType : "");
  const XString versed = TextMan::ReplaceToken(typed.c_str(), "vs", versus ? versus : "");
  return TextMan::ReplaceToken(versed.c_str(), "name", name ? name : "");
}

void Q7_AsyncGameButton_GridItem::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kUpperTextKey); }

Q7_AsyncGameButton_GridItem::Q7_AsyncGameButton_GridItem() = default;

// The three parts are child windows and go with the tree; the references let go of them here.
Q7_AsyncGameButton_GridItem::~Q7_AsyncGameButton_GridItem() {
  m_UpperText.Reset();
  m_LeftText.Reset();
  m_Preview.Reset();
}

ZelPtr<Q7_AsyncGameButton_GridItem> Q7_AsyncGameButton_GridItem::Create(const BaseGridStruct* desc) {
  // Cast is a dynamic_cast, so a null cell or one of another class comes out as null. The local
  // reference holds the cell until the returned one has taken it over.
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_AsyncGameButton_GridItem, kGrid_AsyncGame, desc);
  return ZelPtr<Q7_AsyncGameButton_GridItem>(Cast(cell.Get()));
}

void Q7_AsyncGameButton_GridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  // A null record or one of another type stops here: the base has had its turn, but the match's
  // own values stay as they were.
  const auto* d = dynamic_cast<const GridItemStruct_AsyncGame*>(desc);
  if (!d) return;
  m_GameId = d->gameId;
  // A null name is stored as the empty string, and CreatePreview turns empty back into null. The
  // slot order must stay the same in both places.
  for (uint32_t i = 0; i < GridItemStruct_AsyncGame::kAccessoryCount; ++i)
    m_AccessoryNames[i] = d->accessoryNames[i] ? d->accessoryNames[i] : "";
  m_VunkClass = d->vunkClass;
  m_VunkPose = d->vunkPose;
  m_FlashColourSet = d->flashColourSet;
  m_FlashPeriod = d->flashPeriod;
  const bool keys = d->textsAreKeys != 0;
  m_GameTypeText = LookUpText(d->gameTypeText, keys);
  m_VersusText = LookUpText(d->versusText, keys);
  m_StandingText = LookUpText(d->standingText, keys);
  m_TurnText = LookUpText(d->turnText, keys);
  // A key's text is the game's own; a name as it stands is another player's.
  m_OpponentName = keys ? LookUpText(d->opponentName, true) : Q7_Contact_GridItem::ShownName(d->opponentName);
}

// ---- The parts ---------------------------------------------------------------------------------

ZelPtr<Q7_StaticText> Q7_AsyncGameButton_GridItem::MakeLine(const char* name, const char* text, float x, float y,
                                                           float width, float height) {
  // Describes one line as a child control at the cell's current text sizes, colour set and
  // visibility. The text arrives finished, looked up or composed, which is why the look-up flag is
  // 0. The result is null if the control made is not a static text.
  ScreenControlStruct_StaticText desc;
  desc.name = name;
  desc.screenIndex = kScreenIndex_Root;
  desc.x = x, desc.y = y, desc.z = 0;
  desc.width = width, desc.height = height;
  desc.textSize = GetTextSize();
  desc.subTextSize = GetSubTextSize();
  desc.textSizeEdge = kTextSizeEdge;
  desc.subTextSizeEdge = kSubTextSizeEdge;
  desc.text = text;
  desc.lookUp = 0;
  desc.justification = 0;
  desc.sceneBin = kPartLayer;
  desc.colourSet = static_cast<uint32_t>(GetColourSet());
  desc.boxRequested = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  desc.shown = IsVisible() ? 1 : 0;
  ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
  return ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(made.Get()));
}

void Q7_AsyncGameButton_GridItem::CreateTexts() {
  // The upper line stands for both: once it exists, neither line is made again.
  if (m_UpperText) return;
  const Places p = Arrange(GetWidth(), GetHeight(), false);
  const XString upper = ComposeUpperText(m_GameTypeText.c_str(), m_VersusText.c_str(), m_OpponentName.c_str());
  m_UpperText = MakeLine(kUpperTextName, upper.c_str(), p.upperX, p.upperY, p.upperWidth, p.upperHeight);
  m_LeftText = MakeLine(kLeftTextName, m_TurnText.c_str(), p.leftX, p.leftY, p.leftWidth, p.leftHeight);
  // Lets the next logic update make the preview.
  m_PreviewPending = false;
}

void Q7_AsyncGameButton_GridItem::CreatePreview() {
  const Places p = Arrange(GetWidth(), GetHeight(), false);
  ScreenControlStruct_Vunk desc;
  desc.name = kPreviewName;
  desc.screenIndex = kScreenIndex_Root;
  desc.x = p.previewX, desc.y = p.previewY, desc.z = 0;
  desc.width = desc.height = p.previewSide;
  desc.sceneBin = kPartLayer;
  desc.vunkClass = m_VunkClass;
  // These pointers borrow from the member strings, which outlive the AddControl call below.
  for (uint32_t i = 0; i < GridItemStruct_AsyncGame::kAccessoryCount; ++i)
    desc.accessories[i] = m_AccessoryNames[i].IsEmpty() ? nullptr : m_AccessoryNames[i].c_str();
  desc.idleGroup = static_cast<uint32_t>(m_VunkPose);
  desc.shown = IsVisible() ? 1 : 0;
  ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
  m_Preview = ZelPtr<Q7_VunkControl>(Q7_VunkControl::Cast(made.Get()));
  // Set whatever AddControl gave back, so a preview that could not be made is not tried again on
  // every update.
  m_PreviewPending = true;
}

uint32_t Q7_AsyncGameButton_GridItem::LogicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseGridItem::LogicUpdate(timeMs);
  // Both tests are needed: the flag is true before the lines exist and again after the attempt, so
  // this runs once for each time CreateTexts clears it.
  if (!m_PreviewPending && !m_Preview) CreatePreview();
  return result;
}

void Q7_AsyncGameButton_GridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  // No upper line means this is the first size change. CreateTexts reads the new size itself, so
  // nothing is left to place.
  if (!m_UpperText) {
    CreateTexts();
    return;
  }
  // A part not made yet is placed when it is made, from the size then.
  const Places p = Arrange(GetWidth(), GetHeight(), true);
  m_UpperText->SetTextSize(GetTextSize());
  m_UpperText->SetSubTextSize(GetSubTextSize());
  m_UpperText->SetPosition(p.upperX, p.upperY, 0);
  m_UpperText->SetSize(p.upperWidth, p.upperHeight);
  if (m_LeftText) {
    m_LeftText->SetTextSize(GetTextSize());
    m_LeftText->SetSubTextSize(GetSubTextSize());
    m_LeftText->SetSize(p.leftWidth, p.leftHeight);
  }
  if (m_Preview) {
    m_Preview->SetVisible(IsVisible());
    m_Preview->SetPosition(p.previewX, p.previewY, 0);
    m_Preview->SetSize(p.previewSide, p.previewSide);
  }
}

void Q7_AsyncGameButton_GridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  // Each part that exists follows the cell, so no line stays on screen for a hidden cell while
  // its preview is still to come.
  const bool visible = IsVisible();
  if (m_UpperText) m_UpperText->SetShown(visible);
  if (m_LeftText) m_LeftText->SetShown(visible);
  if (m_Preview) m_Preview->SetVisible(visible);
}

void Q7_AsyncGameButton_GridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  OnScaleChanged();
}

// ---- Flashing ----------------------------------------------------------------------------------

void Q7_AsyncGameButton_GridItem::ColourLines() {
  // The highlight bit alone decides, so callers must change it before they call this. The preview
  // has no part in the flashing.
  const int32_t set = IsHighlighted() ? m_FlashColourSet : GetColourSet();
  if (m_UpperText) m_UpperText->SetColourSet(set);
  if (m_LeftText) m_LeftText->SetColourSet(set);
}

void Q7_AsyncGameButton_GridItem::SetFlashing(bool on) {
  if (on == IsFlashing()) return;
  // The early return has shown that the state differs, so toggling the bit sets it to the wanted
  // value.
  m_ChangeBits ^= kFlashing;
  // Each switch starts from a full period, so with the default of 500 ms the first highlighted
  // phase lasts 500 ms, whatever an earlier flash had left.
  m_FlashCountdown = m_FlashPeriod;
  if (on)
    m_ChangeBits |= kHighlighted;
  else
    m_ChangeBits &= ~kHighlighted;
  ColourLines();
}

uint32_t Q7_AsyncGameButton_GridItem::GraphicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseGridItem::GraphicUpdate(timeMs);
  const int32_t delta = GetGraphicDelta();
  // A period of 0 has no phases to run through: the cell stays in the one it is in.
  if (!IsFlashing() || delta <= 0 || m_FlashPeriod == 0) return result;
  // The test above let only positive deltas through, so the cast cannot turn a negative one into a
  // huge time.
  uint32_t elapsed = static_cast<uint32_t>(delta);
  // One highlighted and one plain phase: after a whole cycle from a phase's start the cell is
  // at that start again, so a long frame runs through at most one cycle and a part of one.
  const uint32_t cycle = m_FlashPeriod + m_FlashPeriod / 2;
  bool atPhaseStart = false;
  while (elapsed > m_FlashCountdown) {
    // Taking 1 off and adding it back maps whole cycles to a full cycle, not to 0, which gives the
    // same end state as stepping through them. With a period of 500 the cycle is 750: 1500 becomes
    // 750, and 1900 becomes 400.
    if (atPhaseStart && elapsed > cycle) elapsed = (elapsed - 1) % cycle + 1;
    if (elapsed <= m_FlashCountdown) break;
    elapsed -= m_FlashCountdown;
    m_ChangeBits ^= kHighlighted;
    ColourLines();
    // Example with a period of 500, highlighted with 100 ms left, and a frame of 2000 ms: 1900
    // remain at the start of the plain phase and are cut to 400, the plain phase takes 250, and
    // the remaining 150 leave 350 ms of the next highlighted phase.
    m_FlashCountdown = IsHighlighted() ? m_FlashPeriod : m_FlashPeriod / 2;
    atPhaseStart = true;
  }
  // The loop ends only when the rest fits into the current phase, so this cannot wrap below 0. A
  // phase that lands exactly on 0 changes on the next frame with time in it.
  m_FlashCountdown -= elapsed;
  return result;
}
