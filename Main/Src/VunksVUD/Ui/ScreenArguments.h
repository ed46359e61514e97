// What screens pushed with arguments take before they initialise. A screen class implements
// the interface of its arguments; the stack entry that creates it hands them over.
#pragma once

// The player hub: the name of the screen-stack entry it returns to.
class PlayerHubArguments {
 public:
  virtual ~PlayerHubArguments() = default;
  virtual void SetCameFrom(const char* name) = 0;
};
