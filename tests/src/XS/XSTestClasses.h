// Support for the scene-graph class tests: classes as class version 1 wrote them (without the
// fields added later), plain classes that archives must not create, archive helpers for both
// archive forms, and field-by-field comparisons of two graphs.
#pragma once
#include <string>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"
#include "XS/XGraphSet.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XShape.h"

// XShape's fields without SortKey and Parameters, under its own class id; an archive written
// with it is retyped to XShape to give the data an old writer made.
class XShapeVersion1 : public XShape {
  ZEL_DECLARE_CLASS(XShapeVersion1, XContainerClass)

 public:
  static ZelResult InitClass(ZelClass* cls);
};
extern const _ZELGUID CLSID_XShapeVersion1;

// XMultiPageSpriteSet's fields without the six of class version 2, in the same way.
class XMultiPageSpriteSetVersion1 : public XMultiPageSpriteSet {
  ZEL_DECLARE_CLASS(XMultiPageSpriteSetVersion1, XContainerClass)

 public:
  static ZelResult InitClass(ZelClass* cls);
};
extern const _ZELGUID CLSID_XMultiPageSpriteSetVersion1;

// A plain class that writes and reads itself like the engine's tasks but carries no archive
// mark: archive data must never make one. Counts the objects ever constructed and logs the tag
// of each one destroyed.
class XSTestTask : public ZelObject<IXSerializable, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XSTestTask)
  ZEL_DECLARE_CLASS(XSTestTask, ZelClass)

 public:
  XSTestTask() { ++s_Made; }
  ~XSTestTask() override { s_Released.push_back(tag); }
  ZelResult Write(IXObjectOutputStream*) override { return ZEL_OK; }
  ZelResult Read(IXObjectInputStream*) override { return ZEL_OK; }
  int tag = 0;
  static uint32_t s_Made;
  static std::vector<int> s_Released;
};
extern const _ZELGUID CLSID_XSTestTask;

// The same as a service class, whose class object even carries the archive mark: the mark
// admits plain classes only.
class XSTestService : public ZelObject<IXSerializable, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XSTestService)
  ZEL_DECLARE_CLASS(XSTestService, ZelClass)

 public:
  XSTestService() { ++s_Made; }
  ZelResult Write(IXObjectOutputStream*) override { return ZEL_OK; }
  ZelResult Read(IXObjectInputStream*) override { return ZEL_OK; }
  static uint32_t s_Made;
};
extern const _ZELGUID CLSID_XSTestService;

void RegisterXSTestClasses();

namespace XSTest {

// The bytes of a binary archive with root as its root.
std::vector<uint8_t> WriteArchive(IXSerializable* root);
// The archive's root (one reference, given to the caller) and the reader's result.
XContainer* ReadArchive(const std::vector<uint8_t>& bytes, ZelResult* result);
// The archive's root, held, read with ZelLoadObjectFromMemory.
ZelPtr<IXSerializable> LoadArchive(const std::vector<uint8_t>& bytes, ZelResult* result,
                                   ZelClass* expectedRoot = nullptr);
// Rewrites the archive's type record of class from as class to, with name and version.
void RetypeClass(std::vector<uint8_t>& bytes, const _ZELGUID& from, const _ZELGUID& to, const char* name,
                 uint8_t version);

// The text of an XML archive with root as its root, and its root read back, held.
std::string WriteXml(IXSerializable* root);
ZelPtr<IXSerializable> LoadXml(const std::string& document, ZelResult* result, ZelClass* expectedRoot = nullptr);

// The object as a container or a graph set; null for null and for objects of other classes.
XContainer* AsContainer(IXSerializable* object);
XGraphSet* AsGraphSet(IXSerializable* object);

// The paths ("Children[0].Shader.TextureStages[0].Texture.Data") of the archived fields in which
// two graphs differ; references are followed. Raw pointers are never archived and not compared.
std::vector<std::string> Differences(XContainer* a, XContainer* b);
// The same for two graph sets: item count, each item's type and name, and its graph.
std::vector<std::string> SetDifferences(XGraphSet* a, XGraphSet* b);
// Every container reachable from the set's graphs, each once.
std::vector<XContainer*> ReachableContainers(XGraphSet* set);

// A new object of class T, held by the returned pointer.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}
inline ZelPtr<XGraphSet> MakeGraphSet() {
  return ZelPtr<XGraphSet>(static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::StaticClass()->CreateInstance())));
}

}  // namespace XSTest
