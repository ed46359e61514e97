// Support for the front-end tests: the engine started with the framework's and the front
// end's classes in a fresh process, with a task manager, a callback pool and a front-end
// manager made as the game makes them, and screen classes of the tests' own.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

namespace FrontEndTest {

// What every scenario has at hand.
struct World {
  TaskMan* tasks = nullptr;
  CallbackPool* pool = nullptr;
  FrontendMan* frontEnd = nullptr;  // initialised, the task tree's root
};

// Runs body in a fresh process with the engine started, a task manager, an initialised pool
// (task-birth message sent) and an initialised front-end manager; the manager is cleaned up and
// released afterwards. extraClasses, when given, queues more classes with the engine's start
// (the save's containers, for a test that streams a save).
void WithFrontEnd(const std::function<void(World&)>& body, void (*extraClasses)() = nullptr);

// The engine started alone, for tests that make their own pool or manager.
void WithEngine(const std::function<void()>& body, void (*extraClasses)() = nullptr);

// Registers a class of the test's own under clsid in place of what stood there (a pending
// class, or nothing); for a test double of a class not built yet.
void ReplaceClass(const _ZELGUID& clsid, ZelClass* with);

// What the test screens record, in order: "create:<name>", "init:<name>", "clean:<name>".
std::vector<std::string>& ScreenLog();

// Screen classes of the tests: two plain ones, and a title screen of the attract class chain.
extern const _ZELGUID CLSID_TestScreenA;
extern const _ZELGUID CLSID_TestScreenB;
extern const _ZELGUID CLSID_TestScreenPending;  // a class known by id whose screens cannot be made

// The receiver of the test callbacks: it records every call.
struct Recorder {
  std::vector<std::string> calls;
  void Zero() { calls.push_back("zero"); }
  void One(int32_t n) { calls.push_back("one " + std::to_string(n)); }
  void Text(XString s) { calls.push_back("text " + std::string(s.c_str())); }
  void Sender(const char* s) { calls.push_back(std::string("sender ") + (s ? s : "(null)")); }
  void Two(uint32_t a, bool b) { calls.push_back("two " + std::to_string(a) + (b ? " true" : " false")); }
};

}  // namespace FrontEndTest
