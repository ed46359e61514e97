/*
 * Builds and runs the daily bonus panel: today's reward in words, a strip of the cycle's days, a
 * dressed figure and an accept button. Setup turns the web service's record into the day, reward
 * text and picture, which CreateControls then lays out, so Setup has to succeed first. Controls
 * are placed by named edges, each measured from another edge, so a base edge is created before
 * those that hang from it. The accept button and the back handler both end in OnAccept, which may
 * show a card bonus message before it hides the panel and queues the closed callback. CleanUp
 * drops the handler, the callback and the control pointers.
 */
#include "VunksVUD/Shop/Q7_DailyBonusPanel.h"

#include <cstdio>
#include <string>

#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Q7_DailyBonusPanel, "Q7_DailyBonusPanel", CLSID_Q7_DailyBonusPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_DailyBonusPanel::s_Class(&s_Q7_DailyBonusPanel_Record, BasePanel::StaticClass(),
                                         &ZelFactory<Q7_DailyBonusPanel>);

namespace {

using Self = Q7_DailyBonusPanel;
using Call = GenericCallback::ZeroParam<Self>;

// The cards' layer is one below the 30 used for the day pictures, so that the fan lies beneath
// today's picture.
constexpr uint8_t kTextLayer = 30, kCardLayer = 29, kFigureLayer = 31;
constexpr uint32_t kColourTextButton = 2, kColourPanelTitle = 18, kColourStandardIcon = 9, kColourDarkIcon = 11,
                   kColourDefault = 0;
constexpr uint32_t kJustifyCentre = 0, kJustifyTop = 1;
constexpr uint32_t kIconAlignment = 3;
// The figure's idle animations, facing and place in its box.
constexpr uint32_t kFigureIdleGroup = 6, kFigureFacing = 0, kFigureBottom = 2;
constexpr int32_t kCloseBoxStyle = 6;
// Shared by the control and the navigation map, whose entry has to carry the same name as the
// button.
constexpr const char* kCloseName = "closeButton";

// Without a text manager the key itself is returned, so the caller still has something to show.
XString Text(const char* key) {
  TextMan* texts = TextMan::GetInstance();
  return texts ? texts->GetText(key) : XString(key);
}

// Names longer than 63 characters would be cut, and two cut names could become equal. The longest
// built here, such as "DailyBonus_day0_text_bottomedge", has 31.
XString Format(const char* format, uint32_t n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return XString(name);
}

XString Format(const char* format, uint32_t a, uint32_t b) {
  char name[64];
  std::snprintf(name, sizeof name, format, a, b);
  return XString(name);
}

}  // namespace

Q7_DailyBonusPanel::Q7_DailyBonusPanel() = default;
Q7_DailyBonusPanel::~Q7_DailyBonusPanel() = default;

// Appends to the list and leaves what is already in it. The day keys run from FEText.Day1 to
// FEText.Day7, matching those AddStrip builds. The keys of pack names are not among them, since
// GetRewardText takes those from the pack data.
void Q7_DailyBonusPanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {"FEText.DailyBonusTitle", "FEText.DailyBonus_Comeback", "FEText.NumCoins", "FEText.Accept",
                           "FEText.CardBonusPack", "FEText.Ok"});
  for (uint32_t day = 1; day <= kDaysInCycle; ++day) keys.push_back("FEText.Day" + std::to_string(day));
}

// A fraction that grows with the square of the zero-based index: 0.1 for the first day, 0.1135 for
// the fourth (i = 3) and 0.154 for the seventh (i = 6).
float Q7_DailyBonusPanel::BoxWidth(uint32_t i) { return 0.1f + 0.0015f * static_cast<float>(i * i); }

float Q7_DailyBonusPanel::BoxLeft(uint32_t i) {
  // The boxes grow towards the seventh day and so do the gaps between them.
  float x = 0.05f;
  // The gap after box k is 0.02 less 0.0015 * (8 - k): 0.008 after the first and 0.0155 after the
  // sixth. The second box thus starts at 0.05 + 0.1 + 0.008 = 0.158 and the seventh at 0.803,
  // ending at 0.957, inside the panel. A change to BoxWidth or to these factors has to keep that
  // last sum below 1.
  for (uint32_t k = 0; k < i; ++k) x += BoxWidth(k) + 0.02f - 0.0015f * static_cast<float>(kDaysInCycle - k + 1);
  return x;
}

float Q7_DailyBonusPanel::LabelWidth() {
  // 0.9 less six gaps of 0.02 leaves 0.78; a seventh of that, times 0.8, is about 0.089.
  return (0.9f - 0.02f * static_cast<float>(kDaysInCycle - 1)) / static_cast<float>(kDaysInCycle) * 0.8f;
}

// Coins go through the translated sentence with its NumCoins token replaced; a pack gives the
// amount, a space and the pack's translated name. Any other name gives an empty string.
XString Q7_DailyBonusPanel::GetRewardText(int32_t amount, const XString& name) {
  if (name.StartsWith("coin"))
    return TextMan::ReplaceToken(Text("FEText.NumCoins").c_str(), "NumCoins", std::to_string(amount).c_str());
  if (name.StartsWith("CardPack")) {
    const CardPackParserMan* packs = CardPackParserMan::GetInstance();
    // A missing parser counts as "not found", so the next line never reaches through a null
    // pointer. A pack that isn't found leaves just the amount and the space.
    const uint32_t index = packs ? packs->FindPackIndex(name.c_str()) : CardPackParserMan::kNotFound;
    const XString key = index != CardPackParserMan::kNotFound ? packs->GetPackName(index) : XString();
    const XString packName = key.IsEmpty() ? XString() : Text(key.c_str());
    char line[32];
    std::snprintf(line, sizeof line, "%d ", amount);
    XString text(line);
    text.Append(packName.c_str());
    return text;
  }
  return XString();
}

// Matches whole names, not prefixes. The "coin" that Setup stores is not "coins" and would end at
// kGraphicWip, which is why Setup passes over it before calling here.
int32_t Q7_DailyBonusPanel::GetRewardGraphic(const XString& name) {
  if (name == "coins") return kGraphicCoinIcon;
  if (name == "bronzecard") return kGraphicBronzeMini;
  if (name == "silvercard") return kGraphicSilverMini;
  if (name == "goldcard") return kGraphicGoldMini;
  if (name == "gift") return kGraphicGift;
  return kGraphicWip;
}

// Takes four to seven random numbers: one for the class, one for each accessory's test, and one
// more for each accessory worn. An accessory not worn keeps its empty name, which AddFigure reads
// as none. The three counts are divisors and must not be zero.
Q7_DailyBonusPanel::FigureLook Q7_DailyBonusPanel::DrawFigureLook() {
  FigureLook look;
  look.vunkClass = ZelLocalRand() % 4;
  // Each accessory is worn three times in four.
  if (ZelLocalRand() & 3) look.hat = GetHatName(ZelLocalRand() % static_cast<uint32_t>(GetHatCount()));
  if (ZelLocalRand() & 3) look.glasses = GetGlassesName(ZelLocalRand() % static_cast<uint32_t>(GetGlassesCount()));
  if (ZelLocalRand() & 3)
    look.moustache = GetMoustacheName(ZelLocalRand() % static_cast<uint32_t>(GetMoustacheCount()));
  return look;
}

ZelResult Q7_DailyBonusPanel::Setup(const BasePanelStruct& record) {
  // The exact type code is required because the record is cast to PanelStruct_DailyBonus below.
  // Both failure returns come before any of this class's own fields change.
  if (!record.IsOfType(kPanel_DailyBonus) || record.typeCode != kPanel_DailyBonus) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  const auto& r = static_cast<const PanelStruct_DailyBonus&>(record);
  m_ClosedCallback = r.callback;
  // Whatever the web service sent, the day is one of the cycle's seven.
  const uint32_t day = static_cast<uint32_t>(r.day) % kDaysInCycle;
  // A remainder of 0 stands for the seventh day: 7 and 0 both give 7, while 9 gives 2. m_Day is
  // therefore 1 to 7 after Setup, and OnAccept can use 0 as a mark of its own.
  m_Day = day == 0 ? kDaysInCycle : day;
  // The rewards named are those the award reader credits, with the amounts it accepts: the
  // player is shown what was added and nothing of the text as it came.
  m_RewardNames.clear();
  m_RewardAmounts.clear();
  for (const CoinRewards::AwardEntry& entry : CoinRewards::ReadAwardText(r.rewards.c_str())) {
    // Names and amounts are parallel lists, so each entry must add to both. Coins are stored as
    // "coin", the spelling that the picture loop below compares with.
    m_RewardNames.push_back(entry.kind == CoinRewards::AwardEntry::kCoins ? XString("coin") : entry.packId);
    m_RewardAmounts.push_back(static_cast<int32_t>(entry.amount));
  }
  const XString dayKey = Format("FEText.Day%u", m_Day);
  TextMan* texts = TextMan::GetInstance();
  XString dayName = texts ? texts->GetTextOrEmpty(dayKey.c_str()) : XString();
  // A day without a translation shows its key. The lookup that returns an empty string is used so
  // that this case can be told apart.
  if (dayName.IsEmpty()) dayName = dayKey;
  m_TodayText = XString();
  // With a day name D and reward texts A and B the result is "D: A! B!". With no accepted reward
  // the text stays empty, and the third and later rewards are not mentioned.
  if (!m_RewardNames.empty()) {
    // One reward, or the first two of more.
    m_TodayText = dayName;
    m_TodayText.Append(": ");
    m_TodayText.Append(GetRewardText(m_RewardAmounts[0], m_RewardNames[0]).c_str());
    m_TodayText.Append("!");
    if (m_RewardNames.size() > 1) {
      m_TodayText.Append(" ");
      m_TodayText.Append(GetRewardText(m_RewardAmounts[1], m_RewardNames[1]).c_str());
      m_TodayText.Append("!");
    }
  }
  // Today's picture: the coin unless a reward names another; a card pack adds the fan.
  m_TodayGraphic = kGraphicCoinIcon;
  m_CardFan = false;
  // If several rewards name a picture, the last one wins. A pack never replaces the picture; it
  // only sets the fan, so coins with a pack show the coin over the cards.
  for (const XString& name : m_RewardNames) {
    if (name.StartsWith("CardPack"))
      m_CardFan = true;
    else if (!(name == "coin"))
      m_TodayGraphic = GetRewardGraphic(name);
  }
  m_Edges.clear();
  m_Edges.push_back(EdgeId(ScreenEdgeManager::FindEdge(record.topEdge)));
  m_Edges.push_back(EdgeId(ScreenEdgeManager::FindEdge(record.bottomEdge)));
  m_Edges.push_back(EdgeId(ScreenEdgeManager::FindEdge(record.leftEdge)));
  m_Edges.push_back(EdgeId(ScreenEdgeManager::FindEdge(record.rightEdge)));
  // The names are kept as well as the edges, because Edge and the strip refer to the panel's sides
  // by name when the controls are created later.
  m_TopName = record.topEdge;
  m_BottomName = record.bottomEdge;
  m_LeftName = record.leftEdge;
  m_RightName = record.rightEdge;
  return ZEL_OK;
}

// Finds or creates a named edge at a fraction of the panel's size from the base edge, and keeps it
// in m_Edges until CleanUp. Positive fractions go up or right, negative ones down or left. With
// byWidth a vertical distance is measured by the panel's width instead of its height.
void Q7_DailyBonusPanel::Edge(const char* name, const char* base, bool vertical, float fraction, bool byWidth) {
  // Measured between the panel's top and bottom, or its left and right.
  const bool height = vertical && !byWidth;
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(
      name, base, height ? m_TopName.c_str() : m_LeftName.c_str(), height ? m_BottomName.c_str() : m_RightName.c_str(),
      fraction, vertical ? kEdgeAxis_Vertical : kEdgeAxis_Horizontal));
}

void Q7_DailyBonusPanel::AddEdges() {
  const char *T = m_TopName.c_str(), *B = m_BottomName.c_str(), *L = m_LeftName.c_str(), *R = m_RightName.c_str();
  constexpr bool kV = true, kH = false;
  Edge("DailyBonus_centreEdge", L, kH, 0.5f);
  Edge("DailyBonus_TitleTop", T, kV, -0.1f);
  Edge("DailyBonus_TitleBottom", "DailyBonus_TitleTop", kV, -0.17f);
  Edge("DailyBonus_left", L, kH, 0.4f);
  Edge("DailyBonus_right", R, kH, -0.05f);
  Edge("DailyBonus_TodayTop", "DailyBonus_TitleBottom", kV, 0.0f);
  Edge("DailyBonus_TodayBottom", "DailyBonus_TodayTop", kV, -0.15f);
  Edge("DailyBonus_Today2Top", "DailyBonus_TodayBottom", kV, 0.0f);
  Edge("DailyBonus_Today2Bottom", "DailyBonus_Today2Top", kV, -0.15f);
  Edge("DailyBonus_ItemBottom", "DailyBonus_Today2Bottom", kV, -0.18f);
  Edge("DailyBonus_CardItemBottom", "DailyBonus_Today2Bottom", kV, -0.144f);
  // The button is 0.1 of the panel's width high and straddles the bottom edge: 0.05 above it and
  // 0.05 below. Measuring by width ties its height to its width, which is 0.4 of the same length.
  Edge("DailyBonus_CloseButton_Top", B, kV, 0.05f, true);
  Edge("DailyBonus_CloseButton_Bottom", "DailyBonus_CloseButton_Top", kV, -0.1f, true);
  Edge("DailyBonus_CloseButton_left", "DailyBonus_centreEdge", kH, -0.2f);
  Edge("DailyBonus_CloseButton_right", "DailyBonus_centreEdge", kH, 0.2f);
  (void)R;
}

void Q7_DailyBonusPanel::AddTexts(BaseScreen& screen) {
  const struct {
    const char *name, *text;
    bool key;
    const char* font;
    uint32_t colourSet;
    const char *top, *bottom;
  } rows[] = {
      {"titleText", "FEText.DailyBonusTitle", true, "LargeFont", kColourPanelTitle, "DailyBonus_TitleTop",
       "DailyBonus_TitleBottom"},
      {"todayText", m_TodayText.c_str(), false, "MediumFont", kColourTextButton, "DailyBonus_TodayTop",
       "DailyBonus_TodayBottom"},
      {"nextText", "FEText.DailyBonus_Comeback", true, "SmallFont", kColourTextButton, "DailyBonus_Today2Top",
       "DailyBonus_Today2Bottom"},
  };
  for (uint32_t i = 0; i < 3; ++i) {
    ScreenControlStruct_StaticText text;
    text.name = rows[i].name;
    text.screenIndex = GetScreenIndex();
    text.sceneBin = kTextLayer;
    text.text = rows[i].text;
    // Today's text is already composed and translated, so it is passed as it is; the other two
    // rows are keys to look up.
    text.lookUp = rows[i].key ? 1 : 0;
    text.textSizeEdge = rows[i].font;
    text.colourSet = rows[i].colourSet;
    text.justification = kJustifyTop;
    text.topEdge = rows[i].top;
    text.bottomEdge = rows[i].bottom;
    text.leftEdge = "DailyBonus_left";
    text.rightEdge = "DailyBonus_right";
    ZelPtr<BaseWindow> made = screen.AddControl(&text);
    (i == 0 ? m_TitleText : i == 1 ? m_TodayTextControl : m_LastText) = made;
  }
}

// Each day gets its own edges, a picture and a label. The edge names contain the day's index
// because edges are found by name, and days sharing a name would share a position.
void Q7_DailyBonusPanel::AddStrip(BaseScreen& screen) {
  const char *L = m_LeftName.c_str();
  const float d = LabelWidth();
  for (uint32_t i = 0; i < kDaysInCycle; ++i) {
    const float w = BoxWidth(i), x = BoxLeft(i);
    const XString top = Format("DailyBonus_day%u_topedge", i), left = Format("DailyBonus_day%u_leftedge", i),
                  right = Format("DailyBonus_day%u_rightedge", i),
                  textBottom = Format("DailyBonus_day%u_text_bottomedge", i),
                  textLeft = Format("DailyBonus_day%u_text_leftedge", i),
                  textRight = Format("DailyBonus_day%u_text_rightedge", i);
    // The same w serves as the picture's height, in parts of the panel's height, and as its width,
    // in parts of the panel's width, so later days grow both ways.
    Edge(top.c_str(), "DailyBonus_ItemBottom", true, w);
    Edge(left.c_str(), L, false, x);
    Edge(right.c_str(), left.c_str(), false, w);
    Edge(textBottom.c_str(), "DailyBonus_ItemBottom", true, -0.15f);
    Edge(textLeft.c_str(), L, false, x + w / 2 - d / 2);
    Edge(textRight.c_str(), textLeft.c_str(), false, d);

    const uint32_t day = i + 1;
    // Starts with today's values and changes them for the other days. With m_Day = 3, days 1 and 2
    // get the tick, day 3 its reward picture, and days 4 to 7 the lock in the dark colour.
    int32_t picture = m_TodayGraphic;
    uint32_t colourSet = kColourStandardIcon;
    if (day < m_Day) {
      picture = kGraphicTick;
    } else if (day > m_Day) {
      picture = kGraphicLocked;
      colourSet = kColourDarkIcon;
    }
    const XString picName = Format("DayPic_%u", i);
    ScreenControlStruct_StaticGraphic pic;
    pic.name = picName.c_str();
    // The record points at this local and at the local name strings, so they have to live until
    // AddControl has returned.
    pic.graphicIds = &picture;
    pic.graphicCount = 1;
    pic.sceneBin = kTextLayer;
    pic.alignment = kIconAlignment;
    pic.rotation = 0;
    pic.colourSet = colourSet;
    pic.topEdge = top.c_str();
    pic.bottomEdge = "DailyBonus_ItemBottom";
    pic.leftEdge = left.c_str();
    pic.rightEdge = right.c_str();
    (void)AddControl(pic, &screen);

    if (day == m_Day && m_CardFan) {
      // Three small bronze cards fanned under today's picture, whatever the pack.
      for (uint32_t j = 0; j < 3; ++j) {
        const XString cardTop = Format("DailyBonus_day%u_card%u_topedge", i, j),
                      cardLeft = Format("DailyBonus_day%u_card%u_leftedge", i, j),
                      cardRight = Format("DailyBonus_day%u_card%u_rightedge", i, j);
        Edge(cardTop.c_str(), "DailyBonus_CardItemBottom", true, w);
        // For j = 0, 1, 2 the cards start 0.01 left of the picture, level with it and 0.01 right
        // of it, turned by 0.2, 0 and -0.2.
        Edge(cardLeft.c_str(), L, false, x - 0.01f + 0.01f * static_cast<float>(j));
        Edge(cardRight.c_str(), cardLeft.c_str(), false, w);
        const int32_t card = kGraphicBronzeMini;
        // No day index is needed in this name, since only today's box can have a fan.
        const XString cardName = Format("tick_%u", j);
        ScreenControlStruct_StaticGraphic fan;
        fan.name = cardName.c_str();
        fan.graphicIds = &card;
        fan.graphicCount = 1;
        fan.sceneBin = kCardLayer;
        fan.alignment = kIconAlignment;
        fan.rotation = 0.2f - 0.2f * static_cast<float>(j);
        fan.colourSet = colourSet;
        fan.topEdge = cardTop.c_str();
        fan.bottomEdge = "DailyBonus_CardItemBottom";
        fan.leftEdge = cardLeft.c_str();
        fan.rightEdge = cardRight.c_str();
        (void)AddControl(fan, &screen);
      }
    }

    const XString labelKey = Format("FEText.Day%u", day);
    ScreenControlStruct_StaticText label;
    label.name = "dayText";
    label.screenIndex = GetScreenIndex();
    label.text = labelKey.c_str();
    label.lookUp = 1;
    label.textSizeEdge = "MediumFont";
    label.sceneBin = kTextLayer;
    label.colourSet = kColourTextButton;
    label.justification = kJustifyCentre;
    label.topEdge = "DailyBonus_ItemBottom";
    label.bottomEdge = textBottom.c_str();
    label.leftEdge = left.c_str();
    label.rightEdge = right.c_str();
    // Replaced on each pass, so after the strip it holds the seventh day's label and no longer the
    // line AddTexts stored.
    m_LastText = screen.AddControl(&label);
  }
}

void Q7_DailyBonusPanel::AddFigure(BaseScreen& screen) {
  ScreenControlStruct_Vunk vunk;
  vunk.screenIndex = GetScreenIndex();
  vunk.sceneBin = kFigureLayer;
  vunk.colourSet = kColourDefault;
  vunk.topEdge = "DailyBonus_TitleTop";
  vunk.bottomEdge = "DailyBonus_Today2Bottom";
  vunk.leftEdge = m_LeftName.c_str();
  vunk.rightEdge = "DailyBonus_left";
  vunk.vunkClass = m_Look.vunkClass;
  // An empty name is passed as null, meaning the accessory is not worn. The other pointers lead
  // into m_Look, a member, and so outlast this call.
  vunk.accessories[0] = m_Look.hat.IsEmpty() ? nullptr : m_Look.hat.c_str();
  vunk.accessories[1] = m_Look.glasses.IsEmpty() ? nullptr : m_Look.glasses.c_str();
  vunk.accessories[2] = m_Look.moustache.IsEmpty() ? nullptr : m_Look.moustache.c_str();
  vunk.accessories[3] = nullptr;
  vunk.animation = nullptr;
  vunk.idleGroup = kFigureIdleGroup;
  vunk.facing = kFigureFacing;
  vunk.placement = kFigureBottom;
  vunk.shown = 1;
  vunk.tapReaction = 0;
  // If the control made is missing or of another class, the cast gives null and the figure is
  // simply not shown.
  m_Figure = ZelPtr<Q7_VunkControl>(dynamic_cast<Q7_VunkControl*>(screen.AddControl(&vunk).Get()));
  if (m_Figure) m_Figure->SetShown(true);
}

void Q7_DailyBonusPanel::AddCloseButton(BaseScreen& screen) {
  ScreenControlStruct_StaticText close;
  close.name = kCloseName;
  close.screenIndex = GetScreenIndex();
  close.text = "FEText.Accept";
  close.lookUp = 1;
  close.textSizeEdge = "MediumFont";
  close.sceneBin = kTextLayer;
  close.colourSet = kColourTextButton;
  close.justification = kJustifyCentre;
  close.boxStyle = kCloseBoxStyle;
  // The same method as the back handler's, so pressing the button and going back have one effect.
  close.callback = Call::Make(&Self::OnAccept, this);
  close.topEdge = "DailyBonus_CloseButton_Top";
  close.bottomEdge = "DailyBonus_CloseButton_Bottom";
  close.leftEdge = "DailyBonus_CloseButton_left";
  close.rightEdge = "DailyBonus_CloseButton_right";
  m_CloseButton = screen.AddControl(&close);
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kCloseName);
  nav.SetSelected(kCloseName);
}

void Q7_DailyBonusPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  // The figure's look is drawn first, so that its seven draws follow one another.
  m_Look = DrawFigureLook();
  // The edges come before the controls that name them, and AddStrip also hangs its own edges from
  // DailyBonus_ItemBottom, which is made here.
  AddEdges();
  AddTexts(*screen);
  AddStrip(*screen);
  AddFigure(*screen);
  AddCloseButton(*screen);
}

// Registers OnAccept as the back handler; -1 in m_BackHandlerId means that none is registered. A
// handler left from an earlier showing is removed first, so that the panel never holds two.
void Q7_DailyBonusPanel::OnShowing() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) {
    m_BackHandlerId = -1;
    return;
  }
  if (m_BackHandlerId != -1) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandlerId));
  m_BackHandlerId = man->PushBackHandler(Call::Make(&Self::OnAccept, this));
}

// On days 1 to 6 one call closes the panel. On day 7 the first call removes the back handler,
// plays the sound, sets m_Day to 0 and shows the card bonus message. Its OK calls this again: the
// handler is now -1, so there is no second sound, and m_Day is no longer 7, so the panel closes.
// Without a screen or a frontend manager the message is left out.
void Q7_DailyBonusPanel::OnAccept() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (man && m_BackHandlerId != -1) {
    man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandlerId));
    man->PlayCursorSelectSound();
    m_BackHandlerId = -1;
  }
  BaseScreen* screen = GetParentScreen();
  if (m_Day == kDaysInCycle && screen && man) {
    // The card bonus first; its OK comes back here and closes the panel.
    m_Day = 0;
    ZelPtr<FrontEndCallback> ok = Call::Make(&Self::OnAccept, this), none;
    FrontendMan::PopUpNotification(screen, nullptr, "FEText.CardBonusPack", "FEText.Ok", ok, nullptr, none, nullptr,
                                   nullptr, nullptr, true);
    return;
  }
  if (screen) screen->HidePanel(GetScreenIndex());
  // Run once: a second press while the panel slides out lets no second message through.
  const ZelPtr<FrontEndCallback> closed = m_ClosedCallback;
  m_ClosedCallback.Reset();
  if (closed) closed->Queue(GetName().c_str(), -1);
}

// Works whether or not the panel was accepted. A closed callback still waiting is dropped without
// being queued, so only OnAccept reports the closing. The base class is cleaned up last, after
// this panel has let go of its controls and edges.
void Q7_DailyBonusPanel::CleanUp() {
  if (m_BackHandlerId != -1)
    if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_BackHandlerId));
  m_BackHandlerId = -1;
  m_ClosedCallback.Reset();
  m_TitleText.Reset();
  m_TodayTextControl.Reset();
  m_LastText.Reset();
  m_CloseButton.Reset();
  m_Figure.Reset();
  m_Edges.clear();
  BasePanel::CleanUp();
}
