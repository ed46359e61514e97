// Work for the main thread posted from another thread: it runs on the main thread at the next
// drain, in posting order, and the post wakes the main loop's event wait.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <thread>
#include <vector>

#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"

namespace {

TEST(MainThreadQueueTest, JobsFromAnotherThreadRunOnTheMainThreadInOrderAndWakeTheEventWait) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  MainThreadQueue& queue = MainThreadQueue::Get();
  queue.SetMainThread(std::this_thread::get_id());
  const uint32_t wake = MainThreadQueue::WakeEventType();
  ASSERT_NE(wake, 0u);

  std::vector<int> order;
  std::vector<bool> onMain;
  std::thread other([&] {
    for (int i = 0; i < 3; ++i)
      queue.Post([&, i] {
        order.push_back(i);
        onMain.push_back(queue.IsMainThread());
      });
  });
  other.join();
  EXPECT_TRUE(order.empty()) << "nothing runs before the drain";
  SDL_Event e;
  // The posts pushed wake events: the wait returns at once.
  ASSERT_EQ(SDL_WaitEventTimeout(&e, 60000), 1);
  EXPECT_EQ(e.type, wake);
  EXPECT_EQ(queue.Drain(), 3u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(queue.Pending(), 0u);

  MainThreadQueue::StopWaking();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
