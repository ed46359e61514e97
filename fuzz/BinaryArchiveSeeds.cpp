// Writes seed inputs of BinaryArchiveFuzz into the folder given on the command line: the scene
// graph and the graph set of the scene-graph archive tests, written by the archive writer. The
// container-class seeds of the archive tests live in fuzz/corpus/BinaryArchive.
#include <string>

#include "SeedFiles.h"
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
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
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
    ok = FuzzSeeds::Save(folder, "scene.rure", Archive(catalogue.scene.Get())) && ok;
    ok = FuzzSeeds::Save(folder, "graph-set.rure", Archive(catalogue.set.Get())) && ok;
  }
  return ok ? 0 : 1;
}
