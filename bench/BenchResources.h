// Benchmark support for resources: descriptors made in memory and the manager's pools sized as
// the game's settings size them.
#pragma once
#include "VunksVUD/Framework/GameSettings.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelSettings.h"
#include "Xrm/XGraphicalResourceManager.h"

template <class T>
ZelPtr<T> MakeBenchDescriptor(const char* name) {
  ZelIUnknown* made = T::StaticClass()->CreateInstance();
  ZelPtr<T> d(made ? static_cast<T*>(static_cast<IXBaseResourceDescriptor*>(made)) : nullptr);
  if (d) d->SetResourceId(name);
  return d;
}

inline void SizeBenchPools(XGraphicalResourceManager* grm) {
  const ZelSettingPair* saved = ZelGetSettingsTable();
  ZelSetSettingsTable(VunksGetSettingsTable());
  grm->ApplyPoolSettings();
  ZelSetSettingsTable(saved);
}
