// Where the network debug registry sends its text: the console spooler writes to standard
// output. tNetObject is the root of the layer's polymorphic objects.
#pragma once
#include <cstdarg>

class tNetObject {
 public:
  virtual ~tNetObject() = default;
};

class tNetDebugSpooler : public tNetObject {
 public:
  ~tNetDebugSpooler() override = default;
  virtual void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void PrintV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  virtual void Flush() {}
};
