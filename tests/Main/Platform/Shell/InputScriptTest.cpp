// The /INPUT script: its lines read into events or refused with the file and line named, and
// its events played into SDL's queue update by update, a move to a point turned into the
// motion that brings the software cursor there.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "VunksiPhoneZIZ/Classes/InputScript.h"

namespace {

TEST(InputScriptTest, GoodLinesGiveTheirEvents) {
  const std::string text =
      "# a comment line\n"
      "\n"
      "1 key down Escape   # pressed\n"
      "1 key up escape\n"
      "2 key down Left Shift\n"
      "3 text hé llo\n"
      "4 move 240 160\n"
      "4 moveby -5 7\n"
      "5 button down left\n"
      "5 button up right\n"
      "6 wheel -3\n"
      "  7   key   down   Return  \r\n";
  std::vector<InputScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, "script", events, error)) << error;
  ASSERT_EQ(events.size(), 10u);
  struct Expected {
    uint32_t update;
    InputScriptEvent::Kind kind;
    SDL_Scancode code;
    int32_t x, y;
    uint8_t button;
    uint32_t line;
  };
  const Expected expected[] = {
      {1, InputScriptEvent::kKeyDown, SDL_SCANCODE_ESCAPE, 0, 0, 0, 3},
      {1, InputScriptEvent::kKeyUp, SDL_SCANCODE_ESCAPE, 0, 0, 0, 4},
      {2, InputScriptEvent::kKeyDown, SDL_SCANCODE_LSHIFT, 0, 0, 0, 5},
      {3, InputScriptEvent::kText, SDL_SCANCODE_UNKNOWN, 0, 0, 0, 6},
      {4, InputScriptEvent::kMoveTo, SDL_SCANCODE_UNKNOWN, 240, 160, 0, 7},
      {4, InputScriptEvent::kMoveBy, SDL_SCANCODE_UNKNOWN, -5, 7, 0, 8},
      {5, InputScriptEvent::kButtonDown, SDL_SCANCODE_UNKNOWN, 0, 0, SDL_BUTTON_LEFT, 9},
      {5, InputScriptEvent::kButtonUp, SDL_SCANCODE_UNKNOWN, 0, 0, SDL_BUTTON_RIGHT, 10},
      {6, InputScriptEvent::kWheel, SDL_SCANCODE_UNKNOWN, 0, -3, 0, 11},
      {7, InputScriptEvent::kKeyDown, SDL_SCANCODE_RETURN, 0, 0, 0, 12},
  };
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].update, expected[i].update);
    EXPECT_EQ(events[i].kind, expected[i].kind);
    EXPECT_EQ(events[i].scancode, expected[i].code);
    EXPECT_EQ(events[i].x, expected[i].x);
    EXPECT_EQ(events[i].y, expected[i].y);
    EXPECT_EQ(events[i].button, expected[i].button);
    EXPECT_EQ(events[i].line, expected[i].line);
  }
  EXPECT_EQ(events[3].text, "hé llo");
}

// Lines of white space other than blanks and tabs (a vertical tab, a form feed) hold no event
// and are skipped as blank lines are.
TEST(InputScriptTest, ALineOfOtherWhiteSpaceIsBlank) {
  std::vector<InputScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("\v\n \f\t\n1 key down Escape\n\v\f\n", "script", events, error)) << error;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].line, 3u);
}

TEST(InputScriptTest, ABadLineIsRefusedNamingTheFileAndLine) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"0 key down Escape", "not a logic update"},
      {"-1 key down Escape", "not a logic update"},
      {"x key down Escape", "not a logic update"},
      {"4294967296 key down Escape", "not a logic update"},
      {"5", "without an event"},
      {"5 key down NoSuchKey", "\"NoSuchKey\" is not a key's scancode name"},
      {"5 key press Escape", "key needs down or up"},
      {"5 key down", "key needs down or up"},
      {"5 text", "text needs"},
      {"5 text abcdefghijklmnopqrstuvwxyz0123456789", "more than 31 bytes"},
      {"5 text \xC3\x28", "not UTF-8"},
      {"5 text a\x01z", "not UTF-8"},
      {"5 move 10", "needs a point"},
      {"5 move 10 y", "needs a point"},
      {"5 move 1.5 2", "needs a point"},
      {"5 moveby 200000 0", "from -100000 to 100000"},
      {"5 button down thumb", "\"thumb\" is not a button"},
      {"5 button left", "button needs down or up"},
      {"5 wheel 0", "wheel needs"},
      {"5 wheel 101", "wheel needs"},
      {"5 jump", "unknown event \"jump\""},
      {"5 wait", "wait needs what it waits for"},
      {"5 wait match", "wait needs what it waits for"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<InputScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseInputScript(std::string("1 key down A\n# fine so far\n") + c.line + "\n2 key up A\n", "my.script",
                                  events, error));
    EXPECT_EQ(error.rfind("my.script:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_TRUE(events.empty()) << "nothing is kept of a refused script";
  }
  // Updates go forward.
  std::vector<InputScriptEvent> events;
  std::string error;
  EXPECT_FALSE(ParseInputScript("5 key down A\n5 key up A\n4 key down B\n", "s", events, error));
  EXPECT_EQ(error, "s:3: update 4 comes after update 5");
}

TEST(InputScriptTest, TheFileIsReadToOneMebibyte) {
  const VunksTest::TempFolder folder("vunks-input-script");
  const std::string good = folder.Path() + "/good", big = folder.Path() + "/big", binary = folder.Path() + "/binary";
  {
    std::ofstream out(good);
    out << "# exactly 1 MiB of comment and one event\n3 key down Return\n";
    out << std::string(kMaxInputScriptBytes - 61, '#') << "\n";
  }
  const auto size = [](const std::string& p) { return static_cast<size_t>(std::ifstream(p, std::ios::ate).tellg()); };
  ASSERT_LE(size(good), kMaxInputScriptBytes);
  {
    std::ofstream out(big);
    out << "1 key down Return\n" << std::string(kMaxInputScriptBytes, '#') << "\n";
  }
  {
    std::ofstream out(binary, std::ios::binary);
    out << "1 key down Return\n" << std::string(1, '\0') << "\n";
  }
  std::vector<InputScriptEvent> events;
  std::string error;
  EXPECT_TRUE(ReadInputScript(good, events, error)) << error;
  EXPECT_EQ(events.size(), 1u);
  EXPECT_FALSE(ReadInputScript(big, events, error));
  EXPECT_EQ(error, big + ": larger than 1048576 bytes");
  EXPECT_FALSE(ReadInputScript(binary, events, error));
  EXPECT_EQ(error, binary + ": not a text file");
  EXPECT_FALSE(ReadInputScript(folder.Path() + "/missing", events, error));
  EXPECT_EQ(error, folder.Path() + "/missing: cannot be read");
}

// The cursor moves 0.7 points a pixel (the default sensitivity), y up: a move to a point is the
// motion that lands it there exactly, the point held to the display first.
TEST(InputScriptTest, AMoveToAPointIsTheMotionThatBringsTheCursorThere) {
  InputScriptPlayer::Pointer p;
  p.width = 480, p.height = 320, p.x = 240, p.y = 160, p.scale = 0.7f;
  const auto landing = [&](int32_t from, int32_t d, float scale, float limit) {
    const int32_t v = static_cast<int32_t>(static_cast<float>(from) + scale * static_cast<float>(d));
    return std::clamp(v, 0, static_cast<int32_t>(limit));
  };
  const struct {
    int32_t x, y, landX, landY;
  } cases[] = {{100, 50, 100, 50}, {241, 161, 241, 161}, {479, 319, 479, 319}, {-20, 1000, 0, 320}, {240, 160, 240, 160}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    InputScriptEvent s;
    s.kind = InputScriptEvent::kMoveTo;
    s.x = c.x, s.y = c.y;
    SDL_Event e;
    const bool made = InputScriptPlayer::MakeEvent(s, p, e);
    if (c.landX == p.x && c.landY == p.y) {
      EXPECT_FALSE(made) << "no motion to make";
      continue;
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(e.type, static_cast<uint32_t>(SDL_MOUSEMOTION));
    EXPECT_EQ(landing(p.x, e.motion.xrel, p.scale, p.width), c.landX);
    // SDL's motion runs down, the cursor's y up.
    EXPECT_EQ(landing(p.y, e.motion.yrel, -p.scale, p.height), c.landY);
  }
  // A hidden cursor does not move: no motion is made for a point.
  p.shown = false;
  InputScriptEvent s;
  s.kind = InputScriptEvent::kMoveTo;
  s.x = 10, s.y = 10;
  SDL_Event e;
  EXPECT_FALSE(InputScriptPlayer::MakeEvent(s, p, e));
}

// Played through SDL's own queue (SDL's events alone, no video): each update's events and no
// later ones, in order, as the SDL events the pump handles.
TEST(InputScriptTest, EachUpdatesEventsGoThroughSdlsQueueInOrder) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // An earlier case of this process may have left SDL up with events of its own queued.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  std::vector<InputScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("2 key down Escape\n2 key up Escape\n2 text ab\n4 button down left\n4 button up left\n"
                               "4 wheel 2\n9 moveby 3 -4\n",
                               "s", events, error))
      << error;
  InputScriptPlayer player(events);
  std::vector<SDL_Event> seen;
  const auto pointer = [] { return InputScriptPlayer::Pointer{}; };
  // Only the kinds a script makes: a video subsystem left up may add window events of its own.
  const auto handle = [&](const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT: case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
        seen.push_back(e);
        break;
      default:
        break;
    }
  };
  player.Play(1, pointer, handle);
  EXPECT_TRUE(seen.empty());
  player.Play(3, pointer, handle);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, static_cast<uint32_t>(SDL_KEYDOWN));
  EXPECT_EQ(seen[0].key.keysym.scancode, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(seen[1].type, static_cast<uint32_t>(SDL_KEYUP));
  EXPECT_EQ(seen[2].type, static_cast<uint32_t>(SDL_TEXTINPUT));
  EXPECT_STREQ(seen[2].text.text, "ab");
  player.Play(4, pointer, handle);
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[3].type, static_cast<uint32_t>(SDL_MOUSEBUTTONDOWN));
  EXPECT_EQ(seen[3].button.button, SDL_BUTTON_LEFT);
  EXPECT_EQ(seen[4].type, static_cast<uint32_t>(SDL_MOUSEBUTTONUP));
  EXPECT_EQ(seen[5].type, static_cast<uint32_t>(SDL_MOUSEWHEEL));
  EXPECT_EQ(seen[5].wheel.y, 2);
  EXPECT_FALSE(player.IsDone());
  player.Play(100, pointer, handle);
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[6].motion.xrel, 3);
  EXPECT_EQ(seen[6].motion.yrel, -4);
  EXPECT_TRUE(player.IsDone());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A wait line holds the script until the advert is due: the lines after it come as many updates
// later as it held, in order, and nothing of theirs goes out while it holds.
TEST(InputScriptTest, AWaitLineHoldsTheLaterLinesUntilTheAdvertIsDue) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  std::vector<InputScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("1 key down A\n3 wait advert\n3 key down B\n5 key down C\n", "s", events, error)) << error;
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].kind, InputScriptEvent::kWaitAdvert);
  InputScriptPlayer player(events);
  bool due = false;
  player.SetAdvertDue([&] { return due; });
  std::vector<SDL_Scancode> seen;
  const auto pointer = [] { return InputScriptPlayer::Pointer{}; };
  const auto handle = [&](const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) seen.push_back(e.key.keysym.scancode);
  };
  std::vector<std::pair<uint32_t, size_t>> keysAt;  // update, keys seen by then
  for (uint32_t update = 1; update <= 12; ++update) {
    due = update >= 7;
    player.Play(update, pointer, handle);
    keysAt.emplace_back(update, seen.size());
  }
  // Held at updates 3 to 6; B plays when the advert is due (update 7), C two updates after it.
  const std::vector<std::pair<uint32_t, size_t>> expected{{1, 1}, {2, 1}, {3, 1}, {4, 1},  {5, 1},  {6, 1},
                                                          {7, 2}, {8, 2}, {9, 3}, {10, 3}, {11, 3}, {12, 3}};
  EXPECT_EQ(keysAt, expected);
  EXPECT_EQ(seen, (std::vector<SDL_Scancode>{SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C}));
  EXPECT_TRUE(player.IsDone());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A screen wait line holds the script until the top screen-stack entry has its name; a wait for
// anything else, or a name past 64 characters, is refused with its line.
TEST(InputScriptTest, AScreenWaitHoldsTheLaterLinesUntilThatScreenIsOnTop) {
  std::vector<InputScriptEvent> events;
  std::string error;
  for (const char* bad : {"1 wait screen\n", "1 wait menu Q7_MainMenuScreen\n", "1 wait screen A B\n"}) {
    EXPECT_FALSE(ParseInputScript(bad, "s", events, error)) << bad;
    EXPECT_NE(error.find("s:1"), std::string::npos) << error;
  }
  EXPECT_FALSE(ParseInputScript("1 wait screen " + std::string(65, 'S') + "\n", "s", events, error));
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ASSERT_TRUE(ParseInputScript("1 wait screen Q7_BuyCardsScreen\n2 key down B\n", "s", events, error)) << error;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputScriptEvent::kWaitScreen);
  EXPECT_EQ(events[0].text, "Q7_BuyCardsScreen");
  InputScriptPlayer player(events);
  std::string top = "Q7_DivoreBazaarScreen";
  player.SetTopScreen([&] { return top; });
  std::vector<std::pair<uint32_t, size_t>> keysAt;
  size_t keys = 0;
  for (uint32_t update = 1; update <= 8; ++update) {
    if (update == 5) top = "Q7_BuyCardsScreen";
    player.Play(update, [] { return InputScriptPlayer::Pointer{}; }, [&](const SDL_Event& e) { keys += e.type == SDL_KEYDOWN; });
    keysAt.emplace_back(update, keys);
  }
  // Held at updates 1 to 4; B one update after the wait ends.
  const std::vector<std::pair<uint32_t, size_t>> expected{{1, 0}, {2, 0}, {3, 0}, {4, 0},
                                                          {5, 0}, {6, 1}, {7, 1}, {8, 1}};
  EXPECT_EQ(keysAt, expected);
  EXPECT_TRUE(player.IsDone());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
