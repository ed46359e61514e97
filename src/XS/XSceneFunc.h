// A callback object that can stand in a graph: every action that reaches it calls its
// function. It is a plain container, not a node.
#pragma once
#include "XCtr/XContainer.h"

class XSceneFunc : public XContainer {
  ZEL_DECLARE_CLASS(XSceneFunc, XContainerClass)

 public:
  void* GetFunction() const { return m_Function; }
  void SetFunction(void* value) { m_Function = value; }
  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t value) { m_Flags = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  void* m_Function = nullptr;  // called by every action that reaches the object; never archived
  uint32_t m_Flags = 0;
};
