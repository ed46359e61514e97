// Loads what the resource manager does not have yet. An image by name is first an object
// archive named by the name plus ".zel" whose root is an XImage, else the raw file decoded as
// TGA when its extension says so. Names are opened only inside the storage: absolute names,
// ".." above its root and control characters are refused.
#pragma once
#include "XBase/IXObjectStream.h"
#include "XBase/IXStorage.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelObject.h"
#include "XBase/ZelPtr.h"
#include "XS/XSIds.h"

class XImage;

class IXResourceRequestHandler : public IXTypedObject {
 public:
  // The image of that name with one reference for the caller, or a failure code and none.
  virtual ZelResult RequestImage(const char* name, XImage** out) = 0;
  // The graph set archived under that name with one reference for the caller, or a failure
  // code and none (0x80000008 for a root that is not a graph set).
  virtual ZelResult RequestGraph(const char* name, IXSerializable** out) = 0;
  // Nothing else is loaded here: none and 0x80000001.
  virtual ZelResult RequestOther(const char* name, ZelIUnknown** out) = 0;
};

class XResourceRequestHandler : public ZelObject<IXResourceRequestHandler, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XResourceRequestHandler)
  ZEL_DECLARE_CLASS(XResourceRequestHandler, ZelClass)

 public:
  // Names longer than this go straight to the raw file.
  static constexpr size_t kMaxArchiveNameLength = 250;

  XResourceRequestHandler() = default;
  ~XResourceRequestHandler() override = default;

  ZelResult RequestImage(const char* name, XImage** out) override;
  ZelResult RequestGraph(const char* name, IXSerializable** out) override;
  ZelResult RequestOther(const char* name, ZelIUnknown** out) override;

  // The storage names are opened in (held); none: the default storage of the moment.
  void SetStorage(IXStorage* storage) { m_Storage = storage; }

  // Opens a name for reading inside the storage: 0x80000003 for a name that is empty, holds a
  // control character, is absolute or climbs above the storage's root; else the open's result.
  static ZelResult OpenConfined(IXStorage* storage, const char* name, IXStream** out);
  // Reads an object archive opened that way, its root of the class given (or derived).
  static ZelResult LoadConfined(IXStorage* storage, const char* name, ZelClass* expectedRoot,
                                IXSerializable** root);

 private:
  IXStorage* Storage() const;

  ZelPtr<IXStorage> m_Storage;
};
