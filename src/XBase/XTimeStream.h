// Time-stamps every line it passes on with the engine clock ("%7d | ", milliseconds).
#pragma once
#include "XBase/IXStream.h"
#include "XBase/ZelObject.h"

class XTimeStream : public ZelObject<IXSequentialStream, ZEL::OnHeapNoDestroy> {
  ZEL_DECLARE_OBJECT(XTimeStream)

 public:
  explicit XTimeStream(IXSequentialStream* target);
  ~XTimeStream() override;

  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Read(void* buffer, uint32_t count, uint32_t* done) override;

 private:
  IXSequentialStream* m_Target = nullptr;  // counted
  bool m_AtLineStart = true;
};
