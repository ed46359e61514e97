// Feeds arbitrary bytes to the readers of pictures as the resource manager meets them: the TGA
// reader and loader over a memory stream, and an object archive read as a ".zel" image. A reader
// must refuse with no image, or give one whose arrays agree with its layout, which the scaling,
// alpha and conversion code then work on without leaving its bytes.
#include <cstdint>
#include <cstdlib>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/TgaReader.h"
#include "XS/XCalculateMipMapsAction.h"
#include "XS/XImage.h"
#include "XS/XSUnit.h"
#include "XS/XTgaLoader.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

// What the engine does with an image it accepted.
void Exercise(XImage* image) {
  Check(image->CheckLayout());
  image->UpdateAlphaMode();
  image->ApplyColorKey(XColor4f{1.0f, 0.0f, 1.0f, 1.0f});
  XCalculateMipMapsAction::BuildChain(image, true);
  Check(image->CheckLayout());
  (void)image->ConvertFormat(kImageFormat_A8R8G8B8);
  Check(image->CheckLayout());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  const uint32_t before = XImage::StaticClass()->GetInstanceCount();
  {
    ZelPtr<XMemoryStream> stream(ZelCreateMemoryStreamFromData(data, static_cast<uint32_t>(size)));
    if (TgaImage* tga = ReadTgaImage(stream.Get(), "fuzz", (size & 1) != 0)) {
      Check(tga->width > 0 && tga->height > 0);
      Check(tga->components == 1 || tga->components == 3 || tga->components == 4);
      Check(tga->pixels != nullptr);
      FreeTgaImage(tga);
    } else {
      Check(GetTgaError()[0] != '\0');
    }
    stream->Seek(0, 0, nullptr);
    ZelPtr<XImage> image(
        static_cast<XImage*>(static_cast<XContainer*>(XImage::StaticClass()->CreateInstance())));
    ZelPtr<XTgaLoader> loader(
        static_cast<XTgaLoader*>(static_cast<IXImageReader*>(XTgaLoader::StaticClass()->CreateInstance())));
    if (loader->Read(stream.Get(), image.Get()) >= 0) Exercise(image.Get());
  }
  {
    IXSerializable* root = nullptr;
    const ZelResult r =
        ZelLoadObjectFromMemory(data, static_cast<uint32_t>(size), &root, XImage::StaticClass());
    Check(ZelSucceeded(r) == (root != nullptr));
    if (root) {
      auto* image = static_cast<XImage*>(root);
      Check(root->GetClass()->IsKindOf(XImage::StaticClass()));
      // The resource manager refuses an archived image that fails the check.
      if (image->CheckLayout()) Exercise(image);
      root->Release();
    }
  }
  Check(XImage::StaticClass()->GetInstanceCount() == before);
  return 0;
}
