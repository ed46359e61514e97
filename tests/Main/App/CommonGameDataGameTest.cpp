// The set-up object inside the game: it hands the save's volumes to the application's audio
// manager, and it reads the game's own data as the build makes it.
#include <gtest/gtest.h>

#include <string>

#include "GameStartFixture.h"
#include "Landscape/ThemeMan.h"
#include "ServiceFixture.h"
#include "Support/EngineTest.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/StartUp.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/SmallTextFile.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "Support/NullAudioMan.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XCtr/XCtrUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "Xrm/XrmUnit.h"

// Runs inside a started game, so the volumes travel the real path: they are set on the save data,
// pushed by CommonGameData, and read back from the audio manager. The static_cast has no runtime
// check, so it holds only while the game under test is built with NullAudioMan.
TEST(CommonGameDataGameTest, SavedVolumesReachTheAudioManager) {
  WithGame([](VunksVUDApp& app) {
    ASSERT_NE(app.GetStartUp(), nullptr);
    CommonGameData& data = app.GetStartUp()->GetCommonGameData();
    auto* audio = static_cast<NullAudioMan*>(app.GetAudioManager());
    ASSERT_NE(audio, nullptr);
    // Resetting first gives known values whatever the save held before: music 1.0 * 0.8 = 0.8,
    // effects 1.0 unscaled.
    data.ResetSaveData();
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.8f);  // a fresh save plays at full volume
    EXPECT_FLOAT_EQ(audio->GetEffectsVolume(), 1.0f);
    // Two different values are used so that swapped channels would show: 0.5 * 0.8 = 0.4 for
    // music, while effects stay at 0.25.
    data.ReadSaveGameData()->SetMusicVolume(0.5f);
    data.ReadSaveGameData()->SetSfxVolume(0.25f);
    data.RefreshVolumes();
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.4f);  // music is scaled by 0.8
    EXPECT_FLOAT_EQ(audio->GetEffectsVolume(), 0.25f);
    data.ReadSaveGameData()->SetMusicVolume(0.0f);
    // The second push goes through ApplyAudioVolumes instead of RefreshVolumes, so both calls are
    // held to delivering the saved music volume. Zero must arrive as true silence, not as a
    // default.
    data.ApplyAudioVolumes();
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.0f);
  });
}

TEST(CommonGameDataGameTest, TheBuiltDataGivesSchemesThemesAndOptions) {
  // The engine registrations, default storage and save root set here are shared by the whole
  // process, so the body runs in its own process and leaves other tests untouched.
  VunksTest::InFreshProcess([] {
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXCtrUnit, &RegisterXMathUnit,
                            &RegisterXrmUnit, &RegisterXSUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses,
                            &RegisterXAppClasses, &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXrmClasses,
                            &RegisterXSClasses, &RegisterFrameworkClasses, &RegisterDataClasses});
    const VunksTest::TempFolder saveRoot("vunks-builtsetup");  // made and removed in the child
    ASSERT_TRUE(saveRoot.IsMade());
    // Set before any CommonGameData exists, so that save files go to the temporary folder.
    SaveManager::SetSaveRoot(saveRoot.Path().c_str());
    const std::string root = VUNKS_DATA_DIR;
    ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
    ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
    multi->InsertStorage(dir);
    // Maps the "common:" prefix to the built data, so "common:/Scripts/Schemes/Pro.sch" is looked
    // up under the data folder's common directory.
    multi->InsertMappedPath("common", (root + "/common/").c_str(), nullptr);
    // The storage must be the default before the parser loads, because the reads that follow name
    // no storage of their own.
    SetDefaultStorage(multi);
    auto parser = CreateService<ParserMan>(CLSID_ParserMan);
    ASSERT_EQ(parser->LoadConcatenatedFiles(), ZEL_OK);

    // Every scheme and theme file fits the small-file reader whole.
    const char* files[] = {"Beginner", "Intermediate", "Pro", "BnG", "CloseQuarters", "GunShow",
                           "DeathFromAbove", "Lightside", "Darkside", "SuddenDeath", "CrateShower", "Forts",
                           "Forts_Pro", "Survival", "SurvivalAI", "FullVunkage", "Clashvales"};
    for (const char* f : files) {
      // Starts at zero so that a read which never sets the length fails the check below.
      uint32_t length = 0;
      ReadSmallTextFile(("common:/Scripts/Schemes/" + std::string(f) + ".sch").c_str(), &length);
      EXPECT_GT(length, 0u) << f;
      // The bound is strict: a length of exactly capacity - 1 also fails, since a file that just
      // fills the buffer can't be told from one cut short.
      EXPECT_LT(length, kSmallTextFileCapacity - 1) << f;
      ReleaseSmallTextFile();
    }

    ThemeMan themes;
    themes.LoadThemes();
    // Stops here on a wrong count, because the loop indexes six themes without checking.
    ASSERT_EQ(themes.GetNumThemes(), 6u);
    const char* names[] = {"Farm", "Beach", "Sewer", "Spooky", "Junkyard", "Lava"};
    for (uint32_t i = 0; i < 6; ++i) {
      EXPECT_STREQ(themes.GetThemeInfo(i)->name, names[i]);
      EXPECT_GT(themes.GetThemeInfo(i)->gradientCount, 1u) << names[i];
      EXPECT_FLOAT_EQ(themes.GetThemeInfo(i)->scale, 1.0f) << names[i];
      // Seeds follow load order: Farm at index 0 has 1001, Lava at index 5 has 1006. Reordering
      // the themes breaks both the name and the seed checks.
      EXPECT_EQ(themes.GetThemeInfo(i)->landscapeSeed, static_cast<int32_t>(1001 + i)) << names[i];
      EXPECT_EQ(themes.GetThemeInfo(i)->lava, i == 5 ? 1u : 0u) << names[i];
    }
    EXPECT_EQ(themes.GetThemeInfo(5)->lava, 1u);

    {
      // Lives in an inner block so that it is destroyed before the default storage and save root
      // are cleared.
      CommonGameData data;
      data.Initialize();
      SaveGameData* save = data.ReadSaveGameData();
      // Only 13 of the 17 scheme files read above become saved schemes; Survival, SurvivalAI,
      // FullVunkage and Clashvales have no key in this list.
      ASSERT_EQ(save->m_Scheme.GetCount(), 13u);
      const char* keys[] = {"FEText.Easy", "FEText.Normal", "FEText.Pro", "FEText.BnG", "FEText.CloseQuarters",
                            "FEText.GunShow", "FEText.DeathFromAbove", "FEText.Lightside", "FEText.Darkside",
                            "FEText.SuddenDeath", "FEText.CrateShower", "FEText.FortsScheme",
                            "FEText.FortsProScheme"};
      for (uint32_t i = 0; i < 13; ++i) {
        SchemeData* s = data.GetSavedScheme(i);
        // Scheme names are text keys, not file names, and the order matters: index 0 must be
        // "FEText.Easy".
        EXPECT_STREQ(s->GetSchemeName()->GetName().c_str(), keys[i]);
        EXPECT_TRUE(s->GetReadOnly()) << keys[i];
        EXPECT_EQ(s->m_WeaponData.GetCount(), 48u) << keys[i];
      }
      SchemeData* beginner = data.GetSavedScheme(0);
      EXPECT_FLOAT_EQ(beginner->GetTurnTime(), 60.0f);
      EXPECT_EQ(DataElement<WeaponSchemeData>(beginner->m_WeaponData, 0)->GetAmmo(), 0xFFFFFFFFu);
      EXPECT_EQ(DataElement<WeaponSchemeData>(beginner->m_WeaponData, 1)->GetAmmo(), 2u);
      EXPECT_STREQ(beginner->GetSchemeHelp().c_str(), "FEText.EasyInfo");
      // The options of the game's GameOptions.txt.
      EXPECT_EQ(data.GetVunksOption(), 4);
      EXPECT_FLOAT_EQ(data.GetMineDetectionRadius(), 5.0f);
      EXPECT_EQ(data.GetPipeBombDelayBetweenShots(), 500);
      EXPECT_FLOAT_EQ(data.GetBoggyBOffsetSpeed()[0], 2.6f);
      EXPECT_EQ(data.GetFrontendOption(), 1u);
      // Ties the two data sources together: the game data's theme name must be one that ThemeMan
      // loaded. Index 0 is a valid match, hence >= 0.
      EXPECT_GE(themes.FindThemeIndex(data.GetGameData()->GetThemeName().c_str()), 0);
    }
    // Both globals are cleared while the storage and the temporary folder still exist, as those
    // locals are destroyed only when the lambda ends.
    SetDefaultStorage(nullptr);
    SaveManager::SetSaveRoot(nullptr);
  });
}
