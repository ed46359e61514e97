// The value records and the data bank (their arrays, AppendResource, the archived form), and
// banks saved and loaded by the data-resource store: in files, in memory and through archive
// streams, with the load errors a bad bank records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/XBinaryObjectIn.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XStringTable.h"
#include "Xrm/ErrorHookFieldResolver.h"
#include "Xrm/XColorResourceDetails.h"
#include "Xrm/XContainerResourceDetails.h"
#include "Xrm/XDataBank.h"
#include "Xrm/XFloatResourceDetails.h"
#include "Xrm/XIntResourceDetails.h"
#include "Xrm/XStringResourceDetails.h"
#include "Xrm/XUintResourceDetails.h"
#include "Xrm/XVectorResourceDetails.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmIds.h"
#include "XrmBundleWriter.h"
#include "XrmDataFixture.h"

namespace fs = std::filesystem;

namespace {

using XrmTest::NewStore;
using XrmTest::TextOf;
using XrmTest::WriteArchive;

// A file that cannot be opened reads as an empty string, so callers that compare contents must
// first check that the text is not empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The bank archive as the store's archive reader gives it back.
ZelPtr<XDataBank> ReadBank(const std::vector<uint8_t>& bytes) {
  IXSerializable* root = nullptr;
  EXPECT_EQ(ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root), ZEL_OK);
  ZelPtr<IXSerializable> held;
  // Attach takes over the reference the loader handed out without adding one. The returned pointer
  // gets its own reference before held drops this one, so the bank survives the return.
  held.Attach(root);
  // A root of another class gives an empty pointer, which the tests check before they use the
  // bank.
  return ZelPtr<XDataBank>(XrmAs<XDataBank>(root));
}

// Builds a table with a single entry. The code units lie in one flat array, and the entry is an
// offset and a length into it: u"Table" gives five units, offset 0 and length 5, with no
// terminator stored.
ZelPtr<XStringTable> OneStringTable(const std::u16string& text) {
  ZelPtr<XStringTable> table = XrmMake<XStringTable>();
  uint16_t* data = table->m_StringData.Edit(static_cast<uint32_t>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) data[i] = text[i];
  table->m_StringOffset.Edit(1)[0] = 0;
  table->m_StringLength.Edit(1)[0] = static_cast<uint16_t>(text.size());
  return table;
}

TEST(DataBankTest, ANewBankArchivesSectionZeroAndEightEmptyArraysInFieldOrder) {
  ZelPtr<XDataBank> bank = XrmMake<XDataBank>();
  const char* fields[] = {"Section",          "IntResources",       "UintResources",
                          "StringResources",  "FloatResources",     "VectorResources",
                          "ContainerResources", "StringTableResources", "ColorResources"};
  XContainerClass* cls = bank->GetContainerClass();
  // The names are checked by position, so adding, removing or moving a field of the bank fails
  // here even if the round trip below still works.
  for (uint32_t i = 0; i < 9; ++i) {
    ASSERT_NE(cls->GetFieldDescriptor(i), nullptr) << i;
    EXPECT_STREQ(cls->GetFieldDescriptor(i)->GetName(), fields[i]);
  }
  ZelPtr<XDataBank> back = ReadBank(WriteArchive(bank.Get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetSection(), 0u);
  for (uint32_t a = 0; a < XDataBank::kArrayCount; ++a)
    EXPECT_EQ(back->GetResourceCount(static_cast<XDataBank::Array>(a)), 0u) << a;
}

TEST(DataBankTest, AppendResourceFilesEachClassIntoItsArray) {
  ZelPtr<XStringTable> table = OneStringTable(u"t");
  ZelPtr<XIntResourceDetails> plain = XrmMake<XIntResourceDetails>();
  ZelPtr<XContainerResourceDetails> holdsTable = XrmMake<XContainerResourceDetails>();
  // Container details are filed by what they hold: a string table sends them to the string table
  // array, another object to the container array, and no value at all gets them refused.
  holdsTable->SetValue(table.Get());
  ZelPtr<XContainerResourceDetails> holdsOther = XrmMake<XContainerResourceDetails>();
  holdsOther->SetValue(plain.Get());
  // One object and where it should land. When appended is false the array is not looked at,
  // because the bank must then stay empty throughout.
  struct Case {
    ZelPtr<XResourceDetails> details;
    bool appended;
    XDataBank::Array array;
  };
  const Case cases[] = {
      {XrmMake<XIntResourceDetails>().Get(), true, XDataBank::kIntResources},
      {XrmMake<XUintResourceDetails>().Get(), true, XDataBank::kUintResources},
      {XrmMake<XStringResourceDetails>().Get(), true, XDataBank::kStringResources},
      {XrmMake<XFloatResourceDetails>().Get(), true, XDataBank::kFloatResources},
      {XrmMake<XVectorResourceDetails>().Get(), true, XDataBank::kVectorResources},
      {holdsOther.Get(), true, XDataBank::kContainerResources},
      {holdsTable.Get(), true, XDataBank::kStringTableResources},
      {XrmMake<XColorResourceDetails>().Get(), true, XDataBank::kColorResources},
      {XrmMake<XContainerResourceDetails>().Get(), false, XDataBank::kContainerResources},  // no value
      {XrmMake<XResourceDetails>().Get(), false, XDataBank::kIntResources},                 // the base
  };
  for (const Case& c : cases) {
    // A new bank for each case lets the loop below demand a count of 1 in the expected array and 0
    // in the others, which also catches an entry filed twice.
    ZelPtr<XDataBank> bank = XrmMake<XDataBank>();
    SCOPED_TRACE(c.details->GetClass()->GetName());
    EXPECT_EQ(bank->AppendResource(c.details.Get()), c.appended);
    for (uint32_t a = 0; a < XDataBank::kArrayCount; ++a) {
      const bool here = c.appended && a == c.array;
      EXPECT_EQ(bank->GetResourceCount(static_cast<XDataBank::Array>(a)), here ? 1u : 0u) << a;
      if (here) {
        EXPECT_EQ(bank->GetResource(static_cast<XDataBank::Array>(a), 0), c.details.Get());
      }
    }
  }
  EXPECT_FALSE(XrmMake<XDataBank>()->AppendResource(nullptr));
}

TEST(DataBankTest, ContainerDetailsCountTheirValueOnce) {
  ZelPtr<XIntResourceDetails> value = XrmMake<XIntResourceDetails>();
  ZelPtr<XContainerResourceDetails> details = XrmMake<XContainerResourceDetails>();
  details->SetValue(value.Get());
  // AddRef returns the raised count and Release takes the extra reference back, so count is one
  // more than the holders at this point. With value and details as the two holders it is 3, and
  // once details lets go the last AddRef gives 2.
  const uint32_t count = value->AddRef();
  value->Release();
  details->SetValue(value.Get());
  EXPECT_EQ(value->AddRef(), count) << "setting the value held changes no count";
  value->Release();
  details->SetValue(nullptr);
  EXPECT_EQ(value->AddRef(), count - 1);
  value->Release();
}

// Gives each test its own folder and its own store. Members are destroyed in reverse order, so the
// store goes before the folder that holds its files.
class BankFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.IsMade()); }
  std::string Name(const char* file) const { return folder.File(file); }

  VunksTest::TempFolder folder{"vunks-banks"};
  ZelPtr<XDataResourceManager> store = NewStore();
};

TEST_F(BankFileTest, ASavedSectionLoadsBackIntoAnotherSectionWithItsTypes) {
  ZelPtr<XStringTable> table = OneStringTable(u"Table");
  ZelPtr<XIntResourceDetails> box = XrmMake<XIntResourceDetails>();
  box->SetValue(12);
  store->AddResource("Text", "hello", 0, 0x40);
  store->AddResource("Half", 0.5f, 0, 0);
  store->AddResource("Count", -3, 0, 0);
  // 3000000000 is above the largest signed 32-bit value, 2147483647, so it comes back right only
  // if it is kept as unsigned.
  store->AddResource("Big", 3000000000u, 0, 0);
  store->AddResource("Where", XVector3{1, 2, 3}, 0, 0);
  store->AddResource("Tint", XColor4ub{10, 20, 30, 40}, 0, 0);
  store->AddResource("Box", box.Get(), 0, 0);
  store->AddResource("Table", table.Get(), 0, 0);
  // Section 7 is not the section saved, so nine resources are added and eight are expected after
  // the load.
  store->AddResource("Elsewhere", "not saved", 7, 0);
  const std::string file = Name("bank.zel");
  ASSERT_EQ(store->SaveBankFile(file.c_str(), 0, XDataResourceManager::kFlagBinaryArchive), ZEL_OK);
  // The bank is written under a temporary name beside the target, and a finished save must not
  // leave that name behind.
  EXPECT_FALSE(fs::exists(file + ".new"));
  // Emptying the store first makes sure that what is found below came from the file.
  store->Shutdown();

  // Saved from section 0 and loaded into 1: the section given to the load decides where the
  // entries go.
  ASSERT_EQ(store->LoadBankFile(file.c_str(), 1, 0), ZEL_OK);
  EXPECT_EQ(store->GetLoadError(), 0u);
  EXPECT_EQ(store->GetNumResources(), 8u);
  const char* names[] = {"Text", "Half", "Count", "Big", "Where", "Tint", "Box", "Table"};
  // Type numbers in the order of names, so "Text" is 4, "Half" 2 and "Count" 0. The two arrays
  // must be changed together.
  const uint32_t types[] = {4, 2, 0, 1, 3, 7, 5, 6};
  for (uint32_t i = 0; i < 8; ++i) {
    ZelPtr<XDataResourceDescriptor> r;
    ASSERT_EQ(store->FindResource(names[i], &r), ZEL_OK) << names[i];
    EXPECT_EQ(r->GetSection(), 1u) << names[i];
    EXPECT_EQ(r->GetResourceType(), types[i]) << names[i];
  }
  EXPECT_EQ(TextOf(store.Get(), "Text"), "hello");
  ZelPtr<XDataResourceDescriptor> text;
  store->FindResource("Text", &text);
  EXPECT_EQ(text->GetFlags(), 0x40u) << "the entry's flags come back";
  float half = 0;
  EXPECT_EQ(store->GetFloat("Half", &half), ZEL_OK);
  // 0.5 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(half, 0.5f);
  uint32_t big = 0;
  store->GetUint("Big", &big);
  EXPECT_EQ(big, 3000000000u);
  XColor4ub tint{};
  store->GetColor("Tint", &tint);
  EXPECT_EQ(tint.g, 20);
  XContainer* c = nullptr;
  ASSERT_EQ(store->GetContainer("Box", &c), ZEL_OK);
  ASSERT_NE(XrmAs<XIntResourceDetails>(c), nullptr);
  EXPECT_EQ(XrmAs<XIntResourceDetails>(c)->GetValue(), 12);
  XStringTable* back = nullptr;
  ASSERT_EQ(store->GetStringTable("Table", &back), ZEL_OK) << "a string table comes back as one";
  const uint16_t* units = nullptr;
  uint32_t length = 0;
  // The string comes back as a pointer and a length, and the text is built from both, without
  // relying on a terminator.
  ASSERT_EQ(store->GetTableString("Table", 0, &units, &length), ZEL_OK);
  EXPECT_EQ(std::u16string(units, units + length), u"Table");
}

TEST_F(BankFileTest, AFailedSaveLeavesThePreviousBankAsItWas) {
  const std::string file = Name("keep.zel");
  store->AddResource("Key", "first", 0, 0);
  ASSERT_EQ(store->SaveBankFile(file.c_str(), 0, 0x20), ZEL_OK);
  const std::string before = ReadFile(file);
  ASSERT_FALSE(before.empty());
  // From here the store holds a value the file lacks, so a failing save that reached the file
  // would show as changed bytes.
  store->AddResource("Key", "second", 0, 1);

  // Without the archive flag nothing is written.
  EXPECT_EQ(store->SaveBankFile(file.c_str(), 0, 0), ZEL_E_FAIL);
  EXPECT_EQ(ReadFile(file), before);
  // A temporary file that cannot be made.
  fs::create_directory(file + ".new");
  // A directory already has the temporary name, so the file cannot be opened for writing and the
  // save fails before a byte is written.
  EXPECT_LT(store->SaveBankFile(file.c_str(), 0, 0x20), 0);
  EXPECT_EQ(ReadFile(file), before);
  // With the directory left in place, the later saves would fail for this reason and not for the
  // one they test.
  fs::remove(file + ".new");
  // Writes that fail (a full device under the temporary name).
  if (fs::exists("/dev/full")) {
    // Opening through the link works, but each write to /dev/full fails for lack of space, so this
    // reaches the failure after the open. Not all systems have the device, hence the check above.
    fs::create_symlink("/dev/full", file + ".new");
    EXPECT_LT(store->SaveBankFile(file.c_str(), 0, 0x20), 0);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(fs::is_symlink(file + ".new")) << "the temporary name is cleaned up";
    // Cleaning up must remove the link and not what it points to.
    EXPECT_TRUE(fs::exists("/dev/full"));
  }
  // A save that succeeds replaces the bank.
  ASSERT_EQ(store->SaveBankFile(file.c_str(), 0, 0x20), ZEL_OK);
  store->Shutdown();
  ASSERT_EQ(store->LoadBankFile(file.c_str(), 0, 0), ZEL_OK);
  EXPECT_EQ(TextOf(store.Get(), "Key"), "second");
}

TEST_F(BankFileTest, BadBanksRecordTheirLevelAndAddNothing) {
  // A root that is no bank.
  ZelPtr<XIntResourceDetails> notABank = XrmMake<XIntResourceDetails>();
  // A well-formed archive, so the reading itself succeeds and the refusal comes from the class of
  // the root.
  const std::vector<uint8_t> wrongRoot = WriteArchive(notABank.Get());
  EXPECT_EQ(store->LoadBankData(wrongRoot.data(), static_cast<uint32_t>(wrongRoot.size()), 0, 0), ZEL_E_FAIL);
  EXPECT_EQ(store->GetLoadError(), 1u);
  // A file that is missing, and bytes that are no archive.
  EXPECT_LT(store->LoadBankFile(Name("missing.zel").c_str(), 0, 0), 0);
  EXPECT_EQ(store->GetLoadError(), 1u);
  const std::string junk(64, '\x5A');
  EXPECT_LT(store->LoadBankData(junk.data(), static_cast<uint32_t>(junk.size()), 0, 0), 0);
  EXPECT_EQ(store->GetLoadError(), 1u);

  // A class nobody knows is reported by the store's class resolver.
  ZelPtr<XDataBank> bank = XrmMake<XDataBank>();
  ZelPtr<XStringResourceDetails> entry = XrmMake<XStringResourceDetails>();
  // The entry gets a name but no value; the name is what the last lookup of this test goes by.
  entry->SetName(XString("Name"));
  bank->AppendResource(entry.Get());
  std::vector<uint8_t> bytes = WriteArchive(bank.Get());
  const auto* id = reinterpret_cast<const uint8_t*>(&CLSID_XStringResourceDetails);
  // Looks for the class id by its bytes as they lie in memory, which works because the archive
  // stores them in the same layout. If that layout changed, the assertion after it would stop the
  // test before the iterator is written through.
  auto at = std::search(bytes.begin(), bytes.end(), id, id + sizeof(_ZELGUID));
  ASSERT_NE(at, bytes.end());
  *at ^= 0xFF;
  EXPECT_LT(store->LoadBankData(bytes.data(), static_cast<uint32_t>(bytes.size()), 0, 0), 0);
  // Level 3 sets an unknown class apart from the level 1 of a wrong root or unreadable bytes. It
  // comes without text, as the empty error string below shows.
  EXPECT_EQ(store->GetLoadError(), 3u);
  EXPECT_EQ(store->GetNumResources(), 0u);
  EXPECT_TRUE(store->GetLoadErrorString().IsEmpty());

  // A good bank clears the error.
  *at ^= 0xFF;
  // Flipping the same byte with 0xFF a second time restores it, so these are the bank's first
  // bytes again and the one difference from the failed load is the class id.
  EXPECT_EQ(store->LoadBankData(bytes.data(), static_cast<uint32_t>(bytes.size()), 0, 0), ZEL_OK);
  EXPECT_EQ(store->GetLoadError(), 0u);
  EXPECT_EQ(TextOf(store.Get(), "Name"), "");
}

TEST_F(BankFileTest, TheLoadErrorTextIsMarkedTruncatedOnce) {
  const std::string longText(10240, 'e');
  EXPECT_EQ(store->ReportLoadError(2, "first"), 2u);
  // A lower level than the one on record still adds its text, after a dashed line.
  store->ReportLoadError(1, "second");
  EXPECT_STREQ(store->GetLoadErrorString().c_str(), "first\n------------------------------------\nsecond");
  store->ReportLoadError(0, longText.c_str());
  // The long text is accepted whole and brings the string past its limit. This length marks where
  // the next report has to put the marker.
  const uint32_t full = store->GetLoadErrorString().GetLength();
  store->ReportLoadError(5, "more");
  store->ReportLoadError(1, "and more");
  const std::string text = store->GetLoadErrorString().c_str();
  // Of the two further reports the first adds the marker in place of its text and the second adds
  // nothing, so the string grows by exactly one marker.
  EXPECT_EQ(text.size(), full + std::strlen("\n\nTRUNCATED...\n"));
  EXPECT_EQ(text.substr(full), "\n\nTRUNCATED...\n");
  // The levels reported were 2, 1, 0, 5 and 1. The highest is kept, and it still rises after the
  // text has stopped growing.
  EXPECT_EQ(store->GetLoadError(), 5u);
}

TEST_F(BankFileTest, FieldEventsReportTheirLevelsExceptForHeaderFields) {
  ErrorHookFieldResolver fields(store.Get());
  struct Case {
    bool missing;  // asked for in vain, else held by no object
    const char* field;
    uint32_t level;
  };
  // Level 0 means the event is not counted as an error. The same field name can differ by event:
  // "Value" gives 4 when it is missing and 5 when it is left unread.
  const Case cases[] = {{true, "InternalFlags", 0}, {true, "UserFlags", 0}, {true, "DxFieldCount", 0},
                        {false, "id", 0},           {true, "Value", 4},     {false, "Value", 5}};
  for (const Case& c : cases) {
    store->Shutdown();
    store->LoadBankData(nullptr, 0, 0, 0);  // clears the error (and records level 1)
    const uint32_t before = store->GetLoadError();
    if (c.missing)
      fields.OnMissingValue(nullptr, c.field);
    else
      fields.OnUnreadElement(nullptr, c.field, "");
    // The error only rises. Starting from the 1 recorded above, a header field leaves it at 1,
    // while "Value" takes it to 4 or 5.
    EXPECT_EQ(store->GetLoadError(), std::max(before, c.level)) << c.field;
  }
}

TEST_F(BankFileTest, SectionsAndFlaggedResourcesGoThroughArchiveStreams) {
  store->AddResource("A", "a", 3, 0x100);
  store->AddResource("B", 2, 3, 0);
  store->AddResource("C", "c", 4, 0x100);
  // Runs one save call of the store against a new archive writer over memory and returns the
  // bytes, so that both ways of choosing resources share the same setup.
  auto save = [&](auto write) {
    ZelPtr<XMemoryStream> memory(XMemoryStream::CreateInstance());
    ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(
        static_cast<IXObjectOutputStream*>(XBinaryObjectOut::StaticClass()->CreateInstance())));
    out->SetStream(memory);
    EXPECT_EQ(write(out.Get()), ZEL_OK);
    out->SetStream(nullptr);
    return std::vector<uint8_t>(memory->GetData(), memory->GetData() + memory->GetSize());
  };
  // SaveSection chooses by section and takes A and B from 3. SaveFlagged chooses by flag across
  // sections and takes A from 3 and C from 4; B has no flag and stays out.
  const std::vector<uint8_t> section = save([&](IXObjectOutputStream* o) { return store->SaveSection(o, 3); });
  const std::vector<uint8_t> flagged = save([&](IXObjectOutputStream* o) { return store->SaveFlagged(o, 0x100); });
  EXPECT_EQ(store->SaveSection(nullptr, 3), ZEL_E_POINTER);

  ZelPtr<XDataBank> bank = ReadBank(section);
  ASSERT_TRUE(bank);
  // The resources came from section 3, yet the bank itself is archived with section 0.
  EXPECT_EQ(bank->GetSection(), 0u);
  EXPECT_EQ(bank->GetResourceCount(XDataBank::kStringResources), 1u);
  EXPECT_EQ(bank->GetResourceCount(XDataBank::kIntResources), 1u);
  bank = ReadBank(flagged);
  ASSERT_TRUE(bank);
  ASSERT_EQ(bank->GetResourceCount(XDataBank::kStringResources), 2u);

  // Read through a stream, the bank goes into section 0 and may change what is there.
  store->Shutdown();
  // A resource of the same name already stands in section 0, so the load has to replace "old" with
  // "a" and not refuse the entry.
  store->AddResource("A", "old", 0, 0);
  ZelPtr<XMemoryStream> source(ZelCreateMemoryStreamFromData(flagged.data(), static_cast<uint32_t>(flagged.size())));
  ZelPtr<XBinaryObjectIn> in(static_cast<XBinaryObjectIn*>(
      static_cast<IXObjectInputStream*>(XBinaryObjectIn::StaticClass()->CreateInstance())));
  in->SetStream(source);
  ASSERT_EQ(store->LoadBankStream(in.Get()), ZEL_OK);
  EXPECT_EQ(TextOf(store.Get(), "A"), "a");
  EXPECT_EQ(TextOf(store.Get(), "C"), "c");
  ZelPtr<XDataResourceDescriptor> c;
  store->FindResource("C", &c);
  // C was in section 4 when it was saved; neither that number nor the flag it was chosen by
  // decides where it lands.
  EXPECT_EQ(c->GetSection(), 0u);
  EXPECT_EQ(store->LoadBankStream(nullptr), ZEL_E_POINTER);
  // A null stream returns its own code and also records level 1, replacing the clean state the
  // good load left.
  EXPECT_EQ(store->GetLoadError(), 1u);
}

}  // namespace
