// A plain container that stands where a container reference is expected and passes every
// traversal on to the choice it names. It holds one reference on each choice.
#pragma once
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XContainerSelector : public XContainer {
  ZEL_DECLARE_CLASS(XContainerSelector, XContainerClass)

 public:
  uint32_t GetCurrentChoice() const { return m_CurrentChoice; }
  void SetCurrentChoice(uint32_t value) { m_CurrentChoice = value; }

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<XContainer*> m_Choices;

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_CurrentChoice = 0;
};
