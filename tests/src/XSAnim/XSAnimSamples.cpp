/*
 * Builds animation fixtures along two routes. The stream route turns a list of typed items into
 * archive bytes through ItemWriter, which stands in for a real object of a chosen class, and
 * LoadArchive hands such bytes to the real reader. The build route calls setters on clip and paper
 * libraries directly and fills their tables in place. Attribute paths in the sample library name
 * nodes of the sample graph, so the two must change together. Counts are written or set by hand
 * beside the data they describe, and nothing here cross-checks them.
 */
#include "XSAnimSamples.h"

#include "XBase/XBaseIds.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSimpleShader.h"
#include "XS/XTextureMap.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperNode.h"

namespace XSAnimTest {

namespace {
// The field is passed on as its offset within owner, so it has to be a member of that same object;
// a field of another object would give a meaningless offset.
void Append(XContainer* owner, XMField<XContainer*>& field, XContainer* element) {
  ZelAppendMFCtr(owner, XSFieldOffset(owner, &field), element);
}
}  // namespace

// ---- Streams ------------------------------------------------------------------------------

ZelResult ItemWriter::QueryInterface(const _ZELGUID& iid, void** out) {
  if (!out) return ZEL_E_POINTER;
  if (iid == IID_IXSerializable || iid == IID_IXTypedObject || iid == IID_ZelIUnknown) {
    *out = static_cast<IXSerializable*>(this);
    // No reference is counted here: AddRef and Release are constant, and the writer's lifetime is
    // that of the local variable in ArchiveOfItems.
    return ZEL_OK;
  }
  *out = nullptr;
  return ZEL_E_NOINTERFACE;
}

// Replays the items in order with empty field names, so the stream holds exactly the sequence the
// caller listed. The first failing write ends the replay and its result is returned.
ZelResult ItemWriter::Write(IXObjectOutputStream* out) {
  for (const StreamItem& item : m_Items.items) {
    ZelResult r = ZEL_OK;
    switch (item.kind) {
      case StreamItem::kBool:
        r = out->WriteBool(item.u != 0, "", false);
        break;
      case StreamItem::kU8:
        // The narrowing keeps the low bits, so an item of 300 is written as 44.
        r = out->WriteUint8(static_cast<uint8_t>(item.u), "", false);
        break;
      case StreamItem::kU16:
        r = out->WriteUint16(static_cast<uint16_t>(item.u), "", false);
        break;
      case StreamItem::kI32:
        // Signed values travel in the unsigned member and are cast back here: -1 is held as
        // 0xFFFFFFFF and written as -1.
        r = out->WriteInt32(static_cast<int32_t>(item.u), "", false);
        break;
      case StreamItem::kU32:
        r = out->WriteUint32(item.u, "", false);
        break;
      case StreamItem::kFloat:
        r = out->WriteFloat(item.f, "", false);
        break;
      case StreamItem::kString:
        r = out->WriteString(XString(item.s.c_str()), "", false);
        break;
    }
    if (r < 0) return r;
  }
  return ZEL_OK;
}

// Returns the archive's bytes, or an empty vector if the root could not be written, so an empty
// result means failure and not an empty archive.
std::vector<uint8_t> WriteArchive(IXSerializable* root) {
  ZelPtr<XMemoryStream> memory(ZelCreateMemoryStream(false));
  ZelIUnknown* created = XBinaryObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(static_cast<IXObjectOutputStream*>(created)));
  out->SetStream(memory.Get());
  const ZelResult r = out->WriteObject(root, nullptr, false);
  // The stream is detached on success and failure alike, before the buffer is copied out.
  out->SetStream(nullptr);
  if (r < 0) return {};
  return std::vector<uint8_t>(memory->GetData(), memory->GetData() + memory->GetSize());
}

// The writer keeps a reference to items, not a copy; that holds because the archive is complete
// before this call returns.
std::vector<uint8_t> ArchiveOfItems(ZelClass* cls, const StreamItems& items) {
  ItemWriter writer(cls, items);
  return WriteArchive(&writer);
}

ZelPtr<IXSerializable> LoadArchive(const std::vector<uint8_t>& bytes, ZelResult* result, ZelClass* expectedRoot) {
  // Starts as null, so a load that sets no root yields an empty pointer; callers tell success from
  // failure by *result.
  IXSerializable* root = nullptr;
  *result = ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root, expectedRoot);
  ZelPtr<IXSerializable> held;
  held.Attach(root);
  return held;
}

ZelPtr<XAnimClipLibrary> AsLibrary(IXSerializable* object) {
  void* p = nullptr;
  if (!object || object->QueryInterface(IID_IXAnimClipLibrary, &p) < 0) return nullptr;
  ZelPtr<XAnimClipLibrary> library;
  // The void pointer holds an IXAnimClipLibrary address, so it must be cast to that interface
  // first; going straight to the class would skip any base offset adjustment.
  library.Attach(static_cast<XAnimClipLibrary*>(static_cast<IXAnimClipLibrary*>(p)));
  return library;
}

// A root that is null or not a clip library gives null without touching *result, so check both the
// result and the pointer.
ZelPtr<XAnimClipLibrary> ReadLibrary(const std::vector<uint8_t>& bytes, ZelResult* result) {
  ZelPtr<IXSerializable> root = LoadArchive(bytes, result, XAnimClipLibrary::StaticClass());
  return AsLibrary(root);
}

// The record order is library name, attribute count and records, clip count, then for each clip
// its duration, name and channels. Channels carry no count of their own: each clip has two because
// there are two attributes, so adding an attribute means adding a channel to all three clips.
StreamItems WalkIdleRunSource() {
  StreamItems s;
  s.String("Walker").U32(2).Attribute("Arm", kNodeBoundsField, 0, 0).Attribute("Arm", kNodeBoundsField, 1, 0);
  s.U32(3);
  s.Float(1.0f).String("walk");
  // The last argument must equal the number of Key calls chained after it, or the reader would
  // take the following items for keys.
  s.SourceChannel(true, 0, 0, 2).Key(0.0f, 0.0f).Key(1.0f, 1.0f);
  s.SourceChannel(true, 0, 0, 1).Key(0.0f, 5.0f);
  s.Float(2.0f).String("idle");
  s.SourceChannel(true, 0, 0, 0);                                   // contributes, but no keys
  s.SourceChannel(false, 0, 0, 2).Key(0.0f, 7.0f).Key(2.0f, 8.0f);  // keys, but no contribution
  s.Float(0.5f).String("run");
  s.SourceChannel(false, 0, 0, 1).Key(0.0f, 9.0f);
  // Post mode 2 and pre mode 1. The tangents on both sides of the segment are (0.5, 2), its full
  // extent: 0.5 s long, rising from 2 to 4.
  s.SourceChannel(true, 2, 1, 2).Key(0.0f, 2.0f, 0, 0, 0.5f, 2.0f).Key(0.5f, 4.0f, 0.5f, 2.0f);
  return s;
}

// ---- Build operations ---------------------------------------------------------------------

AnimKey Key(float time, float value, float inX, float inY, float outX, float outY) {
  AnimKey k;
  k.time = time;
  k.value = value;
  k.inX = inX;
  k.inY = inY;
  k.outX = outX;
  k.outY = outY;
  return k;
}

ZelPtr<XAnimClipLibrary> BuildLibrary(const std::string& name, const std::vector<AttributeDef>& attributes,
                                      const std::vector<ClipDef>& clips, bool finalize) {
  ZelPtr<XAnimClipLibrary> library = Make<XAnimClipLibrary>();
  library->SetName(XString(name.c_str()));
  // The table gets its size before the loop below fetches entries from it by index.
  library->SetNumAttributes(static_cast<uint32_t>(attributes.size()));
  for (uint32_t a = 0; a < attributes.size(); ++a) {
    AttributeMapEntry* entry = library->GetAttribute(a);
    entry->path = attributes[a].path.c_str();
    entry->field = attributes[a].field;
    entry->subEntry = attributes[a].subEntry;
    entry->flags = attributes[a].flags;
  }
  for (const ClipDef& def : clips) {
    AnimClipInfo clip;
    clip.name = def.name.c_str();
    clip.duration = def.duration;
    AnimChannelTable* channels = nullptr;
    // AddClip hands back the clip's channel table, which is filled in place afterwards. The
    // pointer is fetched anew for each clip and not kept across calls.
    library->AddClip(clip, &channels);
    for (const ChannelDef& c : def.channels) {
      // The index must be below the number of attributes. If a clip lists an attribute twice, the
      // later definition replaces the flags and keys of the earlier.
      AnimChannel& channel = (*channels)[c.attribute];
      channel.flags = c.flags;
      channel.keys = c.keys;
    }
  }
  // Comes last, once all clips have their keys; passing false leaves the library in its
  // unfinalised state for the caller.
  if (finalize) library->Finalize();
  return library;
}

// ---- The sample graph ---------------------------------------------------------------------

SampleGraph MakeSampleGraph() {
  SampleGraph g;
  g.root = Make<XGroup>();
  g.arm = Make<XGroup>();
  // This name and "Hand" below are what the paths in MakeSampleLibrary refer to; renaming either
  // node means changing those paths.
  g.arm->SetName("Arm");
  g.armTransform = Make<XTransform>();
  g.arm->SetCore(g.armTransform);
  g.hand = Make<XShape>();
  g.hand->SetName("Hand");
  g.geometry = Make<XTriangleSet>();
  g.colors = Make<XConstColorSet>();
  g.geometry->SetColorSet(g.colors);
  g.hand->SetGeometry(g.geometry);
  Append(g.arm, g.arm->m_Children, g.hand);
  Append(g.root, g.root->m_Children, g.arm);
  return g;
}

ZelPtr<XAnimClipLibrary> MakeSampleLibrary() {
  const uint16_t contribute = kAnimChannelMustContribute;
  const uint16_t weighted = kAnimChannelMustContribute | kAnimChannelIsWeighted;
  // Pre-infinity cycle-relative, post-infinity oscillate.
  const uint16_t modes = static_cast<uint16_t>((kInfinityCycleRelative << kAnimChannelPreInfinityShift) |
                                               (kInfinityOscillate << kAnimChannelPostInfinityShift));
  // Each of the five attributes is driven by just one clip: "idle" has channels 0, 1 and 3, "wave"
  // has 2 and 4. Only channel 2 is weighted and carries the infinity modes.
  return BuildLibrary("Sample",
                      {{"Arm", kNodeBoundsField, 0, 0},
                       {"Arm", kNodeBoundsField, 2, 0},
                       {"Arm|Hand", kGeometryBoundBoxField, 0, kAttributeTargetGeometry},
                       {"Hand", kConstColorField, 0, kAttributeTargetColorSet | kAttributeNormalised},
                       {"Hand", kConstColorField, 3, kAttributeTargetColorSet | kAttributeMaximum}},
                      {{"idle",
                        2.0f,
                        {{0, contribute, {Key(0, 0, 0, 0, 1, 1), Key(2, 2, 1, 1)}},
                         {1, contribute, {Key(0, 1)}},
                         {3, contribute, {Key(0, 0.5f, 0, 0, 1, 0.25f), Key(2, 1, 1, 0.25f)}}}},
                       {"wave",
                        1.0f,
                        {{2,
                          static_cast<uint16_t>(weighted | modes),
                          {Key(0, -1, 0, 0, 0.5f, 3), Key(0.5f, 2, 0.25f, 0), Key(1, -1, 0.5f, -3)}},
                         {4, contribute, {Key(0, 0.25f), Key(1, 0.75f, 0, 0, 0, 0)}}}}});
}

// ---- Paper clips --------------------------------------------------------------------------

ZelPtr<XPaperClipLibrary> MakePaperLibrary(PaperAxis axis, uint32_t nodes, uint32_t frames) {
  ZelPtr<XPaperClipLibrary> library = Make<XPaperClipLibrary>();
  library->SetLibraryName("Paper");
  library->SetAxis(axis);
  library->SetStatus(kPaperLib_Complete);
  library->SetNumNodes(nodes);
  library->SetNumTexFrames(4);
  library->SetNumPaperClips(1);
  library->SetFrameTimeLength(0.1f);
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XTextureMap> stage = Make<XTextureMap>();
  Append(shader, shader->m_TextureStages, stage);
  library->SetShader(shader);
  XCoord4f* uvs = library->m_FrameUVs.Edit(4);
  // Entry 2, for example, is offset 0.5 with scale 0.25, the third quarter of the texture.
  for (uint32_t i = 0; i < 4; ++i) uvs[i] = {0.25f * static_cast<float>(i), 0.0f, 0.25f, 1.0f};

  for (uint32_t n = 0; n < nodes; ++n) {
    ZelPtr<XPaperNode> node = Make<XPaperNode>();
    XString name("Piece");
    name.Append(XString(static_cast<int32_t>(n)).c_str());
    node->SetName(name);
    XVector3* p = node->m_Positions.Edit(3);
    p[0] = {0, 0, 0};
    // The triangle lies in the yz plane for the X axis and in the xy plane otherwise.
    p[1] = axis == kPaperAxis_X ? XVector3{0, 1, 0} : XVector3{1, 0, 0};
    p[2] = axis == kPaperAxis_X ? XVector3{0, 0, 1} : XVector3{0, 1, 0};
    XCoord2f* uv = node->m_UVs.Edit(3);
    uv[0] = {0, 0};
    uv[1] = {1, 0};
    uv[2] = {0, 1};
    Append(library, library->m_PaperNodes, node);
  }

  ZelPtr<XPaperClip> clip = Make<XPaperClip>();
  clip->SetName("Clip");
  clip->SetNumFrames(frames);
  // A frame block holds three translation values for node 0 and, if there is a node 1, its texture
  // frame at index 3. Further nodes have no active parts and add nothing.
  const uint32_t blockSize = nodes > 1 ? 4 : 3;
  clip->SetFrameNodeSize(blockSize);
  uint32_t* active = clip->m_ActiveNodeElements.Edit(nodes);
  uint32_t* offsets = clip->m_NodeOffsets.Edit(nodes);
  uint8_t* order = clip->m_NodeOrder.Edit(nodes);
  for (uint32_t n = 0; n < nodes; ++n) {
    active[n] = n == 0 ? kPaperPartTranslation : n == 1 ? kPaperPartTextureFrame : 0;
    offsets[n] = n == 1 ? 3 : 0;
    order[n] = static_cast<uint8_t>(n);
  }
  // Base values for all nodes come first, then one block for each frame after frame 0. Two nodes
  // and three frames take two base sets plus 2 * 4 values. The test on frames keeps the unsigned
  // subtraction from wrapping at 0.
  const uint32_t count = kPaperBaseValuesPerNode * nodes + (frames > 1 ? (frames - 1) * blockSize : 0);
  int16_t* data = clip->m_FrameData.Edit(count);
  for (uint32_t i = 0; i < count; ++i) data[i] = 0;
  for (uint32_t n = 0; n < nodes; ++n) {
    // Matrix values are fixed point with 128 as one; b, c, the translation and the texture frame
    // stay at the zero set above.
    data[kPaperBaseValuesPerNode * n] = 128;      // a = 1
    data[kPaperBaseValuesPerNode * n + 3] = 128;  // d = 1
  }
  for (uint32_t f = 1; f < frames; ++f) {
    int16_t* block = data + kPaperBaseValuesPerNode * nodes + (f - 1) * blockSize;
    // Frame 5 stores 640, which is x = 5. The value fits 16 bits up to frame 255.
    block[0] = static_cast<int16_t>(128 * f);  // node 0: x = f
    if (nodes > 1) block[3] = static_cast<int16_t>(f % 4);
  }
  Append(library, library->m_PaperClips, clip);
  return library;
}

// Overwrites one node's base values and leaves other nodes and the frame blocks as they are. The
// clip and node must exist, since neither index is checked.
void SetPaperBase(XPaperClipLibrary* library, uint32_t clip, uint32_t node, const int16_t values[8]) {
  XPaperClip* c = library->GetClip(clip);
  int16_t* data = c->m_FrameData.Edit(c->m_FrameData.GetCount());
  for (uint32_t i = 0; i < kPaperBaseValuesPerNode; ++i) data[kPaperBaseValuesPerNode * node + i] = values[i];
}

}  // namespace XSAnimTest
