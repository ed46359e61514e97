// What the online services ask of the front end: whether it runs, whether a callback of a
// sender still waits in its queue, pop-ups on the current screen, screen pushes by name and
// class id, the current screen, and the transient broadcast messages. Online stands below the
// front-end toolkit, so the front-end manager installs the link while it exists and removes it
// as it goes; with nothing installed the front end counts as not running, no callback counts as
// queued, and every request of the link is refused (false) and does nothing.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelGuid.h"
#include "XBase/ZelPtr.h"

namespace OnlineFrontEnd {

// Answers whether the front end runs (initialised and not cleaned up).
using RunningQuery = bool (*)();
// Whether a callback queued with that sender name (compared exactly) still waits to run.
using CallbackQueuedQuery = bool (*)(const char* sender);
// Shows the pop-up panel on the current screen: a title key or null, the message text or key,
// the first button's text key and callback, the second's or null. A button's callback runs
// when it is pressed; a null one only closes the pop-up. False when no screen could show it.
using PopUpShower = bool (*)(const char* titleKey, const char* message, const char* firstText,
                             ZelPtr<FrontEndCallback>& firstCallback, const char* secondText,
                             ZelPtr<FrontEndCallback>& secondCallback);
// Pushes a screen-stack entry {name, class id}; showNow creates the top screen at once.
using ScreenPusher = bool (*)(const char* name, const _ZELGUID& clsid, bool showNow);
// The current screen as an opaque handle (the online services only compare and pass it on),
// null while there is none.
using CurrentScreenQuery = const void* (*)();
// Queues a transient broadcast message (duplicates dropped) shown for that many seconds.
using BroadcastPoster = bool (*)(const char* text, float seconds);

struct Link {
  RunningQuery isRunning = nullptr;
  CallbackQueuedQuery isCallbackQueued = nullptr;
  PopUpShower popUp = nullptr;
  ScreenPusher pushScreen = nullptr;
  CurrentScreenQuery currentScreen = nullptr;
  BroadcastPoster broadcast = nullptr;
};

// Installs every part of the link at once; RemoveLink takes it all away.
void SetLink(const Link& link);
void RemoveLink();
const Link& GetLink();

// The running query alone (the other parts stay as they are).
void SetRunningQuery(RunningQuery query);
RunningQuery GetRunningQuery();

// The installed answers; false, null or nothing when the part is not installed.
bool IsRunning();
bool IsCallbackQueued(const char* sender);
bool PopUp(const char* titleKey, const char* message, const char* firstText, ZelPtr<FrontEndCallback>& firstCallback,
           const char* secondText, ZelPtr<FrontEndCallback>& secondCallback);
bool PushScreen(const char* name, const _ZELGUID& clsid, bool showNow);
const void* GetCurrentScreen();
bool Broadcast(const char* text, float seconds);

}  // namespace OnlineFrontEnd
