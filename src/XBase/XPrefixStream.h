// A writer that puts a fixed prefix in front of every line it passes to its target. It is
// also a text stream writing into itself, so callers format with << and Printf.
#pragma once
#include "XBase/IXStream.h"
#include "XBase/XString.h"
#include "XBase/XTextStream.h"
#include "XBase/ZelObject.h"

class XPrefixStream : public ZelObject<IXSequentialStream, ZEL::OnHeapNoDestroy>,
                      public XTextStream {
  ZEL_DECLARE_OBJECT(XPrefixStream)

 public:
  explicit XPrefixStream(IXSequentialStream* target = nullptr);
  ~XPrefixStream() override;

  void SetTarget(IXSequentialStream* target);
  IXSequentialStream* GetTarget() const { return m_Target; }
  void SetPrefix(const XString& prefix) { m_Prefix = prefix; }
  const XString& GetPrefix() const { return m_Prefix; }

  // Every piece ending in a line feed gets the prefix when it starts a line; a last piece
  // without one leaves the line open, so the next write continues it.
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Read(void* buffer, uint32_t count, uint32_t* done) override;

 private:
  IXSequentialStream* m_Target = nullptr;  // counted
  XString m_Prefix;
  bool m_AtLineStart = true;
};

// Writers are never destroyed by counting; their owner ends them with this.
template <class T>
void ZelDeleteNoDestroy(T* object) {
  if (!object) return;
  object->~T();
  ZelFree(object);
}
