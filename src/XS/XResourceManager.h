// The one service everything that needs a picture by name asks: it keeps every image and graph
// it handed out under its name (looked up without regard to case) and hands the same object out
// again, passes names it has not seen to its request handler, pools equal render-state
// attributes, and drops whatever only it still references when asked. A singleton, never
// archived, reached by its class id.
#pragma once
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XS/XSIds.h"

class IXResourceRequestHandler;
class XAttribute;
class XCompareGraphsAction;
class XImage;

class IXResourceManager : public IXTypedObject {
 public:
  // Holds the new handler, lets go of the old one; 0.
  virtual ZelResult SetRequestHandler(IXResourceRequestHandler* handler) = 0;
  // Files an image (held) under a name; no check for duplicates. 0x80000003 for a null name or
  // image.
  virtual ZelResult AddImage(const char* name, XImage* image) = 0;
  virtual ZelResult AddGraph(const char* name, IXSerializable* graph) = 0;
  // The image of that name with a reference for the caller: the cached one, else the handler's
  // (which is then cached). 0x80000003 for null arguments, 0x80000008 without a handler, else
  // the handler's code; the output is none on failure.
  virtual ZelResult GetImage(const char* name, XImage** out) = 0;
  // The same over the graphs; the graph is borrowed (the cache keeps it).
  virtual ZelResult GetGraph(const char* name, IXSerializable** out) = 0;
  // A cached image or graph of that name, else by the name's extension (without case): "tga",
  // "tif", "tiff" through GetImage, "rtg" through GetGraph, "zel" an object archive whose root
  // is filed as an image or a node. Borrowed. No "." or an archive of another root: 0x80000008;
  // another extension: 0x80000003.
  virtual ZelResult GetResource(const char* name, ZelIUnknown** out) = 0;
  // The first pooled attribute equal to this one, else this one, pooled (held). No reference
  // is added for the caller.
  virtual XAttribute* ShareAttribute(XAttribute* attribute) = 0;
  // With clearAll every image and graph is dropped first; then, in rounds until one removes
  // nothing, each image, pooled attribute and graph that only the manager references. 0.
  virtual ZelResult Purge(bool clearAll) = 0;
};

class XResourceManager : public ZelObject<IXResourceManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XResourceManager)
  ZEL_DECLARE_CLASS(XResourceManager, ZelSingletonClass)

 public:
  // Creates its request handler and its compare action.
  XResourceManager();
  // Releases the images, the pooled attributes and the graphs, then the handler and the compare
  // action.
  ~XResourceManager() override;

  // The service, made on first use (no reference added).
  static XResourceManager* GetService();

  ZelResult SetRequestHandler(IXResourceRequestHandler* handler) override;
  ZelResult AddImage(const char* name, XImage* image) override;
  ZelResult AddGraph(const char* name, IXSerializable* graph) override;
  ZelResult GetImage(const char* name, XImage** out) override;
  ZelResult GetGraph(const char* name, IXSerializable** out) override;
  ZelResult GetResource(const char* name, ZelIUnknown** out) override;
  XAttribute* ShareAttribute(XAttribute* attribute) override;
  ZelResult Purge(bool clearAll) override;

  IXResourceRequestHandler* GetRequestHandler() const { return m_Handler.Get(); }
  uint32_t GetImageCount() const { return static_cast<uint32_t>(m_Images.size()); }
  uint32_t GetGraphCount() const { return static_cast<uint32_t>(m_Graphs.size()); }
  uint32_t GetPoolSize() const { return static_cast<uint32_t>(m_Pool.size()); }

 private:
  template <class T>
  struct Entry {
    XString name;
    ZelPtr<T> object;
  };
  XImage* FindImage(const char* name) const;
  IXSerializable* FindGraph(const char* name) const;

  ZelPtr<IXResourceRequestHandler> m_Handler;
  ZelPtr<XCompareGraphsAction> m_Compare;
  std::vector<Entry<XImage>> m_Images;          // names and images in step
  std::vector<Entry<IXSerializable>> m_Graphs;  // names and graphs in step
  std::vector<ZelPtr<XAttribute>> m_Pool;       // insertion order
};
