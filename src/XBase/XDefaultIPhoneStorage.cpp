#include "XBase/XDefaultIPhoneStorage.h"

#include <new>

XDefaultIPhoneStorage* XDefaultIPhoneStorage::s_Instance = nullptr;

XDefaultIPhoneStorage::XDefaultIPhoneStorage() { s_Instance = this; }

XDefaultIPhoneStorage::~XDefaultIPhoneStorage() {
  if (s_Instance == this) s_Instance = nullptr;
}

XDefaultIPhoneStorage* XDefaultIPhoneStorage::CreateInstance() {
  if (s_Instance) return s_Instance;
  return new (ZelAlloc(sizeof(XDefaultIPhoneStorage))) XDefaultIPhoneStorage();
}
