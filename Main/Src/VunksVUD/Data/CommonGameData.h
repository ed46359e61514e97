// The global game set-up object. Stand-in: only the device-class query the landscape needs.
#pragma once

class CommonGameData {
 public:
  // The high-definition landscape size (2560 x 1280) is always in use on this platform.
  static bool IsHighDefinition() { return true; }
};
