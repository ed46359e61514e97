#include "VunksiPhoneZIZ/Classes/ResetMessage.h"

#include <SDL.h>

#include <atomic>

#include "VunksVUD/Framework/TextMan.h"
#include "XBase/XLog.h"

namespace {
std::atomic<bool> g_MessageBoxShown{false};
std::atomic<AlertFunction> g_AlertFunction{nullptr};
}  // namespace

void showResetMessage(SDL_Window* parent) {
  const XString text = TextMan::Localise("FEText.HardReset");
  const XString title = TextMan::Localise("FEText.HardResetTitle");
  const XString button = TextMan::Localise("FEText.KeyboardOK");
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "%s\n", text.c_str());
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "%s\n", title.c_str());
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "%s\n", button.c_str());
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    ZelLogText(kZelLogUnit, kZelLogInfo, "No display: the reset notice is not shown\n");
    return;
  }
  ShowAlert(parent, title.c_str(), text.c_str(), button.c_str());
}

void SetAlertFunction(AlertFunction function) { g_AlertFunction = function; }

void ShowAlert(SDL_Window* parent, const char* title, const char* text, const char* button) {
  title = title ? title : "";
  text = text ? text : "";
  button = button ? button : "OK";
  if (AlertFunction function = g_AlertFunction.load()) {
    g_MessageBoxShown = true;
    function(title, text, button);
    g_MessageBoxShown = false;
    return;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "Alert (no display): %s: %s\n", title, text);
    return;
  }
  SDL_MessageBoxButtonData ok{};
  ok.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  ok.buttonid = 0;
  ok.text = button;
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = parent;
  box.title = title;
  box.message = text;
  box.numbuttons = 1;
  box.buttons = &ok;
  int pressed = -1;
  g_MessageBoxShown = true;
  const int result = SDL_ShowMessageBox(&box, &pressed);
  g_MessageBoxShown = false;
  if (result != 0)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Alert (not shown: %s): %s: %s\n", SDL_GetError(), title, text);
}

bool IsOwnMessageBoxShown() { return g_MessageBoxShown; }
