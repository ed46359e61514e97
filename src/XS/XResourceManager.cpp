/*
 * Answers requests for images and graphs by name: the cached entries are searched first, then the
 * request handler or a confined archive load is asked, and what comes back is filed under that
 * name. GetImage gives its caller a reference, while GetGraph and GetResource only lend the
 * object, so a borrowed pointer is good only while the cache or another holder keeps it. Render
 * attributes are pooled separately by equality, and Purge trims the pool together with both
 * caches.
 */
#include "XS/XResourceManager.h"

#include <strings.h>

#include <cstring>

#include "XBase/Zelmo.h"
#include "XS/XAttribute.h"
#include "XS/XCompareGraphsAction.h"
#include "XS/XImage.h"
#include "XS/XNode.h"
#include "XS/XResourceRequestHandler.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XResourceManager, "XResourceManager", CLSID_XResourceManager, &g_XSUnit, 0);
ZelSingletonClass XResourceManager::s_Class(&s_XResourceManager_Record, nullptr,
                                            &ZelFactory<XResourceManager>);

ZEL_BEGIN_INTERFACE_MAP(XResourceManager)
ZEL_INTERFACE_ENTRY(IXResourceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// Whether only the manager holds the object: its count after a reference taken and dropped.
bool OnlyHeldByManager(ZelIUnknown* object) {
  // With the manager's pointer and one user the count goes 2, 3, 2 and the answer is false;
  // without the user it goes 1, 2, 1.
  object->AddRef();
  return object->Release() == 1;
}

// Drops the first entry that only the manager holds; false when there is none.
template <class V>
bool DropOneUnused(V& list) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (OnlyHeldByManager(it->object.Get())) {
      // Erasing invalidates the iterators, so the function returns at once and Purge calls it
      // again for a fresh scan.
      list.erase(it);
      return true;
    }
  }
  return false;
}

bool IsKindOf(IXSerializable* object, ZelClass* cls) {
  // A null object or one without a class is no match, which lets GetResource pass a loaded root
  // without testing it first.
  ZelClass* own = object ? object->GetClass() : nullptr;
  return own && own->IsKindOf(cls);
}
}  // namespace

XResourceManager::XResourceManager() {
  // If creation fails the pointer stays empty, and GetImage and GetGraph can then serve cached
  // names only.
  if (ZelIUnknown* handler = ZelCreateInstance(CLSID_XResourceRequestHandler))
    m_Handler = static_cast<IXResourceRequestHandler*>(handler);
  if (ZelIUnknown* compare = ZelCreateInstance(CLSID_XCompareGraphsAction))
    m_Compare = static_cast<XCompareGraphsAction*>(static_cast<IXCompareGraphsAction*>(compare));
}

XResourceManager::~XResourceManager() {
  m_Images.clear();
  m_Pool.clear();
  m_Graphs.clear();
  m_Handler.Reset();
  m_Compare.Reset();
}

XResourceManager* XResourceManager::GetService() {
  ZelIUnknown* service = Zelmo::GetInstance()->GetService(CLSID_XResourceManager);
  return service ? static_cast<XResourceManager*>(static_cast<IXResourceManager*>(service)) : nullptr;
}

ZelResult XResourceManager::SetRequestHandler(IXResourceRequestHandler* handler) {
  m_Handler = handler;
  return ZEL_OK;
}

ZelResult XResourceManager::AddImage(const char* name, XImage* image) {
  if (!name || !image) return ZEL_E_INVALIDARG;
  // A second entry of the same name goes behind the first and FindImage stops at the first, so
  // adding never replaces an image.
  m_Images.push_back({XString(name), image});
  return ZEL_OK;
}

ZelResult XResourceManager::AddGraph(const char* name, IXSerializable* graph) {
  if (!name || !graph) return ZEL_E_INVALIDARG;
  m_Graphs.push_back({XString(name), graph});
  return ZEL_OK;
}

// Returns the cache's pointer without a reference. The name must not be null; the callers check
// that first.
XImage* XResourceManager::FindImage(const char* name) const {
  for (const Entry<XImage>& e : m_Images)
    if (strcasecmp(e.name.c_str(), name) == 0) return e.object.Get();
  return nullptr;
}

IXSerializable* XResourceManager::FindGraph(const char* name) const {
  for (const Entry<IXSerializable>& e : m_Graphs)
    if (strcasecmp(e.name.c_str(), name) == 0) return e.object.Get();
  return nullptr;
}

ZelResult XResourceManager::GetImage(const char* name, XImage** out) {
  if (!name || !out) return ZEL_E_INVALIDARG;
  *out = nullptr;
  if (XImage* cached = FindImage(name)) {
    cached->AddRef();
    *out = cached;
    return ZEL_OK;
  }
  if (!m_Handler) return ZEL_E_FAIL;
  XImage* image = nullptr;
  const ZelResult r = m_Handler->RequestImage(name, &image);
  // Failures are not remembered, so the next request for this name asks the handler again.
  if (r < 0) return r;
  if (!image) return ZEL_E_FAIL;
  // The cache takes its own reference here, which leaves the handler's for the caller.
  AddImage(name, image);
  *out = image;  // the handler's reference
  return r;
}

ZelResult XResourceManager::GetGraph(const char* name, IXSerializable** out) {
  if (!name || !out) return ZEL_E_INVALIDARG;
  *out = nullptr;
  if (IXSerializable* cached = FindGraph(name)) {
    *out = cached;
    return ZEL_OK;
  }
  if (!m_Handler) return ZEL_E_FAIL;
  IXSerializable* graph = nullptr;
  const ZelResult r = m_Handler->RequestGraph(name, &graph);
  if (r < 0) return r;
  if (!graph) return ZEL_E_FAIL;
  // Filing must come before the Release: if the handler's reference were the only one, dropping it
  // first would destroy the graph the caller is about to borrow.
  AddGraph(name, graph);
  graph->Release();  // the cache holds it; the caller borrows
  *out = graph;
  return r;
}

ZelResult XResourceManager::GetResource(const char* name, ZelIUnknown** out) {
  if (!name || !out) return ZEL_E_INVALIDARG;
  *out = nullptr;
  // A name held by both caches yields the image.
  if (XImage* image = FindImage(name)) {
    *out = image;
    return ZEL_OK;
  }
  if (IXSerializable* graph = FindGraph(name)) {
    *out = graph;
    return ZEL_OK;
  }
  // Only the last dot counts: "sky.old.tga" gives "tga", while "v1.2/sky" gives "2/sky", which
  // matches no branch and ends as ZEL_E_INVALIDARG.
  const char* dot = std::strrchr(name, '.');
  if (!dot) return ZEL_E_FAIL;
  const char* extension = dot + 1;
  if (strcasecmp(extension, "tga") == 0 || strcasecmp(extension, "tif") == 0 ||
      strcasecmp(extension, "tiff") == 0) {
    XImage* image = nullptr;
    const ZelResult r = GetImage(name, &image);
    if (image) image->Release();  // the cache holds it; the caller borrows
    *out = image;
    return r;
  }
  if (strcasecmp(extension, "rtg") == 0) {
    IXSerializable* graph = nullptr;
    const ZelResult r = GetGraph(name, &graph);
    *out = graph;
    return r;
  }
  if (strcasecmp(extension, "zel") != 0) return ZEL_E_INVALIDARG;
  IXSerializable* root = nullptr;
  const ZelResult r = XResourceRequestHandler::LoadConfined(GetDefaultStorage(), name, nullptr, &root);
  if (r < 0) return r;
  // Takes over the load's reference and drops it on every return below, so a root outlives this
  // call only if it was filed.
  ZelPtr<IXSerializable> held;
  held.Attach(root);
  if (IsKindOf(root, XImage::StaticClass())) {
    AddImage(name, static_cast<XImage*>(root));
  } else if (IsKindOf(root, XNode::StaticClass())) {
    AddGraph(name, root);
  } else {
    return ZEL_E_FAIL;
  }
  *out = root;
  return ZEL_OK;
}

XAttribute* XResourceManager::ShareAttribute(XAttribute* attribute) {
  if (!attribute) return nullptr;
  // The compare action holds the attribute for the search and lets go of it afterwards.
  if (m_Compare) m_Compare->SetReference(attribute);
  XAttribute* found = nullptr;
  for (const ZelPtr<XAttribute>& pooled : m_Pool) {
    if (attribute->IsEqual(pooled.Get())) {
      found = pooled.Get();
      break;
    }
  }
  if (!found) {
    m_Pool.emplace_back(attribute);
    found = attribute;
  }
  // Must run whether or not a match was found, which is why the loop breaks instead of returning.
  if (m_Compare) m_Compare->SetReference(nullptr);
  return found;
}

ZelResult XResourceManager::Purge(bool clearAll) {
  // The pool is not emptied outright even here; its attributes still have to pass the reference
  // test below.
  if (clearAll) {
    m_Images.clear();
    m_Graphs.clear();
  }
  bool removed = true;
  // Dropping one object can free another: a graph removed late in a round may have held the last
  // outside reference to an attribute already passed over. The rounds end when one removes
  // nothing.
  while (removed) {
    removed = false;
    while (DropOneUnused(m_Images)) removed = true;
    for (auto it = m_Pool.begin(); it != m_Pool.end();) {
      if (OnlyHeldByManager(it->Get())) {
        it = m_Pool.erase(it);
        removed = true;
      } else {
        ++it;
      }
    }
    while (DropOneUnused(m_Graphs)) removed = true;
  }
  return ZEL_OK;
}
