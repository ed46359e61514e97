/*
 * Drives SaveDictionaryStore against real files in a temporary save root and checks what it holds
 * in memory, writes to disk and logs. The usual path is to set values, call Save, then build a
 * second store, which reads the files as it is constructed, so a value seen there has been through
 * the XML. Other tests go round the store and write or parse the plist files directly, to plant
 * plain, damaged or copied entries or to look at the scrambled form. Stores from NewStore are
 * separate from the one behind GetInstance, which is used by the last test alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "SaveTestSupport.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/PropertyListReader.h"
#include "VunksVUD/Data/PropertyListWriter.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SettingsScrambler.h"

namespace {

using DataTest::LogCapture;
using DataTest::ReadText;
using DataTest::WriteText;

class SaveDictionaryStoreTest : public DataTest::SaveRootTest {
 protected:
  // The store loads its files while it is constructed, so a second call after a Save stands for a
  // restart of the game.
  std::unique_ptr<SaveDictionaryStore> NewStore() { return std::make_unique<SaveDictionaryStore>(); }

  // Parses the file without the store, so a test sees hashed names and scrambled values as they
  // are on disk. EXPECT_EQ is used because ASSERT_EQ can't be used in a function that returns a
  // value; after a parse error the test is marked failed but goes on with what v holds.
  PlistValue ReadFile(const char* name) {
    const std::string text = ReadText(Path(name));
    PlistValue v;
    EXPECT_EQ(PropertyListReader::Parse(text.data(), text.size(), v), ZEL_OK) << name;
    return v;
  }
  // ASSERT_EQ returns from this helper only, so after a failed conversion the calling test still
  // goes on, without the file.
  void WritePlist(const char* name, const PlistValue& v) {
    std::string text;
    ASSERT_EQ(PropertyListWriter::Write(v, text), ZEL_OK);
    WriteText(Path(name), text);
  }
};

TEST_F(SaveDictionaryStoreTest, FreshFolderGivesThreeDictionariesWithTheInputMethodOnly) {
  // The capture has to be in place before the store is built, as the lines about creating the
  // dictionaries are logged during construction.
  LogCapture log;
  auto store = NewStore();
  EXPECT_EQ(store->GetDictionaryCount(), 3u);
  EXPECT_EQ(store->GetCurrentIndex(), 0u);
  EXPECT_EQ(store->GetUInt("eInputMethod"), 1u);
  EXPECT_EQ(store->CopyDictionary(1).GetCount(), 0u);
  EXPECT_EQ(store->CopyDictionary(2).GetCount(), 0u);
  EXPECT_EQ(log.Count("Primary dictionary save data does not exist, creating"), 1u);
  EXPECT_EQ(log.Count("Tertiary dictionary save data does not exist, creating"), 1u);
  EXPECT_EQ(log.Count("Dictionary contains: 1 entries"), 1u);

  ASSERT_EQ(store->Save(), ZEL_OK);
  EXPECT_EQ(log.Count("Write successful"), 3u);
  const PlistValue file = ReadFile("SaveData.xml");
  ASSERT_EQ(file.GetCount(), 1u);
  // The one entry is the default key, stored under its hashed name: an O followed by lower-case
  // hex digits. A scrambler built separately must give the same name, or a later run could not
  // find the entry.
  const std::string key = file.GetKeys()[0];
  EXPECT_TRUE(std::regex_match(key, std::regex("O[0-9a-f]+"))) << key;
  EXPECT_EQ(key, SettingsScrambler().HashKeyName("eInputMethod"));
  EXPECT_EQ(file.GetValueAt(0).GetKind(), PlistValue::kInteger);
  EXPECT_NE(file.GetValueAt(0).GetIntegerBits(), 1u);  // stored scrambled
  EXPECT_EQ(ReadFile("SaveData2.xml").GetCount(), 0u);
  // The log names counts and paths, never a key or a value.
  EXPECT_EQ(log.Text().find(key), std::string::npos);
}

TEST_F(SaveDictionaryStoreTest, EveryTypeRoundTripsThroughTheFiles) {
  std::string blobs[4];
  // 2048 is the longest value accepted; the 2049 bytes tried further down are refused.
  const size_t sizes[4] = {1, 2, 3, 2048};
  // The pattern contains zero bytes, and blobs[0] is a single one (0 * 131 + 0), so code that
  // treated a value as a terminated string would lose data here.
  for (int i = 0; i < 4; ++i)
    for (size_t k = 0; k < sizes[i]; ++k) blobs[i] += static_cast<char>((k * 131 + i) & 0xFF);
  // Longer than the 2048-byte limit on purpose: SetString cuts such a text to 2048 bytes, where
  // SetData refuses the value and stores nothing.
  const std::string longText(3000, 'x');
  {
    // The block ends this store's life before the next one is built, so the reads after it can be
    // served from the files alone.
    auto store = NewStore();
    store->SetBool("bYes", true, false);
    store->SetBool("bNo", false, false);
    store->SetUInt("uMax", 0xFFFFFFFFu, false);
    store->SetInt("iNeg", -123456, false);
    store->SetDouble("dPi", 3.141592653589793, false);
    store->SetDouble("dNegZero", -0.0, false);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(store->SetData(("blob" + std::to_string(i)).c_str(), blobs[i].data(),
                                 static_cast<uint32_t>(blobs[i].size()), false));
    store->SetString("sLong", longText.c_str(), false);
    store->SetString("sShort", "Player One", false);
    std::string tooLong(2049, 'y');
    EXPECT_FALSE(store->SetData("refused", tooLong.data(), 2049, false));
    ASSERT_EQ(store->Save(), ZEL_OK);
  }
  auto store = NewStore();
  EXPECT_TRUE(store->GetBool("bYes"));
  EXPECT_FALSE(store->GetBool("bNo"));
  EXPECT_FALSE(store->GetBool("bAbsent"));
  EXPECT_EQ(store->GetUInt("uMax"), 0xFFFFFFFFu);
  EXPECT_EQ(store->GetInt("iNeg"), -123456);
  EXPECT_EQ(store->GetInt("iAbsent"), 0);
  EXPECT_EQ(store->GetDouble("dPi"), 3.141592653589793);
  // Negative zero compares equal to 0.0, so the sign bit is what has to be tested.
  EXPECT_TRUE(std::signbit(store->GetDouble("dNegZero")));
  EXPECT_EQ(store->GetDouble("dAbsent"), 0.0);
  for (int i = 0; i < 4; ++i) {
    // The 0x55 fill marks untouched bytes. Since the longest blob is 2048 bytes and the buffer
    // 4096, buffer[length] is inside the buffer and shows a write of even one extra byte, such as
    // a terminator.
    std::vector<char> buffer(4096, '\x55');
    uint32_t length = 77;
    EXPECT_TRUE(store->GetData(("blob" + std::to_string(i)).c_str(), buffer.data(),
                               static_cast<uint32_t>(buffer.size()), &length));
    EXPECT_EQ(length, sizes[i]);
    EXPECT_EQ(std::string(buffer.data(), length), blobs[i]);
    EXPECT_EQ(buffer[length], '\x55');  // nothing written past the value
  }
  uint32_t length = 77;
  EXPECT_FALSE(store->GetData("refused", nullptr, 0, &length));
  EXPECT_EQ(length, 77u);  // absent: left as it was
  // A null buffer of size 0 makes the call a length query: it still answers whether the key exists
  // and reports the stored length.
  EXPECT_TRUE(store->GetData("sLong", nullptr, 0, &length));
  EXPECT_EQ(length, 2048u);
  const XString text = store->GetDataBuffer("sLong");
  EXPECT_EQ(text.GetLength(), 2048u);
  EXPECT_EQ(std::string(text.c_str()), longText.substr(0, 2048));
  EXPECT_STREQ(store->GetDataBuffer("sShort").c_str(), "Player One");
  EXPECT_STREQ(store->GetDataBuffer("sAbsent").c_str(), "");
  // A small destination gets only what fits.
  char small[4] = {};
  EXPECT_TRUE(store->GetData("sShort", small, sizeof small, &length));
  // The length is that of the stored value, not the number of bytes copied: "Player One" has 10,
  // of which 4 fit. No terminator is added, so the text is compared with an explicit count.
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(std::string(small, 4), "Play");
}

TEST_F(SaveDictionaryStoreTest, OnlyIfAbsentKeepsAnExistingValue) {
  auto store = NewStore();
  // The last argument true means that a value already there wins. The fresh store holds 1 from its
  // default key, so this 5 is dropped, and the same call with false stores it.
  store->SetUInt("eInputMethod", 5, true);
  EXPECT_EQ(store->GetUInt("eInputMethod"), 1u);
  store->SetUInt("eInputMethod", 5, false);
  EXPECT_EQ(store->GetUInt("eInputMethod"), 5u);
  store->SetBool("bNew", true, true);
  EXPECT_TRUE(store->GetBool("bNew"));
  store->SetBool("bNew", false, true);
  EXPECT_TRUE(store->GetBool("bNew"));
  store->SetString("sName", "first", true);
  store->SetString("sName", "second", true);
  EXPECT_STREQ(store->GetDataBuffer("sName").c_str(), "first");
}

// Reading a plain entry adds a scrambled one beside it and leaves the plain one in place. Later
// reads use the scrambled entry, so a key is converted and logged once.
TEST_F(SaveDictionaryStoreTest, LegacyPlainEntriesConvertOnceAndStay) {
  PlistValue legacy;
  legacy.Set("bMusic", PlistValue::Boolean(false));
  legacy.Set("bSound", PlistValue::Boolean(true));
  legacy.Set("Volume", PlistValue::Signed(-7));
  legacy.Set("Scale", PlistValue::Real(0.75));
  legacy.Set("Name", PlistValue::String("Old name"));
  legacy.Set("Blob", PlistValue::Data("\x00\x01", 2));
  WritePlist("SaveData.xml", legacy);

  LogCapture log;
  auto store = NewStore();
  EXPECT_EQ(log.Count("Loading primary dictionary save data"), 1u);
  EXPECT_EQ(store->GetUInt("eInputMethod"), 0u);  // the file exists: no default key
  EXPECT_FALSE(store->GetBool("bMusic"));
  EXPECT_EQ(log.Count("Saved an encrypted version of: bMusic num converted: 1"), 1u);
  EXPECT_FALSE(store->GetBool("bMusic"));  // now read from the scrambled entry
  EXPECT_EQ(log.Count("Saved an encrypted version of"), 1u);
  EXPECT_EQ(store->GetInt("Volume"), -7);
  EXPECT_EQ(store->GetDouble("Scale"), 0.75);
  EXPECT_STREQ(store->GetDataBuffer("Name").c_str(), "Old name");
  uint32_t length = 0;
  uint8_t bytes[2] = {9, 9};
  EXPECT_TRUE(store->GetData("Blob", bytes, 2, &length));
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 1);
  // The five are bMusic, Volume, Scale, Name and Blob. The second read of bMusic adds nothing, and
  // neither does the absent eInputMethod.
  EXPECT_EQ(store->GetConversionCount(), 5u);

  // Only-if-absent on a plain-only key keeps the plain value, converted.
  store->SetBool("bSound", false, true);
  EXPECT_TRUE(store->GetBool("bSound"));
  EXPECT_EQ(store->GetConversionCount(), 6u);

  ASSERT_EQ(store->Save(), ZEL_OK);
  const PlistValue file = ReadFile("SaveData.xml");
  EXPECT_TRUE(file.Contains("bMusic"));
  EXPECT_TRUE(file.Contains(SettingsScrambler().HashKeyName("bMusic")));
  EXPECT_EQ(file.GetCount(), 12u);  // six plain entries and their six scrambled forms
}

// The encoded form of false depends on the key's hash. The false of bFirst, placed under bSecond,
// doesn't match bSecond's own false and so reads as true, while a false encoded with bThird's hash
// reads as false.
TEST_F(SaveDictionaryStoreTest, ABooleanCopiedUnderAnotherKeyReadsTrueUnlessItIsThatKeysFalse) {
  auto store = NewStore();
  store->SetBool("bFirst", false, false);
  ASSERT_EQ(store->Save(), ZEL_OK);
  PlistValue file = ReadFile("SaveData.xml");
  SettingsScrambler s;
  // Copied by value before Set adds to the same dictionary, so the pointer from Find isn't needed
  // once the dictionary has changed.
  const PlistValue falseOfFirst = *file.Find(s.HashKeyName("bFirst"));
  file.Set(s.HashKeyName("bSecond"), falseOfFirst);
  const uint32_t hashThird = SettingsScrambler::HashKey("bThird");
  file.Set(s.HashKeyName("bThird"),
           PlistValue::Unsigned(SettingsScrambler::EncodeBool(hashThird, false)));
  WritePlist("SaveData.xml", file);
  store = NewStore();
  EXPECT_FALSE(store->GetBool("bFirst"));
  EXPECT_TRUE(store->GetBool("bSecond"));
  EXPECT_FALSE(store->GetBool("bThird"));
}

TEST_F(SaveDictionaryStoreTest, DictionariesAreSelectedOrNamed) {
  auto store = NewStore();
  store->SelectDictionary(SaveDictionaryStore::kDisplayDictionary);
  store->SetUInt("ResolutionWidth", 1280, false);
  // The indices run from 0 to 2, so 3 is out of range and the selection stays at 2.
  store->SelectDictionary(3);  // ignored
  EXPECT_EQ(store->GetCurrentIndex(), 2u);
  EXPECT_EQ(store->GetUInt("ResolutionWidth"), 1280u);
  store->SelectDictionary(0);
  EXPECT_EQ(store->GetUInt("ResolutionWidth"), 0u);
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kDisplayDictionary, "ResolutionWidth"), 1280u);
  store->SetBool(SaveDictionaryStore::kInputDictionary, "bInvertMouse", true, false);
  EXPECT_EQ(store->GetCurrentIndex(), 0u);  // the named forms never move the selection
  // A read with an index out of range behaves like a read of an absent key.
  EXPECT_FALSE(store->GetBool(5, "bInvertMouse"));
  ASSERT_EQ(store->Save(), ZEL_OK);
  // SaveData2.xml belongs to dictionary 1 and SaveData3.xml to dictionary 2, so one entry in each
  // shows that the named write and the selected write went to their own dictionaries.
  EXPECT_EQ(ReadFile("SaveData2.xml").GetCount(), 1u);
  EXPECT_EQ(ReadFile("SaveData3.xml").GetCount(), 1u);
}

// Reset writes an empty dictionary into the three files. As the files then exist, the Load that
// follows adds no default key, and eInputMethod reads 0 instead of 1.
TEST_F(SaveDictionaryStoreTest, ResetThenLoadGivesEmptyDictionaries) {
  auto store = NewStore();
  store->SetUInt("Score", 99, false);
  ASSERT_EQ(store->Save(), ZEL_OK);
  LogCapture log;
  ASSERT_EQ(store->Reset(), ZEL_OK);
  EXPECT_EQ(log.Count("Write successful"), 1u);
  EXPECT_EQ(log.Count("Write 2 successful"), 1u);
  EXPECT_EQ(log.Count("Write 3 successful"), 1u);
  EXPECT_EQ(store->GetUInt("Score"), 99u);  // memory keeps its contents until the next load
  ASSERT_EQ(store->Load(), ZEL_OK);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(store->CopyDictionary(i).GetCount(), 0u) << i;
  EXPECT_EQ(store->GetUInt("eInputMethod"), 0u);
}

TEST_F(SaveDictionaryStoreTest, DeleteFilesRestoresTheDefaultKey) {
  auto store = NewStore();
  store->SetUInt("Score", 99, false);
  store->SetUInt(2, "ResolutionWidth", 640, false);
  ASSERT_EQ(store->Save(), ZEL_OK);
  // Reset alone would leave 99 and 640 in memory, so the zeros below are the work of DeleteFiles,
  // which also brings back the single default entry.
  ASSERT_EQ(store->Reset(), ZEL_OK);
  ASSERT_EQ(store->DeleteFiles(), ZEL_OK);
  for (const char* f : SaveDictionaryStore::kFileNames) EXPECT_FALSE(SaveFileSystem::FileExists(Path(f)));
  EXPECT_EQ(store->GetUInt("Score"), 0u);
  EXPECT_EQ(store->GetUInt(2, "ResolutionWidth"), 0u);
  EXPECT_EQ(store->GetUInt("eInputMethod"), 1u);
  EXPECT_EQ(store->CopyDictionary(0).GetCount(), 1u);
}

// A settings file that cannot be read starts its dictionary with the defaults, and the
// player's file is kept beside the one the next save writes, as <name>.bad, with a log line.
TEST_F(SaveDictionaryStoreTest, AnUnreadableFileStartsEmptyAndIsKeptAsBad) {
  // An empty file, a tag cut short, a well-formed plist whose top value is an array instead of a
  // dictionary, and a key without a value.
  const char* bad[] = {"", "<plist", "<?xml version=\"1.0\"?><plist><array/></plist>",
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key></dict></plist>"};
  const char* files[] = {"SaveData.xml", "SaveData2.xml", "SaveData3.xml"};
  for (uint32_t damaged = 0; damaged < 3; ++damaged) {
    for (const char* text : bad) {
      SCOPED_TRACE(std::string(files[damaged]) + " holding \"" + text + "\"");
      {
        auto good = NewStore();
        // Gives 40, 41 and 42 to dictionaries 0, 1 and 2, so a value also tells which file it came
        // from.
        for (uint32_t i = 0; i < 3; ++i) good->SetUInt(i, "Kept", 40 + i, false);
        ASSERT_EQ(good->Save(), ZEL_OK);
      }
      // The twelve rounds share one folder, so an earlier copy has to go for the check below to
      // see one made in this round. The result is ignored, as there may be nothing to remove.
      std::remove(Path(std::string(files[damaged]) + ".bad").c_str());
      WriteText(Path(files[damaged]), text);
      LogCapture log;
      auto store = NewStore();
      EXPECT_EQ(ReadText(Path(std::string(files[damaged]) + ".bad")), text);
      EXPECT_EQ(log.Count(std::string(files[damaged]) + " could not be read; kept as " +
                          Path(std::string(files[damaged]) + ".bad")),
                1u);
      for (uint32_t i = 0; i < 3; ++i) {
        // The damaged one has its defaults; the others are read as they were.
        const uint32_t expected = i == damaged ? 0u : 40 + i;
        EXPECT_EQ(store->GetUInt(i, "Kept"), expected) << i;
      }
      if (damaged == SaveDictionaryStore::kSettingsDictionary) {
        EXPECT_EQ(store->GetUInt("eInputMethod"), 1u);
      }
      ASSERT_EQ(store->Save(), ZEL_OK);  // the defaults take its place; the copy stays
      EXPECT_EQ(ReadText(Path(std::string(files[damaged]) + ".bad")), text);
      EXPECT_EQ(ReadFile(files[damaged]).IsDict(), true);
    }
  }
}

// Writes that fail part-way (a full disk, a killed process) leave the previous files whole.
TEST_F(SaveDictionaryStoreTest, AFailedWriteLeavesThePreviousFileIntact) {
  auto store = NewStore();
  store->SetUInt("Score", 1, false);
  store->SetString(1, "kIGAJump", "space", false);
  ASSERT_EQ(store->Save(), ZEL_OK);
  const std::string before[3] = {ReadText(Path("SaveData.xml")), ReadText(Path("SaveData2.xml")),
                                 ReadText(Path("SaveData3.xml"))};
  store->SetUInt("Score", 2, false);
  store->SetString(1, "kIGAJump", "return", false);
  store->SetUInt(2, "ResolutionWidth", 800, false);
  // The budget counts the bytes that can be written before writing fails. All three values are
  // smaller than the first file, so none of the files gets through.
  for (int64_t budget : {0, 1, 100}) {
    LogCapture log;
    SaveFileSystem::SetWriteFaultAfter(budget);
    EXPECT_EQ(store->Save(), ZEL_E_FAIL) << budget;
    SaveFileSystem::SetWriteFaultAfter(-1);
    EXPECT_EQ(log.Count("Write failed!"), 3u) << budget;
    EXPECT_EQ(ReadText(Path("SaveData.xml")), before[0]) << budget;
    EXPECT_EQ(ReadText(Path("SaveData2.xml")), before[1]) << budget;
    EXPECT_EQ(ReadText(Path("SaveData3.xml")), before[2]) << budget;
    // The three settings files and SaveBindings.xml, which the fixture's load made.
    EXPECT_EQ(DataTest::FolderNames(m_Root).size(), 4u) << budget;  // no temporary file left
  }
  EXPECT_EQ(store->GetUInt("Score"), 2u);  // memory is unchanged
  // The disk fills up right after the first file: it is replaced whole, the others stay.
  std::string first;
  // Writes dictionary 0 as Save will, to learn the exact size of its file. With that as the budget
  // the first write just fits and the next has nothing left.
  ASSERT_EQ(PropertyListWriter::Write(store->CopyDictionary(0), first), ZEL_OK);
  {
    LogCapture log;
    SaveFileSystem::SetWriteFaultAfter(static_cast<int64_t>(first.size()));
    EXPECT_EQ(store->Save(), ZEL_E_FAIL);
    SaveFileSystem::SetWriteFaultAfter(-1);
    EXPECT_EQ(log.Count("Write successful"), 1u);
    EXPECT_EQ(log.Count("Write failed!"), 2u);
    EXPECT_EQ(ReadText(Path("SaveData.xml")), first);
    EXPECT_EQ(ReadText(Path("SaveData2.xml")), before[1]);
    EXPECT_EQ(ReadText(Path("SaveData3.xml")), before[2]);
  }
  // A special file in a file's place is never replaced.
  std::string error;
  EXPECT_EQ(SaveFileSystem::WriteFileAtomic("/dev/null", "x", 1, &error), ZEL_E_FAIL);
  EXPECT_EQ(SaveFileSystem::WriteFileAtomic(m_Root, "x", 1, &error), ZEL_E_FAIL);

  // A temporary file left by a killed write is ignored and the next save goes through.
  WriteText(Path(".SaveData.xml.tmp-abcdef"), "<plist><dict><key>");
  auto reloaded = NewStore();
  // Only the first file got through above, so Score is the new 2 while the jump key is still the
  // old "space". The older store holds "return" in memory, and its next save brings the files
  // level.
  EXPECT_EQ(reloaded->GetUInt("Score"), 2u);
  EXPECT_STREQ(reloaded->GetDataBuffer(1, "kIGAJump").c_str(), "space");
  ASSERT_EQ(store->Save(), ZEL_OK);
  EXPECT_STREQ(NewStore()->GetDataBuffer(1, "kIGAJump").c_str(), "return");
}

TEST_F(SaveDictionaryStoreTest, TheDrawingThreadReadsItsDictionaryWhileLogicSelectsOthers) {
  auto store = NewStore();
  // One key name has a fixed value in one dictionary and a changing one in the other, so a read
  // that followed the moving selection instead of its own index would come back wrong.
  store->SetUInt(SaveDictionaryStore::kDisplayDictionary, "ResolutionWidth", 1920, false);
  store->SetUInt(SaveDictionaryStore::kInputDictionary, "ResolutionWidth", 7, false);
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::thread drawing([&] {
    while (!stop.load()) {
      if (store->GetUInt(SaveDictionaryStore::kDisplayDictionary, "ResolutionWidth") != 1920)
        wrong.fetch_add(1);
      if (store->GetDataBuffer(SaveDictionaryStore::kDisplayDictionary, "Name").GetLength() != 0)
        wrong.fetch_add(1);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    const uint32_t remembered = store->GetCurrentIndex();
    store->SelectDictionary(SaveDictionaryStore::kInputDictionary);
    store->SetUInt("ResolutionWidth", static_cast<uint32_t>(i), false);
    store->SetString("Name", "pad", false);
    store->SelectDictionary(remembered);
  }
  // The thread uses locals of this test, so it must be joined before they go. An ASSERT between
  // its start and the join would be a hazard: an early return destroys a joinable std::thread,
  // which ends the process.
  stop.store(true);
  drawing.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(store->GetUInt(SaveDictionaryStore::kInputDictionary, "ResolutionWidth"), 1999u);
}

int g_CountryRefreshes = 0;
// The new store must be registered before the hook runs, or this GetInstance call, made from
// inside the first one, would start creating another.
void CountCountryRefresh() {
  // The hook reads the store it is called from: the lock is recursive.
  SaveDictionaryStore::GetInstance()->GetUInt("PlayerCountry");
  ++g_CountryRefreshes;
}

TEST_F(SaveDictionaryStoreTest, TheGlobalStoreRefreshesTheCountryWhenCreatedAndLoaded) {
  // The hook and the global store belong to the whole process, so the changes are made in a child
  // and don't reach later tests.
  VunksTest::InFreshProcess([&] {
    // The child inherits whatever global store earlier tests of this process made.
    SaveDictionaryStore::DestroyInstance();
    SaveDictionaryStore::SetCountryRefreshHook(&CountCountryRefresh);
    EXPECT_EQ(SaveDictionaryStore::FindInstance(), nullptr);
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    EXPECT_EQ(g_CountryRefreshes, 1);
    EXPECT_EQ(SaveDictionaryStore::GetInstance(), store);
    store->Load();
    EXPECT_EQ(g_CountryRefreshes, 2);
    auto own = NewStore();  // not the global one: no refresh
    own->Load();
    EXPECT_EQ(g_CountryRefreshes, 2);
  });
}

}  // namespace
