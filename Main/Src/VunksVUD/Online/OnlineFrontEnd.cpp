/*
 * Keeps one file-local set of function pointers and forwards each front-end request to the
 * matching one. A forwarder tests its pointer first, so a part left null in an otherwise installed
 * link is refused on its own.
 */
#include "VunksVUD/Online/OnlineFrontEnd.h"

namespace OnlineFrontEnd {

namespace {
Link g_Link;
}  // namespace

void SetLink(const Link& link) { g_Link = link; }
void RemoveLink() { g_Link = Link{}; }
const Link& GetLink() { return g_Link; }

void SetRunningQuery(RunningQuery query) { g_Link.isRunning = query; }
RunningQuery GetRunningQuery() { return g_Link.isRunning; }

bool IsRunning() { return g_Link.isRunning && g_Link.isRunning(); }

// A null sender is answered with false here and never reaches the installed query.
bool IsCallbackQueued(const char* sender) {
  return sender && g_Link.isCallbackQueued && g_Link.isCallbackQueued(sender);
}

// Null strings pass through, since a missing title or second button is legitimate.
bool PopUp(const char* titleKey, const char* message, const char* firstText, ZelPtr<FrontEndCallback>& firstCallback,
           const char* secondText, ZelPtr<FrontEndCallback>& secondCallback) {
  return g_Link.popUp && g_Link.popUp(titleKey, message, firstText, firstCallback, secondText, secondCallback);
}

bool PushScreen(const char* name, const _ZELGUID& clsid, bool showNow) {
  return name && g_Link.pushScreen && g_Link.pushScreen(name, clsid, showNow);
}

const void* GetCurrentScreen() { return g_Link.currentScreen ? g_Link.currentScreen() : nullptr; }

bool Broadcast(const char* text, float seconds) {
  return text && g_Link.broadcast && g_Link.broadcast(text, seconds);
}

}  // namespace OnlineFrontEnd
