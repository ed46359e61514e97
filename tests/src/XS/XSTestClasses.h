// Support for the scene-graph class tests: a shape class as class version 1 wrote it (without
// the fields added in versions 2 and 3), archive helpers, and a field-by-field comparison of two
// graphs.
#pragma once
#include <string>
#include <vector>

#include "XCtr/XContainer.h"
#include "XS/XShape.h"

// XShape's fields without SortKey and Parameters, under its own class id; an archive written
// with it is retyped to XShape to give the data an old writer made.
class XShapeVersion1 : public XShape {
  ZEL_DECLARE_CLASS(XShapeVersion1, XContainerClass)

 public:
  static ZelResult InitClass(ZelClass* cls);
};
extern const _ZELGUID CLSID_XShapeVersion1;

void RegisterXSTestClasses();

namespace XSTest {

// The bytes of a binary archive with root as its root.
std::vector<uint8_t> WriteArchive(XContainer* root);
// The archive's root (one reference, given to the caller) and the reader's result.
XContainer* ReadArchive(const std::vector<uint8_t>& bytes, ZelResult* result);
// Rewrites the archive's type record of class from as class to, with name and version.
void RetypeClass(std::vector<uint8_t>& bytes, const _ZELGUID& from, const _ZELGUID& to, const char* name,
                 uint8_t version);

// The paths ("Children[0].Shader.TextureStages[0].Texture.Data") of the archived fields in which
// two graphs differ; references are followed.
std::vector<std::string> Differences(XContainer* a, XContainer* b);

// A new object of class T, held by the returned pointer.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}

}  // namespace XSTest
