// The front-end callbacks: counted objects in pool blocks, queued by their holders and run by
// the front-end manager's next update in the order queued.
#include <gtest/gtest.h>

#include <cstring>

#include "FrontEndFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"

using namespace FrontEndTest;

namespace {

using Zero = GenericCallback::ZeroParam<Recorder>;

bool BlockIsFree(const void* block) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  for (uint32_t i = 0; i < CallbackPool::kBlockSize; ++i)
    if (bytes[i] != CallbackPool::kFreeByte) return false;
  return true;
}

// Receives a counted argument: records its count on each run.
struct Holder {
  std::vector<uint32_t> seen;
  void Take(ZelPtr<FrontEndCallback> object) { seen.push_back(object ? object->GetRefCount() : 0); }
};

TEST(FrontEndCallback, CountsQueueingAndRunning) {
  WithFrontEnd([](World& w) {
    Recorder r;
    SCOPED_TRACE("Release of a null callback");
    EXPECT_EQ(FrontEndCallback::Release(nullptr), 0u);

    // Queued twice before the next update: two runs, and the queue holds two references.
    ZelPtr<FrontEndCallback> zero = Zero::Make(&Recorder::Zero, &r);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->GetRefCount(), 1u);
    EXPECT_STREQ(zero->GetSenderName().c_str(), "NOT_SET");
    EXPECT_EQ(zero->GetSenderId(), -1);
    zero->Queue("Button", 3);
    zero->Queue("Button", 3);
    EXPECT_EQ(zero->GetRefCount(), 3u);
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"zero", "zero"}));
    EXPECT_EQ(zero->GetRefCount(), 1u);

    // The sender text is copied.
    char name[] = "Window";
    zero->Queue(name, 7);
    std::strcpy(name, "Other!");
    EXPECT_STREQ(zero->GetSenderName().c_str(), "Window");
    EXPECT_EQ(zero->GetSenderId(), 7);
    zero->Queue(nullptr, -1);
    EXPECT_STREQ(zero->GetSenderName().c_str(), "");
    w.frontEnd->DestroyCurrentScreen();  // empties the queue without running it
    EXPECT_EQ(zero->GetRefCount(), 1u);

    // A twin of the same callback twice: two runs a run, two references held.
    r.calls.clear();
    ZelPtr<FrontEndCallback> twin = GenericCallback::TwinCallback::Make(zero, zero);
    ASSERT_TRUE(twin);
    EXPECT_EQ(zero->GetRefCount(), 3u);
    EXPECT_EQ(twin->GetRefCount(), 1u);
    twin->Queue("PopUp", 2);
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"zero", "zero"}));
    // Queuing the twin overwrote the inner callbacks' sender.
    EXPECT_STREQ(zero->GetSenderName().c_str(), "PopUp");
    EXPECT_EQ(zero->GetSenderId(), 2);
    twin.Reset();
    EXPECT_EQ(zero->GetRefCount(), 1u);

    // The last release gives the block back: every byte 0xEE.
    void* block = zero.Get();
    zero.Reset();
    EXPECT_TRUE(BlockIsFree(block));
    EXPECT_EQ(w.pool->GetFreeCount(), CallbackPool::kBlockCount);
  });
}

TEST(FrontEndCallback, ReceiversOfTemplatesAndTwins) {
  WithFrontEnd([](World&) {
    Recorder a, b;
    // A template callback whose receiver was never set answers for null.
    Zero* unset = new Zero(&Recorder::Zero);
    ASSERT_NE(unset, nullptr);
    ZelPtr<FrontEndCallback> bare(unset);
    EXPECT_TRUE(bare->IsReceiver(nullptr));
    EXPECT_FALSE(bare->IsReceiver(&a));

    ZelPtr<FrontEndCallback> toA = Zero::Make(&Recorder::Zero, &a);
    ZelPtr<FrontEndCallback> toB = Zero::Make(&Recorder::Zero, &b);
    EXPECT_TRUE(toA->IsReceiver(&a));
    EXPECT_FALSE(toA->IsReceiver(&b));
    // A twin answers for either inner callback's receiver, so a removal by receiver takes it.
    ZelPtr<FrontEndCallback> twin = GenericCallback::TwinCallback::Make(toA, toB);
    struct Case {
      const void* object;
      bool answer;
    };
    for (const Case& c : {Case{&a, true}, Case{&b, true}, Case{nullptr, false}, Case{twin.Get(), false}})
      EXPECT_EQ(twin->IsReceiver(c.object), c.answer);
    // One callback alone stands for itself.
    EXPECT_EQ(GenericCallback::TwinCallback::Make(toA, nullptr).Get(), toA.Get());
  });
}

TEST(FrontEndCallback, QueueWithNoManagerOnlyRecordsTheSender) {
  WithEngine([] {
    ZelPtr<CallbackPool> pool(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
    TaskBirthMessage birth(1);
    ASSERT_EQ(pool->HandleMessage(&birth), 0);
    ASSERT_EQ(FrontendMan::GetInstance(), nullptr);
    Recorder r;
    ZelPtr<FrontEndCallback> zero = Zero::Make(&Recorder::Zero, &r);
    zero->Queue("Serverman", 4);
    EXPECT_STREQ(zero->GetSenderName().c_str(), "Serverman");
    EXPECT_EQ(zero->GetSenderId(), 4);
    EXPECT_EQ(zero->GetRefCount(), 1u);
    EXPECT_TRUE(r.calls.empty());
  });
}

TEST(FrontEndCallback, StoredArgumentsAndTheSenderName) {
  WithFrontEnd([](World& w) {
    Recorder r;
    // A counted argument lives as long as the callback; each run gets a counted copy.
    Holder holder;
    ZelPtr<FrontEndCallback> inner = Zero::Make(&Recorder::Zero, &r);
    void* innerBlock = inner.Get();
    {
      ZelPtr<FrontEndCallback> keep = FE::Bind1P(&Holder::Take, &holder, inner);
      inner.Reset();
      EXPECT_FALSE(BlockIsFree(innerBlock));
      keep->Queue("Cell", 0);
      keep->Queue("Cell", 1);
      w.frontEnd->LogicUpdate(0);
      // Held by the callback, and once more by the copy passed to the run.
      EXPECT_EQ(holder.seen, (std::vector<uint32_t>{2, 2}));
    }
    EXPECT_TRUE(BlockIsFree(innerBlock));

    // A text argument keeps its text.
    ZelPtr<FrontEndCallback> text;
    {
      XString name("Team 1");
      text = FE::Bind1P(&Recorder::Text, &r, name);
    }
    ZelPtr<FrontEndCallback> one = FE::Bind1P(&Recorder::One, &r, int32_t{5});
    static_cast<GenericCallback::OneParam<Recorder, int32_t>*>(one.Get())->SetP1(6);
    ZelPtr<FrontEndCallback> two = FE::Bind(&Recorder::Two, &r, 9u, true);
    ZelPtr<FrontEndCallback> sender = GenericCallback::ParamId<Recorder>::Make(&Recorder::Sender, &r);
    text->Queue("List", -1);
    one->Queue("List", -1);
    two->Queue("List", -1);
    sender->Queue("OptionsButton", 2);
    w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"text Team 1", "one 6", "two 9 true", "sender OptionsButton"}));
  });
}

TEST(FrontEndCallback, AnEmptyPoolMakesNoCallback) {
  WithFrontEnd([](World& w) {
    Recorder r;
    std::vector<ZelPtr<FrontEndCallback>> all;
    for (uint32_t i = 0; i < CallbackPool::kBlockCount; ++i) all.push_back(Zero::Make(&Recorder::Zero, &r));
    EXPECT_EQ(w.pool->GetFreeCount(), 0u);
    EXPECT_FALSE(Zero::Make(&Recorder::Zero, &r));
    EXPECT_FALSE(FE::Bind1P(&Recorder::One, &r, int32_t{1}));
    all.pop_back();
    EXPECT_TRUE(Zero::Make(&Recorder::Zero, &r));
  });
}

}  // namespace
