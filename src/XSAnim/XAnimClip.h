// The container form of one clip: its name, its duration in seconds and its channels.
#pragma once
#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XAnimClip : public XContainer {
  ZEL_DECLARE_CLASS(XAnimClip, XContainerClass)

 public:
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  float GetDuration() const { return m_Duration; }
  void SetDuration(float value) { m_Duration = value; }

  // Array of XAnimChannel references, changed only through the engine's array operations.
  XMField<XContainer*> m_AnimChannels;

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_Name;
  float m_Duration = 0.0f;
};
