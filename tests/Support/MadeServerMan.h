// The online service manager made as the engine makes its objects: by its class's factory, in
// the engine's allocator, so that the last release frees it as it was allocated (a plain new
// would be freed by the engine's free).
#pragma once
#include "VunksVUD/Online/ServerMan.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

namespace VunksTest {

inline ServerMan* NewServerMan() {
  ZelIUnknown* made = ZelFactory<ServerMan>(ServerMan::StaticClass());
  return made ? static_cast<ServerMan*>(static_cast<IXSerializable*>(made)) : nullptr;
}

}  // namespace VunksTest
