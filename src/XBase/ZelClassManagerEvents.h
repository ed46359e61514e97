// Events about classes; container classes connect to learn when a class is initialised.
#pragma once
#include <cstdint>

#include <sigc++/signal.h>

class ZelClass;

// Counts every change of the registered and initialised class lists: what is derived from
// them is current while the count stays the same.
uint64_t ZelGetClassListChanges();

namespace XBase {
class ZelClassManagerEvents {
 public:
  sigc::signal<void(ZelClass*)> classInitialized;
};
}  // namespace XBase
