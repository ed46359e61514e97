// The data the build makes for the game from Data/: the packed text files and the English
// string tables load, and hold the texts the save prompts show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ServiceFixture.h"
#include "VunksVUD/App/GameTextKeys.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/ShopItemData.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "XBase/XRandom.h"
#include "VunksVUD/Data/ImageSet.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Vunks/VunkNames.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "Xrm/XDataResourceDescriptor.h"
#include "Xrm/XDataResourceManager.h"

namespace {

// The build's runtime data folder mounted as the game mounts it.
void MountBuiltData() {
  const std::string root = VUNKS_DATA_DIR;
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
  multi->InsertStorage(dir);
  multi->InsertMappedPath("common", (root + "/common/").c_str(), nullptr);
  multi->InsertMappedPath("data", (root + "/data/").c_str(), nullptr);
  SetDefaultStorage(multi);
}

TEST(BuiltDataTest, ThePackedTextFileHoldsEveryFile) {
  WithGameServices([] {
    MountBuiltData();
    auto parser = CreateService<ParserMan>(CLSID_ParserMan);
    testing::internal::CaptureStdout();
    EXPECT_EQ(parser->LoadConcatenatedFiles(), ZEL_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Num files in ConcatFile (AllTxtFiles.bin): 206\n", 0), 0u);
    for (int32_t i = 0; i < static_cast<int32_t>(ParserMan::kNumFiles); ++i) EXPECT_TRUE(parser->IsFileLoaded(i)) << i;
    // The 144 weapon parameter files: class x 42 + the weapon's place; the six names no
    // weapon reads stay empty.
    uint32_t weaponFiles = 0;
    for (int32_t i = 0; i < 4 * 42; ++i) {
      const std::string name = ParserMan::GetFileName(i);
      const bool unread = name.find("/Ferret.") != std::string::npos || name.find("/MarkedForDeath.") != std::string::npos ||
                          name.find("/Steal.") != std::string::npos || name.find("/SuperBunkerBuster.") != std::string::npos ||
                          name.find("/Termite.") != std::string::npos || name.find("/Totem.") != std::string::npos;
      EXPECT_EQ(parser->GetFileSize(i) == 0, unread) << name;
      weaponFiles += parser->GetFileSize(i) ? 1 : 0;
    }
    EXPECT_EQ(weaponFiles, 144u);
    EXPECT_STREQ(ParserMan::GetFileName(167), "Weapons/Heavy/HomingPigeon.txt");
    EXPECT_GT(parser->GetFileSize(167), 0u);
    SetDefaultStorage(nullptr);
  });
}

// The girder and boomerang shapes the build makes from their PNG sources: eight girders, one
// per angle step, the flat one long enough for bridge sections 104 pixels apart with 12 of
// each end trimmed to join without gaps; sixteen boomerang imprints.
TEST(BuiltDataTest, TheShapeSetsHoldTheirImages) {
  WithGameServices([] {
    MountBuiltData();
    CommonGameData data;
    data.LoadGirderShapes();
    data.LoadBoomerangShapes();
    const ImageSet& girders = data.GetGirderShapes();
    ASSERT_TRUE(girders.complete);
    ASSERT_EQ(girders.images.size(), 8u);
    EXPECT_GE(girders.images[0].width, 116u);
    EXPECT_LT(girders.images[0].height, girders.images[0].width);
    EXPECT_LT(girders.images[4].width, girders.images[4].height);  // turned a quarter
    for (const ImageSetImage& image : girders.images) {
      EXPECT_NE(image.rgb, nullptr);
      EXPECT_NE(image.alpha, nullptr);
    }
    const ImageSet& boomerangs = data.GetBoomerangShapes();
    ASSERT_TRUE(boomerangs.complete);
    EXPECT_EQ(boomerangs.images.size(), 16u);
    SetDefaultStorage(nullptr);
  });
}

// The generator's images the build makes for each theme of the theme list and each fort of
// the customisation catalogue: a seamless power-of-two texture and a top strip with soft alpha,
// decorations anchored at the middle of their base, and forts that, stamped 256 pixels in and
// 148 down (and mirrored 1540 in), reach into the top of their base block (from 300 rows over
// the bottom, across x 222-1184 and 1506-2468) without passing its sides.
TEST(BuiltDataTest, EveryThemeAndFortHasItsLandscapeImages) {
  WithGameServices([] {
    MountBuiltData();
    std::vector<std::string> themes;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VUNKS_DATA_DIR) + "/common/Scripts/Themes")) {
      std::ifstream in(entry.path());
      // The theme's own name is its first "Name = " line; its backdrop entries have theirs.
      for (std::string line; std::getline(in, line);)
        if (line.rfind("Name = ", 0) == 0) {
          themes.push_back(line.substr(7));
          break;
        }
    }
    EXPECT_EQ(themes.size(), 6u);
    auto powerOfTwo = [](uint32_t v) { return v != 0 && (v & (v - 1)) == 0; };
    // The outlines of each theme's decorations (size and alpha plane), to see below that every
    // theme sets some that fit it alone (no leafy tree in the sewer).
    std::vector<std::set<std::string>> shapes;
    for (const std::string& theme : themes) {
      SCOPED_TRACE(theme);
      ImageSet base, objects;
      ASSERT_TRUE(LoadImageSet(("common:/LandscapeHD/" + theme + "/Base.Rux").c_str(), base));
      ASSERT_EQ(base.images.size(), 2u);
      for (const ImageSetImage& image : base.images) {
        EXPECT_TRUE(powerOfTwo(image.width) && powerOfTwo(image.height)) << image.width << "x" << image.height;
        ASSERT_NE(image.rgb, nullptr);
      }
      // Seamless: across the wrap the texture changes no more than between neighbours.
      const ImageSetImage& texture = base.images[0];
      auto step = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
        return std::abs(int(texture.rgb[(x0 + y0 * texture.width) * 3]) - int(texture.rgb[(x1 + y1 * texture.width) * 3]));
      };
      int wrap = 0, inside = 0;
      for (uint32_t i = 0; i < texture.height; ++i) {
        wrap += step(texture.width - 1, i, 0, i) + step(i, texture.height - 1, i, 0);
        inside += step(texture.width / 2 - 1, i, texture.width / 2, i) + step(i, texture.height / 2 - 1, i, texture.height / 2);
      }
      EXPECT_LE(wrap, 2 * inside + int(texture.height));
      const ImageSetImage& strip = base.images[1];
      uint32_t soft = 0, opaque = 0;
      for (uint32_t i = 0; i < strip.width * strip.height; ++i) {
        soft += strip.alpha[i] > 16 && strip.alpha[i] < 240 ? 1 : 0;
        opaque += strip.alpha[i] == 255 ? 1 : 0;
      }
      EXPECT_GT(soft, strip.width);
      EXPECT_GT(opaque, strip.width);
      ASSERT_TRUE(LoadImageSet(("common:/LandscapeHD/" + theme + "/Objects01.Rux").c_str(), objects));
      ASSERT_FALSE(objects.images.empty());
      shapes.emplace_back();
      for (const ImageSetImage& image : objects.images) {
        shapes.back().insert(std::to_string(image.width) + "x" + std::to_string(image.height) + ":" +
                             std::string(reinterpret_cast<const char*>(image.alpha.get()), image.width * image.height));
        EXPECT_EQ(image.anchorX, static_cast<int32_t>(image.width / 2));
        EXPECT_EQ(image.anchorY, static_cast<int32_t>(image.height) - 1);
        uint32_t footing = 0;
        for (uint32_t x = 0; x < image.width; ++x) footing += image.alpha[x + (image.height - 1) * image.width] == 255;
        EXPECT_GT(footing, 0u);
      }
    }
    ASSERT_EQ(shapes.size(), themes.size());
    for (size_t t = 0; t < themes.size(); ++t) {
      uint32_t own = 0;
      for (const std::string& shape : shapes[t]) {
        bool shared = false;
        for (size_t u = 0; u < themes.size(); ++u) shared = shared || (u != t && shapes[u].count(shape) != 0);
        own += shared ? 0 : 1;
      }
      EXPECT_GE(own, 1u) << themes[t] << ": every decoration of this theme is another theme's too";
    }
    for (uint32_t f = 0; f < static_cast<uint32_t>(GetFortCount()); ++f) {
      const std::string fort = GetFortName(f).c_str();
      SCOPED_TRACE(fort);
      ImageSet set;
      ASSERT_TRUE(LoadImageSet(("common:/LandscapeHD/Forts/" + fort + ".Rux").c_str(), set));
      ASSERT_EQ(set.images.size(), 1u);
      const ImageSetImage& image = set.images[0];
      EXPECT_GT(148u + image.height, 1280u - 300u);
      EXPECT_LT(148u + image.height, 1280u - 300u + 80u);
      EXPECT_LE(256u + image.width, 1184u);
      EXPECT_LE(1540u + image.width, 2468u);
      // The bottom row is solid across the width: the fort meets its block everywhere.
      for (uint32_t x = 0; x < image.width; ++x) EXPECT_EQ(image.alpha[x + (image.height - 1) * image.width], 255) << x;
    }
    SetDefaultStorage(nullptr);
  });
}

// Every key the game's code looks up has its English text. The keys come from the lists kept
// beside the code that looks them up.
TEST(BuiltDataTest, TheEnglishTablesHoldEveryKeyTheGameLooksUp) {
  WithGameServices([] {
    MountBuiltData();
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    texts->LoadLanguage();
    std::vector<std::string> keys;
    CollectGameTextKeys(keys);
    EXPECT_GT(keys.size(), 100u);
    for (const std::string& key : keys) {
      EXPECT_TRUE(texts->HasText(key.c_str())) << key;
      EXPECT_FALSE(texts->GetText(key.c_str()).IsEmpty()) << key;
    }
    // The random member names: names separated by commas, the list ending in one.
    const std::string names = texts->GetText("FEText.NewRandomVNames").c_str();
    EXPECT_EQ(names.back(), ',');
    EXPECT_EQ(names.find(",,"), std::string::npos);
    // The random hand's lines name the team dealt to.
    for (const char* key : {"Com.CardsDealt.1", "Com.CardsDealt.2", "Com.CardsDealt.3", "Com.CardsDealt.4"})
      EXPECT_NE(std::string(texts->GetText(key).c_str()).find("%TeamName%"), std::string::npos) << key;
    // The sign-in's messages and the asynchronous mode's texts hold the tokens their screens fill in.
    const auto holds = [&](const std::string& key, std::initializer_list<const char*> tokens) {
      const std::string text = texts->GetText(key.c_str()).c_str();
      for (const char* token : tokens) EXPECT_NE(text.find(token), std::string::npos) << key << " " << token;
    };
    holds("FEText.GivenNewCoins", {"%coins%"});
    holds("FEText.DuplicateEmailRetry", {"%email%"});
    holds("FEText.DuplicateUsernameRetry", {"%username%"});
    holds("FEText.EmailInviteMessage", {"%AppLink%"});
    holds("FEText.GameTypeText", {"%gametype%", "%vs%", "%name%"});
    holds("FEText.RefuseInvitation", {"%player%"});
    holds("FEText.BlockPlayer", {"%player%"});
    // The games screen's rows.
    holds("FEText.TheirTurn", {"%player%"});
    holds("FEText.VersusPlayer", {"%vs%", "%player%"});
    holds("FEText.TurnNumber", {"%num%"});
    for (const char* key : {"FEText.Day", "FEText.Days", "FEText.Hour", "FEText.Hours", "FEText.Minute", "FEText.Minutes"})
      holds(key, {"%num%"});
    for (int n = 1; n <= 7; ++n) {
      holds("FEText.AsyncGameWon." + std::to_string(n), {"%Winner%", "%Loser%"});
      holds("FEText.AsyncGameTied." + std::to_string(n), {"%Player1Name%", "%Player2Name%"});
    }
    // A departed network player's line is filled with the name as its one "%s" and nothing else.
    const std::string gone = texts->GetText(tNetPlayer::kGoneTextKey).c_str();
    const size_t at = gone.find("%s");
    ASSERT_NE(at, std::string::npos) << gone;
    EXPECT_EQ(gone.find('%', at + 2), std::string::npos) << gone;
    EXPECT_EQ(gone.find('%'), at) << gone;
    SetDefaultStorage(nullptr);
  });
}

// Every campaign mission has its three star time limits, and a faster win earns more stars: the
// one-star limit is the longest.
TEST(BuiltDataTest, EveryMissionsStarTimesFallFromOneStarToThree) {
  WithGameServices([] {
    MountBuiltData();
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    texts->LoadLanguage();
    for (uint32_t entry = 3; entry < 36; ++entry) {
      SCOPED_TRACE(entry);
      uint32_t limits[4] = {};
      for (uint32_t stars = 1; stars <= 3; ++stars) {
        EXPECT_TRUE(texts->HasText(CommonGameData::GetCampaignStarTimeKey(entry, stars).c_str()));
        limits[stars] = CommonGameData::GetCampaignStarTime(entry, stars);
        EXPECT_LT(limits[stars], 997u) << "a limit that is no number";
      }
      EXPECT_GT(limits[1], limits[2]);
      EXPECT_GT(limits[2], limits[3]);
    }
    SetDefaultStorage(nullptr);
  });
}

// No text of the language tables holds "%%": the colour markup reads it as one literal "%", so
// a table text holding it would show one percent sign fewer than it was written with.
TEST(BuiltDataTest, NoLanguageTextHoldsAnEscapedPercentSign) {
  WithGameServices([] {
    MountBuiltData();
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    XDataResourceManager* store = GetDataResourceManager();
    ASSERT_NE(store, nullptr);
    texts->LoadLanguage();
    uint32_t checked = 0;
    const auto checkAll = [&] {
      uint32_t cursor = 0;
      XDataResourceDescriptor* resource = nullptr;
      while (store->GetNextResource(&cursor, &resource)) {
        if (resource->GetResourceType() != XDataResourceDescriptor::kString) continue;
        const char* text = nullptr;
        if (store->GetString(resource->GetName(), &text) < 0 || !text) continue;
        ++checked;
        EXPECT_EQ(std::strstr(text, "%%"), nullptr) << resource->GetName() << " = " << text;
      }
      if (resource) resource->Release();
    };
    checkAll();
    EXPECT_GT(checked, 100u);
    // The tutorial tables, one at a time.
    for (const auto& [method, extended] : {std::pair{1u, false}, std::pair{2u, false}, std::pair{2u, true}}) {
      texts->LoadTutorialText(method, extended);
      checkAll();
      texts->UnloadTutorialText();
    }
    SetDefaultStorage(nullptr);
  });
}

// New members are named from the list, never from outside it; without the tables they are
// "Mr Blank", and the list is looked for again once the tables are there.
TEST(BuiltDataTest, RandomMemberNamesComeFromTheNameList) {
  WithGameServices([] {
    EXPECT_STREQ(GetRandomVunkName().c_str(), "Mr Blank");
    MountBuiltData();
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    texts->LoadLanguage();
    const std::string list = texts->GetText(kRandomVunkNamesKey).c_str();
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
      const std::string name = GetRandomVunkName().c_str();
      ASSERT_FALSE(name.empty());
      EXPECT_EQ(name.find(','), std::string::npos) << name;
      EXPECT_NE(list.find(name + ","), std::string::npos) << name;
      seen.insert(name);
    }
    EXPECT_GT(seen.size(), 10u);
    SetDefaultStorage(nullptr);
  });
}

// Every drowning line of the commentary names the creature that drowned.
TEST(BuiltDataTest, EveryDrowningLineNamesTheCreature) {
  WithGameServices([] {
    MountBuiltData();
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    texts->LoadLanguage();
    for (int i = 1; i <= 19; ++i) {
      const std::string key = "Com.WaterDeath." + std::to_string(i);
      EXPECT_NE(std::string(texts->GetText(key.c_str()).c_str()).find("%VunkName%"), std::string::npos) << key;
    }
    SetDefaultStorage(nullptr);
  });
}

// The notices the web service names by key in the hub's list: each has its text, and its
// %name% is where the other player's name goes.
TEST(BuiltDataTest, EveryNoticeKeyHasItsTextWithTheOtherPlayersName) {
  WithGameServices([] {
    MountBuiltData();
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    texts->LoadLanguage();
    std::vector<std::string> keys;
    CollectNotificationTextKeys(keys);
    EXPECT_EQ(keys.size(), 8u);
    for (const std::string& key : keys) {
      EXPECT_TRUE(texts->HasText(key.c_str())) << key;
      const std::string text = texts->GetText(key.c_str()).c_str();
      EXPECT_NE(text.find("%name%"), std::string::npos) << key << " = " << text;
      const std::string named = TextMan::ReplaceToken(text.c_str(), "name", "Zed").c_str();
      EXPECT_NE(named.find("Zed"), std::string::npos) << key;
      EXPECT_EQ(named.find('%'), std::string::npos) << key << " = " << named;
    }
    SetDefaultStorage(nullptr);
  });
}

TEST(BuiltDataTest, TheEnglishTablesHoldThePromptTexts) {
  WithGameServices([] {
    MountBuiltData();
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    texts->LoadLanguage();
    for (const char* key : {"Prompt.Yes", "Prompt.No", "Prompt.Ok", "Text.ButtonX", "Text.NT.AS",
                            "FEText.MS.DisableAutosave", "FEText.MS.ReallyEnableAuto", "FEText.MS.AutosaveDisabled",
                            "FEText.MS.AskReset", "FEText.MS.AccessError"}) {
      EXPECT_TRUE(texts->HasText(key)) << key;
      EXPECT_FALSE(texts->GetText(key).IsEmpty()) << key;
    }
    EXPECT_STREQ(texts->GetText("Prompt.Ok").c_str(), "OK");
    SetDefaultStorage(nullptr);
  });
}

}  // namespace

// The game's card packs: the shop's twelve in its order, each picture a drawn front-end graphic,
// each card line a card, nothing the load checks have to change, the rarity packs drawing only
// their rarity, prices in the shop's range (the joker pack never sold), and every text there.
TEST(BuiltDataTest, TheCardPacksAreTheShopsTwelveAndHoldWhatTheyPromise) {
  WithGameServices([] {
    MountBuiltData();
    auto parser = CreateService<ParserMan>(CLSID_ParserMan);
    testing::internal::CaptureStdout();
    ASSERT_EQ(parser->LoadConcatenatedFiles(), ZEL_OK);
    testing::internal::GetCapturedStdout();
    auto texts = CreateService<TextMan>(CLSID_TextMan);
    texts->LoadLanguage();
    std::set<std::string> undrawn;
    {
      std::ifstream in(VUNKS_UNDRAWN_GRAPHICS);
      ASSERT_TRUE(in.good());
      for (std::string line; std::getline(in, line);) undrawn.insert(line);
    }
    VunksTest::LogCapture log;
    ZelPtr<CardPackParserMan> packs(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
    packs->Initialize();
    EXPECT_EQ(log.Count("CardPackParserMan"), 0u) << log.Text();
    ASSERT_EQ(packs->GetNumPacks(), 12u);
    ASSERT_EQ(ShopItemData::CountItemsOfType(kContentCardPack), 12);
    for (uint32_t i = 0; i < 12; ++i) {
      const CardPackParserMan::CardPackInfo& pack = *packs->GetPack(i);
      const int32_t row = ShopItemData::FindRow(kContentCardPack, static_cast<int32_t>(i));
      SCOPED_TRACE(pack.ID.c_str());
      EXPECT_EQ(pack.ID, ShopItemData::GetItemId(row));
      EXPECT_EQ(pack.Name, ShopItemData::GetNameKey(row));
      EXPECT_EQ(pack.Desc, ShopItemData::GetDescKey(row));
      EXPECT_GT(FindFrontEndGraphicId(pack.Graphic.c_str()), 0);
      EXPECT_EQ(undrawn.count(pack.Graphic.c_str()), 0u);
      for (ePlayingCard card : pack.Cards) EXPECT_TRUE(card >= 1 && card <= 46) << card;
      EXPECT_GT(pack.NumRandomCards, 0);
      if (pack.ID == "CardPackJoker") {
        EXPECT_EQ(pack.Cost, -1);
      } else {
        EXPECT_GE(pack.Cost, 50);
        EXPECT_LE(pack.Cost, 1000);
      }
      EXPECT_TRUE(texts->HasText(pack.Name.c_str()));
      EXPECT_TRUE(texts->HasText(pack.Desc.c_str()));
    }
    // Bronze the cheapest, gold the dearest of the packs for sale.
    for (uint32_t i = 0; i < 12; ++i) {
      if (packs->GetPackCost(i) < 0) continue;
      EXPECT_GE(packs->GetPackCost(i), packs->GetPackCost(packs->FindPackIndex("CardPackBronze")));
      EXPECT_LE(packs->GetPackCost(i), packs->GetPackCost(packs->FindPackIndex("CardPackGold")));
    }
    // The rarity packs draw nothing but their rarity.
    const std::pair<const char*, uint32_t> rarityPacks[] = {{"CardPackBronze", 0}, {"CardPackSilver", 1}, {"CardPackGold", 2}};
    for (const auto& [id, rarity] : rarityPacks) {
      for (uint32_t seed = 1; seed <= 1000; ++seed) {
        ZelLocalRandSeed(seed);
        std::vector<ePlayingCard> cards;
        std::vector<uint32_t> counts;
        packs->OpenPackByID(id, cards, counts);
        ASSERT_FALSE(cards.empty()) << id;
        for (ePlayingCard card : cards) ASSERT_EQ(GetCardRarity(card), rarity) << id << " " << card;
      }
    }
    packs = nullptr;
    SetDefaultStorage(nullptr);
  });
}
