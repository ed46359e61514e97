// The first application base: the application's name, the storage search list that
// becomes the process's default storage, and mounting of directories and zip archives.
#pragma once
#include <cstdint>

#include "XApp/AppMessageTarget.h"
#include "XBase/IXStorage.h"
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "ZelHelp/IXApplication.h"

namespace ZelHelp {

class ZelAppBase : public ZelObject<IXApplication, ZEL::OnStackNoRefCnt>, public IXAppMessageTarget {
  ZEL_DECLARE_OBJECT(ZelAppBase)
  ZEL_DECLARE_CLASS(ZelAppBase, ZelClass)

 public:
  // Becomes the process's application and the target of the application messages.
  ZelAppBase();
  ~ZelAppBase() override;

  // Names the application, builds the search list over the base directory, makes it the
  // default storage and starts the engine (Initialize).
  ZelResult Create(const char* name, uint32_t splitMode);

  // A path ending in ".zip" (any letter case) is opened as a zip archive; anything else as
  // a sub-storage of the base storage. Either is searched before everything mounted earlier.
  int32_t Mount(const char* path) override;
  ZelResult AddStorage(IXStorage* storage, bool append) override;
  int32_t HandleMessage(const Message* msg) override;
  float SetTimeScale(float) override { return 1.0f; }
  void ResetTime(uint32_t) override {}
  int32_t Pause() override { return 0; }
  int32_t Resume() override { return 0; }
  ZelResult Quit() override { return ZEL_OK; }

  virtual void Run() {}
  virtual int32_t Initialize(uint32_t) { return 0; }
  virtual int32_t Shutdown() { return 0; }

  const XString& GetName() const { return m_Name; }
  IXMultiStorage* GetSearchStorage() const { return m_SearchStorage.Get(); }
  IXStorage* GetBaseStorage() const { return m_BaseStorage.Get(); }

 protected:
  XString m_Name;
  ZelPtr<IXMultiStorage> m_SearchStorage;
  ZelPtr<IXStorage> m_BaseStorage;
};

// The application the platform layer drives (null while none exists).
ZelAppBase* GetPlatformApplication();

}  // namespace ZelHelp
