// The engine application: one static-lifetime object per process that owns the storage
// search list and drives the engine's ticks. ZelGetApp reaches it from anywhere.
#pragma once
#include <cstdint>

#include "XApp/Message.h"
#include "XBase/ZelUnknown.h"

class IXStorage;

class IXApplication : public IXTypedObject {
 public:
  // Mounts a directory or a zip archive at the front of the search list.
  virtual int32_t Mount(const char* path) = 0;
  // append: at the end of the search list, else at the front.
  virtual ZelResult AddStorage(IXStorage* storage, bool append) = 0;
  virtual int32_t HandleMessage(const Message* msg) = 0;
  // Returns the previous scale.
  virtual float SetTimeScale(float scale) = 0;
  virtual void ResetTime(uint32_t timeMs) = 0;
  // Nested: 0 for the outermost call, 1 for the others.
  virtual int32_t Pause() = 0;
  virtual int32_t Resume() = 0;
  virtual ZelResult Quit() = 0;
};

// The process's application (null clears it).
void ZelSetApp(IXApplication* app);
IXApplication* ZelGetApp();
