/*
 * Turns a resource name into a loaded object: the name is checked and confined to a storage, its
 * stream is opened, and the content is read as an object archive or as a TGA picture. RequestImage
 * tries the archive first and falls back to the raw file, while RequestGraph knows archives only;
 * both open through OpenConfined, where names are checked. Outputs are set to null before the work
 * starts, so a failed request hands out nothing.
 */
#include "XS/XResourceRequestHandler.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XString.h"
#include "XBase/Zelmo.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/IXGraphSet.h"
#include "XS/XImage.h"
#include "XS/XSUnit.h"
#include "XS/XTgaLoader.h"

ZEL_CLASS_RECORD(XResourceRequestHandler, "XResourceRequestHandler", CLSID_XResourceRequestHandler, &g_XSUnit,
                 0);
ZelClass XResourceRequestHandler::s_Class(&s_XResourceRequestHandler_Record, nullptr,
                                          &ZelFactory<XResourceRequestHandler>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XResourceRequestHandler)
ZEL_INTERFACE_ENTRY(IXResourceRequestHandler)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
bool HasControlCharacter(const char* name) {
  // Without the unsigned cast, bytes from 0x80 up, as in UTF-8 names, would be negative where char
  // is signed and would count as below 0x20.
  for (const char* p = name; *p; ++p)
    if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) return true;
  return false;
}

// The text after the last ".", or null.
const char* Extension(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot ? dot + 1 : nullptr;
}

// The whole stream copied into a memory stream, with one reference for the caller, or null.
XMemoryStream* ReadWhole(IXStream* stream) {
  XStreamStats stats;
  if (stream->Stat(&stats) < 0) return nullptr;
  XMemoryStream* memory = ZelCreateMemoryStream(true);
  if (!memory) return nullptr;
  // Holds the stream from here on, so the return after a failed SetSize releases it.
  ZelPtr<XMemoryStream> held(memory);
  if (memory->SetSize(stats.size) < 0) return nullptr;
  XMemoryBuffer buffer;
  memory->GetBuffer(&buffer);
  uint32_t total = 0;
  // One read may deliver less than asked, so each pass continues at the offset reached: 1000 bytes
  // arriving as 600 and 400 take two passes. Only a read of zero bytes ends the loop early; the
  // result code is not looked at.
  while (total < stats.size) {
    uint32_t done = 0;
    (void)stream->Read(static_cast<uint8_t*>(buffer.buffer) + total, stats.size - total, &done);
    if (done == 0) break;
    total += done;
  }
  // Cuts the stream to what really arrived: with 1000 bytes announced and 600 read, its size
  // becomes 600 and no unfilled tail is left.
  memory->SetSize(total);
  return held.Detach();
}
}  // namespace

IXStorage* XResourceRequestHandler::Storage() const {
  return m_Storage ? m_Storage.Get() : GetDefaultStorage();
}

ZelResult XResourceRequestHandler::OpenConfined(IXStorage* storage, const char* name, IXStream** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  if (!storage) return ZEL_E_FAIL;
  // Names may come from outside data: they stay inside the storage.
  XString safe;
  // Null and empty names are ruled out first, because the tests after them read the characters.
  if (!name || !*name || HasControlCharacter(name) || ZelConfineStorageName(name, safe) < 0) {
    // The refused name is not printed, so its control characters cannot reach the log.
    ZelLogPrint(kZelLogEngine, kZelLogWarning, "Resource name refused: %s\n",
                name ? "not a storage name" : "none");
    return ZEL_E_INVALIDARG;
  }
  return ZelOpenConfinedStream(storage, name, kXStorageRead, out);
}

ZelResult XResourceRequestHandler::LoadConfined(IXStorage* storage, const char* name, ZelClass* expectedRoot,
                                                IXSerializable** root) {
  if (!root) return ZEL_E_POINTER;
  *root = nullptr;
  ZelPtr<IXStream> stream;
  const ZelResult r = OpenConfined(storage, name, &stream);
  if (r < 0) return r;
  return ZelLoadObjectFromStream(stream.Get(), root, expectedRoot);
}

ZelResult XResourceRequestHandler::RequestImage(const char* name, XImage** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  if (!name) return ZEL_E_INVALIDARG;
  IXStorage* storage = Storage();
  // The length is measured before ".zel" is added: a name of 250 characters is still tried as an
  // archive of 254, one of 251 is not.
  if (std::strlen(name) <= kMaxArchiveNameLength) {
    std::string archive = name;
    archive += ".zel";
    IXSerializable* root = nullptr;
    // A failed archive load is not reported; the raw file below then decides the result.
    if (LoadConfined(storage, archive.c_str(), XImage::StaticClass(), &root) >= 0 && root) {
      ZelClass* cls = root->GetClass();
      // The cast is unchecked, so the class is tested first; a root of another class leaves image
      // null and is released below.
      XImage* image = cls && cls->IsKindOf(XImage::StaticClass()) ? static_cast<XImage*>(root) : nullptr;
      if (image && image->CheckLayout()) {
        image->SetName(XString(name));
        *out = image;  // the load's reference
        return ZEL_OK;
      }
      // An archive without a usable image gives way to the raw file.
      ZelLogPrint(kZelLogEngine, kZelLogWarning, "Image archive %s holds no usable image\n", archive.c_str());
      root->Release();
    }
  }
  ZelPtr<IXStream> stream;
  // The stream is opened before the extension is looked at, so a name that cannot be opened
  // returns the open's own code, and ZEL_E_FAIL is left for one that opens but is not a TGA.
  ZelResult r = OpenConfined(storage, name, &stream);
  if (r < 0) return r;
  const char* extension = Extension(name);
  if (!extension || strcasecmp(extension, "tga") != 0) return ZEL_E_FAIL;
  ZelPtr<XMemoryStream> memory;
  memory.Attach(ReadWhole(stream.Get()));
  ZelIUnknown* madeLoader = ZelCreateInstance(CLSID_XTgaLoader);
  ZelIUnknown* madeImage = XImage::StaticClass()->CreateInstance();
  ZelPtr<XTgaLoader> loader(madeLoader ? static_cast<XTgaLoader*>(static_cast<IXImageReader*>(madeLoader))
                                       : nullptr);
  ZelPtr<XImage> image(madeImage ? static_cast<XImage*>(static_cast<XContainer*>(madeImage)) : nullptr);
  // A failed ReadWhole is noticed only here, together with a loader or image that could not be
  // made.
  if (!memory || !loader || !image) return ZEL_E_FAIL;
  if (loader->Read(memory.Get(), image.Get()) < 0) return ZEL_E_FAIL;
  image->SetName(XString(name));
  *out = image.Detach();
  return ZEL_OK;
}

ZelResult XResourceRequestHandler::RequestGraph(const char* name, IXSerializable** out) {
  if (!out) return ZEL_E_POINTER;
  *out = nullptr;
  if (!name) return ZEL_E_INVALIDARG;
  IXSerializable* root = nullptr;
  const ZelResult r = LoadConfined(Storage(), name, nullptr, &root);
  if (r < 0) return r;
  // This drops the load's reference on return, so the object lives on through the one
  // QueryInterface took for the caller.
  ZelPtr<IXSerializable> held;
  held.Attach(root);
  IXGraphSet* set = nullptr;
  if (!root || root->QueryInterface(IID_IXGraphSet, reinterpret_cast<void**>(&set)) < 0 || !set)
    return ZEL_E_FAIL;
  *out = set;  // the query's reference
  return ZEL_OK;
}

ZelResult XResourceRequestHandler::RequestOther(const char*, ZelIUnknown** out) {
  // A null output is tolerated here, where the other two requests answer ZEL_E_POINTER.
  if (out) *out = nullptr;
  return ZEL_E_NOTIMPL;
}
