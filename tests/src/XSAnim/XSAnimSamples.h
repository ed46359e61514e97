// Fixtures of the animation tests, shared with the seed program of the animation fuzz target:
// object streams written item by item (the source format, damaged streams), archive helpers,
// libraries made with the build operations, the small scene graph they animate, and paper clip
// libraries.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/ZelPtr.h"
#include "XS/XConstColorSet.h"
#include "XS/XGroup.h"
#include "XS/XShape.h"
#include "XS/XTransform.h"
#include "XS/XTriangleSet.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XPaperClipLibrary.h"

namespace XSAnimTest {

// A new object of class T (one whose objects have a single ZelIUnknown base), held.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}

// ---- Streams written item by item ------------------------------------------------------------

struct StreamItem {
  enum Kind : uint8_t { kBool, kU8, kU16, kI32, kU32, kFloat, kString } kind;
  uint32_t u = 0;
  float f = 0.0f;
  std::string s;
};

class StreamItems {
 public:
  StreamItems& Bool(bool v) { return Add({StreamItem::kBool, v ? 1u : 0u, 0.0f, {}}); }
  StreamItems& U8(uint32_t v) { return Add({StreamItem::kU8, v, 0.0f, {}}); }
  StreamItems& U16(uint32_t v) { return Add({StreamItem::kU16, v, 0.0f, {}}); }
  StreamItems& I32(int32_t v) { return Add({StreamItem::kI32, static_cast<uint32_t>(v), 0.0f, {}}); }
  StreamItems& U32(uint32_t v) { return Add({StreamItem::kU32, v, 0.0f, {}}); }
  StreamItems& Float(float v) { return Add({StreamItem::kFloat, 0, v, {}}); }
  StreamItems& String(const std::string& v) { return Add({StreamItem::kString, 0, 0.0f, v}); }

  // One attribute record: field index, flag word, sub-entry, node path.
  StreamItems& Attribute(const std::string& path, uint32_t field, uint32_t subEntry, uint32_t flags) {
    return U8(field).U16(flags).U8(subEntry).String(path);
  }
  // One key record: in-tangent, out-tangent, time, value.
  StreamItems& Key(float time, float value, float inX = 0, float inY = 0, float outX = 0, float outY = 0) {
    return Float(inX).Float(inY).Float(outX).Float(outY).Float(time).Float(value);
  }
  // The head of a source-format channel record (its keys follow).
  StreamItems& SourceChannel(bool mustContribute, uint32_t post, uint32_t pre, uint32_t keyCount) {
    return Bool(mustContribute).Bool(false).Bool(false).Bool(false).U32(post).U32(pre).U32(keyCount);
  }

  std::vector<StreamItem> items;

 private:
  StreamItems& Add(StreamItem item) {
    items.push_back(std::move(item));
    return *this;
  }
};

// An archive object that writes the items and reports the class given, so that the archive's
// reader makes an object of that class and hands it the items.
class ItemWriter : public IXSerializable {
 public:
  ItemWriter(ZelClass* cls, const StreamItems& items) : m_Class(cls), m_Items(items) {}
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelClass* GetClass() override { return m_Class; }
  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream*) override { return ZEL_E_NOTIMPL; }

 private:
  ZelClass* m_Class;
  const StreamItems& m_Items;
};

// The bytes of a binary archive whose root is an object of class cls made of the items.
std::vector<uint8_t> ArchiveOfItems(ZelClass* cls, const StreamItems& items);
std::vector<uint8_t> WriteArchive(IXSerializable* root);
// The archive's root, held, and the reader's result.
ZelPtr<IXSerializable> LoadArchive(const std::vector<uint8_t>& bytes, ZelResult* result,
                                   ZelClass* expectedRoot = nullptr);
// The root as a clip library, or null.
ZelPtr<XAnimClipLibrary> AsLibrary(IXSerializable* object);
ZelPtr<XAnimClipLibrary> ReadLibrary(const std::vector<uint8_t>& bytes, ZelResult* result);

// A source-format library "Walker" over two attributes with clips "walk", "idle" (which
// animates nothing: one channel without keys, one without MustContribute) and "run".
StreamItems WalkIdleRunSource();

// ---- Libraries made with the build operations -----------------------------------------------

AnimKey Key(float time, float value, float inX = 0, float inY = 0, float outX = 0, float outY = 0);

struct AttributeDef {
  std::string path;
  uint8_t field;
  uint8_t subEntry;
  uint16_t flags;
};
struct ChannelDef {
  uint32_t attribute;
  uint16_t flags;  // MustContribute and the rest; infinity modes 0 unless given
  std::vector<AnimKey> keys;
};
struct ClipDef {
  std::string name;
  float duration;
  std::vector<ChannelDef> channels;  // attributes without a channel keep the default one
};
// SetNumAttributes, AddClip per clip, the channels filled in, then Finalize (unless not asked).
ZelPtr<XAnimClipLibrary> BuildLibrary(const std::string& name, const std::vector<AttributeDef>& attributes,
                                      const std::vector<ClipDef>& clips, bool finalize = true);

// ---- The scene graph the samples animate -----------------------------------------------------

// root { Arm (a group whose core is a transform) { Hand (a shape whose triangle set has a
// constant colour set) } }
struct SampleGraph {
  ZelPtr<XGroup> root;
  ZelPtr<XGroup> arm;
  ZelPtr<XTransform> armTransform;
  ZelPtr<XShape> hand;
  ZelPtr<XTriangleSet> geometry;
  ZelPtr<XConstColorSet> colors;
};
SampleGraph MakeSampleGraph();

// Field indices the samples animate.
inline constexpr uint8_t kNodeBoundsField = 0;        // XNode Bounds (centre x, y, z, radius)
inline constexpr uint8_t kGeometryBoundBoxField = 0;  // XGeometry BoundBox
inline constexpr uint8_t kConstColorField = 0;        // XConstColorSet Color (r, g, b, a)

// A finalised library "Sample" over the sample graph: the arm's bounds, the hand's geometry box
// and colour, with clips "idle" (looping, 2 s) and "wave" (1 s, weighted curves and every
// infinity mode).
ZelPtr<XAnimClipLibrary> MakeSampleLibrary();

// ---- Paper clips -----------------------------------------------------------------------------

// A complete library of nodes "Piece0", "Piece1", ... (one triangle each, identity matrix,
// texture frame 0 in the base block), four texture frames (u offset 0.25·i, u scale 0.25), and
// one clip "Clip" of the given frames of 0.1 s in which node 0 moves one unit along x per frame
// (translation part) and node 1 shows texture frame f mod 4 (texture-frame part).
ZelPtr<XPaperClipLibrary> MakePaperLibrary(PaperAxis axis, uint32_t nodes, uint32_t frames);
// Sets node n's base block (matrix a, b, c, d, translation, texture frame) in clip c.
void SetPaperBase(XPaperClipLibrary* library, uint32_t clip, uint32_t node, const int16_t values[8]);

}  // namespace XSAnimTest
