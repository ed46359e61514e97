#include <atomic>
#include <thread>

#include "InputDeviceFixture.h"

namespace {

using XKeyboardDeviceIPhoneTest = InputDeviceFixture;

TEST_F(XKeyboardDeviceIPhoneTest, QueuedKeysReachEveryCallbackInOrderWithTheNextUpdate) {
  ASSERT_EQ(manager->AddCallback(&Record, kXInputKeyboard), ZEL_OK);
  ASSERT_EQ(Keyboard()->AddCallback(&RecordToo), ZEL_OK);
  Keyboard()->PushEvent(12, true);
  Keyboard()->PushEvent(255, false);
  EXPECT_TRUE(Recorded().empty());
  ASSERT_EQ(manager->Update(), ZEL_OK);
  struct Want {
    uint32_t code, pressed;
  };
  const Want want[] = {{12, 1}, {12, 1}, {255, 0}, {255, 0}};  // each key to both callbacks
  ASSERT_EQ(Recorded().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const XInputEvent& e = Recorded()[i].event;
    EXPECT_EQ(e.deviceKind, kXInputKeyboard);
    EXPECT_EQ(e.eventKind, kXKeyEvent);
    EXPECT_EQ(e.binding, 0);
    EXPECT_EQ(e.code, want[i].code);
    EXPECT_EQ(e.value, 0u);
    EXPECT_EQ(e.extra.raw, want[i].pressed);
  }
  ASSERT_EQ(manager->Update(), ZEL_OK);  // the queue was emptied
  EXPECT_EQ(Recorded().size(), 4u);
}

// One thread pushes keys while another runs updates: every key arrives exactly once, in order,
// no earlier than the update running when it was pushed and no later than the one after the
// push returned.
TEST_F(XKeyboardDeviceIPhoneTest, AKeyPushedDuringAnUpdateArrivesInThatUpdateOrTheNext) {
  constexpr uint32_t kKeys = 20000;
  struct Push {
    uint32_t before, after;  // update numbers around the push
  };
  static std::vector<Push> pushes;
  static std::vector<uint32_t> arrivals;  // update number per key code, in arrival order
  static std::vector<uint32_t> codes;
  static std::atomic<uint32_t> updateNumber{0};
  pushes.assign(kKeys, Push{});
  arrivals.clear();
  codes.clear();
  updateNumber = 0;
  ASSERT_EQ(manager->AddCallback(
                [](IXInputDevice*, const XInputEvent* e) -> int32_t {
                  codes.push_back(e->code);
                  arrivals.push_back(updateNumber.load());
                  return 0;
                },
                kXInputKeyboard),
            ZEL_OK);

  std::atomic<bool> done{false};
  std::thread pusher([&] {
    for (uint32_t i = 0; i < kKeys; ++i) {
      pushes[i].before = updateNumber.load();
      manager->GetDevice(kXInputKeyboard)->PushEvent(i, (i & 1) != 0);  // as the input service pushes
      pushes[i].after = updateNumber.load();
    }
    done = true;
  });
  // Updates run until the pusher is done, then one more collects what the last ones left.
  while (!done.load()) {
    updateNumber.fetch_add(1);
    manager->Update();
  }
  pusher.join();
  updateNumber.fetch_add(1);
  manager->Update();

  ASSERT_EQ(codes.size(), kKeys);
  for (uint32_t i = 0; i < kKeys; ++i) {
    ASSERT_EQ(codes[i], i) << "keys arrive once each, in order";
    ASSERT_GE(arrivals[i], pushes[i].before) << i;
    ASSERT_LE(arrivals[i], pushes[i].after + 1) << i;
  }
}

}  // namespace
