// The application requests the game may make from the logic thread: quitting and a new game
// resolution.
#include <gtest/gtest.h>
#include <SDL.h>

#include <vector>

#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "VunksiPhoneZIZ/Classes/ApplicationRequests.h"
#include "ZelHelp/ZelAppBase.h"

namespace {

// Checks both requests through recorders: RecordResize copies the frames it is handed into this
// vector, and QuitCountingApp counts calls of Quit. The vector stands at namespace scope because
// the handler is a free function with no state of its own. Both quit tests run in fresh processes,
// since whether SDL's event subsystem is up decides which way QuitApplication goes.
std::vector<ContentResizeRect> g_Requests;

void RecordResize(const ContentResizeRect& frame) { g_Requests.push_back(frame); }

struct QuitCountingApp : ZelHelp::ZelAppBase {
  int quits = 0;
  ZelResult Quit() override {
    ++quits;
    return ZEL_OK;
  }
};

TEST(ApplicationRequestsTest, AResolutionRequestCarriesTheOriginTheMainThreadCached) {
  g_Requests.clear();
  SetContentResizeHandler(&RecordResize);
  RequestGameResolution(800, 600);
  SetCachedWindowOrigin(-1920, 35);
  RequestGameResolution(1280, 720);
  // The cached origin outlives the test, so it goes back to 0,0 for whatever runs next in this
  // process.
  SetCachedWindowOrigin(0, 0);
  SetContentResizeHandler(nullptr);
  ASSERT_EQ(g_Requests.size(), 2u);
  EXPECT_EQ(g_Requests[0].x, 0.0);
  EXPECT_EQ(g_Requests[0].y, 0.0);
  EXPECT_EQ(g_Requests[0].width, 800.0);
  EXPECT_EQ(g_Requests[0].height, 600.0);
  // A window on a monitor left of the primary one has a negative origin.
  EXPECT_EQ(g_Requests[1].x, -1920.0);
  EXPECT_EQ(g_Requests[1].y, 35.0);
  EXPECT_EQ(g_Requests[1].width, 1280.0);
  EXPECT_EQ(g_Requests[1].height, 720.0);

  VunksTest::LogCapture log;
  RequestGameResolution(640, 480);
  EXPECT_EQ(log.Count("RequestGameResolution 640x480: no view to resize"), 1u);
  EXPECT_EQ(g_Requests.size(), 2u);
}

TEST(ApplicationRequestsTest, HeadlessQuitEndsTheApplicationItself) {
  VunksTest::InFreshProcess([] {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    // QuitApplication takes no argument, so constructing the app is all the test does to make it
    // the one that quits.
    QuitCountingApp app;
    QuitApplication();
    EXPECT_EQ(app.quits, 1);
  });
}

TEST(ApplicationRequestsTest, WithSdlEventsQuitIsPostedForTheMainLoop) {
  VunksTest::InFreshProcess([] {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    QuitCountingApp app;
    QuitApplication();
    EXPECT_EQ(app.quits, 0);
    SDL_Event event{};
    bool quit = false;
    // Empties the whole queue, since other events may come before SDL_QUIT.
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) quit = true;
    EXPECT_TRUE(quit);
    SDL_Quit();
  });
}

}  // namespace
