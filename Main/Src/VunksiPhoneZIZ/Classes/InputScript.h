// The program's /INPUT script: keyboard and mouse events, each tied to the logic update it
// belongs to, played into SDL's event queue by the main loop so that they take the player's own
// path (the event pump, the input devices, the translator) headless and in a window alike.
//
// One event a line; "#" starts a comment, blank lines are skipped. Each line starts with the
// logic update (1 is the first update after the front end is up), then:
//
//   <update> key down <scancode name>   a key pressed, by SDL's scancode name ("Escape",
//   <update> key up <scancode name>     "Return", "Left", "A", "Left Shift"; case is ignored)
//   <update> text <characters>          typed text (UTF-8, at most 31 bytes), the rest of the line
//   <update> move <x> <y>               the mouse to a display point (the game's pointer
//                                       coordinates), clamped to the display
//   <update> moveby <dx> <dy>           the mouse moved by that many window pixels
//   <update> button down <button>       left, middle, right, x1 or x2
//   <update> button up <button>
//   <update> wheel <steps>              the wheel turned that many steps (up positive)
//   <update> wait advert                the script holds here until the advert client has an
//                                       advert due; every later line comes as many updates
//                                       later as it held
//   <update> wait screen <entry name>   the same, until the front end's top screen-stack entry
//                                       has that name ("Q7_DivoreBazaarScreen")
//
// Updates go forward through the file (a line may repeat its predecessor's update). The file is
// read to at most 1 MiB and every line is checked before any event is played.
#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct InputScriptEvent {
  enum Kind { kKeyDown, kKeyUp, kText, kMoveTo, kMoveBy, kButtonDown, kButtonUp, kWheel, kWaitAdvert, kWaitScreen };
  uint32_t update = 0;
  Kind kind = kKeyDown;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  std::string text;  // kText: the characters; kWaitScreen: the entry name
  int32_t x = 0, y = 0;  // kMoveTo: the point; kMoveBy: the amount; kWheel: y the steps
  uint8_t button = 0;    // SDL_BUTTON_LEFT ...
  uint32_t line = 0;
};

constexpr size_t kMaxInputScriptBytes = 1u << 20;
// The most a relative move or a wheel line may give, and the largest point coordinate.
constexpr int32_t kMaxInputScriptAmount = 100000;
constexpr size_t kMaxInputScriptText = 31;  // SDL's text event holds 32 bytes with the terminator

// The events of a script's text, in order; false with "<where>:<line>: why" in error.
// A whole number from low to high that is the whole word (at most 12 characters); both
// scripts' numbers are read with it.
bool ParseScriptNumber(const std::string& word, int64_t low, int64_t high, int64_t& out);
bool ParseInputScript(const std::string& text, const std::string& where, std::vector<InputScriptEvent>& events,
                      std::string& error);
// The same from a file of at most kMaxInputScriptBytes.
bool ReadInputScript(const std::string& path, std::vector<InputScriptEvent>& events, std::string& error);

// Plays a parsed script into SDL's queue, one logic update at a time.
class InputScriptPlayer {
 public:
  // Where the software cursor is and how it moves (see OSXMouse): `scale` points a pixel of
  // motion, x to the right and y up from the bottom left, held to 0 ... width and 0 ... height,
  // and only while it is shown.
  struct Pointer {
    float width = 0, height = 0;
    int32_t x = 0, y = 0;
    float scale = 1;
    bool shown = true;
  };

  explicit InputScriptPlayer(std::vector<InputScriptEvent> events) : m_Events(std::move(events)) {}
  // Pushes, one at a time, every event of updates up to `update` into SDL's queue and hands
  // what the queue then gives to `handle`; `pointer()` tells where the cursor is before each
  // event, so that a move to a point becomes the motion that brings the cursor there.
  // A wait line holds the script (this and the later updates' events) while what it waits for
  // has not come; the updates it held are added to every later line's.
  template <typename PointerFn, typename Handle>
  void Play(uint32_t update, PointerFn&& pointer, Handle&& handle) {
    while (m_Next < m_Events.size() && m_Events[m_Next].update + m_Held <= update) {
      const InputScriptEvent& next = m_Events[m_Next];
      if (next.kind == InputScriptEvent::kWaitAdvert || next.kind == InputScriptEvent::kWaitScreen) {
        const bool reached = next.kind == InputScriptEvent::kWaitAdvert ? m_AdvertDue && m_AdvertDue()
                                                                        : m_TopScreen && m_TopScreen() == next.text;
        if (!reached) {
          ++m_Held;
          return;
        }
        ++m_Next;
        continue;
      }
      SDL_Event e;
      if (MakeEvent(m_Events[m_Next++], pointer(), e) && SDL_PushEvent(&e) > 0) {
        SDL_Event polled;
        while (SDL_PollEvent(&polled)) handle(polled);
      }
    }
  }
  bool IsDone() const { return m_Next >= m_Events.size(); }
  // What a wait line waits for (none: it holds for good).
  void SetAdvertDue(std::function<bool()> advertDue) { m_AdvertDue = std::move(advertDue); }
  // The name of the top screen-stack entry, for the screen wait lines (none: they hold for good).
  void SetTopScreen(std::function<std::string()> topScreen) { m_TopScreen = std::move(topScreen); }
  // The software cursor as it is now (logic idle).
  static Pointer MousePointer();

  // The SDL event of one line, a move to a point worked out from the pointer; false for none.
  static bool MakeEvent(const InputScriptEvent& s, const Pointer& pointer, SDL_Event& e);
  // The motion in pixels along one axis that brings the cursor from `from` nearest to `to`
  // (held to 0 ... limit), moving `scale` points a pixel (negative: against the motion, as
  // the cursor's y), truncated as the cursor moves.
  static int32_t MotionTowards(int32_t from, int32_t to, float scale, float limit);

 private:
  std::vector<InputScriptEvent> m_Events;
  size_t m_Next = 0;
  uint32_t m_Held = 0;  // the updates wait lines have held the script
  std::function<bool()> m_AdvertDue;
  std::function<std::string()> m_TopScreen;
};
