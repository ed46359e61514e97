/*
 * A text line on a box with an optional country flag to its left. SetText creates the text and
 * flag the first time and afterwards only changes them; the flag's picture is delivered later by
 * LogicUpdate, which idles once nothing is due. GraphicUpdate compares the window's place and size
 * with those last applied and rearranges the parts only on a difference.
 */
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"

#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_HotSeatTextBox, "Q7_HotSeatTextBox", CLSID_Q7_HotSeatTextBox, &g_VunksVUDUnit, 0);
XEntityClass Q7_HotSeatTextBox::s_Class(&s_Q7_HotSeatTextBox_Record, BaseWindow::StaticClass(),
                                        &ZelFactory<Q7_HotSeatTextBox>);

namespace {
constexpr int32_t kBoxStyle = 0;
constexpr uint32_t kJustifyLeft = 4;
constexpr float kChildSide = 128;
// Has static lifetime because the flag's description keeps a pointer to it, not a copy.
const int32_t kNoGraphic = 0;
}  // namespace

Q7_HotSeatTextBox::Q7_HotSeatTextBox() = default;

// The children and the box are child tasks and go with the tree; the references let go here.
Q7_HotSeatTextBox::~Q7_HotSeatTextBox() = default;

void Q7_HotSeatTextBox::Initialize() {
  BaseWindow::Initialize();
  SetText(" ", 0);
  // The guard keeps a second Initialize from adding another box.
  if (!m_Box) {
    m_Box = ControlParts::MakeChildBox(*this, pResource(), kBoxStyle, ResolveSceneBin(kBoxLayer));
    if (m_Box) m_Box->SetVisible(true);
  }
}

void Q7_HotSeatTextBox::SetText(const char* text, uint32_t flagId) {
  // A country past the table (a peer's team list) counts as none.
  const uint32_t country = DeferredFlag::HeldCountry(flagId);
  if (!m_Text) CreateChildren(text, country != 0);
  else m_Text->SetText(text ? text : "", false);
  // The picture itself follows at the next logic update.
  m_FlagLoad.Choose(m_Flag.Get(), country);
  // Needed because LogicUpdate puts the box to idle, and a sleeping box would not deliver the new
  // picture.
  WakeLogic();
}

void Q7_HotSeatTextBox::CreateChildren(const char* text, bool flagShown) {
  ScreenControlStruct_StaticText textRecord;
  ControlParts::FillText(textRecord, "HotText", text ? text : "", kJustifyLeft, kTextLayer, {0, 0, 0},
                         {kChildSide, kChildSide}, textRecord.colourSet, true);
  textRecord.screenIndex = kScreenIndex_Root;
  textRecord.textSizeEdge = "SmallFont";
  m_Text = ControlParts::AddText(*this, textRecord);

  ScreenControlStruct_RecyclableGraphic flagRecord;
  flagRecord.name = "Flag";
  flagRecord.screenIndex = kScreenIndex_Root;
  flagRecord.sceneBin = kFlagLayer;
  flagRecord.x = -20;
  flagRecord.width = flagRecord.height = kChildSide;
  flagRecord.graphicIds = &kNoGraphic;
  flagRecord.graphicCount = 1;
  flagRecord.shown = flagShown ? 1 : 0;
  m_Flag = ZelPtr<Q7_RecyclableStaticGraphic>(
      Q7_RecyclableStaticGraphic::Cast(AddControl(flagRecord, GetParentScreen()).Get()));
}

// Reaches the text and the flag only; the background box keeps the layer it was made on.
void Q7_HotSeatTextBox::SetLayer(uint8_t layer) {
  if (m_Text) m_Text->SetRenderLayer(layer);
  if (m_Flag) m_Flag->SetLayer(layer);
}

void Q7_HotSeatTextBox::Show() {
  BaseWindow::Show();
  if (m_Box) m_Box->SetVisible(true);
  if (m_Text) m_Text->SetShown(true);
  if (m_Flag) m_Flag->SetShown(ShowsFlag());
}

void Q7_HotSeatTextBox::Hide() {
  if (m_Box) m_Box->SetVisible(false);
  if (m_Text) m_Text->SetShown(false);
  if (m_Flag) m_Flag->SetShown(false);
}

// The flag is a square as high as the text, set left of it with a gap of 2.5 percent of the text's
// width. For a text 400 by 40 centred at 0, x is -200 - 20 - 10 = -230. It reads the text's
// current size and position, so those must be set first.
void Q7_HotSeatTextBox::PlaceFlag() {
  if (!m_Text) return;
  const XVector2f size = m_Text->GetSize();
  const XVector3 at = m_Text->GetPosition();
  const float w = size.x, h = size.y;
  m_FlagSize = {h, h};
  m_FlagPosition = {at.x - w / 2 - h / 2 - 0.025f * w, at.y + kFlagRaise * h, at.z};
}

uint32_t Q7_HotSeatTextBox::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  // Visibility is decided again on delivery, since the flag was last switched before its picture
  // had come.
  if (m_FlagLoad.Deliver(m_Flag.Get()))
    m_Flag->SetShown(ShowsFlag());
  else
    IdleUntilDrawn();  // a new flag (SetText) wakes the box
  return 20;
}

// The children stand in the window's own frame, centred on it: a move of the window carries
// them, and a resize gives the box and the text its size.
uint32_t Q7_HotSeatTextBox::GraphicUpdate(uint32_t timeMs) {
  BaseWindow::GraphicUpdate(timeMs);
  const XVector3 position = GetPosition();
  const XVector2f size = GetSize();
  // A negative stored width marks a window not yet placed, so the first pass sets the positions
  // even if the window stands at the origin.
  const bool moved = position.x != m_PlacedPosition.x || position.y != m_PlacedPosition.y ||
                     position.z != m_PlacedPosition.z || m_PlacedSize.x < 0;
  const bool resized = size.x != m_PlacedSize.x || size.y != m_PlacedSize.y;
  m_PlacedPosition = position;
  m_PlacedSize = size;
  if (resized) {
    if (m_Box) m_Box->SetSize(size.x, size.y);
    if (m_Text) m_Text->SetSize(size.x, size.y);
    PlaceFlag();
    if (m_Flag) m_Flag->SetSize(m_FlagSize.x, m_FlagSize.y);
  }
  if (moved) {
    if (m_Box) m_Box->SetPosition(0, 0, 0);
    if (m_Text) m_Text->SetPosition(0, 0, 0);
    PlaceFlag();
    if (m_Flag) m_Flag->SetPosition(m_FlagPosition.x, m_FlagPosition.y, m_FlagPosition.z);
  }
  // A resize alone also shifts the flag, as its offset depends on the text's width: at height 40,
  // going from 400 to 600 wide moves x from -230 to -335. When the window moved too, the branch
  // above has already placed it.
  if (resized && !moved && m_Flag) m_Flag->SetPosition(m_FlagPosition.x, m_FlagPosition.y, m_FlagPosition.z);
  return 0;
}
