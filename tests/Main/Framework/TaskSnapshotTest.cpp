/*
 * Checks how TaskMan writes the state of a task tree into a byte buffer and puts it back. Each
 * test runs its body through WithTaskMan. Most build a MixedTree, queue a request with
 * RequestSnapshot or RequestRestore and let the next LogicUpdate carry it out, which sets the
 * result and calls the callback. A snapshot is a 28-byte header (generator state, then game time)
 * followed by a 10-byte block for each task whose mask shares a bit with the requested one, in
 * pre-order. The expectations index raw bytes, so they depend on the layout ProbeTask::SnapshotTo
 * writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TaskTreeFixture.h"
#include "XBase/XRandom.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Log = std::vector<std::string>;

// OnDone is passed as a plain function pointer, so what it records has to live in globals. Tests
// that count calls set g_Callbacks to 0 first.
int g_Callbacks = 0;
void* g_LastArgument = nullptr;
void OnDone(void* argument) {
  ++g_Callbacks;
  g_LastArgument = argument;
}

// root(3) { a(1) { a1(2) }, hidden(0) { h1(1), h2(3) }, b(2) }
struct MixedTree {
  // The second argument is the snapshot mask. hidden has mask 0 and so belongs to no group, but
  // the walk still goes through it to h1 and h2. These pointers keep the tasks alive for the raw
  // ones in all.
  ZelPtr<ProbeTask> root = MakeTask("root", 3), a = MakeTask("a", 1), a1 = MakeTask("a1", 2),
                    hidden = MakeTask("hidden", 0), h1 = MakeTask("h1", 1), h2 = MakeTask("h2", 3),
                    b = MakeTask("b", 2);
  // Raw pointers in pre-order, the order a snapshot uses. A test that changes the tree has to
  // update this list before it frees a task.
  std::vector<ProbeTask*> all;
  explicit MixedTree(TaskMan& man) {
    man.SetRootTask(root.Get());
    man.AddChild(root.Get(), a.Get());
    man.AddChild(a.Get(), a1.Get());
    man.AddChild(root.Get(), hidden.Get());
    man.AddChild(hidden.Get(), h1.Get());
    man.AddChild(hidden.Get(), h2.Get());
    man.AddChild(root.Get(), b.Get());
    all = {root.Get(), a.Get(), a1.Get(), hidden.Get(), h1.Get(), h2.Get(), b.Get()};
    uint32_t n = 1;
    for (ProbeTask* t : all) {
      // Gives each task a block of its own, so a mix-up between tasks shows. For a1, n is 3: value
      // 3000, count 3, items 30 to 33. The modulo keeps count between 0 and 4, within the four
      // items.
      t->value = 1000 * n;
      t->count = static_cast<uint8_t>(n % 5);
      for (uint8_t i = 0; i < 4; ++i) t->items[i] = static_cast<uint8_t>(n * 10 + i);
      ++n;
    }
    h2->SetPaused(true);  // paused tasks are written and restored all the same
  }
  // Writes the block of every task in all, whatever its mask, so task i takes bytes i * 10 to i *
  // 10 + 9. The buffer size must match what SnapshotTo writes.
  Bytes Blocks() const {
    Bytes out;
    for (ProbeTask* t : all) {
      uint8_t block[10];
      t->SnapshotTo(block);
      out.insert(out.end(), block, block + 10);
    }
    return out;
  }
  // Overwrites everything a block holds. It also clears the pause on h2, so that a restore has to
  // bring it back.
  void Scramble() {
    for (ProbeTask* t : all) {
      t->value = 7;
      t->count = 0;
      std::memset(t->items, 0xEE, 4);
      t->SetPaused(false);
    }
  }
};

uint32_t U32At(const Bytes& b, size_t at) {
  // The top byte is widened to unsigned first, because shifting a promoted int by 24 could run
  // into its sign bit. The caller keeps at + 3 inside the buffer.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(TaskSnapshotTest, TheSizeIsTheHeaderAndTheBlocksOfTheGroup) {
  WithTaskMan([](TaskMan& man) {
    // The 28 bytes are 4 for count, 2 each for bank and repeat, 16 for the four data words and 4
    // for the game time.
    EXPECT_EQ(man.GetSnapshotSize(3), 28u);  // no root
    MixedTree t(man);
    EXPECT_EQ(man.GetSnapshotSize(0), 28u);
    EXPECT_EQ(man.GetSnapshotSize(1), 28u + 4 * 10);  // root, a, h1, h2
    EXPECT_EQ(man.GetSnapshotSize(2), 28u + 4 * 10);  // root, a1, h2, b
    // One shared bit is enough: a (1) and b (2) are both in. Only hidden, with mask 0, is left out
    // of the seven.
    EXPECT_EQ(man.GetSnapshotSize(3), 28u + 6 * 10);
    EXPECT_EQ(man.GetSnapshotSize(0x103), 28u + 6 * 10);  // only the low 8 bits count
  });
}

TEST(TaskSnapshotTest, ASnapshotRestoresEveryTasksBytesTheGeneratorAndTheClocks) {
  WithTaskMan([](TaskMan& man) {
    MixedTree t(man);
    ZelRandSeed(1234);
    ZelRand();
    man.LogicUpdate(0);
    man.LogicUpdate(0);
    // Taken before the tick that writes the snapshot. This still compares equal, because a probe's
    // LogicUpdate changes only lastTime, which is not in the block, and draws no random number.
    const Bytes before = t.Blocks();
    const XRandom::State_t state = *ZelRandGetState();

    Bytes snap(man.GetSnapshotSize(1), 0xCD);
    g_Callbacks = 0;
    // Only the address of tag matters: it shows that the callback gets the argument of its own
    // request.
    int tag = 0;
    EXPECT_EQ(man.RequestSnapshot(1, snap.data(), static_cast<uint32_t>(snap.size()), &OnDone, &tag), 1u);
    man.LogicUpdate(0);  // game time 60 when it is written
    EXPECT_EQ(g_Callbacks, 1);
    EXPECT_EQ(g_LastArgument, &tag);
    EXPECT_EQ(man.GetRequestFlags(), 0u);
    EXPECT_EQ(man.GetLastSnapshotResult(), ZEL_OK);
    // Header: the generator state field by field, little-endian, then the game time.
    EXPECT_EQ(U32At(snap, 0), state.count);
    EXPECT_EQ(snap[4] | (snap[5] << 8), static_cast<uint16_t>(state.bank));
    EXPECT_EQ(snap[6] | (snap[7] << 8), static_cast<uint16_t>(state.repeat));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(U32At(snap, 8 + 4 * i), state.data[i]);
    EXPECT_EQ(U32At(snap, 24), 60u);
    // Blocks of group 1 in pre-order: root, a, h1, h2.
    Bytes expected;
    // The indices are places in all: root, a, h1 and h2. h1, for example, is index 4 and covers
    // bytes 40 to 49.
    for (int i : {0, 1, 4, 5}) expected.insert(expected.end(), before.begin() + i * 10, before.begin() + i * 10 + 10);
    EXPECT_EQ(Bytes(snap.begin() + 28, snap.end()), expected);

    // The first number drawn after the snapshot. The second draw moves the generator on, so
    // getting this number again after the restore proves that the state was put back.
    const uint32_t next = ZelRand();
    ZelRand();
    const Bytes blocksAtSnapshot = t.Blocks();
    t.Scramble();
    // Moves the game time on to 80. The restore tick adds its step before the restore runs, so the
    // 60 expected below can only come from the header.
    man.LogicUpdate(0);
    man.GraphicUpdate(5000);
    TaskLog().clear();
    EXPECT_EQ(man.RequestRestore(1, snap.data(), static_cast<uint32_t>(snap.size()), &OnDone, nullptr), 2u);
    man.LogicUpdate(0);
    EXPECT_EQ(man.GetLastRestoreResult(), ZEL_OK);
    EXPECT_EQ(g_Callbacks, 2);
    EXPECT_EQ(ZelRand(), next);
    EXPECT_EQ(man.GetGameTime(), 60u);
    EXPECT_EQ(man.GetGraphicTime(), 60u);
    // Group 1 back byte for byte; the others keep what they had.
    const Bytes after = t.Blocks();
    for (int i : {0, 1, 4, 5})
      EXPECT_EQ(Bytes(after.begin() + i * 10, after.begin() + i * 10 + 10),
                Bytes(blocksAtSnapshot.begin() + i * 10, blocksAtSnapshot.begin() + i * 10 + 10))
          << t.all[i]->name;
    // b has mask 2 and is outside group 1, so it keeps the 7 from Scramble.
    EXPECT_EQ(t.b->value, 7u);
    EXPECT_TRUE(t.h2->IsPaused());
    // Pre- and post-restore calls in pre-order over the group, around the restore.
    std::vector<std::string> prePost;
    // rfind with position 0 can match only at the start of the string, so this is a prefix test
    // that drops the "L:" entries.
    for (const std::string& s : TaskLog())
      if (s.rfind("Pre:", 0) == 0 || s.rfind("Post:", 0) == 0) prePost.push_back(s);
    // The whole group gets its Pre calls before the first Post call. hidden, a1 and b are not in
    // group 1 and get neither.
    EXPECT_EQ(prePost, (std::vector<std::string>{"Pre:root", "Pre:a", "Pre:h1", "Pre:h2", "Post:root", "Post:a",
                                                 "Post:h1", "Post:h2"}));
  });
}

TEST(TaskSnapshotTest, WithoutARootTheSnapshotIsTheHeader) {
  WithTaskMan([](TaskMan& man) {
    ZelRandSeed(99);
    Bytes snap(28);
    man.RequestSnapshot(3, snap.data(), 28, nullptr, nullptr);
    man.LogicUpdate(0);
    EXPECT_EQ(man.GetLastSnapshotResult(), ZEL_OK);
    const uint32_t next = ZelRand();
    // Takes the game time from 20 to 40, so the 20 expected at the end has to come from the
    // snapshot.
    man.LogicUpdate(0);
    man.RequestRestore(3, snap.data(), 28, nullptr, nullptr);
    man.LogicUpdate(0);
    EXPECT_EQ(man.GetLastRestoreResult(), ZEL_OK);
    EXPECT_EQ(man.GetGameTime(), 20u);
    EXPECT_EQ(ZelRand(), next);
  });
}

TEST(TaskSnapshotTest, ASecondRequestInOneTickIsIgnored) {
  WithTaskMan([](TaskMan& man) {
    MixedTree t(man);
    Bytes first(man.GetSnapshotSize(3), 0), second(man.GetSnapshotSize(3), 0);
    g_Callbacks = 0;
    int tagA = 0, tagB = 0;
    man.RequestSnapshot(3, first.data(), static_cast<uint32_t>(first.size()), &OnDone, &tagA);
    // The ignored request returns 1 just as an accepted one does, so the return value does not
    // tell the caller that it was dropped.
    EXPECT_EQ(man.RequestSnapshot(3, second.data(), static_cast<uint32_t>(second.size()), &OnDone, &tagB), 1u);
    man.LogicUpdate(0);
    EXPECT_EQ(g_Callbacks, 1);
    EXPECT_EQ(g_LastArgument, &tagA);
    EXPECT_EQ(U32At(first, 24), 20u);
    EXPECT_EQ(second, Bytes(second.size(), 0));
  });
}

// A request carried out at once is done: the next tick neither takes nor restores it again.
TEST(TaskSnapshotTest, ARequestCarriedOutNowIsNotDoneAgainOnTheNextTick) {
  WithTaskMan([](TaskMan& man) {
    MixedTree t(man);
    Bytes snap(man.GetSnapshotSize(3), 0);
    g_Callbacks = 0;
    man.RequestSnapshot(3, snap.data(), static_cast<uint32_t>(snap.size()), &OnDone, nullptr);
    // Uses the buffer and callback of the pending request and returns the number of bytes written,
    // here 28 + 6 * 10 = 88.
    EXPECT_EQ(man.TakeSnapshotNow(), snap.size());
    EXPECT_EQ(man.GetRequestFlags(), 0u);
    EXPECT_EQ(U32At(snap, 24), 0u);  // taken before the tick
    man.LogicUpdate(0);
    EXPECT_EQ(g_Callbacks, 1);
    EXPECT_EQ(U32At(snap, 24), 0u);  // not written again at game time 20

    const Bytes blocks = t.Blocks();
    man.RequestRestore(3, snap.data(), static_cast<uint32_t>(snap.size()), &OnDone, nullptr);
    EXPECT_EQ(man.RestoreSnapshotNow(), snap.size());
    EXPECT_EQ(man.GetRequestFlags(), 0u);
    EXPECT_EQ(man.GetGameTime(), 0u);
    t.Scramble();
    man.LogicUpdate(0);
    EXPECT_EQ(g_Callbacks, 2);
    EXPECT_NE(t.Blocks(), blocks);  // the scrambled tree stays: no second restore
    // The restore set the time to 0 and the tick added 20.
    EXPECT_EQ(man.GetGameTime(), 20u);
  });
}

TEST(TaskSnapshotTest, ARestoreOfTheWrongSizeOrABadGeneratorStateIsRefused) {
  WithTaskMan([](TaskMan& man) {
    MixedTree t(man);
    Bytes snap(man.GetSnapshotSize(3));
    man.RequestSnapshot(3, snap.data(), static_cast<uint32_t>(snap.size()), nullptr, nullptr);
    man.LogicUpdate(0);
    const Bytes blocks = t.Blocks();
    const XRandom::State_t state = *ZelRandGetState();
    g_Callbacks = 0;

    struct Case {
      const char* what;
      Bytes bytes;
      uint32_t mask;
    };
    Bytes badBank = snap;
    // Byte 4 is the low byte of bank, right behind the 4-byte count.
    badBank[4] = 200;  // the generator would index its 4 words with it
    Bytes shorter(snap.begin(), snap.end() - 1);
    Bytes longer = snap;
    longer.push_back(0);
    // The group 3 snapshot has 88 bytes, so 87 and 89 are refused. With mask 1 the expected size
    // is 28 + 4 * 10 = 68, so the unchanged 88 bytes do not fit either.
    for (const Case& c : {Case{"short", shorter, 3}, Case{"long", longer, 3}, Case{"bank", badBank, 3},
                          Case{"other mask", snap, 1}}) {
      // The request keeps the pointer until the tick, so the bytes must outlive the LogicUpdate
      // call.
      man.RequestRestore(c.mask, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &OnDone, nullptr);
      man.LogicUpdate(0);
      EXPECT_LT(man.GetLastRestoreResult(), 0) << c.what;
      EXPECT_EQ(t.Blocks(), blocks) << c.what;
      EXPECT_EQ(std::memcmp(ZelRandGetState(), &state, sizeof(state)), 0) << c.what;
    }
    // A refused restore still calls its callback, once for each of the four cases.
    EXPECT_EQ(g_Callbacks, 4);
    // One snapshot tick and four refused restores make five steps of 20; no refusal set the clock
    // back.
    EXPECT_EQ(man.GetGameTime(), 100u);
    // A snapshot buffer that is too small is not written at all.
    Bytes small(snap.size() - 1, 0x11);
    man.RequestSnapshot(3, small.data(), static_cast<uint32_t>(small.size()), nullptr, nullptr);
    man.LogicUpdate(0);
    EXPECT_LT(man.GetLastSnapshotResult(), 0);
    EXPECT_EQ(small, Bytes(small.size(), 0x11));
  });
}

// The walks fetch ahead from the order the walk before met the tasks in; once the tree has
// changed (tasks gone and freed, others added) they still write and restore the tree as it is.
TEST(TaskSnapshotTest, AfterTheTreeChangesTheWalksFollowTheTreeAsItIsNow) {
  WithTaskMan([](TaskMan& man) {
    MixedTree t(man);
    Bytes first(man.GetSnapshotSize(3));
    man.RequestSnapshot(3, first.data(), static_cast<uint32_t>(first.size()), nullptr, nullptr);
    man.LogicUpdate(0);
    ASSERT_EQ(man.GetLastSnapshotResult(), ZEL_OK);

    // hidden and its children leave the tree and are freed; c and c1 come after b.
    const uint32_t live = ProbeTask::s_Live;
    man.RemoveChild(t.root.Get(), t.hidden.Get());
    // Rebuilt before the pointers below are dropped, so all never holds a freed task.
    t.all = {t.root.Get(), t.a.Get(), t.a1.Get(), t.b.Get()};
    t.hidden = nullptr;
    t.h1 = nullptr;
    t.h2 = nullptr;
    // Fails if the manager or the removed subtree still held a reference to one of the three.
    ASSERT_EQ(ProbeTask::s_Live, live - 3);
    ZelPtr<ProbeTask> c = MakeTask("c", 1), c1 = MakeTask("c1", 3);
    man.AddChild(t.root.Get(), c.Get());
    man.AddChild(c.Get(), c1.Get());
    c->value = 77;
    c1->value = 88;
    t.all.push_back(c.Get());
    t.all.push_back(c1.Get());

    EXPECT_EQ(man.GetSnapshotSize(1), 28u + 4 * 10);  // root, a, c, c1
    Bytes snap(man.GetSnapshotSize(3));
    ASSERT_EQ(snap.size(), 28u + 6 * 10);
    man.RequestSnapshot(3, snap.data(), static_cast<uint32_t>(snap.size()), nullptr, nullptr);
    man.LogicUpdate(0);
    ASSERT_EQ(man.GetLastSnapshotResult(), ZEL_OK);
    const Bytes blocks = t.Blocks();
    // No task with mask 0 is left, so the group 3 blocks are exactly what Blocks returns.
    EXPECT_EQ(Bytes(snap.begin() + 28, snap.end()), blocks);

    t.Scramble();
    TaskLog().clear();
    man.RequestRestore(3, snap.data(), static_cast<uint32_t>(snap.size()), nullptr, nullptr);
    man.LogicUpdate(0);
    EXPECT_EQ(man.GetLastRestoreResult(), ZEL_OK);
    EXPECT_EQ(t.Blocks(), blocks);
    std::vector<std::string> pre;
    for (const std::string& s : TaskLog())
      if (s.rfind("Pre:", 0) == 0) pre.push_back(s);
    EXPECT_EQ(pre, (std::vector<std::string>{"Pre:root", "Pre:a", "Pre:a1", "Pre:b", "Pre:c", "Pre:c1"}));
  });
}

TEST(TaskSnapshotTest, ATaskKeepsARestoredCountInsideItsArray) {
  WithTaskMan([](TaskMan& man) {
    auto root = MakeTask("root");
    man.SetRootTask(root.Get());
    root->count = 2;
    root->items[0] = 5;
    root->items[1] = 6;
    Bytes snap(man.GetSnapshotSize(3));
    man.RequestSnapshot(3, snap.data(), static_cast<uint32_t>(snap.size()), nullptr, nullptr);
    man.LogicUpdate(0);
    snap[28 + 4] = 250;  // a count far past the four items
    snap[28 + 9] = 7;    // a paused byte that is neither 0 nor 1
    man.RequestRestore(3, snap.data(), static_cast<uint32_t>(snap.size()), nullptr, nullptr);
    man.LogicUpdate(0);
    // An excessive count becomes 0 rather than 4, so ItemSum adds nothing although items 5 and 6
    // were restored.
    EXPECT_EQ(root->count, 0);
    EXPECT_EQ(root->ItemSum(), 0u);
    EXPECT_TRUE(root->IsPaused());
  });
}

TEST(TaskSnapshotTest, CompareSnapshotsNamesTheTasksWhoseBlocksDiffer) {
  WithTaskMan([](TaskMan& man) {
    MixedTree t(man);
    Bytes a(man.GetSnapshotSize(3));
    man.RequestSnapshot(3, a.data(), static_cast<uint32_t>(a.size()), nullptr, nullptr);
    man.LogicUpdate(0);
    Bytes b = a;
    // root's block takes bytes 28 to 37, so byte 38 is the first of a's value.
    b[28 + 10] ^= 1;  // a's block
    b[24] ^= 1;       // the time
    TaskLog().clear();
    man.CompareSnapshots(3, a.data(), static_cast<uint32_t>(a.size()), b.data(), static_cast<uint32_t>(b.size()));
    // The changed time adds no entry, since only differing task blocks reach CompareSnapshot.
    EXPECT_EQ(TaskLog(), (Log{"Diff:a"}));
    // A truncated snapshot is compared only as far as it reaches.
    man.CompareSnapshots(3, a.data(), 40, b.data(), static_cast<uint32_t>(b.size()));
  });
}

}  // namespace
