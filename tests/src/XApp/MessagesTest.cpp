#include <gtest/gtest.h>

#include "TaskFixture.h"

namespace {

using MessagesTest = TaskFixture;
using Lines = std::vector<std::string>;

class PingMessage : public Message {
 public:
  explicit PingMessage(uint32_t v) : Message(700), value(v) {}
  uint32_t value;
};

TEST_F(MessagesTest, BirthAndDeathMessagesCarryTheIdsOfTheTree) {
  auto t = MakeProbe<ProbeEntity>("t");
  uint32_t bornWith = 0;
  t->hooks.message = [&bornWith](const Message* m) {
    if (m->type == kMsgTaskBirth) bornWith = static_cast<const TaskBirthMessage*>(m)->taskId;
    return 0;
  };
  uint32_t id = Add(t);
  EXPECT_EQ(bornWith, id);
  EXPECT_EQ(t->GetTaskId(), id);
  TaskManager::RemoveTask(id);
  EXPECT_EQ(t->hooks.messageTypes, (std::vector<uint16_t>{kMsgTaskBirth, kMsgTaskDeath}));
  EXPECT_EQ(t->GetTaskId(), kTaskNoId);
}

TEST_F(MessagesTest, APostMadeDuringDeliveryArrivesInTheNextUpdate) {
  auto t = MakeProbe<ProbeEntity>("t");
  uint32_t id = Add(t);
  std::vector<uint32_t> seen;
  t->hooks.message = [&](const Message* m) {
    if (m->type != 700) return 0;
    uint32_t v = static_cast<const PingMessage*>(m)->value;
    seen.push_back(v);
    if (v < 3) TaskManager::PostMessage(TaskManager::NewMessage<PingMessage>(v + 1), id, false);
    return 0;
  };
  TaskManager::PostMessage(TaskManager::NewMessage<PingMessage>(1), id, false);
  EXPECT_TRUE(seen.empty());
  Tick(0);
  EXPECT_EQ(seen, (std::vector<uint32_t>{1}));
  Tick(1);
  EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2}));
  Tick(2);
  Tick(3);
  EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 3}));
}

TEST_F(MessagesTest, APendingPostSurvivesTheRingWrappingOverItsRecord) {
  auto t = MakeProbe<ProbeEntity>("t");
  uint32_t id = Add(t);
  uint32_t got = 0;
  t->hooks.message = [&got](const Message* m) {
    if (m->type == 700) got = static_cast<const PingMessage*>(m)->value;
    return 0;
  };
  ASSERT_EQ(TaskManager::PostMessage(TaskManager::NewMessage<PingMessage>(4242), id, false), ZEL_OK);
  // More than the 16384-byte ring: every record is overwritten before the next update.
  for (int i = 0; i < 2000; ++i) TaskManager::NewMessage<PingMessage>(9);
  Tick(0);
  EXPECT_EQ(got, 4242u);
}

TEST_F(MessagesTest, PostsBeyondTheQueueAreRefused) {
  auto t = MakeProbe<ProbeEntity>("t");
  uint32_t id = Add(t);
  PingMessage ping(1);  // the caller's own message: posted as it is
  for (uint32_t i = 0; i < TaskManager::MessageQueue::kMaxEntries; ++i)
    ASSERT_EQ(TaskManager::PostMessage(&ping, id, false), ZEL_OK);
  EXPECT_EQ(TaskManager::PostMessage(&ping, id, false), ZEL_E_FAIL);
  Tick(0);
  EXPECT_EQ(t->hooks.messageTypes.size(), 1u + TaskManager::MessageQueue::kMaxEntries);
  EXPECT_EQ(TaskManager::PostMessage(&ping, id, false), ZEL_OK);
}

// A message of 40 bytes: 1024 of its records are far more than one buffer's worth.
class WideMessage : public Message {
 public:
  explicit WideMessage(uint32_t v) : Message(701), value(v) {}
  uint32_t value;
  uint8_t payload[20] = {};
};

// Every post the queue has room for is delivered, however many ring records they take, and a
// second round of posts reuses the room the first one made.
TEST_F(MessagesTest, AFullQueueOfRingMessagesIsDeliveredWhole) {
  static_assert(sizeof(WideMessage) == 40);
  auto t = MakeProbe<ProbeEntity>("t");
  uint32_t id = Add(t);
  std::vector<uint32_t> seen;
  t->hooks.message = [&seen](const Message* m) {
    if (m->type == 701) seen.push_back(static_cast<const WideMessage*>(m)->value);
    if (m->type == 700) seen.push_back(static_cast<const PingMessage*>(m)->value);
    return 0;
  };
  for (uint32_t round = 0; round < 2; ++round) {
    seen.clear();
    for (uint32_t i = 0; i < TaskManager::MessageQueue::kMaxEntries; ++i) {
      Message* m = i % 2 ? static_cast<Message*>(TaskManager::NewMessage<WideMessage>(i))
                         : static_cast<Message*>(TaskManager::NewMessage<PingMessage>(i));
      ASSERT_NE(m, nullptr);
      ASSERT_EQ(TaskManager::PostMessage(m, id, false), ZEL_OK) << i;
    }
    Tick(round);
    ASSERT_EQ(seen.size(), TaskManager::MessageQueue::kMaxEntries);
    for (uint32_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i);
  }
}

TEST_F(MessagesTest, SendWithChildrenStopsAtTheFirstNegativeResult) {
  auto parent = MakeProbe<ProbeEntity>("p");
  auto first = MakeProbe<ProbeEntity>("c1");
  auto second = MakeProbe<ProbeEntity>("c2");
  auto third = MakeProbe<ProbeEntity>("c3");
  auto grandchild = MakeProbe<ProbeEntity>("g");
  uint32_t pid = Add(parent);
  Add(first, pid);
  Add(second, pid);
  Add(third, pid);
  Add(grandchild, third->GetTaskId());
  second->hooks.message = [](const Message*) { return -1; };
  Trace().clear();
  PingMessage ping(1);
  EXPECT_EQ(TaskManager::SendMessage(&ping, pid, true), -1);
  // Newest child first; the oldest child and the grandchild get nothing.
  EXPECT_EQ(Trace(), (Lines{"p:msg:700", "c3:msg:700", "c2:msg:700"}));

  Trace().clear();
  second->hooks.message = nullptr;
  EXPECT_EQ(TaskManager::SendMessageToChildren(&ping, pid), 0);
  EXPECT_EQ(Trace(), (Lines{"c3:msg:700", "c2:msg:700", "c1:msg:700"}));
  auto lonely = MakeProbe<ProbeEntity>("lonely");
  EXPECT_EQ(TaskManager::SendMessageToChildren(&ping, Add(lonely)), 0);
}

TEST_F(MessagesTest, SendToAParentThatIsTheRootReachesNoTask) {
  auto t = MakeProbe<ProbeEntity>("t");
  Add(t);
  PingMessage ping(1);
  EXPECT_EQ(t->SendMessageToParent(&ping), 0);
  EXPECT_EQ(TaskManager::SendMessage(&ping, kRootTaskId, false), 0);
}

TEST_F(MessagesTest, ABroadcastWalksTheNewestInstanceFirstInOrOutOfTheTree) {
  auto a = MakeProbe<ProbeLogicA>("a");
  auto b = MakeProbe<ProbeLogicA>("b");
  auto derived = MakeProbe<ProbeLogicDerived>("d");
  Add(a);  // b stays out of the tree
  Trace().clear();
  PingMessage ping(1);
  EXPECT_EQ(TaskManager::BroadcastMessage(&ping, ProbeLogicA::StaticClass()), 0);
  EXPECT_EQ(Trace(), (Lines{"b:msg:700", "a:msg:700"}));

  Trace().clear();
  EXPECT_EQ(TaskManager::SendMessageToClassInstances(&ping, ProbeLogicA::StaticClass(), true), 0);
  EXPECT_EQ(Trace(), (Lines{"b:msg:700", "a:msg:700", "d:msg:700"}));

  Trace().clear();
  b->hooks.message = [](const Message*) { return -5; };
  EXPECT_EQ(TaskManager::SendMessageToClassInstances(&ping, ProbeLogicA::StaticClass(), true), -5);
  EXPECT_EQ(Trace(), (Lines{"b:msg:700"}));
  // Classes whose objects are not tasks take no broadcast.
  EXPECT_EQ(TaskManager::BroadcastMessage(&ping, ZelGetClassOfClasses()), ZEL_E_FAIL);
}

TEST_F(MessagesTest, ClassPostsAreDeliveredAtTheNextUpdate) {
  auto a = MakeProbe<ProbeLogicA>("a");
  auto d = MakeProbe<ProbeLogicDerived>("d");
  ASSERT_EQ(TaskManager::PostMessageToClassInstances(TaskManager::NewMessage<PingMessage>(3),
                                                     ProbeLogicA::StaticClass(), true),
            ZEL_OK);
  EXPECT_TRUE(a->hooks.messageTypes.empty());
  Tick(0);
  EXPECT_EQ(a->hooks.messageTypes, (std::vector<uint16_t>{700}));
  EXPECT_EQ(d->hooks.messageTypes, (std::vector<uint16_t>{700}));
}

TEST_F(MessagesTest, TypeSixtyFiveIsAnsweredByEveryTask) {
  auto t = MakeProbe<ProbeTask>("t");
  TaskQueryMessage q;
  EXPECT_EQ(TaskManager::SendMessage(&q, Add(t), false), 0);
  EXPECT_EQ(q.answer, 1);
}

TEST_F(MessagesTest, SendsSetThePhaseOfTheReceiversKind) {
  auto s = MakeProbe<ProbeService>("s");
  auto l = MakeProbe<ProbeLogicA>("l");
  PingMessage ping(1);
  TaskManager::SendMessage(&ping, Add(s), false);
  EXPECT_EQ(g_TaskUpdatePhase, static_cast<uint32_t>(kTaskPhaseSendService));
  TaskManager::SendMessage(&ping, Add(l), false);
  EXPECT_EQ(g_TaskUpdatePhase, static_cast<uint32_t>(kTaskPhaseSendLogicEntity));
}

}  // namespace
