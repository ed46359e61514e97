// The file storage of the process: at most one exists at a time.
#pragma once
#include "XBase/XIPhoneStorage.h"

class XDefaultIPhoneStorage : public XIPhoneStorage {
 public:
  // The existing one, or a new one with a count of 0.
  static XDefaultIPhoneStorage* CreateInstance();
  // Null while none exists.
  static XDefaultIPhoneStorage* GetInstance() { return s_Instance; }
  ~XDefaultIPhoneStorage() override;

 private:
  XDefaultIPhoneStorage();
  static XDefaultIPhoneStorage* s_Instance;
};
