// Writes the seed inputs of ImageFuzz into the folder given on the command line: the TGA files
// of the image-loading tests and archives of small images of several formats.
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XImage.h"
#include "XS/XSUnit.h"
#include "src/XS/XSTgaFiles.h"

namespace {
// Serialises root into a memory stream and returns a copy of its bytes, or an empty string when
// the write fails.
std::string Archive(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XBinaryObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(static_cast<IXObjectOutputStream*>(created)));
  out->SetStream(memory.Get());
  if (out->WriteObject(root, nullptr, false) < 0) return std::string();
  out->SetStream(nullptr);
  // The explicit size keeps zero bytes inside the archive, and the copy outlives the stream, which
  // is released on return.
  return std::string(reinterpret_cast<const char*>(memory->GetData()), memory->GetSize());
}

std::string ImageArchive(ImageFormat format, uint16_t w, uint16_t h, uint16_t levels) {
  ZelPtr<XImage> image(
      static_cast<XImage*>(static_cast<XContainer*>(XImage::StaticClass()->CreateInstance())));
  // AllocateMipLevels takes no arguments, so format, size and level count must be set before it.
  image->SetFormat(format);
  image->SetWidth(w);
  image->SetHeight(h);
  image->SetMipLevels(levels);
  image->AllocateMipLevels();
  uint8_t* data = image->m_Data.Edit(image->m_Data.GetCount());
  // The cast wraps modulo 256: 0, 41, ... 246, then 287 becomes 31. As 41 is odd, 256 bytes pass
  // before the pattern repeats.
  for (uint32_t i = 0; i < image->m_Data.GetCount(); ++i) data[i] = static_cast<uint8_t>(i * 41);
  return Archive(image.Get());
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  // ImageArchive creates its objects through the class system, so this setup must come first.
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  // Save stands left of && below, so one failure doesn't skip later seeds yet still makes the exit
  // code 1.
  bool ok = true;
  for (const auto& [name, bytes] : XSTest::SampleTgaFiles())
    ok = FuzzSeeds::Save(folder, name.c_str(), std::string(bytes.begin(), bytes.end())) && ok;
  ok = FuzzSeeds::Save(folder, "argb.zel", ImageArchive(kImageFormat_A8R8G8B8, 8, 4, 2)) && ok;
  ok = FuzzSeeds::Save(folder, "p8.zel", ImageArchive(kImageFormat_P8, 5, 3, 1)) && ok;
  // DXT1 packs 4x4 pixels into 8 bytes, so 6x6 needs 2x2 blocks (32 bytes).
  ok = FuzzSeeds::Save(folder, "dxt1.zel", ImageArchive(kImageFormat_DXT1, 6, 6, 2)) && ok;
  return ok ? 0 : 1;
}
