// The process-wide default storage.
#include "XBase/IXStorage.h"
#include "XBase/XDefaultIPhoneStorage.h"

namespace {
IXStorage* g_DefaultStorage = nullptr;  // counted
}

IXStorage* GetDefaultStorage() {
  if (!g_DefaultStorage) SetDefaultStorage(XDefaultIPhoneStorage::CreateInstance());
  return g_DefaultStorage;
}

// The new storage is counted before the old one is released, so setting the current one again
// cannot drop its last reference.
void SetDefaultStorage(IXStorage* storage) {
  if (storage) storage->AddRef();
  IXStorage* old = g_DefaultStorage;
  g_DefaultStorage = storage;
  if (old) old->Release();
}
