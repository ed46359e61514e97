// Writes seed inputs of BinaryArchiveFuzz into the folder given on the command line: the scene
// graph and the graph set of the scene-graph archive tests, written by the archive writer. The
// container-class seeds of the archive tests live in fuzz/corpus/BinaryArchive.
#include <cstdio>
#include <string>

#include "XBase/XBaseUnit.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "src/XS/XSSampleGraphs.h"

namespace {
std::string Archive(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XBinaryObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(static_cast<IXObjectOutputStream*>(created)));
  out->SetStream(memory.Get());
  if (out->WriteObject(root, nullptr, false) < 0) return std::string();
  out->SetStream(nullptr);
  return std::string(reinterpret_cast<const char*>(memory->GetData()), memory->GetSize());
}

bool Save(const std::string& folder, const char* name, const std::string& bytes) {
  if (bytes.empty()) return false;
  const std::string path = folder + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  bool ok = true;
  {
    const XSTest::Catalogue catalogue = XSTest::MakeCatalogue();
    ok = Save(folder, "scene.rure", Archive(catalogue.scene.Get())) && ok;
    ok = Save(folder, "graph-set.rure", Archive(catalogue.set.Get())) && ok;
  }
  return ok ? 0 : 1;
}
