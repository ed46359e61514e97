#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/MemorySink.h"
#include "XBase/XBlockAllocator.h"
#include "XBase/XBlockArena.h"
#include "XBase/XBufferedStream.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XMultiStream.h"
#include "XBase/XNullStream.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

namespace {

TEST(XMemoryStreamTest, GrowsInSixteenKiBStepsAndChecksSeeks) {
  ZelPtr<XMemoryStream> m = ZelCreateMemoryStream(false);
  uint32_t done = 0, prev = 0;
  EXPECT_EQ(m->Write("a", 1, &done), ZEL_OK);
  EXPECT_EQ(m->GetCapacity(), 16384u);
  EXPECT_EQ(m->GetSize(), 1u);
  EXPECT_EQ(m->Seek(2, 0, &prev), ZEL_E_STREAM_SEEKRANGE);
  EXPECT_EQ(m->Seek(-1, 1, &prev), ZEL_OK);
  EXPECT_EQ(m->Seek(-1, 1, &prev), ZEL_E_STREAM_SEEKRANGE);
  EXPECT_EQ(m->Seek(0, 7, &prev), ZEL_E_STREAM_SEEKORIGIN);
  EXPECT_EQ(m->Seek(0, 2, &prev), ZEL_OK);
  char buf[4];
  EXPECT_EQ(m->Read(buf, 4, &done), ZEL_OK);  // at the end: nothing, and no error
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(m->SetSize(16384), ZEL_OK);  // fits: no growth
  EXPECT_EQ(m->GetCapacity(), 16384u);
  EXPECT_EQ(m->SetSize(16385), ZEL_OK);
  EXPECT_EQ(m->GetCapacity(), 32768u);
  EXPECT_EQ(m->GetData()[0], 'a');  // contents kept across growth
  // Reserving room: 2048 then 0 leaves an empty stream with its capacity.
  ZelPtr<XMemoryStream> exact = ZelCreateMemoryStream(false);
  exact->SetSize(16384);
  EXPECT_EQ(exact->GetCapacity(), 32768u);
  ZelPtr<XMemoryStream> r = ZelCreateMemoryStream(false);
  r->SetSize(2048);
  r->SetSize(0);
  EXPECT_EQ(r->GetSize(), 0u);
  EXPECT_EQ(r->GetCapacity(), 16384u);
  XMemoryBuffer b;
  EXPECT_EQ(r->GetBuffer(&b), ZEL_OK);
  EXPECT_EQ(b.capacity, 16384u);
  EXPECT_NE(b.buffer, nullptr);
  XStreamStats st;
  EXPECT_EQ(m->Stat(&st), ZEL_OK);
  EXPECT_EQ(st.size, 16385u);
  EXPECT_EQ(st.name, nullptr);
}

TEST(XMemoryStreamTest, DataInAndOut) {
  const char text[] = "0123456789";
  ZelPtr<XMemoryStream> m = ZelCreateMemoryStreamFromData(text, 10);
  char buf[16];
  uint32_t done = 0;
  EXPECT_EQ(m->Read(buf, 16, &done), ZEL_OK);
  EXPECT_EQ(std::string(buf, done), "0123456789");
  m->Seek(8, 0, nullptr);
  EXPECT_EQ(m->Write("ABCD", 4, &done), ZEL_OK);  // writing past the end grows it
  EXPECT_EQ(m->GetSize(), 12u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m->GetData()), 12), "01234567ABCD");
  EXPECT_EQ(m->SetData(nullptr, 0), ZEL_OK);
  EXPECT_EQ(m->GetSize(), 0u);
  EXPECT_EQ(m->GetCapacity(), 0u);
  // A fresh-buffer stream is sized once and filled through its buffer.
  ZelPtr<XMemoryStream> f = ZelCreateMemoryStream(true);
  f->SetSize(100);
  XMemoryBuffer b;
  f->GetBuffer(&b);
  std::memset(b.buffer, 'z', 100);
  EXPECT_EQ(f->Read(buf, 3, &done), ZEL_OK);
  EXPECT_EQ(std::string(buf, 3), "zzz");
}

// A source that counts its reads and seeks.
class CountingSource : public IXStream {
 public:
  explicit CountingSource(std::string data) : m_Data(std::move(data)) {}
  ZelResult QueryInterface(const _ZELGUID&, void** out) override {
    *out = nullptr;
    return ZEL_E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult Read(void* b, uint32_t n, uint32_t* done) override {
    ++reads;
    uint32_t left = m_Pos < m_Data.size() ? static_cast<uint32_t>(m_Data.size()) - m_Pos : 0;
    uint32_t k = n < left ? n : left;
    std::memcpy(b, m_Data.data() + m_Pos, k);
    m_Pos += k;
    if (done) *done = k;
    return (k == 0 && n) ? ZEL_E_STREAM_NODATA : ZEL_OK;
  }
  ZelResult Write(const void*, uint32_t n, uint32_t* done) override {
    ++writes;
    if (done) *done = n;
    return ZEL_OK;
  }
  ZelResult Seek(int32_t off, int32_t origin, uint32_t* prev) override {
    if (prev) *prev = m_Pos;
    if (origin == 0) {
      ++moves;
      m_Pos = static_cast<uint32_t>(off);
    }
    return ZEL_OK;
  }
  ZelResult SetSize(uint32_t) override { return ZEL_OK; }
  ZelResult Stat(XStreamStats* s) override {
    s->size = static_cast<uint32_t>(m_Data.size());
    s->name = nullptr;
    s->type = 2;
    return ZEL_OK;
  }
  int reads = 0, writes = 0, moves = 0;

 private:
  std::string m_Data;
  uint32_t m_Pos = 0;
};

std::string Pattern(size_t n) {
  std::string s(n, 0);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
  return s;
}

TEST(XBufferedStreamTest, EndOfSourceShowsAsAShortRead) {
  CountingSource src(Pattern(100));
  ZelPtr<XBufferedStream> b(new (ZelAlloc(sizeof(XBufferedStream))) XBufferedStream());
  b->SetStream(&src);
  std::vector<char> buf(200);
  uint32_t done = 99;
  EXPECT_EQ(b->Read(buf.data(), 200, &done), ZEL_OK);
  EXPECT_EQ(done, 100u);
  EXPECT_EQ(std::string(buf.data(), 100), Pattern(100));
  EXPECT_EQ(b->Read(buf.data(), 200, &done), ZEL_OK);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(src.reads, 1);
  uint32_t prev = 0;
  EXPECT_EQ(b->Seek(-10, 2, &prev), ZEL_OK);
  EXPECT_EQ(prev, 100u);
  EXPECT_EQ(b->Read(buf.data(), 200, &done), ZEL_OK);
  EXPECT_EQ(done, 10u);
  EXPECT_EQ(src.reads, 1);  // the block is still cached
  EXPECT_EQ(b->Seek(0, 5, &prev), XBufferedStream::kBadOrigin);
}

TEST(XBufferedStreamTest, ReadsAcrossABlockBoundary) {
  const std::string data = Pattern(70000);
  CountingSource src(data);
  ZelPtr<XBufferedStream> b(new (ZelAlloc(sizeof(XBufferedStream))) XBufferedStream());
  b->SetStream(&src);
  b->Seek(65530, 0, nullptr);
  char buf[12];
  uint32_t done = 0;
  EXPECT_EQ(b->Read(buf, 12, &done), ZEL_OK);
  EXPECT_EQ(done, 12u);
  EXPECT_EQ(std::string(buf, 12), data.substr(65530, 12));
  EXPECT_EQ(src.reads, 2);
  // Many small reads inside the block cost no source read.
  for (int i = 0; i < 100; ++i) b->Read(buf, 1, &done);
  EXPECT_EQ(src.reads, 2);
  // A write drops the cache and goes to the source.
  EXPECT_EQ(b->Write("x", 1, &done), ZEL_OK);
  EXPECT_EQ(src.writes, 1);
  b->Read(buf, 1, &done);
  EXPECT_EQ(src.reads, 3);
}

TEST(XMultiStreamTest, CopiesWritesToEveryTarget) {
  VunksTest::MemorySink a, b;  // outlive the multi-stream's references
  ZelPtr<XMultiStream> m = XMultiStream::CreateInstance();
  uint32_t done = 0;
  EXPECT_EQ(m->Write("abc", 3, &done), ZEL_OK);  // no targets
  EXPECT_EQ(m->AddStream(nullptr), ZEL_E_FAIL);
  EXPECT_EQ(m->AddStream(m.Get()), ZEL_E_FAIL);
  EXPECT_EQ(m->AddStream(&a), ZEL_OK);
  EXPECT_EQ(m->AddStream(&b), ZEL_OK);
  EXPECT_EQ(m->AddStream(&a), ZEL_OK);  // twice: every write reaches it twice
  EXPECT_EQ(m->Write("xy", 2, &done), ZEL_OK);
  EXPECT_EQ(a.text, "xyxy");
  EXPECT_EQ(b.text, "xy");
  EXPECT_EQ(m->RemoveStream(&a), ZEL_OK);
  EXPECT_EQ(m->Write("z", 1, &done), ZEL_OK);
  EXPECT_EQ(a.text, "xyxyz");
  EXPECT_EQ(b.text, "xyz");
  EXPECT_EQ(m->RemoveAllStreams(), ZEL_OK);
  EXPECT_EQ(m->RemoveStream(&b), ZEL_E_FAIL);
  EXPECT_EQ(m->Read(nullptr, 1, &done), ZEL_E_NOTIMPL);
  EXPECT_EQ(m->Seek(0, 0, nullptr), ZEL_E_NOTIMPL);
}

// A target that fails every write.
class FailingSink : public VunksTest::MemorySink {
 public:
  ZelResult Write(const void*, uint32_t, uint32_t*) override { return ZEL_E_FAIL; }
};

TEST(XMultiStreamTest, FirstFailureEndsTheWrite) {
  VunksTest::MemorySink a, c;
  FailingSink b;
  ZelPtr<XMultiStream> m = XMultiStream::CreateInstance();
  m->AddStream(&a);
  m->AddStream(&b);
  m->AddStream(&c);
  EXPECT_EQ(m->Write("q", 1, nullptr), ZEL_E_FAIL);
  EXPECT_EQ(a.text, "q");
  EXPECT_EQ(c.text, "");
}

TEST(XNullStreamTest, SwallowsEverything) {
  ZelPtr<XNullStream> n = XNullStream::CreateInstance();
  uint32_t done = 0, prev = 7;
  EXPECT_EQ(n->Write("abc", 3, &done), ZEL_OK);
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(n->Read(nullptr, 3, &done), ZEL_E_NOTIMPL);
  EXPECT_EQ(n->Seek(5, 0, &prev), ZEL_OK);
  EXPECT_EQ(prev, 0u);
  XStreamStats st;
  EXPECT_EQ(n->Stat(&st), ZEL_OK);
  EXPECT_STREQ(st.name, "null");
  EXPECT_EQ(st.size, 0u);

  StaticNullStream* s = GetStaticNullStream();
  EXPECT_EQ(s, GetStaticNullStream());
  EXPECT_EQ(s->AddRef(), 1u);
  EXPECT_EQ(s->Release(), 1u);
  EXPECT_EQ(s->Release(), 1u);
  done = 42;
  EXPECT_EQ(s->Write("abc", 3, &done), ZEL_OK);
  EXPECT_EQ(done, 42u);  // untouched
  EXPECT_TRUE(StaticNullStream::StaticClass()->IsKindOf(XNullStream::StaticClass()));
}

TEST(XBlockAllocatorTest, BumpsAndAddsBlocks) {
  XBlockAllocator a;
  ASSERT_NE(a.GetFirstBlock(), nullptr);
  const XBlockAllocator::Block* first = a.GetFirstBlock();
  EXPECT_EQ(first->end - first->start, 8192);
  auto* p = static_cast<uint8_t*>(a.Alloc(100));
  auto* q = static_cast<uint8_t*>(a.Alloc(10));
  EXPECT_EQ(p, first->start);
  EXPECT_GE(q, p + 100);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % XBlockAllocator::kAlignment, 0u);
  // Larger than a block: a block of exactly that size at the head.
  a.Alloc(10000);
  EXPECT_EQ(a.GetFirstBlock()->end - a.GetFirstBlock()->start, 10000);
  EXPECT_EQ(a.GetFirstBlock()->next, first);
  // Small allocations still find room in the older block.
  auto* r = static_cast<uint8_t*>(a.Alloc(16));
  EXPECT_TRUE(r >= first->start && r < first->end);
  a.Reset();
  EXPECT_EQ(a.Alloc(8), static_cast<void*>(a.GetFirstBlock()->start));
  a.FreeAll();
  EXPECT_EQ(a.GetFirstBlock(), nullptr);
}

TEST(XBlockArenaTest, TakesTheFirstBlockWithRoomAndRewindsWithoutFreeing) {
  XBlockArena a(64);
  EXPECT_EQ(a.GetBlockCount(), 0u);  // nothing before the first request
  auto* p = static_cast<uint8_t*>(a.Allocate(40));  // 48 of the first 64 bytes
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % XBlockArena::kAlignment, 0u);
  auto* big = static_cast<uint8_t*>(a.Allocate(200));  // a block of its own size
  ASSERT_EQ(a.GetBlockCount(), 2u);
  auto* r = static_cast<uint8_t*>(a.Allocate(16));  // the first block's last 16 bytes
  EXPECT_EQ(r, p + 48);
  auto* s = static_cast<uint8_t*>(a.Allocate(32));  // neither block has room: a third one
  EXPECT_EQ(a.GetBlockCount(), 3u);
  EXPECT_EQ(a.GetUsedBytes(), 64u + 208u + 32u);

  // The same requests after a rewind get the same addresses, and no block is added.
  a.Reset();
  EXPECT_EQ(a.GetUsedBytes(), 0u);
  EXPECT_EQ(a.Allocate(40), p);
  EXPECT_EQ(a.Allocate(200), big);
  EXPECT_EQ(a.Allocate(16), r);
  EXPECT_EQ(a.Allocate(32), s);
  EXPECT_EQ(a.GetBlockCount(), 3u);
}

}  // namespace
