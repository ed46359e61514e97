/*
 * Checks the storage classes against real files: XMultiStorage resolves mounted names and chooses
 * among its storages, XIPhoneStorage turns a name into a file stream, and XFile works through the
 * default storage. The fixture gives each test its own temporary folder and helpers that go to the
 * disk past the engine, so results are compared with what the file really holds. A written stream
 * is released or flushed before its file is read back, because written bytes may still sit in a
 * buffer. The default storage is shared by the process and is reset after each fixture test; the
 * test that stops the engine runs in a fresh process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/EngineTest.h"
#include "Support/TempFolder.h"
#include "XBase/IXStorage.h"
#include "XBase/StoragePaths.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XDefaultIPhoneStorage.h"
#include "XBase/XFile.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder of the test's own, removed afterwards (after the default storage is let go).
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp.IsMade()); }
  void TearDown() override { SetDefaultStorage(nullptr); }

  std::string Path(const std::string& rel) const { return temp.File(rel); }
  // Makes the parent folders and replaces an existing file. The stream is a temporary that closes
  // at the end of its statement, so the bytes are in the file when this returns.
  void Put(const std::string& rel, const std::string& bytes) const {
    fs::create_directories(fs::path(Path(rel)).parent_path());
    std::ofstream(Path(rel), std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, so a test that cares about existence has to ask the
  // file system.
  std::string Get(const std::string& rel) const {
    std::ifstream in(Path(rel), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Reads from the current position, not from the start. A short read counts as success, so the
  // loop ends only on an error or on 0 bytes: 100 bytes left come as 64, then 36, and the third
  // read stops it.
  static std::string ReadAll(IXStream* s) {
    std::string out;
    char buf[64];
    uint32_t got = 0;
    while (s->Read(buf, sizeof buf, &got) >= 0 && got > 0) out.append(buf, got);
    return out;
  }
  // A file storage whose folder is sub (below the temporary folder).
  ZelPtr<XIPhoneStorage> Folder(const std::string& sub) const {
    // Both branches end the folder with a slash, the form GetFolder also reports for a
    // sub-storage.
    const std::string folder = sub.empty() ? temp.Path() + "/" : Path(sub) + "/";
    fs::create_directories(folder);
    ZelPtr<XIPhoneStorage> s = XIPhoneStorage::CreateInstance();
    s->SetFolder(XString(folder.c_str()));
    return s;
  }

  const VunksTest::TempFolder temp{"vunks-storage"};
};

TEST_F(StorageTest, MapPathResolvesMountsExactly) {
  // Built directly in engine memory instead of by class id, so the test does not depend on the
  // class being registered. The ZelPtr's reference is what keeps it alive.
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  multi->InsertMappedPath("common", "/App/Contents/Resources/", nullptr);
  multi->InsertMappedPath("R", "/R/", nullptr);
  multi->InsertMappedPath("c2", "/R/", nullptr);
  // A mount name has to match as a whole, and the slash after its colon is optional: both "R:a"
  // and "R:/a" lead to "/R/a". Backslashes become slashes and runs of them shrink to one, also in
  // names without a mount, so "c2:\\Scripts\\\\a.txt" becomes "/R/" plus "Scripts/a.txt".
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"common:/Particles/x.txt", "/App/Contents/Resources/Particles/x.txt"},
      {"data:/x", "data:/x"},              // no such mount: unchanged
      {"Common:/a", "Common:/a"},          // letter case matters
      {"c2:\\Scripts\\\\a.txt", "/R/Scripts/a.txt"},
      {"plain\\\\name//x", "plain/name/x"},
      {"R:a", "/R/a"},
      {"commo:/a", "commo:/a"},            // a prefix of a mount name is not it
  };
  for (const auto& c : cases) {
    XString path;
    // Starts as a pointer that is neither null nor usable, so the null expected below proves that
    // MapPath sets it even when no storage belongs to the name.
    IXStorage* storage = reinterpret_cast<IXStorage*>(1);
    EXPECT_EQ(multi->MapPath(c.name, path, &storage), ZEL_OK);
    EXPECT_STREQ(path.c_str(), c.path) << c.name;
    EXPECT_EQ(storage, nullptr);
  }
  // Re-inserting a name replaces its entry.
  multi->InsertMappedPath("common", "/Other/", nullptr);
  XString path;
  multi->MapPath("common:/a", path, nullptr);
  EXPECT_STREQ(path.c_str(), "/Other/a");
  // The table holds 16 names; a 17th distinct one is refused.
  for (int i = 0; i < 13; ++i) {
    // Thirteen new names join "common", "R" and "c2" and fill the table of 16. The second insert
    // of "common" took no slot, or the last of these would already fail.
    XString name;
    name.Format("m%d", i);
    EXPECT_EQ(multi->InsertMappedPath(name.c_str(), "/x/", nullptr), ZEL_OK);
  }
  EXPECT_EQ(multi->InsertMappedPath("one-too-many", "/x/", nullptr), ZEL_E_FAIL);
  // Replacing works in a full table too, since it needs no free slot.
  EXPECT_EQ(multi->InsertMappedPath("m3", "/y/", nullptr), ZEL_OK);
}

TEST_F(StorageTest, MountWithStorageOpensThroughIt) {
  Put("zipdir/common/a.txt", "from-mount");
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  ZelPtr<XIPhoneStorage> sub = Folder("zipdir");
  // With a storage attached, the path given here is not used. The name becomes the mount name plus
  // the rest, "common/a.txt", and is looked up in that storage, which is why the file lies in
  // zipdir/common.
  multi->InsertMappedPath("common", "/nowhere/", sub);
  XString path;
  ZelPtr<IXStorage> got;
  multi->MapPath("common:/a.txt", path, &got);
  EXPECT_STREQ(path.c_str(), "common/a.txt");
  EXPECT_EQ(got.Get(), static_cast<IXStorage*>(sub.Get()));
  ZelPtr<IXStream> s;
  ASSERT_EQ(multi->OpenStream("common:/a.txt", kXStorageRead, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "from-mount");
}

TEST_F(StorageTest, SearchOrderAndWriteStorage) {
  Put("a/f.txt", "A");
  Put("b/f.txt", "B");
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  ZelPtr<IXStream> s;
  // Having no storage at all gives ZEL_E_FAIL, while a name that the listed storages lack gives
  // ZEL_E_STREAM_OPEN, as the "missing.txt" case below shows.
  EXPECT_EQ(multi->OpenStream("f.txt", kXStorageRead, &s), ZEL_E_FAIL);  // nothing to try
  ZelPtr<XIPhoneStorage> a = Folder("a"), b = Folder("b");
  ASSERT_EQ(multi->InsertStorage(a), ZEL_OK);
  ASSERT_EQ(multi->InsertStorage(b), ZEL_OK);
  EXPECT_EQ(multi->InsertStorage(a), ZEL_E_FAIL);
  EXPECT_EQ(multi->AddStorage(b), ZEL_E_FAIL);
  EXPECT_EQ(multi->GetStorageCount(), 2u);
  // The storage mounted last is searched first.
  ASSERT_EQ(multi->OpenStream("f.txt", kXStorageRead, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "B");
  s.Reset();
  EXPECT_EQ(multi->OpenStream("missing.txt", kXStorageRead, &s), ZEL_E_STREAM_OPEN);

  // Writing goes to the write storage first, though it is listed last.
  ZelPtr<XIPhoneStorage> stranger = Folder("c");
  // Only a storage that is already in the list can become the write storage.
  EXPECT_EQ(multi->SetWriteStorage(stranger), ZEL_E_FAIL);
  ASSERT_EQ(multi->SetWriteStorage(a), ZEL_OK);
  ASSERT_EQ(multi->OpenStream("new.txt", kXStorageWrite | kXStorageCreate, &s), ZEL_OK);
  uint32_t done = 0;
  EXPECT_EQ(s->Write("xyz", 3, &done), ZEL_OK);
  // Letting go of the stream closes the file, so the bytes are on disk for the check that follows.
  s.Reset();
  EXPECT_EQ(Get("a/new.txt"), "xyz");
  EXPECT_FALSE(fs::exists(Path("b/new.txt")));

  EXPECT_EQ(multi->RemoveStorage(a), ZEL_OK);
  EXPECT_EQ(multi->RemoveStorage(a), ZEL_E_FAIL);
  EXPECT_EQ(multi->GetStorageCount(), 1u);
  EXPECT_EQ(multi->GetStorage(0), static_cast<IXStorage*>(b.Get()));
  EXPECT_EQ(multi->GetStorage(5), nullptr);
}

TEST_F(StorageTest, FileStreamResults) {
  Put("ten.bin", "0123456789");
  ZelPtr<XIPhoneStorage> dir = Folder("");
  ZelPtr<IXStream> s;
  EXPECT_EQ(dir->OpenStream("absent.bin", kXStorageRead, &s), ZEL_E_STREAM_OPEN);
  EXPECT_EQ(s.Get(), nullptr);
  ASSERT_EQ(dir->OpenStream("ten.bin", kXStorageRead, &s), ZEL_OK);
  char buf[16];
  uint32_t done = 99, prev = 99;
  // Seek takes an offset and an origin (0 start, 1 current position, 2 end), and its last argument
  // receives the position before the move. Seek(0, 1, &prev) therefore moves nothing and tells
  // where the stream is.
  EXPECT_EQ(s->Seek(6, 0, &prev), ZEL_OK);
  EXPECT_EQ(prev, 0u);
  EXPECT_EQ(s->Read(buf, 10, &done), ZEL_OK);  // a short read succeeds
  EXPECT_EQ(done, 4u);
  EXPECT_EQ(std::string(buf, 4), "6789");
  // At the end a read of one byte or more fails with ZEL_E_STREAM_NODATA, while asking for 0 bytes
  // succeeds.
  EXPECT_EQ(s->Read(buf, 10, &done), ZEL_E_STREAM_NODATA);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(s->Read(buf, 0, &done), ZEL_OK);
  EXPECT_EQ(s->Seek(0, 1, &prev), ZEL_OK);
  EXPECT_EQ(prev, 10u);
  EXPECT_EQ(s->Seek(0, 3, &prev), ZEL_E_STREAM_SEEKORIGIN);
  EXPECT_EQ(s->Seek(-1, 0, &prev), ZEL_E_STREAM_SEEKRANGE);
  // The file has 10 bytes. Position 10, its end, can be reached; 11 is past it, just as 1 counted
  // from the end is.
  EXPECT_EQ(s->Seek(11, 0, &prev), ZEL_E_STREAM_SEEKRANGE);
  EXPECT_EQ(s->Seek(1, 2, &prev), ZEL_E_STREAM_SEEKRANGE);
  // Three back from the end is position 7, which the next Seek reports and the later read of "789"
  // confirms.
  EXPECT_EQ(s->Seek(-3, 2, &prev), ZEL_OK);
  EXPECT_EQ(s->Seek(0, 1, &prev), ZEL_OK);
  EXPECT_EQ(prev, 7u);
  XStreamStats st;
  EXPECT_EQ(s->Stat(&st), ZEL_OK);
  EXPECT_EQ(st.size, 10u);
  EXPECT_EQ(st.name, nullptr);
  EXPECT_EQ(st.type, 2u);
  EXPECT_EQ(s->Read(buf, 3, &done), ZEL_OK);
  EXPECT_EQ(std::string(buf, 3), "789");
  // A read-only stream does not accept writes.
  EXPECT_LT(s->Write("x", 1, &done), 0);
}

// Sizes are 32-bit: a file of 4 GiB or more (sparse here) has no size a stream can report,
// so its size, and every seek that needs it, fail instead of answering the size modulo 2^32.
TEST_F(StorageTest, FilesOf4GiBOrMoreHaveNoSize) {
  ZelPtr<XIPhoneStorage> dir = Folder("");
  // The largest size that fits in 32 bits, and two that do not. Cut to 32 bits they would read as
  // 0 and 35438, and the second of these would pass for an ordinary small file.
  for (const uint64_t size : {(uint64_t{1} << 32) - 1, uint64_t{1} << 32, (uint64_t{1} << 32) + 35438}) {
    SCOPED_TRACE(size);
    Put("huge.bin", "head");
    // Lengthens the 4-byte file without writing the gap, so the test needs gigabytes of file size
    // but not of disk space.
    if (truncate(Path("huge.bin").c_str(), static_cast<off_t>(size)) != 0) GTEST_SKIP() << "no sparse files here";
    ZelPtr<IXStream> s;
    ASSERT_EQ(dir->OpenStream("huge.bin", kXStorageRead, &s), ZEL_OK);
    XStreamStats st{};
    uint32_t at = 0;
    char buf[4];
    uint32_t done = 0;
    // Reading needs no size, so it works for all three files. It also leaves the stream at 4, the
    // position that a failed seek must keep.
    EXPECT_EQ(s->Read(buf, 4, &done), ZEL_OK);
    EXPECT_EQ(std::string(buf, 4), "head");
    if (size <= UINT32_MAX) {
      EXPECT_EQ(s->Stat(&st), ZEL_OK);
      EXPECT_EQ(st.size, UINT32_MAX);
      EXPECT_EQ(s->Seek(0, 2, nullptr), ZEL_OK);
      EXPECT_EQ(s->Seek(0, 1, &at), ZEL_OK);
      EXPECT_EQ(at, UINT32_MAX);
    } else {
      EXPECT_EQ(s->Stat(&st), ZEL_E_FAIL);
      EXPECT_EQ(st.size, 0u);
      EXPECT_EQ(s->Seek(0, 2, nullptr), ZEL_E_STREAM_SEEKRANGE);
      EXPECT_EQ(s->Seek(0, 1, &at), ZEL_OK);
      EXPECT_EQ(at, 4u) << "a failed seek leaves the stream where it was";
    }
    s.Reset();
    std::remove(Path("huge.bin").c_str());
  }
}

TEST_F(StorageTest, WritesThenReadsOnOneStream) {
  ZelPtr<XIPhoneStorage> dir = Folder("");
  ZelPtr<IXStream> s;
  ASSERT_EQ(dir->CreateStream("rw.bin", kXStorageWrite | kXStorageCreate, &s), ZEL_OK);
  uint32_t done = 0;
  EXPECT_EQ(s->Write("hello", 5, &done), ZEL_OK);
  EXPECT_EQ(done, 5u);
  XStreamStats st;
  // The size includes the bytes written so far, although the stream is still open.
  EXPECT_EQ(s->Stat(&st), ZEL_OK);
  EXPECT_EQ(st.size, 5u);
  // Going back to position 1 and writing two bytes overwrites in place: "hello" turns into "hELlo"
  // and keeps its length.
  EXPECT_EQ(s->Seek(1, 0, nullptr), ZEL_OK);
  EXPECT_EQ(s->Write("EL", 2, &done), ZEL_OK);
  s.Reset();
  EXPECT_EQ(Get("rw.bin"), "hELlo");
  ASSERT_EQ(dir->OpenStream("rw.bin", kXStorageAppend, &s), ZEL_OK);
  EXPECT_EQ(s->Write("!", 1, &done), ZEL_OK);
  s.Reset();
  EXPECT_EQ(Get("rw.bin"), "hELlo!");
}

// A stream opened for reading only reads through a buffer of its own: any mix of small and
// large reads and of seeks in every direction (into the buffered bytes, past them, back,
// from the end) gives the file's bytes at the stream's position, as a plain read would.
TEST_F(StorageTest, ReadingStreamGivesTheFileBytesThroughAnyReadsAndSeeks) {
  std::string bytes(300000, '\0');
  // The fixed seed makes each run repeat the same bytes and steps, so a failing step can be
  // reproduced. Unsigned overflow wraps by definition, and the upper bits are used because the low
  // bits of such a generator repeat quickly.
  uint32_t x = 12345;
  for (char& c : bytes) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  Put("mixed.bin", bytes);
  ZelPtr<XIPhoneStorage> dir = Folder("");
  ZelPtr<IXStream> s;
  ASSERT_EQ(dir->OpenStream("mixed.bin", kXStorageRead, &s), ZEL_OK);
  const uint32_t size = static_cast<uint32_t>(bytes.size());
  // The model the stream is compared with. It stays between 0 and size and moves only when the
  // stream is expected to move, so size - at cannot wrap below zero.
  uint32_t at = 0;  // where the stream should be
  std::vector<char> buf(size + 10);
  for (int step = 0; step < 4000; ++step) {
    x = x * 1103515245u + 12345u;
    const uint32_t r = x >> 8;
    SCOPED_TRACE(testing::Message() << "step " << step << " at " << at);
    switch (r % 6) {
      case 0:
      case 1: {  // small reads, as an archive's fields
        // n is at least 1, so 0 bytes can only mean the end of the file, and then the result has
        // to be ZEL_E_STREAM_NODATA.
        const uint32_t n = 1 + r % 9;
        uint32_t done = 99;
        const ZelResult result = s->Read(buf.data(), n, &done);
        const uint32_t expect = std::min(n, size - at);
        ASSERT_EQ(done, expect);
        ASSERT_EQ(result, expect == 0 ? ZEL_E_STREAM_NODATA : ZEL_OK);
        ASSERT_EQ(std::string(buf.data(), done), bytes.substr(at, done));
        at += done;
        break;
      }
      case 2: {  // large reads, past the buffer and the end
        const uint32_t n = r % 90000;
        uint32_t done = 99;
        s->Read(buf.data(), n, &done);
        ASSERT_EQ(done, std::min(n, size - at));
        ASSERT_EQ(std::string(buf.data(), done), bytes.substr(at, done));
        at += done;
        break;
      }
      case 3: {  // short skips forward and back, mostly into the buffered bytes
        const int32_t offset = static_cast<int32_t>(r % 20000) - 6000;
        // Computed in 64 bits because the target may be negative: at 1000 with an offset of -3000
        // it is -2000, the seek must be refused, and the expected position stays at 1000.
        const int64_t target = int64_t{at} + offset;
        const bool inside = target >= 0 && target <= size;
        ASSERT_EQ(s->Seek(offset, 1, nullptr), inside ? ZEL_OK : ZEL_E_STREAM_SEEKRANGE);
        if (inside) at = static_cast<uint32_t>(target);
        break;
      }
      case 4: {  // anywhere, counted from the start, or just past the end
        const uint32_t target = r % (size + 2);
        ASSERT_EQ(s->Seek(static_cast<int32_t>(target), 0, nullptr),
                  target <= size ? ZEL_OK : ZEL_E_STREAM_SEEKRANGE);
        if (target <= size) at = target;
        break;
      }
      default: {  // counted from the end
        // At most 69999, less than the file's 300000 bytes, so this seek cannot leave the file and
        // has to succeed each time.
        const int32_t back = static_cast<int32_t>(r % 70000);
        ASSERT_EQ(s->Seek(-back, 2, nullptr), ZEL_OK);
        at = size - static_cast<uint32_t>(back);
        break;
      }
    }
    // Asks for the position after each step, so a wrong one is caught at the step that caused it
    // and not at some later read.
    uint32_t where = 0;
    ASSERT_EQ(s->Seek(0, 1, &where), ZEL_OK);
    ASSERT_EQ(where, at);
  }
}

// The size a reading stream knows is the size it last saw: a file grown since can be sought
// into and read, and a file cut shorter gives short reads past the bytes the stream holds.
TEST_F(StorageTest, ReadingStreamFollowsAFileThatChangesSize) {
  Put("grows.bin", std::string(5000, 'a'));
  ZelPtr<XIPhoneStorage> dir = Folder("");
  ZelPtr<IXStream> s;
  ASSERT_EQ(dir->OpenStream("grows.bin", kXStorageRead, &s), ZEL_OK);
  char buf[16];
  uint32_t done = 0;
  // A small read first, so the stream already holds buffered bytes and a known size before the
  // file changes under it.
  ASSERT_EQ(s->Read(buf, 4, &done), ZEL_OK);
  XStreamStats st{};
  ASSERT_EQ(s->Stat(&st), ZEL_OK);
  EXPECT_EQ(st.size, 5000u);
  std::ofstream(Path("grows.bin"), std::ios::binary | std::ios::app) << std::string(5000, 'b');
  // 9990 lies beyond the 5000 bytes seen so far, so the stream has to look at the file again
  // before it refuses. It finds 10000 bytes, and the read gets the last 10 of them.
  EXPECT_EQ(s->Seek(9990, 0, nullptr), ZEL_OK);
  EXPECT_EQ(s->Read(buf, 16, &done), ZEL_OK);
  EXPECT_EQ(std::string(buf, done), std::string(10, 'b'));
  EXPECT_EQ(s->Seek(10001, 0, nullptr), ZEL_E_STREAM_SEEKRANGE);

  ASSERT_EQ(truncate(Path("grows.bin").c_str(), 100), 0);
  // The stream still goes by the 10000 it saw last, so the seek succeeds although only 100 bytes
  // are left. The read is what discovers that nothing is there.
  EXPECT_EQ(s->Seek(4990, 0, nullptr), ZEL_OK);  // within the size last seen
  EXPECT_EQ(s->Read(buf, 16, &done), ZEL_E_STREAM_NODATA);
  EXPECT_EQ(done, 0u);
  // Four bytes before the new end, so a request for 16 returns 4.
  EXPECT_EQ(s->Seek(96, 0, nullptr), ZEL_OK);
  EXPECT_EQ(s->Read(buf, 16, &done), ZEL_OK);
  EXPECT_EQ(std::string(buf, done), std::string(4, 'a'));
}

TEST_F(StorageTest, ShortWriteAndFlushFailuresAreReported) {
  // On Linux this device accepts an open but fails each write as if the disk were full. Other
  // systems may lack it, hence the skip.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  ZelPtr<XIPhoneStorage> fsRoot = XIPhoneStorage::CreateInstance();
  ZelPtr<IXStream> s;
  ASSERT_EQ(fsRoot->OpenStream("/dev/full", kXStorageWrite, &s), ZEL_OK);
  // One MiB is too much to wait in a buffer, so the failure has to appear in the Write call
  // itself, together with a count below the amount asked for.
  std::vector<char> big(1 << 20, 'x');
  uint32_t done = 0;
  EXPECT_EQ(s->Write(big.data(), static_cast<uint32_t>(big.size()), &done), ZEL_E_FAIL);
  EXPECT_LT(done, big.size());

  // A small write sits in the buffer; the flush finds the disk full.
  SetDefaultStorage(fsRoot);
  XFile f;
  ASSERT_EQ(f.Open("/dev/full", kXStorageWrite), ZEL_OK);
  EXPECT_EQ(f.Write("abc", 3, &done), ZEL_OK);
  EXPECT_EQ(f.Flush(), ZEL_E_FAIL);
}

TEST_F(StorageTest, XFileOpensOnTheDefaultStorageAndFlushes) {
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  // As the application mounts it: a storage over the file system, mapped names absolute.
  fs::create_directories(Path("save"));
  ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
  multi->InsertStorage(dir);
  multi->SetWriteStorage(dir);
  multi->InsertMappedPath("save", Path("save/").c_str(), nullptr);
  SetDefaultStorage(multi);
  EXPECT_EQ(GetDefaultStorage(), static_cast<IXStorage*>(multi.Get()));

  XFile f;
  // An XFile that has not been opened refuses its calls. The null buffer shows that Read turns
  // back before it touches its arguments.
  EXPECT_EQ(f.Close(), ZEL_E_FAIL);
  EXPECT_EQ(f.Read(nullptr, 1, nullptr), ZEL_E_FAIL);
  ASSERT_EQ(f.Open("save:/slot.bin", kXStorageWrite | kXStorageCreate), ZEL_OK);
  uint32_t done = 0;
  EXPECT_EQ(f.Write("data", 4, &done), ZEL_OK);
  // Get reads the file while f still has it open, so without this flush the bytes could still be
  // in the buffer and the check would fail.
  EXPECT_EQ(f.Flush(), ZEL_OK);
  EXPECT_EQ(Get("save/slot.bin"), "data");  // on disk before the close
  EXPECT_EQ(f.Close(), ZEL_OK);
  ASSERT_EQ(f.Open("save:/slot.bin", kXStorageRead), ZEL_OK);
  char buf[8];
  EXPECT_EQ(f.Read(buf, 8, &done), ZEL_OK);
  EXPECT_EQ(std::string(buf, done), "data");

  // Without one set, the default storage is the process's file storage.
  SetDefaultStorage(nullptr);
  IXStorage* fallback = GetDefaultStorage();
  EXPECT_NE(fallback, nullptr);
  EXPECT_EQ(fallback, static_cast<IXStorage*>(XDefaultIPhoneStorage::GetInstance()));
}

TEST_F(StorageTest, WritesStayInsideTheStorageFolder) {
  // The folder has to exist, so that the refusals below can only come from the rule and not from a
  // missing target.
  fs::create_directories(Path("outside"));
  ZelPtr<XIPhoneStorage> dir = Folder("base");
  ZelPtr<IXStream> s;
  const uint32_t w = kXStorageWrite | kXStorageCreate;
  // A relative name is written below the folder, never relative to the working directory.
  ASSERT_EQ(dir->CreateStream("in.txt", w, &s), ZEL_OK);
  s.Reset();
  EXPECT_TRUE(fs::exists(Path("base/in.txt")));
  // An absolute name inside the folder is used as it stands.
  ASSERT_EQ(dir->CreateStream(Path("base/abs.txt").c_str(), w, &s), ZEL_OK);
  s.Reset();
  EXPECT_TRUE(fs::exists(Path("base/abs.txt")));
  // Four ways out of the folder: an absolute name elsewhere, a relative climb, a climb hidden
  // behind a first part, and an absolute name that begins with the folder's own path and then
  // leaves it.
  for (std::string bad : {Path("outside/x.txt"), std::string("../outside/y.txt"),
                          std::string("a/../../outside/z.txt"), Path("base/../outside/w.txt")}) {
    EXPECT_EQ(dir->CreateStream(bad.c_str(), w, &s), ZEL_E_STREAM_OPEN) << bad;
    EXPECT_EQ(s.Get(), nullptr);
  }
  EXPECT_TRUE(fs::is_empty(Path("outside")));
  // Reading keeps the ordinary rules for the engine's own names.
  Put("outside/r.txt", "r");
  EXPECT_EQ(dir->OpenStream("../outside/r.txt", kXStorageRead, &s), ZEL_OK);
  s.Reset();
  // A sub-storage opened for writing stays inside too.
  IXStorage* sub = nullptr;
  EXPECT_EQ(dir->OpenStorage("../outside", kXStorageWrite, &sub), ZEL_E_FAIL);
  EXPECT_EQ(sub, nullptr);
}

TEST_F(StorageTest, OpenStorageMakesFolders) {
  Put("d/e/f.txt", "F");
  ZelPtr<XIPhoneStorage> dir = Folder("d");
  IXStorage* raw = nullptr;
  ASSERT_EQ(dir->OpenStorage("e", kXStorageRead, &raw), ZEL_OK);
  ZelPtr<IXStorage> sub;
  // Attach takes over the reference that OpenStorage returned, so it is released with sub.
  sub.Attach(raw);
  EXPECT_STREQ(static_cast<XIPhoneStorage*>(raw)->GetFolder().c_str(), Path("d/e/").c_str());
  ZelPtr<IXStream> s;
  ASSERT_EQ(sub->OpenStream("f.txt", kXStorageRead, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "F");
  EXPECT_STREQ(dir->GetBasePath(), "/");
  EXPECT_FALSE(dir->IsMappingEnabled());
  EXPECT_EQ(dir->EnableLafMode(true), ZEL_E_NOTIMPL);
  EXPECT_EQ(dir->Reserved(), ZEL_OK);
}

TEST(StorageNamesTest, ConfinedNames) {
  // A ".." may cancel an earlier part, as "a/x/../b" becoming "a/b", but may not climb above the
  // start or the mount. Rooted names, an empty mount name, a colon anywhere else, and names with
  // nothing left, such as "a/..", are refused.
  const struct {
    const char* name;
    const char* safe;  // null: refused
  } cases[] = {
      {"a/b.txt", "a/b.txt"},
      {"save:/Async/m1/seeddata", "save:/Async/m1/seeddata"},
      {"save:\\a\\.\\b//c", "save:/a/b/c"},
      {"a/x/../b", "a/b"},
      {"save:/a/../b", "save:/b"},
      {"../etc/passwd", nullptr},
      {"a/../../b", nullptr},
      {"save:/../x", nullptr},
      {"save:..\\x", nullptr},
      {"/etc/passwd", nullptr},
      {"\\etc\\passwd", nullptr},
      {"a/C:/x", nullptr},
      {"save:/a:b", nullptr},
      {":/x", nullptr},
      {"", nullptr},
      {"a/..", nullptr},
      {nullptr, nullptr},
  };
  for (const auto& c : cases) {
    XString out;
    ZelResult r = ZelConfineStorageName(c.name, out);
    if (c.safe) {
      EXPECT_EQ(r, ZEL_OK) << c.name;
      EXPECT_STREQ(out.c_str(), c.safe) << c.name;
    } else {
      EXPECT_EQ(r, ZEL_E_FAIL) << (c.name ? c.name : "(null)");
    }
  }
  EXPECT_TRUE(ZelPathInsideFolder("/a/b/c", "/a/b/"));
  // "/a/bc" starts with the letters of "/a/b" but is a different folder: the match has to end at a
  // slash. In the next case the ".." is resolved first, which gives "/a/x".
  EXPECT_FALSE(ZelPathInsideFolder("/a/bc", "/a/b/"));
  EXPECT_FALSE(ZelPathInsideFolder("/a/b/../x", "/a/b"));
}

TEST_F(StorageTest, ConfinedOpenRefusesEscapes) {
  Put("data/in.txt", "in");
  Put("secret.txt", "secret");
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  multi->InsertMappedPath("data", Path("data/").c_str(), nullptr);
  // This storage has no folder set, so the absolute paths that the mount produces open as they
  // are.
  multi->InsertStorage(XIPhoneStorage::CreateInstance());
  ZelPtr<IXStream> s;
  EXPECT_EQ(ZelOpenConfinedStream(multi, "data:/in.txt", kXStorageRead, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "in");
  s.Reset();
  // The file exists and the mapped path would reach it, so ZEL_E_FAIL shows that the name itself
  // was refused.
  EXPECT_EQ(ZelOpenConfinedStream(multi, "data:/../secret.txt", kXStorageRead, &s), ZEL_E_FAIL);
  EXPECT_EQ(ZelOpenConfinedStream(multi, Path("secret.txt").c_str(), kXStorageRead, &s),
            ZEL_E_FAIL);
  EXPECT_EQ(s.Get(), nullptr);
  SetDefaultStorage(multi);
  XFile f;
  // No folder x exists. The name is reduced to "data:/in.txt" as text before it is opened, so the
  // file system never sees the "..".
  EXPECT_EQ(f.OpenConfined("data:/x/../in.txt", kXStorageRead), ZEL_OK);
  // f is still open from the line above; the refused open leaves it closed instead of on the
  // earlier file.
  EXPECT_EQ(f.OpenConfined("data:/../../secret.txt", kXStorageRead), ZEL_E_FAIL);
  EXPECT_FALSE(f.IsOpen());
}

// A hand-made load file: records "hello" and "world!".
std::string LoadFile() {
  std::string out;
  auto record = [&](const std::string& data) {
    // Each record starts with the file offset at which it ends, followed by its data. "hello" ends
    // at 0 + 4 + 5 = 9 and "world!" at 9 + 4 + 6 = 19.
    const uint32_t end = static_cast<uint32_t>(out.size() + 4 + data.size());
    // Written byte by byte with the lowest first, so the layout does not depend on the machine's
    // own byte order.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((end >> (8 * i)) & 0xFF));
    out += data;
  };
  record("hello");
  record("world!");
  return out;
}

TEST_F(StorageTest, LoadFileServesOpensInOrderWhileEnabled) {
  Put("global.laf", LoadFile());
  Put("real.txt", "real");
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  multi->InsertStorage(XIPhoneStorage::CreateInstance());
  multi->InsertMappedPath("data", (temp.Path() + "/").c_str(), nullptr);
  EXPECT_EQ(multi->SetLafStream("data:/absent.laf"), ZEL_OK);  // stays without one
  EXPECT_FALSE(multi->IsLafModeOn());
  ASSERT_EQ(multi->SetLafStream("data:/global.laf"), ZEL_OK);
  ZelPtr<IXStream> s;
  // Not enabled yet: the real file.
  ASSERT_EQ(multi->OpenStream("data:/real.txt", kXStorageRead, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "real");
  s.Reset();

  multi->EnableLafMode(true);
  ASSERT_TRUE(multi->IsLafModeOn());
  // The name plays no part while the load file serves: the first open gets the first record,
  // whatever it asks for. The caller's opens must therefore come in the order of the records.
  ASSERT_EQ(multi->OpenStream("whatever/one", kXStorageRead, &s), ZEL_OK);
  XStreamStats st;
  EXPECT_EQ(s->Stat(&st), ZEL_OK);
  EXPECT_EQ(st.size, 5u);
  EXPECT_EQ(s->Write("x", 1, nullptr), ZEL_E_NOTIMPL);
  EXPECT_EQ(ReadAll(s), "hello");
  s.Reset();
  // Mode 3 bypasses the load file.
  ASSERT_EQ(multi->OpenStream("data:/real.txt", kXStorageRead | kXStorageWrite, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "real");
  s.Reset();
  // The next record, even when the first was not read to its end.
  ASSERT_EQ(multi->OpenStream("two", kXStorageRead, &s), ZEL_OK);
  char c;
  uint32_t done = 0;
  EXPECT_EQ(s->Read(&c, 1, &done), ZEL_OK);
  EXPECT_EQ(c, 'w');
  uint32_t pos = 99;
  // 100 is beyond the record's 6 bytes, so the stream stays at 1 and the read below continues with
  // "orld!".
  s->Seek(100, 0, &pos);
  EXPECT_EQ(pos, 1u);
  EXPECT_EQ(ReadAll(s), "orld!");
  s.Reset();
  // Used up: the opens go to the storages again.
  ASSERT_EQ(multi->OpenStream("data:/real.txt", kXStorageRead, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "real");
  s.Reset();

  // Disabled (the disable count counts): real files.
  multi->EnableLafMode(false);
  EXPECT_FALSE(multi->IsLafModeOn());
  // Setting the file anew also starts again at its first record, which is why "hello" comes back
  // once the mode is on.
  multi->SetLafStream("data:/global.laf");
  // The disable count stands at 1 from the call above and goes to 2 here. One enable brings it
  // back to 1, which is still off; only the second enable, further down, reaches 0 and serves
  // records again.
  multi->EnableLafMode(false);
  multi->EnableLafMode(true);
  EXPECT_FALSE(multi->IsLafModeOn());
  ASSERT_EQ(multi->OpenStream("data:/real.txt", kXStorageRead, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "real");
  s.Reset();
  multi->EnableLafMode(true);
  ASSERT_EQ(multi->OpenStream("x", kXStorageRead, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "hello");
  s.Reset();
  multi->SetLafStream(nullptr);
  EXPECT_FALSE(multi->IsLafModeOn());
}

TEST_F(StorageTest, DamagedLoadFileIsNotServed) {
  std::string bad = LoadFile();
  // The lowest byte of the end offset changes from 9 to 255, while the file has only 19 bytes. The
  // open below must then fall through to the storage.
  bad[0] = static_cast<char>(0xFF);  // the first record claims to end far beyond the file
  Put("bad.laf", bad);
  Put("real.txt", "real");
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  multi->InsertStorage(Folder(""));
  multi->SetLafStream("bad.laf");
  multi->EnableLafMode(true);
  ZelPtr<IXStream> s;
  ASSERT_EQ(multi->OpenStream("real.txt", kXStorageRead, &s), ZEL_OK);
  EXPECT_EQ(ReadAll(s), "real");
}

// The observers are plain functions without a context argument, so what they see has to be kept in
// globals. The test empties both lists before it starts.
std::vector<std::string> g_Opened, g_Closed;
void OnOpen(const char* p) { g_Opened.push_back(p); }
void OnClose(const char* p) { g_Closed.push_back(p); }

TEST_F(StorageTest, ObserversSeeOpensAndCloses) {
  Put("o.txt", "o");
  g_Opened.clear();
  g_Closed.clear();
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  multi->SetObservers(&OnOpen, &OnClose);
  ZelPtr<XIPhoneStorage> dir = Folder("");
  multi->AddStorage(dir);  // added storages get the observers; inserted ones do not
  ZelPtr<IXStream> s;
  ASSERT_EQ(multi->OpenStream("o.txt", kXStorageRead, &s), ZEL_OK);
  ASSERT_EQ(g_Opened.size(), 1u);
  // The observer gets the full path of the file, not the name that was asked for.
  EXPECT_EQ(g_Opened[0], Path("o.txt"));
  EXPECT_TRUE(g_Closed.empty());
  // The close is reported when the stream's last reference goes, and not before.
  s.Reset();
  ASSERT_EQ(g_Closed.size(), 1u);
  EXPECT_EQ(g_Closed[0], Path("o.txt"));
}

TEST(StorageClassTest, MultiStorageIsCreatedByClassId) {
  // ZelShutdown below would stop the engine for the tests that come after, so this one runs apart.
  VunksTest::InFreshProcess([] {
    // A global environment in the same program may already have started the engine; it is started
    // here only when it is not running.
    if (!ZelIsInitialized()) VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses});
    IXMultiStorage* multi = nullptr;
    ASSERT_EQ(ZelCreateInstance(CLSID_XMultiStorage, IID_IXMultiStorage,
                                reinterpret_cast<void**>(&multi)),
              ZEL_OK);
    IXStorage* asStorage = nullptr;
    EXPECT_EQ(multi->QueryInterface(IID_IXStorage, reinterpret_cast<void**>(&asStorage)), ZEL_OK);
    EXPECT_EQ(multi->Reserved(), ZEL_E_NOTIMPL);
    // The query added a second reference. It has to go first, so that the Release below is the
    // last one and answers 0.
    asStorage->Release();
    EXPECT_EQ(multi->Release(), 0u);
    // The engine's stop releases the default storage.
    SetDefaultStorage(XIPhoneStorage::CreateInstance());
    ZelShutdown();
    EXPECT_EQ(XDefaultIPhoneStorage::GetInstance(), nullptr);
  });
}

}  // namespace
