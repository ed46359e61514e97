// A new scene-graph container of a class, made through its class object, or null.
#pragma once
#include "XBase/ZelPtr.h"

template <class T>
ZelPtr<T> NewSceneNode() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}
