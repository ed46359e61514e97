// Writes seed inputs of AnimationArchiveFuzz into the folder given on the command line: the
// archives the animation tests read (a source-format clip library, a built and culled one, and
// paper clip libraries on both planes).
#include <string>

#include "SeedFiles.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "src/XSAnim/XSAnimSamples.h"

namespace {
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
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
  RegisterXSAnimUnit();
  RegisterXSAnimClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  using namespace XSAnimTest;
  bool ok = true;
  ok = FuzzSeeds::Save(folder, "source-library.rure",
                       Bytes(ArchiveOfItems(XAnimClipLibrary::StaticClass(), WalkIdleRunSource()))) &&
       ok;
  ok = FuzzSeeds::Save(folder, "sample-library.rure", Bytes(WriteArchive(MakeSampleLibrary()))) && ok;
  ok = FuzzSeeds::Save(folder, "paper-xy.rure", Bytes(WriteArchive(MakePaperLibrary(kPaperAxis_Z, 3, 10)))) && ok;
  ok = FuzzSeeds::Save(folder, "paper-yz.rure", Bytes(WriteArchive(MakePaperLibrary(kPaperAxis_X, 2, 4)))) && ok;
  return ok ? 0 : 1;
}
