/*
 * Turns script text into a list of checked events and each of those, when its turn comes, into an
 * SDL event. Reading goes from the file to one string and then line by line through the parser,
 * which stops at the first bad line and hands back no events at all. At play time MousePointer
 * takes a snapshot of the cursor and MakeEvent builds the SDL event from it. A move to a point
 * depends on that snapshot being fresh, because it is sent as a relative motion from where the
 * cursor is now.
 */
#include "VunksiPhoneZIZ/Classes/InputScript.h"

#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Whether bytes are well-formed UTF-8 without control characters.
bool IsCleanUtf8(const std::string& s) {
  // i stands on a lead byte at the start of each round. The lead byte gives the length n of its
  // character, and a stray continuation byte (0x80 to 0xBF) gives 0 and is refused.
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // Lead bytes 0xC0 and 0xC1 could only spell ASCII in two bytes, and those above 0xF4 lie past
    // U+10FFFF. A tab counts as a control character here.
    if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F)) || (n == 2 && c < 0xC2) || (n == 4 && c > 0xF4)) return false;
    // Has to come before the continuation bytes are read: a character cut off by the end of the
    // string is refused.
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    // Overlong three-byte forms and surrogates.
    if (n == 3) {
      const auto d = static_cast<unsigned char>(s[i + 1]);
      if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return false;
    }
    // The same for four bytes: 0xF0 followed by less than 0x90 is overlong, 0xF4 followed by 0x90
    // or more is past U+10FFFF.
    if (n == 4) {
      const auto d = static_cast<unsigned char>(s[i + 1]);
      if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90)) return false;
    }
    i += n;
  }
  return true;
}

// Carriage returns go too, so files with CRLF line ends parse like the others.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The rest of the line after `words` words (separated by blanks), trimmed.
std::string RestAfter(const std::string& line, size_t words) {
  // Each round skips the blanks before a word and then the word itself. "5 key down Left Shift"
  // with 3 words stops after "down" and gives "Left Shift"; a line with nothing after those words
  // gives an empty string.
  size_t at = 0;
  for (size_t i = 0; i < words; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = at == std::string::npos ? line.size() : line.find_first_of(" \t", at);
    if (at == std::string::npos) return {};
  }
  return Trim(line.substr(at));
}

// Returns 0 for an unknown name, which no SDL button uses, so the parser takes it as failure. Case
// matters.
uint8_t ButtonByName(const std::string& name) {
  static const struct {
    const char* name;
    uint8_t button;
  } kButtons[] = {{"left", SDL_BUTTON_LEFT},  {"middle", SDL_BUTTON_MIDDLE}, {"right", SDL_BUTTON_RIGHT},
                  {"x1", SDL_BUTTON_X1},      {"x2", SDL_BUTTON_X2}};
  for (const auto& b : kButtons)
    if (name == b.name) return b.button;
  return 0;
}

// The cursor's coordinate after a motion of d pixels, as OSXMouse works it out.
int32_t Moved(int32_t from, int32_t d, float scale, float limit) {
  // The cast drops the fraction: from 100, 3 pixels at scale 1.5 make 104.5, so the cursor lands
  // on 104.
  const int32_t v = static_cast<int32_t>(static_cast<float>(from) + scale * static_cast<float>(d));
  const int32_t top = static_cast<int32_t>(limit);
  return v > top ? top : v < 0 ? 0 : v;
}

}  // namespace

// Leaves events empty on failure, so a caller can't play half a script; error is written only
// then.
bool ParseInputScript(const std::string& text, const std::string& where, std::vector<InputScriptEvent>& events,
                      std::string& error) {
  events.clear();
  std::istringstream lines(text);
  std::string raw;
  uint32_t last = 0;
  for (uint32_t number = 1; std::getline(lines, raw); ++number) {
    const auto fail = [&](const std::string& why) {
      error = where + ":" + std::to_string(number) + ": " + why;
      events.clear();
      return false;
    };
    std::string line = raw;
    // The comment is cut before the line is split, so typed text can't hold a "#": "text a#b"
    // types "a".
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    // A line of other white space (a vertical tab, a form feed) holds no word: a blank line.
    if (w.empty()) continue;
    InputScriptEvent e;
    e.line = number;
    int64_t v = 0;
    if (!ParseScriptNumber(w[0], 1, 0xFFFFFFFFll, v)) return fail("\"" + w[0] + "\" is not a logic update (a whole number from 1)");
    e.update = static_cast<uint32_t>(v);
    // Play walks the list from front to back and stops at the first event not yet due, so updates
    // must not go backwards. Equal ones are fine and keep the order of their lines.
    if (e.update < last) return fail("update " + w[0] + " comes after update " + std::to_string(last));
    last = e.update;
    if (w.size() < 2) return fail("an update without an event");
    const std::string& what = w[1];
    if (what == "key") {
      if (w.size() < 4 || (w[2] != "down" && w[2] != "up")) return fail("key needs down or up and a key name");
      // Taken from the line rather than from w[3], because scancode names such as "Left Shift"
      // contain blanks.
      const std::string name = RestAfter(line, 3);
      const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
      if (code == SDL_SCANCODE_UNKNOWN) return fail("\"" + name + "\" is not a key's scancode name");
      e.kind = w[2] == "down" ? InputScriptEvent::kKeyDown : InputScriptEvent::kKeyUp;
      e.scancode = code;
    } else if (what == "text") {
      e.kind = InputScriptEvent::kText;
      // Blanks between the characters are kept as written; those at either end are trimmed.
      e.text = RestAfter(line, 2);
      if (e.text.empty()) return fail("text needs the characters typed");
      if (e.text.size() > kMaxInputScriptText)
        return fail("text of more than " + std::to_string(kMaxInputScriptText) + " bytes");
      if (!IsCleanUtf8(e.text)) return fail("text is not UTF-8 characters");
    } else if (what == "move" || what == "moveby") {
      const bool by = what == "moveby";
      int64_t x = 0, y = 0;
      // A point may be any 32-bit value but -2147483648 and is clamped below, so 5000000 becomes
      // 100000; a relative amount outside the limit is an error instead.
      const int64_t low = by ? -kMaxInputScriptAmount : -0x7FFFFFFFll, high = by ? kMaxInputScriptAmount : 0x7FFFFFFFll;
      if (w.size() != 4 || !ParseScriptNumber(w[2], low, high, x) || !ParseScriptNumber(w[3], low, high, y))
        return fail(what + (by ? " needs two whole numbers of pixels from -100000 to 100000" : " needs a point: two whole numbers"));
      e.kind = by ? InputScriptEvent::kMoveBy : InputScriptEvent::kMoveTo;
      // A point is held to the display when it is played; here only to what can be moved.
      e.x = static_cast<int32_t>(std::clamp<int64_t>(x, -kMaxInputScriptAmount, kMaxInputScriptAmount));
      e.y = static_cast<int32_t>(std::clamp<int64_t>(y, -kMaxInputScriptAmount, kMaxInputScriptAmount));
    } else if (what == "button") {
      if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return fail("button needs down or up and a button");
      e.button = ButtonByName(w[3]);
      if (!e.button) return fail("\"" + w[3] + "\" is not a button (left, middle, right, x1, x2)");
      e.kind = w[2] == "down" ? InputScriptEvent::kButtonDown : InputScriptEvent::kButtonUp;
    } else if (what == "wheel") {
      // v is reused here; the update number it held is already in e.update.
      if (w.size() != 3 || !ParseScriptNumber(w[2], -100, 100, v) || v == 0) return fail("wheel needs a number of steps from -100 to 100, not 0");
      e.kind = InputScriptEvent::kWheel;
      e.y = static_cast<int32_t>(v);
    } else if (what == "wait") {
      if (w.size() == 3 && w[2] == "advert") {
        e.kind = InputScriptEvent::kWaitAdvert;
      } else if (w.size() == 4 && w[2] == "screen" && w[3].size() <= 64) {
        e.kind = InputScriptEvent::kWaitScreen;
        e.text = w[3];
      } else {
        return fail("wait needs what it waits for: advert, or screen and an entry name of at most 64 characters");
      }
    } else {
      return fail("unknown event \"" + what + "\" (key, text, move, moveby, button, wheel, wait)");
    }
    events.push_back(std::move(e));
  }
  return true;
}

// A failure before the parser runs leaves events as the caller passed it.
bool ReadInputScript(const std::string& path, std::vector<InputScriptEvent>& events, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string text;
  char buffer[65536];
  // The last, short read sets the stream's fail state but still delivers bytes, so gcount decides
  // whether there is a tail to append.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked after each block, so an oversized file is given up at most 64 KiB past the limit.
    if (text.size() > kMaxInputScriptBytes) {
      error = path + ": larger than " + std::to_string(kMaxInputScriptBytes) + " bytes";
      return false;
    }
  }
  if (text.find('\0') != std::string::npos) {
    error = path + ": not a text file";
    return false;
  }
  return ParseInputScript(text, path, events, error);
}

InputScriptPlayer::Pointer InputScriptPlayer::MousePointer() {
  const OSXMouse* mouse = OSXMouse::GetInstance();
  Pointer p;
  p.width = mouse->GetTouchAreaWidth();
  p.height = mouse->GetTouchAreaHeight();
  p.x = mouse->GetCursorX();
  p.y = mouse->GetCursorY();
  // The factor Moved multiplies a pixel of motion by, so it has to match how the cursor really
  // moves.
  p.scale = mouse->GetSensitivity() + OSXMouse::kSpeedBase;
  p.shown = mouse->IsCursorVisible();
  return p;
}

// Divides the distance by the scale and then tries the three motions on either side, since
// rounding and truncation can put the quotient off. From 100 to 200 at scale 1.5 the guess is 67,
// which gives 200.5 and so lands on 200 exactly; 66 would land on 199.
int32_t InputScriptPlayer::MotionTowards(int32_t from, int32_t to, float scale, float limit) {
  if (scale == 0 || !std::isfinite(scale)) return 0;
  const int32_t guess = static_cast<int32_t>(std::lround(static_cast<float>(to - from) / scale));
  // Standing still is the first candidate, so a motion is chosen only if it ends nearer.
  int32_t best = 0, bestMiss = std::abs(Moved(from, 0, scale, limit) - to);
  for (int32_t d = guess - 3; d <= guess + 3; ++d) {
    const int32_t miss = std::abs(Moved(from, d, scale, limit) - to);
    // Among equal misses the smallest motion wins, which matters at the edges, where several
    // motions end on the same clamped point.
    if (miss < bestMiss || (miss == bestMiss && std::abs(d) < std::abs(best))) best = d, bestMiss = miss;
  }
  return best;
}

// Fields not set here stay zero, the timestamp and window ID among them.
bool InputScriptPlayer::MakeEvent(const InputScriptEvent& s, const Pointer& pointer, SDL_Event& e) {
  std::memset(&e, 0, sizeof e);
  switch (s.kind) {
    case InputScriptEvent::kKeyDown:
    case InputScriptEvent::kKeyUp:
      e.type = s.kind == InputScriptEvent::kKeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = s.kind == InputScriptEvent::kKeyDown ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = s.scancode;
      e.key.keysym.sym = SDL_GetKeyFromScancode(s.scancode);
      return true;
    case InputScriptEvent::kText:
      e.type = SDL_TEXTINPUT;
      // Parsed text is at most 31 bytes, so it fits with its terminator; longer text from
      // elsewhere would be cut.
      std::snprintf(e.text.text, sizeof e.text.text, "%s", s.text.c_str());
      return true;
    case InputScriptEvent::kMoveTo:
    case InputScriptEvent::kMoveBy: {
      e.type = SDL_MOUSEMOTION;
      if (s.kind == InputScriptEvent::kMoveBy) {
        e.motion.xrel = s.x;
        e.motion.yrel = s.y;
      } else {
        // The point held to the display, then the motion that brings the cursor there (the
        // cursor's y runs up, the motion's down).
        if (!pointer.shown) return false;
        // std::clamp needs its low bound not above the high one, hence the max for a negative
        // limit.
        const auto hold = [](int32_t v, float limit) {
          return std::clamp<int32_t>(v, 0, std::max(0, static_cast<int32_t>(limit)));
        };
        const int32_t x = hold(s.x, pointer.width), y = hold(s.y, pointer.height);
        e.motion.xrel = MotionTowards(pointer.x, x, pointer.scale, pointer.width);
        // With the cursor at y 100, a target of 150 and scale 1, the negated scale gives a motion
        // of -50.
        e.motion.yrel = MotionTowards(pointer.y, y, -pointer.scale, pointer.height);
      }
      // A cursor already at the point needs no event.
      return e.motion.xrel != 0 || e.motion.yrel != 0;
    }
    case InputScriptEvent::kButtonDown:
    case InputScriptEvent::kButtonUp:
      e.type = s.kind == InputScriptEvent::kButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = s.button;
      e.button.state = s.kind == InputScriptEvent::kButtonDown ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      return true;
    case InputScriptEvent::kWheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = s.y;
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      return true;
    // Play handles wait lines itself before it comes here.
    case InputScriptEvent::kWaitAdvert:
    case InputScriptEvent::kWaitScreen:
      return false;
  }
  return false;
}

// out is written only on success. Twelve characters can't overflow a long long, so strtoll's range
// error needs no check, and the test of *end refuses words such as "12x".
bool ParseScriptNumber(const std::string& word, int64_t low, int64_t high, int64_t& out) {
  if (word.empty() || word.size() > 12) return false;
  char* end = nullptr;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  if (!end || *end || v < low || v > high) return false;
  out = v;
  return true;
}
