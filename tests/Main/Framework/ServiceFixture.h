// Support for the game-service tests: the engine started with the framework classes in a
// fresh process, services made by class id, and a temporary folder mounted under the storage
// names the services read from ("common:/", "data:/").
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "Support/TempFolder.h"
#include "XApp/BaseTask.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"

// Starts the engine core with the framework's units and classes (and those the registrations
// in more queue) in a fresh child process and runs body there.
void WithGameServices(const std::function<void()>& body, std::initializer_list<void (*)()> more = {});

// A service of class id, held by the returned pointer (null when it cannot be made).
template <class T>
ZelPtr<T> CreateService(const _ZELGUID& id) {
  ZelIUnknown* obj = ZelCreateInstance(id);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

class XDataResourceManager;
// The data-resource store (made on first use) and a text added to it.
XDataResourceManager* TextStore();
void AddText(const char* key, const char* text, uint8_t section = 0);

// Sends the task manager's add (64) or remove (66) message straight to a task.
int32_t SendBirth(BaseTask* task, uint32_t id = 1);
int32_t SendDeath(BaseTask* task);

// A temporary folder, removed afterwards, made the default storage with "common" and "data"
// mapped to its sub-folders of those names.
class MountedFolder {
 public:
  MountedFolder();
  ~MountedFolder();
  std::string Path(const std::string& rel) const { return m_Folder.File(rel); }
  void Put(const std::string& rel, const std::string& bytes) const;

 private:
  VunksTest::TempFolder m_Folder;
};
