// The data the build makes for the game from Data/: the packed text files and the English
// string tables load, and hold the texts the save prompts show.
#include <gtest/gtest.h>

#include <string>

#include "ServiceFixture.h"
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
