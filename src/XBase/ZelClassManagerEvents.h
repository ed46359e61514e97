// Events about classes; container classes connect to learn when a class is initialised.
#pragma once
#include <sigc++/signal.h>

class ZelClass;

namespace XBase {
class ZelClassManagerEvents {
 public:
  sigc::signal<void(ZelClass*)> classInitialized;
};
}  // namespace XBase
