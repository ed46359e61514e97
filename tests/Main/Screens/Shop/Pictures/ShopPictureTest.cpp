// The shop's screens in pictures, on llvmpipe through SDL's off-screen driver (EGL), drawn as
// the program draws, over a save of 300 coins and four packs of fixed cards in place of the
// game's own (a silver pack of 250 coins whose free award waits, a bronze one of 100, a gold one
// of 500 and a pack never sold), each screen's draws from the screen seed:
// - the shop front with its one entry: Front.png;
// - the card-pack shop: the explanation, the silver pack free and the bronze pack's price below
//   it, the rest of the list out of view: PackShop.png;
// - the purchase screen of the bronze pack, its price and Buy: Purchase.png;
// - the new-cards screen once the bronze pack's five cards have all turned up, the readout
//   counted down to 200: NewCards.png.
//
// Regenerating the pictures (after a change that moves what the screens draw, on purpose):
// VUNKS_SHOP_PICTURES_REWRITE=1 build/tests/Main/Screens/Shop/Pictures/ShopPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_SHOP_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <string>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Shop/Q7_BuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_ConfirmBuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_DivoreBazaarScreen.h"
#include "VunksVUD/Shop/Q7_NewCardsScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XRandom.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_SHOP_PICTURES_REWRITE", "VUNKS_SHOP_PICTURES_DUMP"};

constexpr const char* kPacks =
    "CardPackSilver\n{\nID=CardPackSilver\nName=FEText.SilverPackName\nDesc=FEText.SilverPackDesc\nCost=250\n"
    "Graphic=kGraphicID_SilverNormal\nCard=ReducedDamage\n}\n"
    "CardPackBronze\n{\nID=CardPackBronze\nName=FEText.BronzePackName\nDesc=FEText.BronzePackDesc\nCost=100\n"
    "Graphic=kGraphicID_BronzeNormal\nCard=HealthRations\nCard=HealthBoost\nCard=RetreatBoost\nCard=NoRetreat\n"
    "Card=EasyMines\n}\n"
    "CardPackGold\n{\nID=CardPackGold\nName=FEText.GoldPackName\nDesc=FEText.GoldPackDesc\nCost=500\n"
    "Graphic=kGraphicID_GoldNormal\nCard=GaleForce\n}\n"
    "CardPackJoker\n{\nID=CardPackJoker\nName=FEText.JokerPackName\nCost=-1\nGraphic=kGraphicID_GoldNormal\n"
    "Card=ScrapTurn\n}\n";

// The reveal of five cards (300 ms, then one every 500 ms) and the readout's count-down, settled.
constexpr uint32_t kRevealUpdates = 115 + kShotUpdate;

struct Shots {
  std::string error;
  ScreenShot front, packShop, purchase, newCards;
};

Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    CommonGameData* data = CommonGameData::GetInstance();
    CardPackParserMan* packs = CardPackParserMan::GetInstance();
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    if (!data || !data->ReadSaveGameData() || !packs || !store) return "no game data, packs or settings";
    data->ReadSaveGameData()->SetCoins(300);
    packs->LoadText(kPacks, static_cast<uint32_t>(std::char_traits<char>::length(kPacks)));
    store->SetUInt(SaveDictionaryStore::kSettingsDictionary, CoinRewards::FreePackKey("CardPackSilver").c_str(), 1,
                   false);
    ZelLocalRandSeed(kScreenSeed);
    Q7_DivoreBazaarScreen::ScreenStackPush();
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.front)) return "no shop front";
    ZelLocalRandSeed(kScreenSeed);
    Q7_BuyCardsScreen::ScreenStackPush();
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.packShop)) return "no card-pack shop";
    ZelLocalRandSeed(kScreenSeed);
    Q7_ConfirmBuyCardsScreen::ScreenStackPush(1);
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.purchase)) return "no purchase screen";
    auto* confirm = dynamic_cast<Q7_ConfirmBuyCardsScreen*>(FrontendMan::GetInstance()->GetCurrentScreen());
    if (!confirm) return "the purchase screen is not current";
    ZelLocalRandSeed(kScreenSeed);
    confirm->BuyPack();
    VunksTest::TickGame(app, kRevealUpdates);
    if (!VunksTest::TakeScreenShot(app, shots.newCards)) return "no new-cards screen";
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(ShopPictureTest, TheShopFrontShowsItsEntryTitleAndBalance) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().front, "Q7_DivoreBazaarScreen", "Front",
                                 "OffScreenFront");
}

TEST(ShopPictureTest, TheCardPackShopListsThePacksForSaleOneOfThemFree) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().packShop, "Q7_BuyCardsScreen", "PackShop",
                                 "OffScreenPackShop");
}

TEST(ShopPictureTest, ThePurchaseScreenShowsThePacksNameDescriptionPriceAndBuy) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().purchase, "Q7_ConfirmBuyCardsScreen", "Purchase",
                                 "OffScreenPurchase");
}

TEST(ShopPictureTest, TheNewCardsScreenShowsTheFiveCardsOnceTheyHaveTurnedUp) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().newCards, "Q7_NewCardsScreen", "NewCards",
                                 "OffScreenNewCards");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
