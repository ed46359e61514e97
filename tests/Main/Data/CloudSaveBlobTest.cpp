// The cloud save's formats: the sync record, the file list, packing and the checked unpack.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "VunksVUD/Data/CloudSaveBlob.h"

using namespace DataTest;
namespace fs = std::filesystem;

namespace {

const std::string kUser = "0123abcd-0123-abcd-0123-0123456789ab";
// Differs from kUser only in its first eight digits, so the length and the dashes match and only
// comparing the ids themselves can tell the two apart.
const std::string kOther = "ffffffff-0123-abcd-0123-0123456789ab";

class CloudSaveBlobTest : public SaveRootTest {
 protected:
  void Put(const std::string& rel, const std::string& bytes) {
    fs::create_directories(fs::path(Path(rel)).parent_path());
    WriteText(Path(rel), bytes);
  }
  // Packs what BuildFileList names for kUser; Pack leaves out the files that are absent. The CRC
  // it returns is handed out only on request, and 0 there means that nothing was packed.
  std::vector<uint8_t> PackAll(uint32_t* crc = nullptr) {
    std::vector<uint8_t> blob;
    const uint32_t c = CloudSaveBlob::Pack(m_Root, kUser, CloudSaveBlob::BuildFileList(m_Root, kUser), blob);
    if (crc) *crc = c;
    return blob;
  }
  // Header numbers are little-endian and some start at odd offsets such as 13, so the value is
  // built byte by byte and not through a pointer cast. The casts come before the shifts because a
  // byte promoted to int could overflow into the sign bit at << 24.
  static uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
  }
  static void SetU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
};

// The header as these tests use it: version at 0, CRC at 4, total size at 8, unpacked data size at
// 13, user id at 17, table size at 54, and the table itself from 58.
TEST_F(CloudSaveBlobTest, ASaveGameAlonePacksOneEntryAndUnpacks) {
  Put("savegame", "save bytes");
  uint32_t crc = 0;
  std::vector<uint8_t> blob = PackAll(&crc);
  ASSERT_NE(crc, 0u);
  EXPECT_EQ(U32(blob, 0), 2u);
  // A table entry is the name, a zero byte and two 4-byte numbers, so "savegame" gives 8 + 1 + 4 +
  // 4 = 17. SaveData.xml and SaveData2.xml are listed too, but as absent files they add no entry.
  EXPECT_EQ(U32(blob, 54), 17u);
  EXPECT_EQ(U32(blob, 8), blob.size());
  EXPECT_EQ(U32(blob, 13), 10u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&blob[17])), kUser);
  fs::remove(Path("savegame"));
  uint32_t got = 0;
  ASSERT_EQ(CloudSaveBlob::Unpack(blob, m_Root, kUser, &got), 1u);
  EXPECT_EQ(got, crc);
  EXPECT_EQ(ReadText(Path("savegame")), "save bytes");
  EXPECT_FALSE(fs::exists(Path(".syncstage")));
}

TEST_F(CloudSaveBlobTest, MatchFoldersAreListedByTheirCardFileOrAsFolders) {
  Put("savegame", "s");
  const std::string user = "AsyncSnapshots/" + kUser + "/";
  Put(user + "17/carddata", "cards");
  Put(user + "17/landdata", "not synchronised");
  fs::create_directories(Path(user + "23"));
  for (const char* skipped : {"0", "abc", ".5", "007x"}) fs::create_directories(Path(user + skipped));
  const std::vector<std::string> list = CloudSaveBlob::BuildFileList(m_Root, kUser);
  // Folder 17 is listed through its carddata alone, whereas 23, which has no such file, appears as
  // a path with a trailing slash. The three files of the root are listed whether or not they
  // exist.
  EXPECT_EQ(list, (std::vector<std::string>{"savegame", "SaveData.xml", "SaveData2.xml", user + "17/carddata",
                                            user + "23/"}));
  // Another user's id, or none, lists no match.
  EXPECT_EQ(CloudSaveBlob::BuildFileList(m_Root, "../x").size(), 3u);

  std::vector<uint8_t> blob = PackAll();
  fs::remove_all(Path("AsyncSnapshots"));
  ASSERT_EQ(CloudSaveBlob::Unpack(blob, m_Root, kUser), 1u);
  EXPECT_EQ(ReadText(Path(user + "17/carddata")), "cards");
  EXPECT_TRUE(fs::is_directory(Path(user + "23")));
  EXPECT_TRUE(fs::is_empty(Path(user + "23")));
  struct stat st;
  ASSERT_EQ(::stat(Path(user + "23").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(CloudSaveBlobTest, PackingLimitsAndZlibWorstCases) {
  // A missing listed file is left out.
  Put("savegame", "abc");
  std::vector<uint8_t> blob;
  EXPECT_NE(CloudSaveBlob::Pack(m_Root, kUser, {"savegame", "SaveData.xml"}, blob), 0u);
  EXPECT_EQ(U32(blob, 54), 17u);
  // Incompressible data close to the limit still packs (the buffer is sized by compressBound).
  std::string noise(100000, '\0');
  uint32_t x = 12345;
  // Takes the top byte of the generator's state, since the low bits of such a generator repeat in
  // short cycles and would compress.
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  Put("savegame", noise);
  ASSERT_NE(CloudSaveBlob::Pack(m_Root, kUser, {"savegame"}, blob), 0u);
  fs::remove(Path("savegame"));
  ASSERT_EQ(CloudSaveBlob::Unpack(blob, m_Root, kUser), 1u);
  EXPECT_EQ(ReadText(Path("savegame")), noise);
  // Data that would reach offset 131072 does not pack.
  Put("savegame", std::string(CloudSaveBlob::kMaxBlobBytes - 58 - 17, 'a'));
  // A run of one letter compresses to very little, so this refusal shows that the limit counts the
  // data before compression: 58 bytes of header, 17 of table and the data make exactly
  // kMaxBlobBytes.
  EXPECT_EQ(CloudSaveBlob::Pack(m_Root, kUser, {"savegame"}, blob), 0u);
}

TEST_F(CloudSaveBlobTest, ABadBlobChangesNothing) {
  Put("savegame", "original");
  Put("SaveData.xml", "settings");
  const std::vector<uint8_t> good = PackAll();
  // The packed save says "original" and the disk now says "local", so a bad blob that still
  // replaced savegame would show.
  Put("savegame", "local");
  struct Case {
    const char* name;
    std::vector<uint8_t> blob;
    std::string user;
  };
  std::vector<Case> cases;
  auto with = [&](const char* name, auto change, const std::string& user = kUser) {
    std::vector<uint8_t> b = good;
    change(b);
    cases.push_back({name, b, user});
  };
  with("version 1", [&](auto& b) { SetU32(b, 0, 1); });
  with("total 131073", [&](auto& b) { SetU32(b, 8, 131073); });
  with("total 0", [&](auto& b) { SetU32(b, 8, 0); });
  with("total 57", [&](auto& b) { SetU32(b, 8, 57); });
  with("wrong CRC", [&](auto& b) { SetU32(b, 4, U32(b, 4) ^ 1); });
  // A table as long as the whole blob cannot fit behind the 58-byte header.
  with("table past its end", [&](auto& b) { SetU32(b, 54, U32(b, 8)); });
  with("cut short", [&](auto& b) { b.resize(b.size() - 3); });
  with("garbled data", [&](auto& b) { b[b.size() - 2] ^= 0x55; });
  with("empty", [&](auto& b) { b.clear(); });
  cases.push_back({"another user", good, kOther});
  // A path outside the list, with a correct CRC.
  {
    std::vector<uint8_t> blob;
    CloudSaveBlob::Pack(m_Root, kUser, {"savegame"}, blob);
    const std::string evil = "../escape";
    std::vector<uint8_t> table(evil.begin(), evil.end());
    // Completes the entry: a zero byte closes the name, then offset 0 and size 1 follow as
    // little-endian numbers.
    table.insert(table.end(), {0, 0, 0, 0, 0, 1, 0, 0, 0});
    std::vector<uint8_t> data = {'x'};
    std::vector<uint8_t> b(58, 0);
    SetU32(b, 0, 2);
    std::memcpy(&b[17], kUser.data(), kUser.size());
    b.insert(b.end(), table.begin(), table.end());
    b[12] = 0;
    b.push_back('x');
    SetU32(b, 8, static_cast<uint32_t>(b.size()));
    SetU32(b, 13, 1);
    SetU32(b, 54, static_cast<uint32_t>(table.size()));
    // The CRC runs over the table first and then the data. With it correct, the path is what is
    // left to refuse.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, table.data(), static_cast<uInt>(table.size()));
    crc = crc32(crc, data.data(), 1);
    SetU32(b, 4, static_cast<uint32_t>(crc));
    cases.push_back({"path outside the list", b, kUser});
    fs::remove(fs::path(m_Root).parent_path() / "escape");
  }
  for (const Case& c : cases) {
    EXPECT_EQ(CloudSaveBlob::Unpack(c.blob, m_Root, c.user), 2u) << c.name;
    EXPECT_EQ(ReadText(Path("savegame")), "local") << c.name;
    EXPECT_FALSE(fs::exists(fs::path(m_Root).parent_path() / "escape")) << c.name;
  }
  // A write that fails while staging leaves the save as it was.
  SaveFileSystem::SetWriteFaultAfter(3);
  EXPECT_EQ(CloudSaveBlob::Unpack(good, m_Root, kUser), 2u);
  // -1 switches the fault off again. The same blob then unpacks, so the 2 above came from the
  // failed write.
  SaveFileSystem::SetWriteFaultAfter(-1);
  EXPECT_EQ(ReadText(Path("savegame")), "local");
  EXPECT_EQ(CloudSaveBlob::Unpack(good, m_Root, kUser), 1u);
  EXPECT_EQ(ReadText(Path("savegame")), "original");
}

TEST_F(CloudSaveBlobTest, TheSyncRecordRoundTripsAndAShortOrGarbledOneIsCleared) {
  CloudSaveBlob::SyncRecord record;
  record.serverVersion = 3;
  record.contentHash = 0xDEADBEEF;
  ASSERT_TRUE(CloudSaveBlob::WriteSyncRecord(m_Root, record, kUser));
  EXPECT_EQ(ReadText(Path("syncinfo")).size(), 180u);
  CloudSaveBlob::SyncRecord read = CloudSaveBlob::ReadSyncRecord(m_Root);
  EXPECT_EQ(read.serverVersion, 3u);
  EXPECT_EQ(read.contentHash, 0xDEADBEEFu);
  EXPECT_EQ(std::string(read.userId), kUser);

  const std::string whole = ReadText(Path("syncinfo"));
  // Too short, one byte too long, and the right 180 bytes with garbled content: the length alone
  // does not make a record valid.
  for (const std::string& bad : {whole.substr(0, 100), whole + "x", std::string(180, 'z')}) {
    WriteText(Path("syncinfo"), bad);
    read = CloudSaveBlob::ReadSyncRecord(m_Root);
    EXPECT_EQ(read.version, 2u);
    EXPECT_EQ(read.contentHash, 0u);
    EXPECT_EQ(read.userId[0], 0);
  }
  fs::remove(Path("syncinfo"));
  EXPECT_EQ(CloudSaveBlob::ReadSyncRecord(m_Root).contentHash, 0u);
}

}  // namespace
