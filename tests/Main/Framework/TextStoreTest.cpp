// The text side of the data-resource store: adding, changing and clearing texts by section,
// and text banks saved and loaded as archives, as the language tables use them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ServiceFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XFile.h"
#include "Xrm/XDataResourceManager.h"

namespace {

// "K" and the number (formed without the string concatenation GCC 12 misreads at -O3).
std::string Key(uint32_t i) {
  // The longest key is "K", ten digits and the terminator, 12 bytes, so no uint32_t is cut short
  // in the 16.
  char key[16];
  std::snprintf(key, sizeof key, "K%u", i);
  return key;
}

std::string Text(XDataResourceManager* store, const char* key) {
  const char* text = nullptr;
  return store->GetString(key, &text) == ZEL_OK ? std::string(text) : std::string("<none>");
}

// The steps share one key, so their order matters: each result depends on the text and section
// left by the step before. Flags 0 refuse a change, 1 allows it within the same section, and 5 (1
// + 4) and 9 (1 + 8) allow it from another section.
TEST(TextStoreTest, TextsChangeOnlyAsTheFlagsAllow) {
  WithGameServices([] {
    XDataResourceManager* store = TextStore();
    ASSERT_NE(store, nullptr);
    // A baseline, so the test doesn't depend on the store starting empty.
    const uint32_t before = store->GetNumResources();
    EXPECT_EQ(store->AddResource("A", "one", 3, 1), ZEL_OK);
    EXPECT_EQ(store->GetNumResources(), before + 1);
    EXPECT_EQ(store->AddResource("A", "two", 3, 0), ZEL_E_FAIL);  // no change allowed
    EXPECT_EQ(store->AddResource("A", "one", 3, 1), ZEL_S_FALSE);  // unchanged
    EXPECT_EQ(store->AddResource("A", "two", 4, 1), ZEL_E_FAIL);   // another section
    EXPECT_EQ(Text(store, "A"), "one");
    EXPECT_EQ(store->AddResource("A", "two", 4, 5), ZEL_OK);       // keeps section 3
    EXPECT_EQ(Text(store, "A"), "two");
    EXPECT_EQ(store->AddResource("A", "three", 4, 9), ZEL_OK);     // moves to section 4
    // Shows that the move took place: had "A" still been in section 3, this would have emptied it.
    store->ClearSection(3);
    EXPECT_EQ(Text(store, "A"), "three");
    // Clearing empties the text but keeps the key, so "A" reads as "" and its type can still be
    // asked for below.
    store->ClearSection(4);
    EXPECT_EQ(Text(store, "A"), "");
    uint32_t type = 0;
    EXPECT_EQ(store->GetResourceType("A", &type), ZEL_OK);
    EXPECT_EQ(type, 4u);
    // The failed lookup also writes its output: type held 4 from the call before and now reads 8.
    EXPECT_EQ(store->GetResourceType("B", &type), ZEL_E_FAIL);
    EXPECT_EQ(type, 8u);
    EXPECT_EQ(Text(store, "B"), "<none>");
  });
}

TEST(TextStoreTest, TheTableHoldsItsCapacity) {
  WithGameServices([] {
    XDataResourceManager* store = TextStore();
    // Taken once, before the loop: every added key raises the count, so a bound worked out again
    // on each pass would end the loop about half way.
    const uint32_t free = store->GetMaxInstances() - store->GetNumResources();
    for (uint32_t i = 0; i < free; ++i)
      ASSERT_EQ(store->AddResource(Key(i).c_str(), "v", 0, 0), ZEL_OK) << i;
    EXPECT_EQ(store->AddResource("OneMore", "v", 0, 0), ZEL_E_FAIL);
    // Reads back a sample, K0, K97, K194 and so on, to show that filling the table left earlier
    // entries intact.
    for (uint32_t i = 0; i < free; i += 97) EXPECT_EQ(Text(store, Key(i).c_str()), "v");
  });
}

TEST(TextStoreTest, LanguageTablesLoadIntoTheirGroupsAndUnload) {
  WithGameServices([] {
    MountedFolder folder;
    XDataResourceManager* store = TextStore();
    // Banks made the way the data build makes them.
    store->AddResource("FEText.Hello", "Hello %Text.BACK%", 0, 0);
    store->AddResource("Text.ButtonCross", "(X)", 0, 0);
    // The third argument is the section, and each save below writes one section to its own bank:
    // 0, 1 and 2.
    store->AddResource("Prompt.Ok", "OK", 1, 0);
    store->AddResource("Text.Tut1", "Walk with the arrows", 2, 0);
    EXPECT_EQ(store->SaveBankFile("data:/Language/English.zel", 0, 0), ZEL_E_FAIL);  // needs bit 5
    ASSERT_EQ(store->SaveBankFile("data:/Language/English.zel", 0, 0x20), ZEL_OK);
    ASSERT_EQ(store->SaveBankFile("data:/Language/EnglishFE.zel", 1, 0x20), ZEL_OK);
    ASSERT_EQ(store->SaveBankFile("data:/Language/EnglishTutTouch.zel", 2, 0x20), ZEL_OK);
    // Empties the store, so that the texts read from here on can only have come from the saved
    // banks.
    store->Shutdown();
    EXPECT_EQ(store->GetNumResources(), 0u);

    auto texts = CreateService<TextMan>(CLSID_TextMan);
    EXPECT_STREQ(texts->GetText("Prompt.Ok").c_str(), "Error: <Prompt.Ok> Missing");
    texts->LoadLanguage();  // the platform table is missing: logged, its keys stay missing
    // The %Text.BACK% inside the text comes out as the text of Text.ButtonCross.
    EXPECT_STREQ(texts->GetText("FEText.Hello").c_str(), "Hello (X)");
    EXPECT_STREQ(texts->GetText("Prompt.Ok").c_str(), "OK");
    EXPECT_FALSE(texts->HasText("Text.Tut1"));
    texts->LoadTutorialText(7, false);  // no table for that input method
    EXPECT_FALSE(texts->HasText("Text.Tut1"));
    texts->LoadTutorialText(0, false);
    EXPECT_STREQ(texts->GetText("Text.Tut1").c_str(), "Walk with the arrows");
    // Only the tutorial group is emptied. Its key stays, so GetText gives "" and not the "Missing"
    // message, and Prompt.Ok keeps its text.
    texts->UnloadTutorialText();
    EXPECT_STREQ(texts->GetText("Text.Tut1").c_str(), "");
    EXPECT_STREQ(texts->GetText("Prompt.Ok").c_str(), "OK");
    texts->UnloadLanguage();
    EXPECT_STREQ(texts->GetText("Prompt.Ok").c_str(), "");
    // Loading again brings the texts back in their groups.
    texts->LoadLanguage();
    EXPECT_STREQ(texts->GetText("Prompt.Ok").c_str(), "OK");
  });
}

TEST(TextStoreTest, BadBanksRecordALoadErrorAndAddNothing) {
  WithGameServices([] {
    MountedFolder folder;
    XDataResourceManager* store = TextStore();
    const uint32_t before = store->GetNumResources();
    EXPECT_LT(store->LoadBankFile("data:/Language/Nothing.zel", 0, 0x21), 0);
    EXPECT_EQ(store->GetLoadError(), 1u);
    // The folder takes the plain path "data/...", which the store opens as "data:/...".
    folder.Put("data/Language/Broken.zel", "RURE and then nothing sensible");
    EXPECT_LT(store->LoadBankFile("data:/Language/Broken.zel", 0, 0x21), 0);
    EXPECT_EQ(store->GetLoadError(), 1u);
    const std::string junk(64, '\xFF');
    EXPECT_LT(store->LoadBankData(junk.data(), static_cast<uint32_t>(junk.size()), 0, 0x21), 0);
    // Covers all three failed loads: the absent file, the broken file and the junk in memory.
    EXPECT_EQ(store->GetNumResources(), before);
    // A good bank clears the error.
    store->AddResource("Key", "Value", 5, 0);
    ASSERT_EQ(store->SaveBankFile("data:/Good.zel", 5, 0x20), ZEL_OK);
    store->Shutdown();
    // Saved from section 5 but loaded with 1: the section given here need not match the one the
    // bank was saved from.
    EXPECT_EQ(store->LoadBankFile("data:/Good.zel", 1, 0x21), ZEL_OK);
    EXPECT_EQ(store->GetLoadError(), 0u);
    EXPECT_EQ(Text(store, "Key"), "Value");
  });
}

}  // namespace
