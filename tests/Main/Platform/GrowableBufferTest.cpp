// The growable byte buffer's appends, growth and failures, and the angle stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/GrowableBuffer.h"

namespace {

constexpr uint32_t kFailed = GrowableBuffer::kFailed;

// Serves a first allocation (null block) through malloc and refuses to resize an existing one.
// Like a failing realloc, it leaves the old block alone and still owned by its holder.
void* RefuseGrowth(void* block, size_t size) { return block ? nullptr : std::malloc(size); }

std::string Used(const GrowableBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetUsed());
}

// The pointer is kept for comparison, while bytes is a real copy, so a change made in place shows
// even when the block has not moved.
struct Snapshot {
  const uint8_t* data;
  uint32_t used, capacity, step;
  std::vector<uint8_t> bytes;
};

Snapshot Take(const GrowableBuffer& b) {
  Snapshot s{b.GetData(), b.GetUsed(), b.GetCapacity(), b.GetGrowthStep(), {}};
  // Copies the whole capacity, not just the used part, so a stray write behind the used end is
  // noticed too.
  if (b.GetData()) s.bytes.assign(b.GetData(), b.GetData() + b.GetCapacity());
  return s;
}

void ExpectUnchanged(const Snapshot& s, const GrowableBuffer& b, const char* what) {
  EXPECT_EQ(s.data, b.GetData()) << what;
  EXPECT_EQ(s.used, b.GetUsed()) << what;
  EXPECT_EQ(s.capacity, b.GetCapacity()) << what;
  EXPECT_EQ(s.step, b.GetGrowthStep()) << what;
  if (b.GetData()) {
    EXPECT_EQ(s.bytes, std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetCapacity())) << what;
  }
}

}  // namespace

TEST(GrowableBufferTest, AllocateAndFree) {
  GrowableBuffer buffer;
  // Success is 0, so a refused size of zero has to be told by the failure code; it leaves no block
  // behind.
  EXPECT_EQ(buffer.Allocate(0, 8), kFailed);
  EXPECT_EQ(buffer.GetData(), nullptr);
  ASSERT_EQ(buffer.Allocate(16, 8), 0u);
  EXPECT_EQ(buffer.GetCapacity(), 16u);
  EXPECT_EQ(buffer.GetUsed(), 0u);
  EXPECT_EQ(buffer.GetData()[0], 0);
  ASSERT_EQ(buffer.AppendText("abc"), 0u);
  // Reset rewinds the used count and keeps the 16-byte block; Free gives up block, capacity and
  // growth step together.
  buffer.Reset();
  EXPECT_EQ(buffer.GetUsed(), 0u);
  EXPECT_EQ(buffer.GetCapacity(), 16u);
  buffer.Free();
  EXPECT_EQ(buffer.GetData(), nullptr);
  EXPECT_EQ(buffer.GetCapacity(), 0u);
  EXPECT_EQ(buffer.GetGrowthStep(), 0u);
}

TEST(GrowableBufferTest, AppendsGrowAndTerminateAsTheyShould) {
  const std::string twenty = "abcdefghijklmnopqrst";
  {  // no growth step: the text does not fit
    GrowableBuffer b;
    ASSERT_EQ(b.Allocate(16, 0), 0u);
    EXPECT_EQ(b.AppendText(twenty.c_str()), kFailed);
    EXPECT_EQ(b.GetUsed(), 0u);
    EXPECT_EQ(b.GetCapacity(), 16u);
  }
  {  // grows by the text and the step: 16 + 20 + 8
    GrowableBuffer b;
    ASSERT_EQ(b.Allocate(16, 8), 0u);
    ASSERT_EQ(b.AppendText(twenty.c_str()), 0u);
    EXPECT_EQ(b.GetCapacity(), 44u);
    EXPECT_EQ(b.GetUsed(), 20u);
    // The terminator sits at index 20, just behind the 20 used bytes, and is not counted in them.
    EXPECT_EQ(b.GetData()[20], 0);
    EXPECT_EQ(Used(b), twenty);
  }
  {  // a text that fills the block exactly writes nothing past it (the sanitizer build sees it)
    GrowableBuffer b;
    ASSERT_EQ(b.Allocate(8, 0), 0u);
    ASSERT_EQ(b.AppendText("ab"), 0u);
    EXPECT_EQ(b.GetData()[2], 0);
    // 2 + 6 = 8 fills the capacity, so no terminator fits. The append must still succeed, and with
    // a step of 0 it cannot grow to make room.
    ASSERT_EQ(b.AppendText("cdefgh"), 0u);
    EXPECT_EQ(b.GetUsed(), 8u);
    EXPECT_EQ(b.GetCapacity(), 8u);
    EXPECT_EQ(Used(b), "abcdefgh");
  }
  {  // bytes are copied as they are, with no terminator after them
    GrowableBuffer b;
    ASSERT_EQ(b.Allocate(8, 0), 0u);
    // Filling the block with 0x55 first makes a wrongly added terminator visible: index 3 would
    // turn to 0.
    ASSERT_EQ(b.AppendFill(8, true, 0x55), 0u);
    b.Reset();
    const uint8_t bytes[3] = {1, 0, 2};
    ASSERT_EQ(b.AppendBytes(bytes, 3), 0u);
    EXPECT_EQ(b.GetUsed(), 3u);
    EXPECT_EQ(b.GetData()[1], 0);
    EXPECT_EQ(b.GetData()[3], 0x55);
  }
  {  // a fill writes the value only with its flag; without it the bytes stay as they were
    GrowableBuffer b;
    ASSERT_EQ(b.Allocate(8, 0), 0u);
    // Six 0xAB bytes are laid down and the buffer rewound. Two 0x11 then overwrite indexes 0 and
    // 1, and the fill without its flag moves the used count to 5 over the old 0xAB at 2 to 4, so
    // 0x22 appears nowhere.
    ASSERT_EQ(b.AppendFill(6, true, 0xAB), 0u);
    b.Reset();
    ASSERT_EQ(b.AppendFill(2, true, 0x11), 0u);
    ASSERT_EQ(b.AppendFill(3, false, 0x22), 0u);
    EXPECT_EQ(b.GetUsed(), 5u);
    const std::vector<uint8_t> expected = {0x11, 0x11, 0xAB, 0xAB, 0xAB};
    EXPECT_EQ(std::vector<uint8_t>(b.GetData(), b.GetData() + 5), expected);
  }
}

TEST(GrowableBufferTest, EveryFailureReturnsTheCodeAndChangesNothing) {
  GrowableBuffer empty;
  EXPECT_EQ(empty.AppendText("x"), kFailed);
  EXPECT_EQ(empty.AppendBytes("x", 1), kFailed);
  EXPECT_EQ(empty.AppendFill(1, true, 0), kFailed);
  EXPECT_EQ(empty.GetData(), nullptr);

  GrowableBuffer b;
  ASSERT_EQ(b.Allocate(8, 4), 0u);
  ASSERT_EQ(b.AppendText("abc"), 0u);
  struct Case {
    const char* what;
    uint32_t (*call)(GrowableBuffer&);
  };
  // The cases run in turn on the same buffer, which holds "abc" and may grow, so refusals come
  // from the arguments. Growing by size and step, the huge fill would need 8 + (2^32 - 9) + 4 =
  // 2^32 + 3 bytes.
  const Case cases[] = {
      {"no text", [](GrowableBuffer& g) { return g.AppendText(nullptr); }},
      {"empty text", [](GrowableBuffer& g) { return g.AppendText(""); }},
      {"no bytes", [](GrowableBuffer& g) { return g.AppendBytes(nullptr, 3); }},
      {"zero bytes", [](GrowableBuffer& g) { return g.AppendBytes("abc", 0); }},
      {"zero fill", [](GrowableBuffer& g) { return g.AppendFill(0, true, 1); }},
      // growth that would pass 2^32 - 1 bytes of capacity
      {"huge fill", [](GrowableBuffer& g) { return g.AppendFill(UINT32_MAX - 8, true, 1); }},
      {"huge reserve", [](GrowableBuffer& g) { return g.Reserve(UINT32_MAX); }},
  };
  for (const Case& c : cases) {
    const Snapshot before = Take(b);
    EXPECT_EQ(c.call(b), kFailed) << c.what;
    ExpectUnchanged(before, b, c.what);
  }
  // A refused reallocation keeps the old block and its contents.
  GrowableBuffer::SetReallocator(&RefuseGrowth);
  const Snapshot before = Take(b);
  // Three bytes are used of 8, so ten more need growth and reach the refusing reallocator.
  EXPECT_EQ(b.AppendText("0123456789"), kFailed);
  EXPECT_EQ(b.AppendBytes("0123456789", 10), kFailed);
  // The reallocator belongs to the class, not to b, and would stay in force for later tests if it
  // were not put back here.
  GrowableBuffer::SetReallocator(nullptr);
  ExpectUnchanged(before, b, "refused reallocation");
  EXPECT_EQ(Used(b), "abc");
}

TEST(StepAngleTowardsTest, GoesTheShortWayRoundAndKeepsToTheStep) {
  struct Case {
    float angle, target, factor, step, expectAngle, expectChange;
  };
  // From 0.1 to 6.2 the direct way is 6.1, more than half a turn, so the change is 6.1 - 6.2831853
  // = -0.1831853 and the angle may end below zero. The factor scales the difference (1 x 0.5 =
  // 0.5) and the step caps it (1 becomes 0.25). A factor of 0 still takes whole turns off the
  // angle but reports no change.
  const Case cases[] = {
      {0.1f, 6.2f, 1.0f, 100.0f, -0.0831853f, -0.1831853f},  // backwards through 0
      {0.1f, 6.2f, 1.0f, 0.05f, 0.05f, -0.05f},
      {0.0f, 1.0f, 0.5f, 100.0f, 0.5f, 0.5f},
      {0.0f, 1.0f, 1.0f, 0.25f, 0.25f, 0.25f},
      {7.0f, 0.0f, 0.0f, 100.0f, 7.0f - 6.2831855f, 0.0f},  // whole turns taken off the angle
  };
  for (const Case& c : cases) {
    float angle = c.angle;
    // The angle is updated in place; the return value is the signed change.
    const float change = StepAngleTowards(angle, c.target, c.factor, c.step);
    EXPECT_NEAR(angle, c.expectAngle, 1e-5f) << c.angle << " -> " << c.target;
    EXPECT_NEAR(change, c.expectChange, 1e-5f) << c.angle << " -> " << c.target;
  }
}
