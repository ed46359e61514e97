/*
 * Supplies what the shop screens share: the title, the animated coin readout, the way back and
 * helpers for page boxes, edges and sounds. Initialize builds the controls, sets m_DisplayedCoins
 * to the real balance and forces the first text; after that LogicUpdate moves the number one step
 * per call. The readout polls the balance from CommonGameData, so a purchase needs no notice to
 * this screen. A derived screen runs this Initialize before adding its own controls and this
 * CleanUp after releasing them.
 */
#include "VunksVUD/Shop/Q7_GenericShopScreen.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/MiscSoundTable.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"

ZEL_CLASS_RECORD(Q7_GenericShopScreen, "Q7_GenericShopScreen", CLSID_Q7_GenericShopScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_GenericShopScreen::s_Class(&s_Q7_GenericShopScreen_Record, Q7_GenericScreen::StaticClass(),
                                           &ZelFactory<Q7_GenericShopScreen>);

namespace {
constexpr uint32_t kMenuTitleColourSet = 16, kStandardIconColourSet = 9;
constexpr uint32_t kIconEdgeColour = 0xFFFF0000u, kTextEdgeColour = 0xFF0000FFu;

// Without game data the balance reads as 0, so the readout still has a number to show.
uint32_t Balance() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->GetCoins() : 0;
}

void ColourEdges(const BaseScreenControlStruct& desc, uint32_t colour) {
  for (const char* name : {desc.topEdge, desc.bottomEdge, desc.leftEdge, desc.rightEdge})
    if (name) ScreenEdgeManager::SetEdgeDebugColour(ScreenEdgeManager::FindEdge(name), colour);
}
}  // namespace

Q7_GenericShopScreen::Q7_GenericShopScreen() = default;
Q7_GenericShopScreen::~Q7_GenericShopScreen() {
  m_CoinText.Reset();
  m_ShopTitle.Reset();
}

void Q7_GenericShopScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back(kTitleKey);
  keys.emplace_back(kNumCoinsKey);
}

void Q7_GenericShopScreen::PlayShopSound(const char* name) {
  const auto play = GetUiHooks().playMiscSound;
  // Does nothing without the hook or a name. The hook takes a table index, so the name is searched
  // for and the first match is played.
  if (!play || !name) return;
  for (uint32_t i = 0; i < kNumMiscSounds; ++i)
    if (std::strcmp(GetMiscSoundEntry(i), name) == 0) return play(i);
}

void Q7_GenericShopScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  CreateTitle();
  CreateCoinDisplay();
  // Set before the forced update: the shown value then equals the balance, no step is taken, and
  // the first text is the true number instead of a count up from 0.
  m_DisplayedCoins = static_cast<double>(Balance());
  UpdateCoinDisplay(true);
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

uint32_t Q7_GenericShopScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  UpdateCoinDisplay(false);
  return 20;
}

void Q7_GenericShopScreen::CleanUp() {
  m_ShopTitle.Reset();
  m_CoinText.Reset();
  Q7_GenericScreen::CleanUp();
}

void Q7_GenericShopScreen::SetTitleText(const char* key) {
  if (m_ShopTitle) m_ShopTitle->SetText(key, true);
}

void Q7_GenericShopScreen::CreateTitle() {
  ScreenControlStruct_StaticText title;
  title.name = kTitleName;
  title.screenIndex = kRootIndex;
  GetSlotEdges(kTitleSlot, &title);
  ScreenControlStruct_StaticText across;
  GetSlotEdges(kFullPanelSlot, &across);
  // The title keeps the top and bottom of its own slot but takes the sides of the full panel, so
  // it spans the panel's width. The second record serves just to fetch those two names.
  title.leftEdge = across.leftEdge;
  title.rightEdge = across.rightEdge;
  title.textSizeEdge = "LargeFont";
  title.text = kTitleKey;
  title.lookUp = 1;
  title.colourSet = kMenuTitleColourSet;
  title.sceneBin = 27;
  title.justification = 0;
  m_ShopTitle = ZelPtr<Q7_StaticText>(dynamic_cast<Q7_StaticText*>(AddControl(&title).Get()));
}

void Q7_GenericShopScreen::CreateCoinDisplay() {
  ScreenControlStruct_StaticText number;
  number.name = kCoinTextName;
  number.screenIndex = kRootIndex;
  GetSlotEdges(kCoinTextSlot, &number);
  number.textSizeEdge = "LargeFont";
  // A literal blank, not a key; the forced update in Initialize writes the first number.
  number.text = " ";
  number.lookUp = 0;
  number.justification = Q7_StaticText::kJustifyLeft;
  number.sceneBin = 28;
  m_CoinText = ZelPtr<Q7_StaticText>(dynamic_cast<Q7_StaticText*>(AddControl(&number).Get()));

  ScreenControlStruct_StaticGraphic icon;
  icon.name = kCoinGraphicName;
  icon.screenIndex = kRootIndex;
  GetSlotEdges(kCoinIconSlot, &icon);
  // The record holds a pointer to the ids, not the ids themselves; being static, this one stays
  // valid after the function returns.
  static const int32_t kCoinIcon = kCoinIconGraphic;
  icon.graphicIds = &kCoinIcon;
  icon.graphicCount = 1;
  icon.alignment = Q7_StaticGraphic::kAlignRight;
  icon.dropShadow = 1;
  icon.colourSet = kStandardIconColourSet;
  icon.sceneBin = 27;
  (void)AddControl(&icon);

  ColourEdges(icon, kIconEdgeColour);
  ColourEdges(number, kTextEdgeColour);
}

void Q7_GenericShopScreen::UpdateCoinDisplay(bool force) {
  if (!m_CoinText) return;
  const double balance = static_cast<double>(Balance());
  if (m_DisplayedCoins != balance) {
    // From 100 shown with a balance of 50, the first step is -5 and shows 95; the next is -4.5,
    // giving 90.5, shown as 90. Once the gap is 1 coin or less the value snaps to the balance.
    // Without the snap the steps would go on shrinking and the text would be rebuilt long after
    // the number stood still.
    const double step = (balance - m_DisplayedCoins) / 10.0;
    if (std::fabs(step) > 0.1)
      m_DisplayedCoins += step;
    else
      m_DisplayedCoins = balance;
  } else if (!force) {
    return;
  }
  TextMan* texts = TextMan::GetInstance();
  const XString line = texts ? texts->GetText(kNumCoinsKey) : XString(kNumCoinsKey);
  // The largest 32-bit value has ten digits, so 16 bytes hold it with its terminator.
  char value[16];
  std::snprintf(value, sizeof(value), "%u", static_cast<uint32_t>(std::trunc(m_DisplayedCoins)));
  const XString shown = TextMan::ReplaceToken(line.c_str(), "NumCoins", value);
  m_CoinText->SetText(shown.c_str(), false);
  ++m_CoinTextBuilds;
}

ZelPtr<BaseWindow> Q7_GenericShopScreen::AddPageBox(const char* name, ScreenControlStruct_Box& box) {
  box.name = name;
  box.screenIndex = kRootIndex;
  // Writes the slot's edge names into the caller's record, which KeepBoxEdge reads; call this
  // before placing edges on the box.
  GetSlotEdges(kFullPanelSlot, &box);
  box.sceneBin = 26;
  box.boxStyle = 1;
  return AddControl(&box);
}

void Q7_GenericShopScreen::KeepBoxEdge(std::vector<EdgeId>& edges, const ScreenControlStruct_Box& box,
                                       uint32_t axis, const char* name, const char* base, float fraction) {
  const bool vertical = axis == kEdgeAxis_Vertical;
  edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, vertical ? box.topEdge : box.leftEdge,
                                                               vertical ? box.bottomEdge : box.rightEdge, fraction, axis));
}
