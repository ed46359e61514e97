// The data the build makes for the game from Data/: the packed text files and the English
// string tables load, and hold the texts the save prompts show.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "VunksVUD/App/GameTextKeys.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Vunks/VunkNames.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"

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
