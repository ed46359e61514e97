// Builds a language string table (a text bank archive the text manager loads) from a plain
// text source: one "key = text" a line; lines that are empty or begin with "//" are skipped.
// The text is taken as it stands after " = " (the markup's "\n" stays the two characters).
//
//   MakeStringTable <source.txt> <output.zel>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

namespace {

// The spaces belong to the separator, so "a=b" is refused. The first match splits the line: "a = b
// = c" gives key "a" and text "b = c".
constexpr const char* kSeparator = " = ";
constexpr uint8_t kSection = 0;

// Null when the service lookup yields nothing. The casts go down through IXTypedObject with no
// run-time check, so they hold only while this class id is served by an XDataResourceManager.
XDataResourceManager* Store() {
  ZelIUnknown* s = Zelmo::GetInstance()->GetService(CLSID_XDataResourceManager);
  return s ? static_cast<XDataResourceManager*>(static_cast<IXTypedObject*>(s)) : nullptr;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 for any reported failure and 0 once the bank is saved. A
// bad line stops the run before SaveBankFile, so an existing output file stays as it was.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source.txt> <output.zel>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "MakeStringTable: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXrmUnit();
  RegisterXrmClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  XDataResourceManager* store = Store();
  if (!store) {
    std::fprintf(stderr, "MakeStringTable: no data-resource store\n");
    return 1;
  }

  std::set<std::string> keys;
  size_t pos = 0;
  uint32_t lineNumber = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    // A last line without a newline still counts: for the 5 characters "a = b", end is 5 and pos
    // becomes 6, which ends the loop.
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // The file is read in binary mode, so CRLF endings keep their '\r', which would otherwise end
    // up in the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    const size_t sep = line.find(kSeparator);
    if (sep == std::string::npos || sep == 0) {
      std::fprintf(stderr, "%s:%u: not a \"key = text\" line\n", argv[1], lineNumber);
      return 1;
    }
    const std::string key = line.substr(0, sep);
    // "key = " with nothing after it passes as an empty text, since substr may start at the line's
    // end.
    const std::string text = line.substr(sep + std::string(kSeparator).size());
    if (!keys.insert(key).second) {
      std::fprintf(stderr, "%s:%u: key %s is given twice\n", argv[1], lineNumber, key.c_str());
      return 1;
    }
    if (store->AddResource(key.c_str(), text.c_str(), kSection, 0) < 0) {
      std::fprintf(stderr, "%s:%u: key %s cannot be stored\n", argv[1], lineNumber, key.c_str());
      return 1;
    }
  }
  const ZelResult r = store->SaveBankFile(argv[2], kSection, XDataResourceManager::kFlagBinaryArchive);
  if (r < 0) {
    std::fprintf(stderr, "MakeStringTable: cannot write %s (0x%08x)\n", argv[2], static_cast<uint32_t>(r));
    std::remove(argv[2]);
    return 1;
  }
  std::printf("MakeStringTable: %s: %zu texts\n", argv[2], keys.size());
  return 0;
}
