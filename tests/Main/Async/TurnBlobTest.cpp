// The turn blob: its header, its bound, the chunk walk, and received blobs that lie about their
// sizes or hold a broken stream.
#include "VunksVUD/Async/TurnBlob.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "TurnRecordSamples.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"
#include "VunksVUD/Online/TurnRequests.h"

namespace {

// Puts the word together byte by byte, lowest byte first, so the result doesn't depend on the
// host's byte order or on alignment: 41 4C 4C 20 gives 0x204C4C41. There is no bounds check; at +
// 3 must lie inside b.
uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}
// The inverse of Word. It overwrites four bytes that must already exist and never grows the
// vector.
void PutWord(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (uint32_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A small tree and its text.
struct SmallTurn {
  DataStructTree tree;
  std::string text;
  // An empty parent puts the three keys at the root of the tree. They come back as gameType 1,
  // seed 4242 and themeName "Meadow" when the blob is read.
  SmallTurn() {
    tree.SetInteger(1, XString("MT"), XString());
    tree.SetInteger(4242, XString("S"), XString());
    tree.SetString(XString("Meadow"), XString("THN"), XString());
    tree.WriteText(&text);
  }
};

// Copies the bytes out because they belong to the local TurnBlob. The check is an EXPECT since an
// ASSERT can't be used in a function that returns a value.
std::vector<uint8_t> Built(const DataStructTree& tree) {
  TurnBlob blob;
  EXPECT_TRUE(blob.Build(tree));
  return std::vector<uint8_t>(blob.GetData(), blob.GetData() + blob.GetLength());
}

TEST(TurnBlobTest, TheHeaderNamesBothChunksAndTheMeaningfulSize) {
  SmallTurn turn;
  TurnBlob blob;
  ASSERT_TRUE(blob.Build(turn.tree));
  const std::vector<uint8_t> b(blob.GetData(), blob.GetData() + blob.GetLength());
  // The header counts one byte more than text.size(), which leaves out the string's terminator.
  const uint32_t length = static_cast<uint32_t>(turn.text.size() + 1);
  // The packed size is taken from the blob itself, as it depends on the compressor. The other
  // sizes are checked against it: 20 bytes of outer header plus 16 of text header make the 36.
  const uint32_t packed = Word(b, 24);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "ALL ");
  EXPECT_EQ(Word(b, 0), 0x204C4C41u);
  EXPECT_EQ(Word(b, 4), 0u);
  // Outer header size 20 plus payload size 0 is the step the chunk walk takes, so it lands on the
  // text chunk at offset 20.
  EXPECT_EQ(Word(b, 8), 20u);
  EXPECT_EQ(Word(b, 12), packed + 36);
  EXPECT_EQ(Word(b, 16), 1u);
  EXPECT_EQ(std::string(b.begin() + 20, b.begin() + 24), "TD  ");
  EXPECT_EQ(Word(b, 20), 0x20204454u);
  EXPECT_EQ(Word(b, 28), 16u);
  EXPECT_EQ(Word(b, 32), length);
  // The allocation comes from the bound; the blob proper is less.
  EXPECT_EQ(blob.GetTurnBlobSize(), TurnBlob::OutputBound(length) + 36);
  EXPECT_EQ(blob.GetLength(), packed + 36);
  EXPECT_LT(blob.GetLength(), blob.GetTurnBlobSize());
  EXPECT_EQ(TurnBlob::OutputBound(1000), 1116u);
  // The same tree gives the same bytes.
  EXPECT_EQ(Built(turn.tree), b);
}

TEST(TurnBlobTest, TheTextChunkIsFoundWhereTheSizesLead) {
  SmallTurn turn;
  const std::vector<uint8_t> built = Built(turn.tree);
  // An unknown chunk of 12 + 5 bytes in front of the text chunk.
  std::vector<uint8_t> b(17, 0);
  std::memcpy(b.data(), "XYZ ", 4);
  // The walk reads the payload size at offset 4 and the header size at offset 8 of any chunk. Here
  // 12 + 5 puts the next chunk at 17, an odd offset, so its words are read unaligned too.
  PutWord(b, 4, 5);
  PutWord(b, 8, 12);
  // Leaves out the 20 bytes of the "ALL " chunk: the text chunk must be found by the walk alone,
  // with no "ALL " in front.
  b.insert(b.end(), built.begin() + 20, built.end());
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::NewRecord();
  TurnBlob reader;
  // The count is static and carries over from other tests, so only its change can be checked.
  const uint32_t refused = TurnBlob::GetRefusedCount();
  ASSERT_TRUE(reader.ReadReceived(b.data(), static_cast<uint32_t>(b.size()), *r));
  EXPECT_EQ(TurnBlob::GetRefusedCount(), refused);
  EXPECT_EQ(r->gameType, 1u);
  EXPECT_EQ(r->setup.seed, 4242u);
  EXPECT_STREQ(r->setup.themeName, "Meadow");
  EXPECT_EQ(reader.GetTurnBlobSize(), 0u);  // the copy is freed
  EXPECT_EQ(TurnBlob::FindChunk(b.data(), TurnBlob::kTextTag, static_cast<uint32_t>(b.size())), b.data() + 17);
  EXPECT_EQ(TurnBlob::FindChunk(b.data(), 0x41414141u, static_cast<uint32_t>(b.size())), nullptr);
}

TEST(TurnBlobTest, AnEmptyReplyIsNoError) {
  std::unique_ptr<AsyncTurnRecord> r = AsyncTest::NewRecord();
  TurnBlob reader;
  const uint32_t refused = TurnBlob::GetRefusedCount();
  // Gives the reader a valid pointer with a length of 0, so only the length says that the reply is
  // empty.
  const uint8_t none = 0;
  EXPECT_FALSE(reader.ReadReceived(&none, 0, *r));
  EXPECT_EQ(TurnBlob::GetRefusedCount(), refused);
}

TEST(TurnBlobTest, MalformedBlobsAreRefusedAndTheRecordIsKept) {
  SmallTurn turn;
  const std::vector<uint8_t> good = Built(turn.tree);
  const uint32_t packed = Word(good, 24);
  const uint32_t length = Word(good, 32);
  // Two rows wrap 32 bits: 0xFFFFFFF4 + 12 comes to 0, which would keep the walk on the first
  // chunk for ever, and 0xFFFFFFFF + 21 comes to 20, exactly where the real text chunk starts. The
  // truncated row lowers the packed size by the same 6 bytes it cuts, so the sizes still agree and
  // only the stream itself shows the loss.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  } cases[] = {
      {"a payload size past the length", [](std::vector<uint8_t>& b) { PutWord(b, 4, 0x1000); }},
      {"a header size past the length", [](std::vector<uint8_t>& b) { PutWord(b, 8, 0xFFFF); }},
      {"a header size below 12", [](std::vector<uint8_t>& b) { PutWord(b, 8, 8); }},
      {"a text header size other than 16", [](std::vector<uint8_t>& b) { PutWord(b, 28, 20); }},
      {"a text length of 0", [](std::vector<uint8_t>& b) { PutWord(b, 32, 0); }},
      {"a text length of 0xFFFFFFFF", [](std::vector<uint8_t>& b) { PutWord(b, 32, 0xFFFFFFFFu); }},
      {"a text length above 4 MiB", [](std::vector<uint8_t>& b) { PutWord(b, 32, (4u << 20) + 1); }},
      {"sizes that add to 0", [](std::vector<uint8_t>& b) { PutWord(b, 4, 0); PutWord(b, 8, 0); }},
      {"sizes that wrap 32 bits back to the start",
       [](std::vector<uint8_t>& b) { std::memcpy(b.data(), "XYZ ", 4); PutWord(b, 4, 0xFFFFFFF4u); PutWord(b, 8, 12); }},
      {"sizes that wrap 32 bits onto the text chunk",
       [](std::vector<uint8_t>& b) { PutWord(b, 4, 0xFFFFFFFFu); PutWord(b, 8, 21); }},
      {"a truncated stream",
       [packed](std::vector<uint8_t>& b) { b.resize(b.size() - 6); PutWord(b, 24, packed - 6); }},
      {"a corrupted stream", [](std::vector<uint8_t>& b) { b[36 + 4] ^= 0xFF; b[36 + 5] ^= 0x55; }},
      {"a stream that inflates to less", [length](std::vector<uint8_t>& b) { PutWord(b, 32, length + 1); }},
      {"a stream that inflates to more", [length](std::vector<uint8_t>& b) { PutWord(b, 32, length - 1); }},
      {"a payload past the end", [packed](std::vector<uint8_t>& b) { PutWord(b, 24, packed + 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> b = good;
    c.spoil(b);
    std::unique_ptr<AsyncTurnRecord> r = AsyncTest::NewRecord();
    // A zeroed record would hide a stray write of zeros. With 0x5A in each byte, any partial write
    // before the refusal shows in the memcmp below.
    std::memset(static_cast<void*>(r.get()), 0x5A, sizeof *r);
    std::unique_ptr<AsyncTurnRecord> before = AsyncTest::NewRecord();
    std::memcpy(static_cast<void*>(before.get()), r.get(), sizeof *r);
    TurnBlob reader;
    VunksTest::LogCapture log;
    const uint32_t refused = TurnBlob::GetRefusedCount();
    EXPECT_FALSE(reader.ReadReceived(b.data(), static_cast<uint32_t>(b.size()), *r));
    // Exactly one more: a blob must not be counted twice on its way out, and the log line below is
    // held to the same.
    EXPECT_EQ(TurnBlob::GetRefusedCount(), refused + 1);
    EXPECT_EQ(log.Count("received turn data refused"), 1u) << log.Text();
    EXPECT_EQ(std::memcmp(r.get(), before.get(), sizeof *r), 0);
    // The reader's own copy must be released on the refusal paths as well, not just after a good
    // read.
    EXPECT_EQ(reader.GetTurnBlobSize(), 0u);
  }
}

}  // namespace

namespace {

// The largest turn a match sends still travels: its blob within what the web service takes for
// a turn, its text within what a received blob may inflate to, and the other player reads it.
TEST(TurnBlobTest, TheWorstTurnFitsTheTurnDataLimit) {
  std::unique_ptr<AsyncTurnRecord> worst = AsyncTest::WorstRecord();
  DataStructTree tree;
  WriteStateTree(*worst, "11112222-3333-4444-5555-666677778888", tree);
  TurnBlob blob;
  ASSERT_TRUE(blob.Build(tree));
  const std::vector<uint8_t> bytes(blob.GetData(), blob.GetData() + blob.GetLength());
  const uint32_t textLength = Word(bytes, 32);
  EXPECT_LT(blob.GetLength(), static_cast<uint32_t>(kMaxTurnBytes));
  EXPECT_LT(textLength, TurnBlob::kMaxTextLength);
  std::unique_ptr<AsyncTurnRecord> received = AsyncTest::NewRecord();
  TurnBlob reader;
  ASSERT_TRUE(reader.ReadReceived(bytes.data(), static_cast<uint32_t>(bytes.size()), *received));
  EXPECT_EQ(received->padCount, AsyncTurnRecord::kMaxPads);
  // Compared with the constant and not with worst, whose landChangeNodes is 0: the reader counts
  // the nodes it finds in the text.
  EXPECT_EQ(received->endState.landChangeNodes, AsyncLevelState::kMaxLandChanges);
  // Compares bits, so the reals must survive the trip through text exactly, not just closely.
  EXPECT_EQ(std::memcmp(received->endState.landChanges, worst->endState.landChanges,
                        sizeof worst->endState.landChanges),
            0);
}

}  // namespace
