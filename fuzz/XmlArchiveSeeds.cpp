// Writes the seed inputs of XmlArchiveFuzz into the folder given on the command line: the
// documents of the shapes the XML archive tests use and the scene graph and graph set of the
// scene-graph archive tests, written by the archive writer.
#include <string>

#include "SeedFiles.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "XXml/XXmlObjectOut.h"
#include "XXml/XXmlUnit.h"
#include "src/XCtr/XCtrTestClasses.h"
#include "src/XS/XSSampleGraphs.h"

using namespace CtrTest;

namespace {
// Writes the graph under root through a new archive writer into a memory stream. The result is a
// copy built with an explicit length, so it outlives the stream and doesn't depend on a
// terminating zero.
std::string Document(IXSerializable* root, bool skipDefaults) {
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XXmlObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XXmlObjectOut> out(static_cast<XXmlObjectOut*>(static_cast<IXXmlObjectOutputStream*>(created)));
  out->SetStream(mem.Get());
  out->SetSkipDefaults(skipDefaults);
  out->WriteObject(root, "root", false);
  return std::string(reinterpret_cast<const char*>(mem->GetData()), mem->GetSize());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  // The same registrations in the same order as the fuzz target's initializer, so the classes
  // named in the seeds are ones its reader knows. They come before the first New and the class
  // field lookup below.
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXXmlUnit();
  RegisterXXmlClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXCtrTestClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  bool ok = true;
  {
    ZelPtr<AllKinds> root = New<AllKinds>(), second = New<AllKinds>();
    ZelPtr<MathKinds> math = New<MathKinds>();
    ZelPtr<VersionedDerived> versioned = New<VersionedDerived>();
    root->name = "a <name> & 'quotes'";
    root->i64 = -5000000000000ll;
    // The cast keeps the low eight bits, so the values wrap: index 36 gives 252, index 37 gives
    // 259 - 256 = 3.
    uint8_t* bytes = root->bytes.Edit(100);
    for (int i = 0; i < 100; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    XString* names = root->names.Edit(2);
    names[0] = "one";
    names[1] = "";
    const uint16_t children = AllKinds::s_Class.FindFieldByName("children")->GetOffset();
    ZelAppendMFCtr(root.Get(), children, second.Get());
    // A null entry between real objects' links, so the list isn't made up of object references
    // alone.
    ZelAppendMFCtr(root.Get(), children, nullptr);
    ZelAppendMFCtr(second.Get(), children, versioned.Get());
    root->SetChild(math.Get());
    // Closes a loop: root lists second among its children, and second's child is root. The writer
    // has to refer to an object it has already begun.
    second->SetChild(root.Get());  // a reference back up
    XVector3* points = math->points.Edit(2);
    points[1] = {1.5f, 2, 3};
    // The same graph twice, first with default values skipped and then with them written out.
    ok = FuzzSeeds::Save(folder, "graph.xml", Document(root.Get(), true)) && ok;
    ok = FuzzSeeds::Save(folder, "graph-defaults.xml", Document(root.Get(), false)) && ok;
    // Opens the loop again, only after both saves, which need it. Counted references in a ring
    // would keep both objects alive after their pointers go.
    second->SetChild(nullptr);
  }
  {
    const XSTest::Catalogue catalogue = XSTest::MakeCatalogue();
    ok = FuzzSeeds::Save(folder, "scene.xml", Document(catalogue.scene.Get(), true)) && ok;
    ok = FuzzSeeds::Save(folder, "graph-set.xml", Document(catalogue.set.Get(), false)) && ok;
  }
  ZelPtr<Empty> empty = New<Empty>();
  ok = FuzzSeeds::Save(folder, "empty.xml", Document(empty.Get(), true)) && ok;
  // Written by hand rather than by the archive writer: the header counts one Empty, matching the
  // single object, but its baseid is not a number.
  ok = FuzzSeeds::Save(folder, "header.xml",
            "<?xml version='1.0' ?>\n<zelArchive>\n  <zelArchiveHeader>\n    <unit name='XCtr'>"
            "<class name='Empty' instancecount='1' baseid='x'/></unit>\n  </zelArchiveHeader>\n"
            "  <zelObjects>\n    <Empty id='obj-1'/>\n  </zelObjects>\n</zelArchive>\n") &&
       ok;
  // Each save runs before ok is tested, so one failure doesn't stop the later seeds but still
  // gives 1.
  return ok ? 0 : 1;
}
