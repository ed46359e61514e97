/*
 * Builds small zip archives in memory, opens them through the zip manager and checks what the
 * archive, its entry streams and its enumerator return. Most tests take bytes from a
 * ZipTestWriter, sometimes overwrite fields at offsets the writer recorded, then go through
 * OpenBytes or OpenGood, OpenEntry and ReadAll. Damage to the directory must show when the archive
 * opens, and damage to one entry only when that entry is opened or read. Tests that expect a log
 * line create an ErrorLogCapture just before the failing step. Two tests use temporary files
 * instead, to cover opening by file name.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Support/MemorySink.h"
#include "Support/ZipTestWriter.h"
#include "XBase/LogOutputStreams.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XMultiStorage.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XZip/XZipArchive.h"
#include "XZip/XZipManager.h"
#include "XZip/XZipStream.h"

using VunksTest::ZipTestArchive;
using VunksTest::ZipTestEntry;
using VunksTest::ZipTestWriter;

namespace {

// Returns null when the service is not registered, which the first test asserts against. The
// static casts check nothing at run time, so they rely on the service under this identifier really
// being an XZipManager.
IXZipManager* Manager() {
  ZelIUnknown* s = Zelmo::GetInstance()->GetService(CLSID_XZipManager);
  return s ? static_cast<XZipManager*>(static_cast<IXZipManager*>(s)) : nullptr;
}

// Opens bytes as an archive held in a memory stream.
ZelResult OpenBytes(const std::string& bytes, ZelPtr<IXStorage>& out) {
  ZelPtr<XMemoryStream> stream = ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(bytes.size()));
  IXStorage* storage = nullptr;
  // The local stream pointer goes away when this function returns, yet callers read entries
  // afterwards, so they depend on the archive keeping the stream alive itself.
  const ZelResult r = Manager()->OpenArchiveStream(stream, &storage);
  out = storage;
  // out holds its own reference by now, so the one returned by the open call is dropped. Without
  // this the archive would outlive its last ZelPtr and the manager's archive count would not fall
  // back.
  if (storage) storage->Release();
  return r;
}

// EXPECT is used because ASSERT cannot return from a function with a result. After a failed open
// the caller therefore gets a null pointer and has to check it before use.
ZelPtr<IXStorage> OpenGood(const std::string& bytes) {
  ZelPtr<IXStorage> s;
  EXPECT_EQ(OpenBytes(bytes, s), ZEL_OK);
  return s;
}

// Pass the failure code as expected to test a refusal; the result is then null if the call left no
// stream. The raw reference is released once the ZelPtr has its own.
ZelPtr<IXStream> OpenEntry(IXStorage* storage, const char* name, ZelResult expected = ZEL_OK) {
  IXStream* raw = nullptr;
  EXPECT_EQ(storage->OpenStream(name, kXStorageRead, &raw), expected) << name;
  ZelPtr<IXStream> s = raw;
  if (raw) raw->Release();
  return s;
}

// Reads the stream to its end in pieces of piece bytes; the last read must report the end.
std::string ReadAll(IXStream* stream, uint32_t piece) {
  std::string out;
  std::vector<char> buffer(piece);
  for (;;) {
    // A value no read here would return, so a call that forgets to set the count is noticed.
    uint32_t done = 12345;
    const ZelResult r = stream->Read(buffer.data(), piece, &done);
    // The end is reported by a separate read that delivers nothing. With 16 bytes in pieces of 7,
    // the reads give 7, 7 and 2 bytes, and the fourth gives ZEL_E_STREAM_NODATA with a count of 0.
    if (r == ZEL_E_STREAM_NODATA) {
      EXPECT_EQ(done, 0u);
      break;
    }
    EXPECT_EQ(r, ZEL_OK);
    // Leaves on a failure, since a stream that has failed keeps failing and the loop would never
    // end.
    if (r != ZEL_OK) break;
    EXPECT_GT(done, 0u);
    out.append(buffer.data(), done);
  }
  return out;
}

// Catches what the zip unit writes to the unit set's error channel.
class ErrorLogCapture {
 public:
  // If the log unit has no streams, nothing is captured and Text() stays empty. The sink is set
  // before the channel is enabled, so the first error already has somewhere to go.
  ErrorLogCapture() {
    m_Streams = ZelGetLogOutputStreams(kZelLogUnit);
    if (m_Streams) {
      m_Streams->SetTarget(LogOutputStreams::kTarget1, &m_Sink);
      m_Streams->Enable(LogOutputStreams::kError, LogOutputStreams::kTarget1);
    }
  }
  // Detaches the sink before the members are destroyed, so the log never keeps a pointer to a dead
  // object. The target goes back to null and not to its former value, so two captures must not
  // overlap.
  ~ErrorLogCapture() {
    if (m_Streams) {
      m_Streams->Disable(LogOutputStreams::kError, LogOutputStreams::kTarget1);
      m_Streams->SetTarget(LogOutputStreams::kTarget1, nullptr);
    }
  }
  const std::string& Text() const { return m_Sink.text; }

 private:
  LogOutputStreams* m_Streams = nullptr;
  VunksTest::MemorySink m_Sink;
};

// Two deflated entries (one with a local extra field), a stored one, an empty one, and a
// deflated one whose compressed data spans several 32 KiB input pieces.
ZipTestWriter Sample() {
  // Other tests refer to these entries by index (0 "readme.txt", 1 "Data/Levels/Level1.txt", 2
  // "Sounds/boom.raw", 4 "big.bin") and by exact size, such as 16 and 3000 bytes. Reordering or
  // resizing them means changing those tests too.
  ZipTestWriter w;
  w.Add("readme.txt", "Hello, archive!\n");
  // The explicit length 9 is needed because the literal holds a zero byte: two identifier bytes, a
  // two-byte size of 5, then five bytes of data.
  w.Add("Data/Levels/Level1.txt", VunksTest::ZipTestText(5000), true, std::string("UT\x05\x00\x03\x01\x02\x03\x04", 9));
  // The literal is split after \x00 because the letters "abcd" are hexadecimal digits and would
  // otherwise be read as part of the escape. Its length is 4 header bytes plus 4 data bytes.
  w.Add(ZipTestEntry{"Sounds/boom.raw", VunksTest::ZipTestNoise(3000), false, std::string("xy\x04\x00" "abcd", 8), "ce", "a comment"});
  w.Add("empty.txt", "", true);
  w.Add("big.bin", VunksTest::ZipTestNoise(100000, 3), true);
  return w;
}

}  // namespace

TEST(XZipArchiveTest, ZipManagerIsOneServiceThatKnowsItsArchives) {
  IXZipManager* m = Manager();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Zelmo::GetInstance()->GetService(CLSID_XZipManager), static_cast<ZelIUnknown*>(m));
  EXPECT_EQ(XZipManager::GetSingleton(), static_cast<XZipManager*>(m));
  // Counts are compared with this starting value, so archives held elsewhere do not disturb the
  // test.
  const uint32_t before = XZipManager::GetSingleton()->GetArchiveCount();
  {
    // The only reference ends with this block, so the count must drop again right after it.
    ZelPtr<IXStorage> a = OpenGood(Sample().Build().bytes);
    EXPECT_EQ(XZipManager::GetSingleton()->GetArchiveCount(), before + 1);
  }
  EXPECT_EQ(XZipManager::GetSingleton()->GetArchiveCount(), before);
}

// The same entries read back whatever the layout around them.
TEST(XZipArchiveTest, EveryEntryReadsBackInWholeAndInPieces) {
  struct Case {
    const char* what;
    std::string comment;
  };
  // A search from the back of the file meets the signature inside the third comment before the
  // real end record, so finding the signature alone is not enough. The longest comment, 65535
  // bytes, puts the end record 65557 bytes before the end of the file.
  const Case cases[] = {
      {"no comment: the end record is the last 22 bytes", ""},
      {"a comment after the end record", "made by the test writer"},
      {"a comment holding the signature's bytes", std::string("PK\x05\x06 not really", 15)},
      {"the longest comment", std::string(0xFFFF, 'c')},
  };
  const ZipTestWriter w = Sample();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"readme.txt", "Hello, archive!\n"},
      {"Data/Levels/Level1.txt", VunksTest::ZipTestText(5000)},
      {"Sounds/boom.raw", VunksTest::ZipTestNoise(3000)},
      {"empty.txt", ""},
      {"big.bin", VunksTest::ZipTestNoise(100000, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<IXStorage> archive = OpenGood(w.Build(c.comment).bytes);
    ASSERT_TRUE(archive);
    for (const auto& [name, data] : expected) {
      SCOPED_TRACE(name);
      // The sizes run from single bytes to 200000, which is more than the largest entry holds. A
      // new stream is opened for each size, because an entry stream cannot go back to its start.
      for (uint32_t piece : {1u, 7u, 4096u, 200000u}) {
        if (piece == 1 && data.size() > 20000) continue;  // the 1-byte walk is shown on the rest
        ZelPtr<IXStream> s = OpenEntry(archive, name.c_str());
        ASSERT_TRUE(s);
        EXPECT_EQ(ReadAll(s, piece), data) << "pieces of " << piece;
        uint32_t done = 99;
        // At the end, even a request for no bytes with a null buffer reports the end and sets the
        // count to 0.
        EXPECT_EQ(s->Read(nullptr, 0, &done), ZEL_E_STREAM_NODATA);
        EXPECT_EQ(done, 0u);
      }
    }
  }
}

TEST(XZipArchiveTest, OneByteReadsOfALargeDeflatedEntryMatchOneWholeRead) {
  ZipTestWriter w;
  const std::string data = VunksTest::ZipTestNoise(70000, 11);
  w.Add("noise.bin", data);
  ZelPtr<IXStorage> archive = OpenGood(w.Build().bytes);
  ZelPtr<IXStream> whole = OpenEntry(archive, "noise.bin");
  std::string all(data.size(), '\0');
  uint32_t done = 0;
  // One call must fill the whole 70000-byte buffer, so a read may not stop early at an internal
  // buffer boundary.
  ASSERT_EQ(whole->Read(all.data(), static_cast<uint32_t>(all.size()), &done), ZEL_OK);
  EXPECT_EQ(done, data.size());
  EXPECT_EQ(all, data);
  // The first stream is used up and cannot rewind, so the byte-by-byte pass needs a second one.
  ZelPtr<IXStream> bytes = OpenEntry(archive, "noise.bin");
  EXPECT_EQ(ReadAll(bytes, 1), all);
}

TEST(XZipArchiveTest, NamesMatchWithoutLetterCaseAndWithBackslashesAsSlashes) {
  ZipTestWriter w;
  w.Add("Data/Levels/Level1.txt", "one");
  w.Add("Dos\\Style\\Name.TXT", "two", false);
  w.Add("data/levels/level1.txt", "shadowed by the first");
  ZelPtr<IXStorage> archive = OpenGood(w.Build().bytes);
  // Both the stored and the requested name are folded: the entry stored with backslashes answers
  // to "dos/style/name.txt". Where two entries fold to the same name, the earlier one wins, so
  // "three" spellings of the level path could never reach the last entry.
  const std::pair<const char*, const char*> found[] = {
      {"Data/Levels/Level1.txt", "one"},
      {"DATA\\levels\\LEVEL1.TXT", "one"},
      {"dos/style/name.txt", "two"},
      {"DOS\\STYLE\\NAME.txt", "two"},
  };
  for (const auto& [name, data] : found) {
    ZelPtr<IXStream> s = OpenEntry(archive, name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(ReadAll(s, 64), data) << name;
  }
  // Only whole names match. One character too few, one too many, a bare folder name and the empty
  // name all fail.
  for (const char* missing : {"Data/Levels/Level1.tx", "Data/Levels/Level1.txt2", "Data", "", "/readme"})
    EXPECT_FALSE(OpenEntry(archive, missing, ZEL_E_FAIL)) << missing;
  // A non-null start value shows that the failing call clears the pointer; it is never
  // dereferenced.
  IXStream* out = reinterpret_cast<IXStream*>(1);
  EXPECT_EQ(archive->OpenStream(nullptr, kXStorageRead, &out), ZEL_E_FAIL);
  EXPECT_EQ(out, nullptr);
}

TEST(XZipArchiveTest, TheArchiveIsReadOnly) {
  ZelPtr<IXStorage> archive = OpenGood(Sample().Build().bytes);
  IXStream* stream = reinterpret_cast<IXStream*>(1);
  // Reading must be asked for and nothing else: read combined with write is refused, and so is a
  // mode of 0.
  for (uint32_t mode : {kXStorageWrite, kXStorageRead | kXStorageWrite, kXStorageWrite | kXStorageCreate, 0u}) {
    EXPECT_EQ(archive->OpenStream("readme.txt", mode, &stream), ZEL_E_NOTIMPL) << mode;
    EXPECT_EQ(stream, nullptr);
  }
  // Set again because the calls above left it null, which would hide a CreateStream that does not
  // touch it.
  stream = reinterpret_cast<IXStream*>(1);
  EXPECT_EQ(archive->CreateStream("readme.txt", kXStorageRead, &stream), ZEL_E_NOTIMPL);
  EXPECT_EQ(stream, nullptr);
  IXStorage* sub = reinterpret_cast<IXStorage*>(1);
  EXPECT_EQ(archive->OpenStorage("Data", kXStorageRead, &sub), ZEL_E_NOTIMPL);
  EXPECT_EQ(sub, nullptr);
  EXPECT_EQ(archive->CreateStorage("Data", kXStorageRead, &sub), ZEL_E_NOTIMPL);
  EXPECT_EQ(archive->Reserved(), ZEL_OK);
  EXPECT_EQ(archive->EnableLafMode(true), ZEL_E_NOTIMPL);
  XString path;
  EXPECT_EQ(archive->MapPath("a:/b", path, nullptr), ZEL_E_NOTIMPL);
  // The cast to the concrete class reaches methods that are called on XZipArchive here; it holds
  // because the zip manager created this storage.
  auto* zip = static_cast<XZipArchive*>(archive.Get());
  EXPECT_EQ(zip->GetBasePath(), nullptr);
  EXPECT_FALSE(zip->IsMappingEnabled());

  ZelPtr<IXStream> s = OpenEntry(archive, "readme.txt");
  uint32_t done = 7;
  EXPECT_EQ(s->Write("x", 1, &done), ZEL_E_NOTIMPL);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(s->SetSize(3), ZEL_E_NOTIMPL);
  XStreamStats stats;
  // Given a value first, so the check below proves that Stat resets the name to null.
  stats.name = "x";
  EXPECT_EQ(s->Stat(&stats), ZEL_OK);
  // Stat on an entry stream gives the uncompressed size, 16 for "Hello, archive!\n", while the
  // enumerator's records give compressed sizes.
  EXPECT_EQ(stats.size, 16u);
  EXPECT_EQ(stats.name, nullptr);
  EXPECT_EQ(stats.type, 2u);
}

TEST(XZipArchiveTest, AnEntryStreamOnlySeeksToWhereItIs) {
  ZelPtr<IXStorage> archive = OpenGood(Sample().Build().bytes);
  ZelPtr<IXStream> s = OpenEntry(archive, "readme.txt");
  char buffer[5];
  // Moves the stream to position 5, which the cases below depend on. A null count pointer is
  // accepted.
  ASSERT_EQ(s->Read(buffer, 5, nullptr), ZEL_OK);
  struct Case {
    int32_t offset, origin;
    ZelResult expected;
  };
  // At position 5, offset 5 from origin 0 and offset 0 from origin 1 both name the current place
  // and succeed. Any other listed offset from origin 0 gives ZEL_E_NOTIMPL, whereas a nonzero
  // offset from origin 1 gives ZEL_E_STREAM_SEEKORIGIN, as does the origin 3.
  const Case cases[] = {
      {5, 0, ZEL_OK},          {0, 1, ZEL_OK},
      {0, 0, ZEL_E_NOTIMPL},   {6, 0, ZEL_E_NOTIMPL},   {-5, 0, ZEL_E_NOTIMPL},
      {1, 1, ZEL_E_STREAM_SEEKORIGIN}, {-1, 1, ZEL_E_STREAM_SEEKORIGIN},
      {0, 2, ZEL_E_NOTIMPL},   {0, 3, ZEL_E_STREAM_SEEKORIGIN},
  };
  for (const Case& c : cases) {
    uint32_t previous = 0;
    EXPECT_EQ(s->Seek(c.offset, c.origin, &previous), c.expected) << c.offset << " from " << c.origin;
    // The position is reported even when the seek is refused.
    EXPECT_EQ(previous, 5u);
  }
  // The remaining 11 of the 16 bytes follow directly, so none of the seeks moved the stream.
  EXPECT_EQ(ReadAll(s, 100), ", archive!\n");
}

TEST(XZipArchiveTest, TwoStreamsReadAlternatelyEachGiveTheirOwnBytes) {
  ZipTestWriter w;
  const std::string a = VunksTest::ZipTestNoise(90000, 21);
  const std::string b = VunksTest::ZipTestText(80000, 5);
  const std::string c = VunksTest::ZipTestNoise(50000, 8);
  w.Add("a.bin", a);
  w.Add("b.txt", b);
  w.Add("c.raw", c, false);
  ZelPtr<IXStorage> archive = OpenGood(w.Build().bytes);
  ZelPtr<IXStream> sa = OpenEntry(archive, "a.bin");
  ZelPtr<IXStream> sb = OpenEntry(archive, "b.txt");
  ZelPtr<IXStream> sc = OpenEntry(archive, "c.raw");
  std::string ga, gb, gc;
  // 3001 divides none of the three sizes, so each entry ends on a short read: 90000 bytes are 29
  // full pieces and one of 2971.
  char buffer[3001];
  bool more = true;
  // The loop ends after a round in which no stream delivers data. Streams that finish early are
  // read again in later rounds and must go on reporting the end. All three draw on the same
  // archive stream, so each has to keep its own place in it.
  while (more) {
    more = false;
    for (auto [s, got] : {std::pair{sa.Get(), &ga}, std::pair{sb.Get(), &gb}, std::pair{sc.Get(), &gc}}) {
      uint32_t done = 0;
      const ZelResult r = s->Read(buffer, sizeof buffer, &done);
      if (r == ZEL_OK) {
        got->append(buffer, done);
        more = true;
      } else {
        EXPECT_EQ(r, ZEL_E_STREAM_NODATA);
      }
    }
  }
  EXPECT_EQ(ga, a);
  EXPECT_EQ(gb, b);
  EXPECT_EQ(gc, c);
}

TEST(XZipArchiveTest, TheEnumeratorListsEntriesInDirectoryOrderAndStopsAtTheLast) {
  const ZipTestArchive built = Sample().Build("comment");
  ZelPtr<IXStorage> archive = OpenGood(built.bytes);
  IXStorageEnum* raw = nullptr;
  ASSERT_EQ(archive->EnumElements(&raw), ZEL_OK);
  ZelPtr<IXStorageEnum> e = raw;
  raw->Release();
  const char* names[] = {"readme.txt", "Data/Levels/Level1.txt", "Sounds/boom.raw", "empty.txt", "big.bin"};

  XStreamStats records[8];
  uint32_t fetched = 0;
  // ZEL_OK means the request was filled. Of five entries, the first call takes two; the next asks
  // for eight, gets the remaining three and answers ZEL_S_FALSE.
  EXPECT_EQ(e->Next(records, 2, &fetched), ZEL_OK);
  ASSERT_EQ(fetched, 2u);
  EXPECT_STREQ(records[0].name, names[0]);
  EXPECT_STREQ(records[1].name, names[1]);
  // The record carries the compressed size, so it is compared with what the writer recorded and
  // not with the length of the text.
  EXPECT_EQ(records[1].size, built.compressedSizes[1]);
  EXPECT_EQ(records[1].type, 2u);
  EXPECT_EQ(e->Next(records, 8, &fetched), ZEL_S_FALSE);
  ASSERT_EQ(fetched, 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(records[i].name, names[i + 2]);
    EXPECT_EQ(records[i].size, built.compressedSizes[i + 2]);
  }
  EXPECT_EQ(e->Next(records, 1, &fetched), ZEL_S_FALSE);
  EXPECT_EQ(fetched, 0u);

  EXPECT_EQ(e->Reset(), ZEL_OK);
  // Skipping three from the start leaves the fourth entry, "empty.txt", as the next one.
  EXPECT_EQ(e->Skip(3), ZEL_OK);
  EXPECT_EQ(e->Next(records, 1, nullptr), ZEL_OK);
  EXPECT_STREQ(records[0].name, "empty.txt");
  // Skipping past the end is no error: it returns ZEL_OK, and the next fetch finds nothing.
  EXPECT_EQ(e->Skip(100), ZEL_OK);
  EXPECT_EQ(e->Next(records, 1, &fetched), ZEL_S_FALSE);
  EXPECT_EQ(fetched, 0u);
}

TEST(XZipArchiveTest, AnArchiveWithoutEntriesOpensEmpty) {
  // Having no entries is valid and differs from damage: this archive opens with a count of 0,
  // while input of zero bytes is refused.
  ZelPtr<IXStorage> archive = OpenGood(ZipTestWriter().Build().bytes);
  EXPECT_EQ(static_cast<XZipArchive*>(archive.Get())->GetEntryCount(), 0u);
  EXPECT_FALSE(OpenEntry(archive, "anything", ZEL_E_FAIL));
}

TEST(XZipArchiveTest, AnArchiveOpensOnceOnItsOwnStream) {
  const std::string bytes = Sample().Build().bytes;
  ZelPtr<XMemoryStream> first = ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Holds the same bytes as the first stream, so the refusal below can only come from its being a
  // different object.
  ZelPtr<XMemoryStream> other = ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ZelPtr<IXStorage> archive;
  {
    IXStorage* raw = nullptr;
    ASSERT_EQ(Manager()->OpenArchiveStream(first, &raw), ZEL_OK);
    archive = raw;
    raw->Release();
  }
  auto* zip = static_cast<XZipArchive*>(archive.Get());
  // Opening again on the stream already in use succeeds and changes nothing; another stream is
  // refused and the archive keeps the first.
  EXPECT_EQ(zip->Open(first), ZEL_OK);
  EXPECT_EQ(zip->Open(other), ZEL_E_FAIL);
  EXPECT_EQ(zip->GetByteStream(), static_cast<IXStream*>(first.Get()));
  EXPECT_TRUE(OpenEntry(archive, "readme.txt"));

  // An archive whose first open failed stays failed.
  ZelPtr<XMemoryStream> junk = ZelCreateMemoryStreamFromData("not a zip file at all, honestly", 31);
  // Created directly from the class, because a failed open through the manager gives back no
  // archive to examine.
  ZelPtr<XZipArchive> broken = static_cast<XZipArchive*>(static_cast<IXStorage*>(XZipArchive::StaticClass()->CreateInstance()));
  EXPECT_EQ(broken->Open(junk), ZEL_E_FAIL);
  EXPECT_EQ(broken->GetByteStream(), nullptr);
  // The good stream is refused as well: one failed open rules out any later one on this object.
  EXPECT_EQ(broken->Open(first), ZEL_E_FAIL);
  EXPECT_FALSE(broken->IsOpen());
}

TEST(XZipArchiveTest, ArchivesOpenByFileNameAndServeAMultiStorage) {
  const std::string data = VunksTest::ZipTestText(2000, 9);
  ZipTestWriter w;
  w.Add("Common/Settings.txt", data);
  const std::string bytes = w.Build().bytes;
  // Must be a writable array, since mkstemp replaces the X characters in place.
  char path[] = "/tmp/xziptestXXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  FILE* f = fdopen(fd, "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  // Closing flushes the buffered bytes, so it has to come before the archive is opened by name.
  fclose(f);

  IXStorage* raw = nullptr;
  // A file that cannot be opened gives ZEL_E_STREAM_OPEN, distinct from the ZEL_E_FAIL of a file
  // that is not a usable archive.
  EXPECT_EQ(Manager()->OpenArchive("/tmp/no/such/archive.zip", &raw), ZEL_E_STREAM_OPEN);
  EXPECT_EQ(raw, nullptr);
  ASSERT_EQ(Manager()->OpenArchive(path, &raw), ZEL_OK);
  ZelPtr<IXStorage> archive = raw;
  raw->Release();
  // On POSIX systems only the name goes away, and an open file stays readable. The entry is read
  // after this point, so the archive may not reopen the file by name.
  std::remove(path);

  ZelPtr<XMultiStorage> multi = static_cast<XMultiStorage*>(
      static_cast<IXMultiStorage*>(ZelCreateInstance(CLSID_XMultiStorage)));
  ASSERT_TRUE(multi);
  ASSERT_EQ(multi->InsertStorage(archive), ZEL_OK);
  IXStream* s = nullptr;
  // The changed case and the backslash show that the archive's own name matching still applies
  // behind the multi storage.
  ASSERT_EQ(multi->OpenStream("common\\settings.TXT", kXStorageRead, &s), ZEL_OK);
  ZelPtr<IXStream> stream = s;
  s->Release();
  EXPECT_EQ(ReadAll(stream, 333), data);
  EXPECT_EQ(multi->RemoveStorage(archive), ZEL_OK);
}

// Stored entries and local headers whose name and extra field differ from the central
// directory's: the data starts after the local header's own fields.
TEST(XZipArchiveTest, DataStartsAfterTheLocalHeadersOwnNameAndExtraField) {
  ZipTestWriter w;
  // With 300 extra bytes in the local header, the data starts 30 + 5 + 300 = 335 bytes after the
  // header's start. An offset worked out from the directory's fields would land inside the extra
  // field.
  w.Add(ZipTestEntry{"a.txt", "stored bytes", false, std::string(300, 'e'), "", ""});
  w.Add(ZipTestEntry{"b.txt", "deflated bytes", true, std::string("\x01\x00\x04\x00wxyz", 8), "", ""});
  ZipTestArchive built = w.Build();
  // A local header may spell the name differently from the directory (a longer one here).
  std::string& b = built.bytes;
  const uint32_t local = built.localOffsets[1];
  // Copies everything up to the name length field, which sits 26 bytes into the local header; the
  // two lengths appended next complete its 30 bytes.
  std::string longer = b.substr(0, local + 26);
  ZipTestWriter::U16(longer, 9);  // name length
  ZipTestWriter::U16(longer, 8);  // extra length
  longer += "dir/b.txt";
  // Skips the old 30-byte header and the 5 bytes of "b.txt".
  longer += b.substr(local + 30 + 5);  // extra, data, directory, end
  // "dir/b.txt" has 9 characters and "b.txt" has 5. Neither local header start moves, so only the
  // directory offset in the end record needs correcting.
  const uint32_t shift = 4;  // the directory and the end record move by the longer name
  const uint32_t end = built.endOffset + shift;
  ZipTestWriter::Put32(longer, end + 16, built.directoryOffset + shift);
  ZelPtr<IXStorage> archive = OpenGood(longer);
  ASSERT_TRUE(archive);
  EXPECT_EQ(ReadAll(OpenEntry(archive, "a.txt"), 5), "stored bytes");
  EXPECT_EQ(ReadAll(OpenEntry(archive, "b.txt"), 5), "deflated bytes");
}

// A damaged archive is refused when it opens, with an error and a log line.
TEST(XZipArchiveTest, DamagedArchivesAreRefusedWhenTheyOpen) {
  const ZipTestArchive good = Sample().Build();
  using Damage = std::function<void(std::string&)>;
  // The directory fills the bytes from c0 up to end, so a stated size of end - c0 + 1 is too large
  // by just one byte.
  const uint32_t end = good.endOffset;
  const uint32_t c0 = good.centralOffsets[0];
  const uint32_t c1 = good.centralOffsets[1];
  struct Case {
    const char* what;
    Damage damage;
  };
  // The edits aim just beyond what is valid where they can: 21 bytes remain of a 22-byte end
  // record, and a count of 6 is set for five entries. In the cut directory case, ten bytes of the
  // second header are kept and the end record still states the old size. The replaced lengths and
  // offsets are large enough to point outside their region.
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"shorter than an end record", [](std::string& b) { b = b.substr(b.size() - 21); }},
      {"no end record", [=](std::string& b) { b[end] = 'X'; }},
      {"cut inside the end record", [=](std::string& b) { b.resize(end + 20); }},
      {"cut inside the central directory", [=](std::string& b) { b = b.substr(0, c1 + 10) + b.substr(end); }},
      {"directory offset past the end", [=](std::string& b) { ZipTestWriter::Put32(b, end + 16, 0xFFFFFF00u); }},
      {"directory size past the end record", [=](std::string& b) { ZipTestWriter::Put32(b, end + 12, end - c0 + 1); }},
      {"more entries than the directory holds", [=](std::string& b) { ZipTestWriter::Put16(b, end + 10, 200); }},
      {"one entry more than the directory holds", [=](std::string& b) { ZipTestWriter::Put16(b, end + 10, 6); }},
      {"bad directory header signature", [=](std::string& b) { b[c1] = 'Q'; }},
      {"name runs past the directory", [=](std::string& b) { ZipTestWriter::Put16(b, c1 + 28, 0xFFFF); }},
      {"extra field runs past the directory", [=](std::string& b) { ZipTestWriter::Put16(b, c1 + 30, 0xF000); }},
      {"comment runs past the directory", [=](std::string& b) { ZipTestWriter::Put16(b, c1 + 32, 0xF000); }},
      {"local header offset past the data", [=](std::string& b) { ZipTestWriter::Put32(b, c1 + 42, 0x7FFFFFF0u); }},
      {"compressed size past the data", [=](std::string& b) { ZipTestWriter::Put32(b, c1 + 20, 0xFFFFFFFFu); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages a new copy, so the edits do not add up.
    std::string bytes = good.bytes;
    c.damage(bytes);
    ErrorLogCapture log;
    ZelPtr<IXStorage> archive;
    EXPECT_EQ(OpenBytes(bytes, archive), ZEL_E_FAIL);
    EXPECT_FALSE(archive);
    EXPECT_NE(log.Text().find("XZip"), std::string::npos) << log.Text();
  }
}

TEST(XZipArchiveTest, NamesLongerThanAnEntryRecordHoldsAreRefused) {
  ZipTestWriter fits;
  // 51 characters is the longest accepted name, and it is still matched without regard to case.
  fits.Add(std::string(51, 'n'), "fits");
  ZelPtr<IXStorage> archive = OpenGood(fits.Build().bytes);
  EXPECT_EQ(ReadAll(OpenEntry(archive, std::string(51, 'N').c_str()), 10), "fits");

  ZipTestWriter tooLong;
  // One name of 52 characters refuses the whole archive, including this ordinary entry.
  tooLong.Add("short", "x");
  tooLong.Add(std::string(52, 'n'), "too long");
  ErrorLogCapture log;
  ZelPtr<IXStorage> refused;
  EXPECT_EQ(OpenBytes(tooLong.Build().bytes, refused), ZEL_E_FAIL);
  EXPECT_NE(log.Text().find("longer than 51"), std::string::npos) << log.Text();
}

// Damage inside one entry shows when that entry opens or reads; the others stay readable.
TEST(XZipArchiveTest, DamagedEntriesFailWhenOpenedOrRead) {
  const ZipTestArchive good = Sample().Build();
  using Damage = std::function<void(std::string&)>;
  const uint32_t l0 = good.localOffsets[0];
  const uint32_t l4 = good.localOffsets[4];
  const uint32_t c0 = good.centralOffsets[0];
  const uint32_t c2 = good.centralOffsets[2];
  const uint32_t c4 = good.centralOffsets[4];
  const uint32_t d0 = good.dataOffsets[0];
  const uint32_t d2 = good.dataOffsets[2];
  struct Case {
    const char* what;
    const char* entry;
    Damage damage;
    ZelResult open;  // the result of OpenStream; on success the read must fail
  };
  // The first four cases are caught by OpenStream, since they concern the local header, the method
  // or sizes that disagree. The others only show while reading: "readme.txt" is said to hold 17
  // bytes but inflates to 16, or its compressed data is cut to 3 bytes. The checksum occupies
  // bytes 16 to 19 of a directory header, so the last two cases flip a bit in its first and its
  // last byte.
  const Case cases[] = {
      {"bad local header signature", "readme.txt", [=](std::string& b) { b[l0 + 1] = 'Z'; }, ZEL_E_FAIL},
      {"local extra field runs into the directory", "big.bin",
       [=](std::string& b) { ZipTestWriter::Put16(b, l4 + 28, 0xFFFF); }, ZEL_E_FAIL},
      {"unknown compression method", "readme.txt", [=](std::string& b) { ZipTestWriter::Put16(b, c0 + 10, 12); }, ZEL_E_FAIL},
      {"stored with two sizes", "Sounds/boom.raw", [=](std::string& b) { ZipTestWriter::Put32(b, c2 + 24, 3001); }, ZEL_E_FAIL},
      {"deflate data that does not inflate", "readme.txt", [=](std::string& b) { b[d0] = '\xff'; }, ZEL_OK},
      {"inflates to less than the stated size", "readme.txt", [=](std::string& b) { ZipTestWriter::Put32(b, c0 + 24, 17); }, ZEL_OK},
      {"compressed data shorter than the deflate stream", "readme.txt",
       [=](std::string& b) { ZipTestWriter::Put32(b, c0 + 20, 3); }, ZEL_OK},
      // Bytes that do not match the directory's CRC-32.
      {"a stored byte changed", "Sounds/boom.raw", [=](std::string& b) { b[d2 + 1234] ^= 0x20; }, ZEL_OK},
      {"the checksum of a deflated entry changed", "readme.txt", [=](std::string& b) { b[c0 + 16] ^= 0x01; }, ZEL_OK},
      {"the checksum of a large deflated entry changed", "big.bin", [=](std::string& b) { b[c4 + 19] ^= 0x80; },
       ZEL_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good.bytes;
    c.damage(bytes);
    // Every case must still open as an archive, which shows that local headers and compression
    // methods are not checked at that point.
    ZelPtr<IXStorage> archive = OpenGood(bytes);
    ASSERT_TRUE(archive);
    ErrorLogCapture log;
    ZelPtr<IXStream> s = OpenEntry(archive, c.entry, c.open);
    if (c.open == ZEL_OK) {
      ASSERT_TRUE(s);
      // As large as the biggest entry, so a single read reaches the end of any of them and with it
      // the checksum.
      std::vector<char> buffer(100000);
      uint32_t done = 0;
      EXPECT_EQ(s->Read(buffer.data(), static_cast<uint32_t>(buffer.size()), &done), ZEL_E_FAIL);
      // A failure is lasting: a later read of one byte fails too and delivers nothing.
      EXPECT_EQ(s->Read(buffer.data(), 1, &done), ZEL_E_FAIL);  // nothing more
      EXPECT_EQ(done, 0u);
    }
    EXPECT_NE(log.Text().find(c.entry), std::string::npos) << log.Text();
    // This entry is not touched by any case and must still read whole through the same archive.
    EXPECT_EQ(ReadAll(OpenEntry(archive, "Data/Levels/Level1.txt"), 999), VunksTest::ZipTestText(5000));
  }
}

TEST(XZipArchiveTest, AnEntryDeliversNoMoreThanItsStatedSize) {
  ZipTestWriter w;
  w.Add("long.txt", VunksTest::ZipTestText(1000));
  w.Add("stored.txt", "0123456789", false);
  ZipTestArchive built = w.Build();
  // The deflated data still yields 1000 bytes while the directory promises 600, so reading has to
  // stop at the stated size without treating the surplus as an error.
  ZipTestWriter::Put32(built.bytes, built.centralOffsets[0] + 24, 600);
  // The checksum the directory gives is that of the 600 bytes it promises.
  const std::string promised = VunksTest::ZipTestText(1000).substr(0, 600);
  ZipTestWriter::Put32(built.bytes, built.centralOffsets[0] + 16,
                       static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(promised.data()), 600)));
  ZelPtr<IXStorage> archive = OpenGood(built.bytes);
  EXPECT_EQ(ReadAll(OpenEntry(archive, "long.txt"), 256), VunksTest::ZipTestText(1000).substr(0, 600));
  EXPECT_EQ(ReadAll(OpenEntry(archive, "stored.txt"), 3), "0123456789");
}

// The checksum is known only once the last byte has passed: the reads before it succeed, and the
// read that completes a mismatching entry fails, saying why.
TEST(XZipArchiveTest, TheChecksumFailsTheReadThatCompletesTheEntry) {
  const ZipTestArchive good = Sample().Build();
  std::string bytes = good.bytes;
  bytes[good.dataOffsets[2] + 1234] ^= 0x20;  // a byte of the stored "Sounds/boom.raw", 3000 bytes
  ZelPtr<IXStorage> archive = OpenGood(bytes);
  ASSERT_TRUE(archive);
  ZelPtr<IXStream> s = OpenEntry(archive, "Sounds/boom.raw");
  ASSERT_TRUE(s);
  std::vector<char> buffer(3000);
  uint32_t done = 0;
  // This read succeeds although it already passes on the changed byte at 1234. A caller reading in
  // pieces can therefore receive wrong data before the entry fails.
  ASSERT_EQ(s->Read(buffer.data(), 2999, &done), ZEL_OK);
  EXPECT_EQ(done, 2999u);
  ErrorLogCapture log;
  EXPECT_EQ(s->Read(buffer.data(), 1, &done), ZEL_E_FAIL);
  EXPECT_NE(log.Text().find("CRC-32"), std::string::npos) << log.Text();
}

// An entry whose directory size is damaged to 0, stored or deflated, as zip tools and
// libraries write them: its first read is its last, and fails on the checksum of no bytes. A
// truly empty entry still reads as whole.
TEST(XZipArchiveTest, AnEntryWhoseSizeIsDamagedToZeroFailsOnItsChecksum) {
  const ZipTestArchive good = Sample().Build();
  const struct {
    const char* name;
    uint32_t entry;
    bool storedToo;  // a stored entry's two sizes agree, or it is refused before reading
  } cases[] = {{"readme.txt", 0, true}, {"Data/Levels/Level1.txt", 1, false}, {"Sounds/boom.raw", 2, true}};
  for (const auto& c : cases) {
    std::string bytes = good.bytes;
    // For the deflated level entry only this size becomes 0 and its compressed size stays, so both
    // kinds of zero-size entry are covered.
    ZipTestWriter::Put32(bytes, good.centralOffsets[c.entry] + 24, 0);  // uncompressed size
    if (c.storedToo) ZipTestWriter::Put32(bytes, good.centralOffsets[c.entry] + 20, 0);  // compressed size
    ZelPtr<IXStorage> archive = OpenGood(bytes);
    ASSERT_TRUE(archive) << c.name;
    ZelPtr<IXStream> s = OpenEntry(archive, c.name);
    ASSERT_TRUE(s) << c.name;
    char byte = 0;
    uint32_t done = 1;
    ErrorLogCapture log;
    // The CRC-32 of no bytes is 0, which does not match the checksum the directory still holds for
    // the original data. The result must be a failure and not the ordinary end of the stream.
    EXPECT_EQ(s->Read(&byte, 1, &done), ZEL_E_FAIL) << c.name;
    EXPECT_EQ(done, 0u) << c.name;
    EXPECT_NE(log.Text().find("CRC-32"), std::string::npos) << c.name << ": " << log.Text();
    EXPECT_EQ(s->Read(&byte, 1, &done), ZEL_E_FAIL) << c.name << " stays failed";
  }
  // The counterpart: "empty.txt" has a matching checksum of no bytes, so its first read reports
  // the end.
  ZelPtr<IXStorage> archive = OpenGood(good.bytes);
  ZelPtr<IXStream> empty = OpenEntry(archive, "empty.txt");
  ASSERT_TRUE(empty);
  char byte = 0;
  uint32_t done = 1;
  EXPECT_EQ(empty->Read(&byte, 1, &done), ZEL_E_STREAM_NODATA);
  EXPECT_EQ(done, 0u);
}

// A file of 4 GiB and more cannot be addressed by the engine's 32-bit streams: an archive file
// that large is refused, even when its first bytes are a whole small archive (which a size
// taken modulo 2^32 would find).
TEST(XZipArchiveTest, AnArchiveFileOf4GiBOrMoreIsRefused) {
  ZipTestWriter w;
  w.Add("a.txt", "small");
  const std::string bytes = w.Build().bytes;
  // Cut to 32 bits, the first size becomes 0 and the second becomes exactly the length of the
  // small archive, which would then look complete.
  for (const uint64_t size : {uint64_t{1} << 32, (uint64_t{1} << 32) + bytes.size()}) {
    SCOPED_TRACE(size);
    char path[] = "/tmp/xziphugeXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {  // sparse: no disk space taken
      close(fd);
      // GTEST_SKIP leaves the test at once, so the file is closed and removed before it.
      std::remove(path);
      GTEST_SKIP() << "no sparse files here";
    }
    close(fd);
    ErrorLogCapture log;
    IXStorage* raw = nullptr;
    // EXPECT does not leave the test on a mismatch, so the release and the removal below still
    // run.
    EXPECT_EQ(Manager()->OpenArchive(path, &raw), ZEL_E_FAIL);
    EXPECT_EQ(raw, nullptr);
    if (raw) raw->Release();
    std::remove(path);
    EXPECT_NE(log.Text().find("XZip"), std::string::npos) << log.Text();
  }
}
