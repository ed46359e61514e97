// Feeds arbitrary bytes as an /INPUT script. A script is taken whole or not at all: refused, it
// names the line at fault and leaves no events; taken, its updates go forward, every value lies
// in the range its line allows, each event becomes the SDL event it names (a text whole, with
// its terminator), and the events written back as script lines read back as the same events.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/InputScript.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

const char* ButtonName(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "left";
    case SDL_BUTTON_MIDDLE: return "middle";
    case SDL_BUTTON_RIGHT: return "right";
    case SDL_BUTTON_X1: return "x1";
    case SDL_BUTTON_X2: return "x2";
    default: return nullptr;
  }
}

// The line that names the event; empty when its key's name cannot stand in a script line (a
// name holding "#", which starts a comment).
std::string Line(const InputScriptEvent& e) {
  const std::string u = std::to_string(e.update) + " ";
  switch (e.kind) {
    case InputScriptEvent::kKeyDown:
    case InputScriptEvent::kKeyUp: {
      const std::string name = SDL_GetScancodeName(e.scancode);
      if (name.find('#') != std::string::npos) return {};
      return u + "key " + (e.kind == InputScriptEvent::kKeyDown ? "down " : "up ") + name;
    }
    case InputScriptEvent::kText: return u + "text " + e.text;
    case InputScriptEvent::kMoveTo: return u + "move " + std::to_string(e.x) + " " + std::to_string(e.y);
    case InputScriptEvent::kMoveBy: return u + "moveby " + std::to_string(e.x) + " " + std::to_string(e.y);
    case InputScriptEvent::kButtonDown:
    case InputScriptEvent::kButtonUp:
      return u + "button " + (e.kind == InputScriptEvent::kButtonDown ? "down " : "up ") + ButtonName(e.button);
    case InputScriptEvent::kWheel: return u + "wheel " + std::to_string(e.y);
    case InputScriptEvent::kWaitAdvert: return u + "wait advert";
    case InputScriptEvent::kWaitScreen: return u + "wait screen " + e.text;
  }
  return {};
}

bool Same(const InputScriptEvent& a, const InputScriptEvent& b) {
  return a.update == b.update && a.kind == b.kind && a.scancode == b.scancode && a.text == b.text && a.x == b.x &&
         a.y == b.y && a.button == b.button;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<InputScriptEvent> events;
  std::string error;
  if (!ParseInputScript(text, "fuzz", events, error)) {
    Check(events.empty() && error.compare(0, 5, "fuzz:") == 0);
    return 0;
  }
  InputScriptPlayer::Pointer pointer;
  pointer.width = 1280;
  pointer.height = 800;
  pointer.x = 640;
  pointer.y = 400;
  std::string written;
  uint32_t last = 1, lastLine = 0;
  for (const InputScriptEvent& e : events) {
    Check(e.update >= last && e.line > lastLine);
    last = e.update;
    lastLine = e.line;
    Check(e.x >= -kMaxInputScriptAmount && e.x <= kMaxInputScriptAmount && e.y >= -kMaxInputScriptAmount &&
          e.y <= kMaxInputScriptAmount);
    SDL_Event sdl;
    const bool made = InputScriptPlayer::MakeEvent(e, pointer, sdl);
    switch (e.kind) {
      case InputScriptEvent::kText:
        Check(made && !e.text.empty() && e.text.size() <= kMaxInputScriptText &&
              std::strlen(sdl.text.text) == e.text.size() && e.text == sdl.text.text);
        break;
      case InputScriptEvent::kKeyDown:
      case InputScriptEvent::kKeyUp: Check(made && e.scancode != SDL_SCANCODE_UNKNOWN); break;
      case InputScriptEvent::kButtonDown:
      case InputScriptEvent::kButtonUp: Check(made && ButtonName(e.button) != nullptr); break;
      case InputScriptEvent::kWheel: Check(made && e.y != 0 && e.y >= -100 && e.y <= 100); break;
      case InputScriptEvent::kWaitAdvert:
      case InputScriptEvent::kWaitScreen: Check(!made); break;
      default: break;
    }
    const std::string line = Line(e);
    written += (line.empty() ? std::to_string(e.update) + " wait advert" : line) + "\n";
  }
  std::vector<InputScriptEvent> again;
  Check(ParseInputScript(written, "again", again, error) && again.size() == events.size());
  for (size_t i = 0; i < events.size(); ++i) Check(Line(events[i]).empty() || Same(again[i], events[i]));
  return 0;
}
