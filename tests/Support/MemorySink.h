// A sequential stream that collects what is written, and the size of every Write call.
#pragma once
#include <string>
#include <vector>

#include "XBase/IXStream.h"

namespace VunksTest {

class MemorySink : public IXSequentialStream {
 public:
  ZelResult QueryInterface(const _ZELGUID&, void** out) override {
    if (out) *out = nullptr;
    return ZEL_E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult Read(void*, uint32_t, uint32_t* done) override {
    if (done) *done = 0;
    return ZEL_E_STREAM_NODATA;
  }
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override {
    text.append(static_cast<const char*>(buffer), count);
    writes.push_back(count);
    if (done) *done = count;
    return ZEL_OK;
  }

  std::string text;
  std::vector<uint32_t> writes;
};

}  // namespace VunksTest
