// The vocabulary the network layer reports through: a section named after each class and a
// method logger opened in each operation. Both are inert: constructing them and every report
// do nothing, so nothing the network layer reports reaches a spooler. RetFail hands back its
// value, so a failure is reported and returned in one expression.
#pragma once

class tNetDebugSection {
 public:
  explicit tNetDebugSection(const char* name) { (void)name; }
};

class tNetDebugMethod {
 public:
  tNetDebugMethod(const tNetDebugSection& section, const char* method) {
    (void)section;
    (void)method;
  }
  // Formats are always literals of the code: text from outside is only ever an argument.
  __attribute__((format(printf, 2, 3))) void Info(const char* format, ...) const { (void)format; }
  __attribute__((format(printf, 2, 3))) void Spew(const char* format, ...) const { (void)format; }
  __attribute__((format(printf, 2, 3))) void Warn(const char* format, ...) const { (void)format; }
  __attribute__((format(printf, 2, 3))) void Fail(const char* format, ...) const { (void)format; }
  __attribute__((format(printf, 2, 3))) void Cont(const char* format, ...) const { (void)format; }
  void Trap() const {}
  template <class T>
  __attribute__((format(printf, 3, 4))) T RetFail(T value, const char* format, ...) const {
    (void)format;
    return value;
  }
};
