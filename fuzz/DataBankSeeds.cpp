// Writes the seed inputs of DataBankFuzz into the folder given on the command line: banks
// saved by the data-resource store as its tests save them (texts and a float; one value of
// every type; a string table), and a language table as the data build makes it.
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
#include "XS/XStringTable.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XIntResourceDetails.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmUnit.h"

namespace {
// The section as the store writes it, as a bank archive.
std::string Bank(XDataResourceManager* store, uint8_t section) {
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XBinaryObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(static_cast<IXObjectOutputStream*>(created)));
  out->SetStream(memory.Get());
  if (store->SaveSection(out.Get(), section) < 0) return std::string();
  out->SetStream(nullptr);
  return std::string(reinterpret_cast<const char*>(memory->GetData()), memory->GetSize());
}

ZelPtr<XStringTable> Table() {
  ZelPtr<XStringTable> table = XrmMake<XStringTable>();
  const char16_t text[] = u"OneTwo";
  uint16_t* data = table->m_StringData.Edit(6);
  for (int i = 0; i < 6; ++i) data[i] = text[i];
  uint32_t* offsets = table->m_StringOffset.Edit(2);
  uint16_t* lengths = table->m_StringLength.Edit(2);
  offsets[0] = 0;
  lengths[0] = 3;
  offsets[1] = 3;
  lengths[1] = 3;
  return table;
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
  RegisterXrmUnit();
  RegisterXSAnimUnit();
  RegisterXrmClasses();
  RegisterXSAnimClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  XDataResourceManager* store = GetDataResourceManager();

  store->AddResource("Text", "hello", 0, 0);
  store->AddResource("Half", 0.5f, 0, 0);
  store->AddResource("FEText.Hello", "Hello %Text.BACK%", 0, 0);
  ZelPtr<XIntResourceDetails> box = XrmMake<XIntResourceDetails>();
  box->SetValue(12);
  ZelPtr<XStringTable> table = Table();
  store->AddResource("i", -3, 1, 0);
  store->AddResource("u", 7u, 1, 0);
  store->AddResource("f", 1.5f, 1, 0);
  store->AddResource("v", XVector3{1, 2, 3}, 1, 0);
  store->AddResource("s", "text", 1, 0x40);
  store->AddResource("c", box.Get(), 1, 0);
  store->AddResource("t", table.Get(), 1, 0);
  store->AddResource("k", XColor4ub{1, 2, 3, 4}, 1, 0);
  store->AddResource("Table", table.Get(), 2, 0);
  bool ok = FuzzSeeds::Save(folder, "texts.bank", Bank(store, 0));
  ok = FuzzSeeds::Save(folder, "every-type.bank", Bank(store, 1)) && ok;
  ok = FuzzSeeds::Save(folder, "string-table.bank", Bank(store, 2)) && ok;
  return ok ? 0 : 1;
}
