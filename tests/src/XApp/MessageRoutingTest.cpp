#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "XApp/MessageRegistrationService.h"
#include "XApp/XMessageRelayService.h"

namespace {

template <class T>
ZelPtr<T> Create(const _ZELGUID& id) {
  return ZelPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(ZelCreateInstance(id))));
}

class MessageRoutingTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    mrs = Create<MessageRegistrationService>(CLSID_MessageRegistrationService);
    TaskManager::AddTask(mrs.Get(), kRootTaskId);
  }
  void TearDown() override {
    TaskFixture::TearDown();
    mrs.Reset();
  }
  ZelPtr<MessageRegistrationService> mrs;
};

TEST_F(MessageRoutingTest, NamesAreFoundByTheirElfHashIndex) {
  ASSERT_EQ(mrs->GetMaxMessages(), 128u);
  EXPECT_EQ(mrs->RegisterMessageName("Explosion"), ZEL_OK);
  uint16_t type = 0;
  EXPECT_EQ(mrs->FindMessageType("Explosion", type), ZEL_OK);
  EXPECT_EQ(type, 0x8000u + MessageRegistrationService::HashName("Explosion") % 128);
  const char* name = nullptr;
  EXPECT_EQ(mrs->GetMessageName(type, name), ZEL_OK);
  EXPECT_STREQ(name, "Explosion");
  EXPECT_EQ(mrs->RegisterMessageName("Explosion"), ZEL_E_FAIL);
  EXPECT_EQ(mrs->FindMessageType("Missing", type), ZEL_E_FAIL);
  EXPECT_EQ(type, 0xFFFF);
  uint16_t empty = static_cast<uint16_t>(0x8000 + (MessageRegistrationService::HashName("Explosion") + 1) % 128);
  EXPECT_EQ(mrs->GetMessageName(empty, name), ZEL_E_FAIL);
  EXPECT_EQ(mrs->GetMessageName(5, name), ZEL_E_FAIL);
}

TEST_F(MessageRoutingTest, TheElfHashMatchesKnownValues) {
  struct Case {
    const char* text;
    uint32_t hash;
  };
  for (Case c : {Case{"", 0}, Case{"a", 0x61}, Case{"ab", 0x672}, Case{"abcdefghi", 0x9ABAA69}}) {
    EXPECT_EQ(MessageRegistrationService::HashName(c.text), c.hash) << c.text;
  }
  // Bytes above 127 are added as signed values.
  EXPECT_EQ(MessageRegistrationService::HashName("\xff"), 0x0FFFFF0Fu);
}

TEST_F(MessageRoutingTest, CollisionsProbeOnAndAFullTableRefuses) {
  static std::vector<std::string> names;
  names.clear();
  for (int i = 0; i < 128; ++i) names.push_back("Msg" + std::to_string(i));
  for (const std::string& n : names) ASSERT_EQ(mrs->RegisterMessageName(n.c_str()), ZEL_OK) << n;
  for (const std::string& n : names) {
    uint16_t type;
    EXPECT_EQ(mrs->FindMessageType(n.c_str(), type), ZEL_OK);
  }
  EXPECT_EQ(mrs->RegisterMessageName("OneTooMany"), ZEL_E_FAIL);
  uint16_t type;
  EXPECT_EQ(mrs->FindMessageType("OneTooMany", type), ZEL_E_FAIL);
  const char* const more[] = {"Msg0", "Msg1", nullptr};
  EXPECT_EQ(mrs->RegisterMessageNames(more), ZEL_E_FAIL);
}

TEST_F(MessageRoutingTest, RegisteredMessagesReachEveryInterestedTaskByKind) {
  ASSERT_EQ(mrs->RegisterMessageName("Boom"), ZEL_OK);
  uint16_t boom;
  mrs->FindMessageType("Boom", boom);
  auto entity = MakeProbe<ProbeEntity>("e");
  auto service = MakeProbe<ProbeService>("s");
  auto logic = MakeProbe<ProbeLogicA>("l");
  auto plain = MakeProbe<ProbeTask>("p");
  for (BaseTask* t : {static_cast<BaseTask*>(entity.Get()), static_cast<BaseTask*>(service.Get()),
                      static_cast<BaseTask*>(logic.Get()), static_cast<BaseTask*>(plain.Get())})
    TaskManager::AddTask(t, kRootTaskId);
  ZelPtr<MessageInterest> ie, is, il, ip;
  EXPECT_EQ(mrs->RegisterInterest(entity.Get(), boom, ie), ZEL_OK);
  EXPECT_EQ(mrs->RegisterInterest(service.Get(), boom, is), ZEL_OK);
  EXPECT_EQ(mrs->RegisterInterest(logic.Get(), boom, il), ZEL_OK);
  EXPECT_EQ(mrs->RegisterInterest(plain.Get(), boom, ip), ZEL_E_FAIL);
  EXPECT_EQ(ie->GetRefCount(), 1u);
  EXPECT_EQ(mrs->GetFreeInterestCount(), 125u);

  Trace().clear();
  Message msg(boom);
  TaskManager::SendMessage(&msg, mrs->GetTaskId(), false);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"l:msg:" + std::to_string(boom), "s:msg:" + std::to_string(boom),
                                               "e:msg:" + std::to_string(boom)}));

  // Dropping the last reference recycles the interest.
  ie.Reset();
  EXPECT_EQ(mrs->GetFreeInterestCount(), 126u);
  EXPECT_TRUE(mrs->GetInterests(boom, MessageRegistrationService::kListEntities).empty());
  Trace().clear();
  TaskManager::SendMessage(&msg, mrs->GetTaskId(), false);
  EXPECT_EQ(Trace().size(), 2u);
  void* out = &out;
  EXPECT_EQ(is->QueryInterface(IID_ZelIUnknown, &out), ZEL_E_FAIL);
  EXPECT_EQ(out, nullptr);
}

TEST_F(MessageRoutingTest, InterestsMayOutliveTheService) {
  ASSERT_EQ(mrs->RegisterMessageName("Late"), ZEL_OK);
  uint16_t late;
  mrs->FindMessageType("Late", late);
  auto e = MakeProbe<ProbeEntity>("e");
  TaskManager::AddTask(e.Get(), kRootTaskId);
  ZelPtr<MessageInterest> interest;
  ASSERT_EQ(mrs->RegisterInterest(e.Get(), late, interest), ZEL_OK);
  TaskManager::RemoveTask(mrs->GetTaskId());
  Tick(0);
  mrs.Reset();  // the service is gone; the pool stays for the held interest
  EXPECT_EQ(interest->GetTaskId(), e->GetTaskId());
  interest.Reset();  // the last one frees the pool (the sanitizer build checks it)
}

TEST_F(MessageRoutingTest, TheRelayDeliversDueMessagesInTheLogicUpdateOfSplitMode) {
  ASSERT_EQ(mrs->RegisterMessageName("Later"), ZEL_OK);
  uint16_t later;
  mrs->FindMessageType("Later", later);
  auto relay = Create<XMessageRelayService>(CLSID_XMessageRelayService);
  TaskManager::AddTask(relay.Get(), kRootTaskId);
  auto e = MakeProbe<ProbeEntity>("e");
  TaskManager::AddTask(e.Get(), kRootTaskId);
  ZelPtr<MessageInterest> interest;
  mrs->RegisterInterest(e.Get(), later, interest);

  Tick(0);
  uint32_t first = relay->ScheduleMessage(TaskManager::NewMessage<Message>(later), 50);
  uint32_t second = relay->ScheduleMessage(TaskManager::NewMessage<Message>(later), 50);
  EXPECT_GE(first, 256u);
  EXPECT_EQ(first & 0xFF, 255u);  // the top of the free stack
  EXPECT_EQ(second & 0xFF, 254u);
  Trace().clear();
  Tick(50);  // due at 50: not delivered by an update at 50
  EXPECT_TRUE(Trace().empty());
  Tick(60);
  EXPECT_EQ(Trace().size(), 2u);
  EXPECT_EQ(relay->GetPendingCount(), 0u);
  TaskManager::RemoveTask(relay->GetTaskId());
  Tick(70);
}

TEST_F(MessageRoutingTest, RelayHandlesCarryAGenerationAndCancelOnlyOnce) {
  auto relay = Create<XMessageRelayService>(CLSID_XMessageRelayService);
  uint32_t h1 = relay->ScheduleMessage(TaskManager::NewMessage<Message>(0x8001), 100);
  EXPECT_EQ(relay->CancelMessage(h1), ZEL_OK);
  EXPECT_EQ(relay->CancelMessage(h1), ZEL_E_FAIL);
  uint32_t h2 = relay->ScheduleMessage(TaskManager::NewMessage<Message>(0x8001), 100);
  EXPECT_EQ(h2 & 0xFF, h1 & 0xFF);  // the same slot, a new generation
  EXPECT_EQ(h2, h1 + 256);
  EXPECT_EQ(relay->CancelMessage(h1), ZEL_E_FAIL);
  EXPECT_EQ(relay->CancelMessage(0), ZEL_E_FAIL);
  // Only message records can be copied; a full relay refuses.
  Message local(0x8001);
  EXPECT_EQ(relay->ScheduleMessage(&local, 10), 0u);
  for (int i = 1; i < 256; ++i) ASSERT_NE(relay->ScheduleMessage(TaskManager::NewMessage<Message>(0x8001), 5), 0u);
  EXPECT_EQ(relay->ScheduleMessage(TaskManager::NewMessage<Message>(0x8001), 5), 0u);
}

}  // namespace
