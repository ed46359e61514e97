/*
 * Implements two sinks for bytes nobody wants: nothing is stored, and writes succeed. An
 * XNullStream comes from its factory and answers with zeros and byte counts, while
 * StaticNullStream, whose methods sit in the header, is built once by GetStaticNullStream and then
 * shared by its callers.
 */
#include "XBase/XNullStream.h"

#include <new>

#include "XBase/XBaseUnit.h"
#include "XBase/ZelClass.h"

ZEL_CLASS_RECORD(XNullStream, "XNullStream", CLSID_XNullStream, &g_XBaseUnit, 0);
ZelClass XNullStream::s_Class(&s_XNullStream_Record, nullptr, &ZelFactory<XNullStream>,
                              kZelCategoryPlain, nullptr);

ZEL_CLASS_RECORD(StaticNullStream, "StaticNullStream", CLSID_StaticNullStream, &g_XBaseUnit, 0);
// A null stands where XNullStream passes its factory.
ZelClass StaticNullStream::s_Class(&s_StaticNullStream_Record, &XNullStream::s_Class, nullptr,
                                   kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XNullStream)
ZEL_INTERFACE_ENTRY(IXStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXStream)
ZEL_END_INTERFACE_MAP()

ZEL_BEGIN_INTERFACE_MAP(StaticNullStream)
ZEL_INTERFACE_ENTRY(IXStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXStream)
ZEL_END_INTERFACE_MAP()

XNullStream* XNullStream::CreateInstance() {
  return static_cast<XNullStream*>(static_cast<IXStream*>(ZelFactory<XNullStream>(&s_Class)));
}

ZelResult XNullStream::Read(void*, uint32_t, uint32_t* done) {
  // Zeroed before the failure, so a caller that looks only at the count sees no data.
  if (done) *done = 0;
  return ZEL_E_NOTIMPL;
}

ZelResult XNullStream::Write(const void*, uint32_t count, uint32_t* done) {
  // Claims all the bytes, so a loop that writes until nothing is left ends after one call.
  if (done) *done = count;
  return ZEL_OK;
}

ZelResult XNullStream::Seek(int32_t, int32_t, uint32_t* previous) {
  if (previous) *previous = 0;
  return ZEL_OK;
}

ZelResult XNullStream::Stat(XStreamStats* out) {
  // Required here, unlike the optional counts above.
  if (!out) return ZEL_E_POINTER;
  out->size = 0;
  out->name = "null";
  out->type = 2;
  return ZEL_OK;
}

StaticNullStream* GetStaticNullStream() {
  // Never destroyed: loggers may write to it during static destruction.
  static StaticNullStream* const s_Stream =
      new (ZelAlloc(sizeof(StaticNullStream))) StaticNullStream();
  return s_Stream;
}
