// Streams that swallow everything: XNullStream counts and reports itself as "null";
// StaticNullStream is one process-wide object that is never counted or destroyed.
#pragma once
#include "XBase/IXStream.h"
#include "XBase/ZelObject.h"

class ZelClass;

class XNullStream : public ZelObject<IXStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XNullStream)
  ZEL_DECLARE_CLASS(XNullStream, ZelClass)

 public:
  XNullStream() = default;
  // A new null stream without a class registry (count 0).
  static XNullStream* CreateInstance();

  ZelResult Read(void*, uint32_t, uint32_t* done) override;
  ZelResult Write(const void*, uint32_t count, uint32_t* done) override;
  ZelResult Seek(int32_t, int32_t, uint32_t* previous) override;
  ZelResult SetSize(uint32_t) override { return ZEL_OK; }
  ZelResult Stat(XStreamStats* out) override;
  ZelClass* GetClass() { return &s_Class; }
};

class StaticNullStream : public ZelObject<IXStream, ZEL::OnStackNoRefCnt> {
  ZEL_DECLARE_OBJECT(StaticNullStream)
  ZEL_DECLARE_CLASS(StaticNullStream, ZelClass)

 public:
  // Every operation succeeds and leaves its outputs untouched.
  ZelResult Read(void*, uint32_t, uint32_t*) override { return ZEL_OK; }
  ZelResult Write(const void*, uint32_t, uint32_t*) override { return ZEL_OK; }
  ZelResult Seek(int32_t, int32_t, uint32_t*) override { return ZEL_OK; }
  ZelResult SetSize(uint32_t) override { return ZEL_OK; }
  ZelResult Stat(XStreamStats*) override { return ZEL_OK; }
  ZelClass* GetClass() { return &s_Class; }
};

// Constructed on first use and kept until the process ends.
StaticNullStream* GetStaticNullStream();
