// Feeds arbitrary bytes as a configuration file: the start-up file ("Default.cfg" or the
// /CONFIG switch's) turned into one command line and split into its switches, and each line of
// a configuration file the program rewrites read as a line. The command line holds no line
// break and no empty switch; a line read and written back in its file's form reads back as
// the same line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ZelHelp/CommandLineArgs.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace {
using ZelHelp::ZelTaskAppBase;

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckLineRoundTrip(const char* text) {
  const ZelTaskAppBase::ConfigLine line = ZelTaskAppBase::ParseConfigLine(text);
  const XString written = ZelTaskAppBase::FormatConfigLine(line);
  const ZelTaskAppBase::ConfigLine again = ZelTaskAppBase::ParseConfigLine(written.c_str());
  Check(again.key == line.key && again.value == line.value && again.commentedOut == line.commentedOut);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (64u << 10)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string line = ZelHelp::StripConfigText(text);
  Check(line.size() <= text.size() && line.find_first_of("\t\r\n") == std::string::npos &&
        line.find('\0') == std::string::npos);
  CommandLineArgs args;
  args.FromText(line.c_str());
  Check(args.GetCount() <= line.size());
  for (uint32_t i = 0; i < args.GetCount(); ++i) {
    Check(!args.At(i).IsEmpty());
    CheckLineRoundTrip(args.At(i).c_str());
  }
  Check(args.At(args.GetCount()).IsEmpty());
  // The rewritten file's lines, as the program splits them (a zero ends a line's text).
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    CheckLineRoundTrip(text.substr(start, end - start).c_str());
    start = end + 1;
  }
  return 0;
}
