/*
 * Shows one card pack with its price and carries out the purchase. The stack entry carries the
 * pack's index to SetPack, which also reads whether a free pack is waiting; both must be known
 * before Initialize, because the controls are built from them. CreateControls first lays down
 * named edges and then hangs the controls on them. BuyPack checks the save and the funds, adds the
 * cards, replaces this screen with the one for new cards, and then takes the coins or the free
 * award and saves.
 */
#include "VunksVUD/Shop/Q7_ConfirmBuyCardsScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Shop/Q7_CardPackGridItem.h"
#include "VunksVUD/Shop/Q7_NewCardsScreen.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_ConfirmBuyCardsScreen, "Q7_ConfirmBuyCardsScreen", CLSID_Q7_ConfirmBuyCardsScreen,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_ConfirmBuyCardsScreen::s_Class(&s_Q7_ConfirmBuyCardsScreen_Record,
                                               Q7_GenericShopScreen::StaticClass(),
                                               &ZelFactory<Q7_ConfirmBuyCardsScreen>);

namespace {
using Self = Q7_ConfirmBuyCardsScreen;
using Edges = ScreenEdgeManager;
constexpr uint32_t kPanelTitleColourSet = 18, kMultiLineColourSet = 19, kStandardIconColourSet = 9;
// Records take the icon id by address, so it is a constant of static lifetime and not a local.
const int32_t kCoinIcon = Q7_GenericShopScreen::kCoinIconGraphic;

// Without the parser the key is built from an empty pack id.
XString PackKey(uint32_t pack) {
  const CardPackParserMan* packs = CardPackParserMan::GetInstance();
  return CoinRewards::FreePackKey(packs ? packs->GetPackID(pack).c_str() : "");
}

// A template because text and graphic records both carry these fields.
template <class Record>
void OnEdges(Record& desc, const char* name, const char* top, const char* bottom, const char* left,
             const char* right, uint8_t layer) {
  desc.name = name;
  desc.screenIndex = BaseScreen::kRootIndex;
  desc.topEdge = top;
  desc.bottomEdge = bottom;
  desc.leftEdge = left;
  desc.rightEdge = right;
  desc.sceneBin = layer;
}
}  // namespace

Q7_ConfirmBuyCardsScreen::Entry::Entry(uint32_t pack) : ScreenStack(kName, CLSID_Q7_ConfirmBuyCardsScreen), m_Pack(pack) {}

void Q7_ConfirmBuyCardsScreen::Entry::Prepare(BaseScreen* screen) {
  // A screen of another class is left as it is.
  if (auto* confirm = dynamic_cast<Q7_ConfirmBuyCardsScreen*>(screen)) confirm->SetPack(m_Pack);
}

Q7_ConfirmBuyCardsScreen::Q7_ConfirmBuyCardsScreen() = default;

Q7_ConfirmBuyCardsScreen::~Q7_ConfirmBuyCardsScreen() {
  m_BuyButton.Reset();
  m_PackPicture.Reset();
  m_CostText.Reset();
  m_CostIcon.Reset();
  m_Description.Reset();
  m_Title.Reset();
  m_ConfirmBox.Reset();
}

void Q7_ConfirmBuyCardsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kBuyKey, kFreeKey, kNoFundsKey, kNoSaveKey, kOkKey}) keys.emplace_back(key);
}

void Q7_ConfirmBuyCardsScreen::ScreenStackPush(uint32_t pack) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushScreenStack(new Entry(pack));
  man->ShowTopScreen();
}

uint32_t Q7_ConfirmBuyCardsScreen::ReadFreeCounter(const char* key) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return 0;
  // Gives the key a default of 0 before the read. The true flag sets this apart from the real
  // write in BuyPack, which passes false.
  store->SetUInt(SaveDictionaryStore::kSettingsDictionary, key, 0, true);
  // A larger stored count reads as kMaxFreePacks, and using one free pack then writes back one
  // less than that maximum.
  return std::min(store->GetUInt(SaveDictionaryStore::kSettingsDictionary, key), CoinRewards::kMaxFreePacks);
}

void Q7_ConfirmBuyCardsScreen::SetPack(uint32_t pack) {
  m_Pack = pack;
  // Decided once here. The page and BuyPack both go by m_Free, so what the button offers is what
  // is charged, even if the counter changes while the page is open.
  m_Free = ReadFreeCounter(PackKey(pack).c_str()) != 0;
}

void Q7_ConfirmBuyCardsScreen::Initialize() {
  Q7_GenericShopScreen::Initialize();
  SetTitleText(kTitleKey);
  CreateControls();
  SetupNavigation();
}

uint32_t Q7_ConfirmBuyCardsScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericShopScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_ConfirmBuyCardsScreen::CleanUp() {
  m_ConfirmBox.Reset();
  m_Title.Reset();
  m_Description.Reset();
  m_CostIcon.Reset();
  m_CostText.Reset();
  m_PackPicture.Reset();
  m_BuyButton.Reset();
  Q7_GenericShopScreen::CleanUp();
  // The edges go last, after the controls that were placed on them.
  m_Edges.clear();
}

void Q7_ConfirmBuyCardsScreen::CreateControls() {
  const CardPackParserMan* packs = CardPackParserMan::GetInstance();
  ScreenControlStruct_Box box;
  // The box record goes in blank and its edge names are read from it just below, so this call has
  // to come first.
  m_ConfirmBox = AddPageBox("ConfirmBox", box);

  const char *top = box.topEdge, *bottom = box.bottomEdge, *left = box.leftEdge, *right = box.rightEdge;
  // Vertical edges measure the box's height, horizontal ones its width.
  const auto vertical = [&](const char* name, const char* base, float fraction) {
    KeepBoxEdge(m_Edges, box, kEdgeAxis_Vertical, name, base, fraction);
  };
  const auto horizontal = [&](const char* name, const char* base, float fraction) {
    KeepBoxEdge(m_Edges, box, kEdgeAxis_Horizontal, name, base, fraction);
  };
  const auto length = [&](const char* name, float fraction) {
    // An edge of this name that is already alive is shared, and it keeps the fraction it was made
    // with.
    if (const int32_t live = Edges::FindEdge(name); live >= 0) {
      m_Edges.emplace_back(live);
      return;
    }
    EdgeRelativeOffset edge;
    m_Edges.push_back(edge.CreateLength(name, EdgeId(Edges::FindEdge("CardPackDesc_Top")),
                                        EdgeId(Edges::FindEdge("CardPackDesc_Bottom")), false, fraction, 1.0f));
  };
  // Edges are made in order of dependence: one that serves as a base must exist before the edges
  // measured from it. Negative vertical fractions go down, positive ones up. In a box 1000 high
  // the title lies 70 to 220 below the top, the description 260 to 800 and the cost row 840 to
  // 960.
  vertical("CardPackTitle_Top", top, -0.07f);
  vertical("CardPackTitle_Bottom", "CardPackTitle_Top", -0.15f);
  horizontal("CardPackTitle_Left", left, 0.05f);
  horizontal("CardPackTitle_Right", left, 0.65f);
  vertical("CardPackDesc_Top", "CardPackTitle_Bottom", -0.04f);
  vertical("CardPackDesc_Bottom", bottom, 0.2f);
  // The two font limits are shares of the description's height, so its top and bottom must exist
  // by now. At a height of 120 the text may be 24 high at most and 10 at least.
  length("CardPackDesc_FontMax", 0.2f);
  length("CardPackDesc_FontMin", 0.083333336f);
  vertical("CostGraphic_Top", "CardPackDesc_Bottom", -0.04f);
  vertical("CostGraphic_Bottom", bottom, 0.04f);
  horizontal("CostGraphic_Left", left, 0.01f);
  // The icon about as wide as it is high.
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed("CostGraphic_Right", "CostGraphic_Left",
                                                                  "CostGraphic_Top", "CostGraphic_Bottom", 1.009009f,
                                                                  kEdgeAxis_Horizontal));
  horizontal("CostText_Left", "CostGraphic_Right", 0.01f);
  horizontal("CardPackGraphic_Left", "CardPackTitle_Right", 0.01f);
  horizontal("CardPackGraphic_Right", right, -0.05f);
  vertical("CardPackGraphic_Bottom", top, -0.62f);
  // The button starts 0.04 of the box's height below the picture and ends at the cost row's top
  // edge, so that edge is needed even when the cost is hidden.
  vertical("BuyButton_Top", top, -0.66f);
  horizontal("BuyButton_Left", "CardPackGraphic_Left", 0.015f);
  horizontal("BuyButton_Right", "CardPackGraphic_Right", -0.015f);

  const XString name = packs ? packs->GetPackName(m_Pack) : XString();
  ScreenControlStruct_StaticText title;
  OnEdges(title, "Title", "CardPackTitle_Top", "CardPackTitle_Bottom", "CardPackTitle_Left", "CardPackTitle_Right", 29);
  title.text = name.c_str();
  // The parser gives a text key here, so the control looks it up; the cost line below is finished
  // text and turns this off.
  title.lookUp = 1;
  title.textSizeEdge = "LargeFont";
  title.justification = 0;
  title.colourSet = kPanelTitleColourSet;
  m_Title = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&title).Get()));

  const XString desc = packs ? packs->GetPackDesc(m_Pack) : XString();
  ScreenControlStruct_StaticText description;
  OnEdges(description, "CardPackDesc", "CardPackDesc_Top", "CardPackDesc_Bottom", "CardPackTitle_Left",
          "CardPackTitle_Right", 29);
  description.text = desc.c_str();
  description.lookUp = 1;
  description.textSizeEdge = "CardPackDesc_FontMax";
  description.subTextSizeEdge = "CardPackDesc_FontMin";
  description.justification = 0;
  description.colourSet = kMultiLineColourSet;
  // With both limits at 0 the long text stays level.
  description.rotationMin = description.rotationMax = 0;
  m_Description = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&description).Get()));

  ScreenControlStruct_StaticGraphic icon;
  OnEdges(icon, "CostGraphic", "CostGraphic_Top", "CostGraphic_Bottom", "CostGraphic_Left", "CostGraphic_Right", 29);
  icon.graphicIds = &kCoinIcon;
  icon.graphicCount = 1;
  icon.dropShadow = 1;
  icon.alignment = 0;
  icon.colourSet = kStandardIconColourSet;
  // For a free pack the icon is made but hidden, while the cost text is not made at all and
  // m_CostText stays null.
  icon.shown = m_Free ? 0 : 1;
  m_CostIcon = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(&icon).Get()));

  if (!m_Free) {
    const int32_t cost = packs ? packs->GetPackCost(m_Pack) : 0;
    TextMan* texts = TextMan::GetInstance();
    const XString line = texts ? texts->GetText(kNumCoinsKey) : XString(kNumCoinsKey);
    const XString price = TextMan::ReplaceToken(line.c_str(), "NumCoins", std::to_string(cost).c_str());
    ScreenControlStruct_StaticText costText;
    OnEdges(costText, "CostText", "CostGraphic_Top", "CostGraphic_Bottom", "CostText_Left", "CardPackTitle_Right", 29);
    costText.text = price.c_str();
    costText.lookUp = 0;
    costText.textSizeEdge = "SmallFont";
    costText.justification = Q7_StaticText::kJustifyLeft;
    costText.colourSet = 2;
    costText.boxStyle = 0;
    m_CostText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&costText).Get()));
  }

  const XString graphic = packs ? packs->GetPackGraphic(m_Pack) : XString();
  // Kept in a member because the picture's record takes its address. An unknown graphic gives -1,
  // and the page then goes without a picture.
  m_PackGraphicId = Q7_CardPackGridItem::KnownGraphicId(graphic.c_str());
  if (m_PackGraphicId >= 0) {
    ScreenControlStruct_StaticGraphic picture;
    OnEdges(picture, "CardPackGraphic", "CardPackTitle_Top", "CardPackGraphic_Bottom", "CardPackGraphic_Left",
            "CardPackGraphic_Right", 28);
    picture.graphicIds = &m_PackGraphicId;
    picture.graphicCount = 1;
    picture.dropShadow = 1;
    picture.alignment = 0;
    picture.colourSet = kStandardIconColourSet;
    m_PackPicture = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(AddControl(&picture).Get()));
  }

  ScreenControlStruct_StaticText buy;
  OnEdges(buy, "BuyButton", "BuyButton_Top", "CostGraphic_Top", "BuyButton_Left", "BuyButton_Right", 28);
  // The label follows m_Free, but both cases lead to BuyPack, which tells them apart again.
  buy.text = m_Free ? kFreeKey : kBuyKey;
  buy.lookUp = 1;
  buy.textSizeEdge = "MediumFont";
  buy.justification = 0;
  buy.colourSet = 2;
  buy.boxStyle = 11;
  buy.callback = GenericCallback::ZeroParam<Self>::Make(&Self::BuyPack, this);
  m_BuyButton = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&buy).Get()));
}

void Q7_ConfirmBuyCardsScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry("NotificationButton");
  navigation.AddEntry("BuyButton");
  // The letters name directions, and each takes one of the control names that follow, in order:
  // here R goes to BuyButton and D to BackButton. The number of names must match the number of
  // letters.
  navigation.SetLinks("NotificationButton", "RD", "BuyButton", "BackButton");
  // L stands twice, so left has two targets, BackButton first.
  navigation.SetLinks("BuyButton", "LLUD", "BackButton", "NotificationButton", "NotificationButton", "BackButton");
  navigation.SetLinks("BackButton", "RU", "BuyButton", "NotificationButton");
  navigation.SetSelected("BuyButton");
  navigation.SetShortcutButton("BackButton", 2);
}

// Changes nothing of the purchase: m_Bought is still false, so the button works again afterwards.
// The two callbacks are empty, so closing the message triggers nothing here.
void Q7_ConfirmBuyCardsScreen::Refuse(const char* messageKey) {
  PlayShopSound("fereject");
  ZelPtr<FrontEndCallback> none, second;
  FrontendMan::PopUpNotification(this, nullptr, messageKey, kOkKey, none, nullptr, second, nullptr, nullptr, nullptr,
                                 true);
}

void Q7_ConfirmBuyCardsScreen::BuyPack() {
  // Stops a second press from buying the pack twice. The flag is set only once the checks below
  // have passed, so a refusal does not lock the button.
  if (m_Bought) return;
  // The close below destroys this screen while the purchase goes on: the reference keeps the
  // object alive, and past the close only these locals are read.
  const ZelPtr<Q7_ConfirmBuyCardsScreen> hold(this);
  const uint32_t pack = m_Pack;
  const bool free = m_Free;
  const CardPackParserMan* packs = CardPackParserMan::GetInstance();
  const int32_t cost = packs ? packs->GetPackCost(pack) : 0;
  // A negative cost marks a pack that cannot be sold for coins; a free award still opens it. Past
  // this line, a purchase that is not free has a cost of 0 or more, which the cast in SpendCoins
  // relies on.
  if (cost < 0 && !free) return;
  CommonGameData* data = CommonGameData::GetInstance();
  // Without a save the cards would be added nowhere while the award or the coins went.
  if (!data || !data->ReadSaveGameData()) {
    Refuse(kNoSaveKey);
    return;
  }
  // A free pack may get here with a negative cost. Without the lower limit, -1 would turn into
  // 4294967295 in the cast.
  const bool affordable = data->CanAffordCoins(static_cast<uint32_t>(std::max(cost, 0)));
  if (!free && !affordable) {
    Refuse(kNoFundsKey);
    return;
  }
  m_Bought = true;
  PlayShopSound("PlayingCardPurchase");
  // Name and id are fetched now as locals, since the id is needed again after the screen has
  // closed.
  const XString name = packs ? packs->GetPackName(pack) : XString();
  const XString id = packs ? packs->GetPackID(pack) : XString();
  if (Analytics* analytics = Analytics::GetInstance()) {
    analytics->LogEventDetails("Cards", "PackBoughtName", name.c_str(), false);
    // The temporary string lives until the call has returned, so its pointer is good for the whole
    // call.
    analytics->LogEventDetails("Cards", "PackBoughtPrice", free ? "Free" : std::to_string(cost).c_str(), false);
  }
  std::vector<ePlayingCard> cards;
  std::vector<uint32_t> counts;
  if (packs) packs->OpenPack(pack, cards, counts);
  // The two lists run in parallel and the loop ends with the shorter. Two cards with counts 2 and
  // 1 make three calls, so duplicates are added one by one.
  for (size_t i = 0; i < cards.size() && i < counts.size(); ++i)
    for (uint32_t n = 0; n < counts[i]; ++n) data->AddCardToDeck(static_cast<uint32_t>(cards[i]));

  // Closing comes before the push; the other way round, the new-cards screen would already be on
  // top when this one closes.
  CloseScreen();
  // This screen is gone: from here on only the locals above.
  Q7_NewCardsScreen::ScreenStackPush(pack, cards, counts);

  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (free) {
    const XString key = CoinRewards::FreePackKey(id.c_str());
    // Read again rather than taken from m_Free, because the exact count is needed: 3 becomes 2.
    // The test for 0 keeps the subtraction from wrapping round to 4294967295.
    const uint32_t waiting = ReadFreeCounter(key.c_str());
    if (waiting != 0 && store) store->SetUInt(SaveDictionaryStore::kSettingsDictionary, key.c_str(), waiting - 1, false);
  } else {
    data->SpendCoins(static_cast<uint32_t>(cost));
  }
  // The cards, the coins and the award reach the disk together, before anything else can
  // happen: a quit or crash now loses none of them.
  if (SaveGameData* save = data->ReadSaveGameData()) SaveData::SaveGame(save);
  AutoSaveMan::RequestAutoSave();
  // The free counters live in the settings dictionary, apart from the game save, so they need a
  // save of their own. A failure is only logged: the cards are already in the deck and the
  // purchase stands.
  if (store && ZelFailed(store->Save()))
    ZelLogText(kZelLogUnit, kZelLogWarning, "Card pack bought but the settings were not saved\n");
}
