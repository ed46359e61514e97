/*
 * Holds animation clips and the table of attributes they drive, and moves them to and from object
 * streams. Clips and channel tables are parallel vectors, so both are resized, sorted and cleared
 * together. While a library is being built, a channel's position in its table is the index of its
 * attribute. Finalize sorts everything, stores that index in the channels and drops those that
 * deliver nothing; the library is then culled. Write takes only culled libraries. Read accepts
 * both forms and leaves a culled library, or an empty one after a failure.
 */
#include "XSAnim/XAnimClipLibrary.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "XBase/XLog.h"
#include "XSAnim/XSAnimUnit.h"

ZEL_CLASS_RECORD(XAnimClipLibrary, "XAnimClipLibrary", CLSID_XAnimClipLibrary, &g_XSAnimUnit, 0);
// Mesh bundles hold clip libraries: the mark lets the archive readers create this plain class.
ZelClass XAnimClipLibrary::s_Class(&s_XAnimClipLibrary_Record, nullptr, &ZelFactory<XAnimClipLibrary>,
                                   kZelCategoryPlain, nullptr, kZelClassMarkArchive);

ZEL_BEGIN_INTERFACE_MAP(XAnimClipLibrary)
ZEL_INTERFACE_ENTRY(IXAnimClipLibrary)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {

// The name of a culled library's stream begins with this text.
constexpr char kCulledPrefix[] = "XCULLED";
// Leaves out the terminating zero: the array has 8 bytes, the prefix 7 characters. With the zero
// included, Read would recognise only a library with an empty name.
constexpr uint32_t kCulledPrefixLength = sizeof(kCulledPrefix) - 1;

// Item names. The binary archive ignores them; a document archive keys values by them.
constexpr const char* kItemName = "Name";
constexpr const char* kItemAttributeCount = "AttributeCount";
constexpr const char* kItemField = "Field";
constexpr const char* kItemFlags = "Flags";
constexpr const char* kItemSubEntry = "SubEntry";
constexpr const char* kItemNodePath = "NodePath";
constexpr const char* kItemClipCount = "ClipCount";
constexpr const char* kItemDuration = "Duration";
constexpr const char* kItemClipName = "ClipName";
constexpr const char* kItemChannelCount = "ChannelCount";
constexpr const char* kItemMustContribute = "MustContribute";
constexpr const char* kItemIsLinear = "IsLinear";
constexpr const char* kItemIsStatic = "IsStatic";
constexpr const char* kItemIsWeighted = "IsWeighted";
constexpr const char* kItemAttribute = "Attribute";
constexpr const char* kItemPostInfinity = "PostInfinity";
constexpr const char* kItemPreInfinity = "PreInfinity";
constexpr const char* kItemKeyCount = "KeyCount";
// Stream order of a key's components, tangents first. AnimKey declares time and value first, so
// keys are moved component by component and not as a block.
constexpr const char* kItemKey[6] = {"InTangentX", "InTangentY", "OutTangentX", "OutTangentY", "Time", "Value"};

// The fewest bytes each record takes in the binary archive (bool and u8 1, u16 2, u32 and
// float 4, a string at least one byte of table index): a count that needs more than the data
// holds is refused before it sizes anything.
constexpr uint64_t kAttributeRecordBytes = 1 + 2 + 1 + 1;
// Duration, name and channel count make 9 bytes. The source form stores no channel count, hence 5
// for its clips, and no attribute index in its channels, hence 16 there against 18 here.
constexpr uint64_t kCulledClipRecordBytes = 4 + 1 + 4;
constexpr uint64_t kSourceClipRecordBytes = 4 + 1;
constexpr uint64_t kSourceChannelRecordBytes = 4 + 4 + 4 + 4;
constexpr uint64_t kCulledChannelRecordBytes = 4 + 2 + 4 + 4 + 4;
constexpr uint64_t kKeyRecordBytes = 6 * 4;

// The message promises an empty library, so a caller that logs a refusal also has to clear what
// was read so far.
void LogRefusal(const char* what) {
  ZelLogPrint(kZelLogEngine, kZelLogError, "Animation clip library: %s; the library is left empty\n", what);
}

// Reads the typed items of one library; the first failure sticks and every later read is
// skipped, so a body of reads can be checked once.
class ItemReader {
 public:
  explicit ItemReader(IXObjectInputStream* in) : m_In(in) {}

  bool Ok() const { return m_Result >= 0; }
  ZelResult Result() const { return m_Result; }
  // Keeps an earlier failure, so the first cause is the one logged and returned. The result is
  // always negative, which lets a caller return it directly.
  ZelResult Refuse(const char* what) {
    if (m_Result >= 0) {
      LogRefusal(what);
      m_Result = ZEL_E_FAIL;
    }
    return m_Result;
  }

  // After a failure this and the other typed reads return zero or an empty value without touching
  // the stream. Such a value looks like real data, so loops test Ok as they go.
  bool Bool(const char* name) {
    bool v = false;
    if (Ok()) Check(m_In->ReadBool(&v, name));
    return v;
  }
  uint8_t U8(const char* name) {
    uint8_t v = 0;
    if (Ok()) Check(m_In->ReadUint8(&v, name));
    return v;
  }
  uint16_t U16(const char* name) {
    uint16_t v = 0;
    if (Ok()) Check(m_In->ReadUint16(&v, name));
    return v;
  }
  uint32_t U32(const char* name) {
    uint32_t v = 0;
    if (Ok()) Check(m_In->ReadUint32(&v, name));
    return v;
  }
  float Float(const char* name) {
    float v = 0.0f;
    if (Ok()) Check(m_In->ReadFloat(&v, name));
    return v;
  }
  XString String(const char* name) {
    XString v;
    if (Ok()) Check(m_In->ReadString(&v, name));
    return v;
  }

  // Whether count records of at least bytesEach bytes can follow; a document stream answers
  // by the values left under the record's first item name.
  bool Holds(uint64_t count, uint64_t bytesEach, const char* firstItem) {
    if (!Ok()) return false;
    if (m_In->IsTextFormat()) {
      uint32_t left = 0;
      if (m_In->ReadCount(&left, firstItem) < 0) return false;
      return count <= left;
    }
    // The product is formed in 64 bits. Even UINT32_MAX keys of 24 bytes come to about 103
    // billion, which 32 bits could not hold.
    return m_In->CanHold(count * bytesEach);
  }

  // A count of records, refused above limit or when the data cannot hold that many.
  uint32_t Count(const char* name, uint32_t limit, uint64_t bytesEach, const char* firstItem, const char* records) {
    // Gives 0 on any failure, so a caller that sizes a vector with the result before testing Ok
    // allocates nothing. For example, a key count of 1000 is accepted from a binary stream only if
    // 24000 more bytes can follow.
    const uint32_t n = U32(name);
    if (!Ok()) return 0;
    if (n > limit) {
      // Reached only by attribute and clip counts: the others pass UINT32_MAX as their limit,
      // which no 32-bit count exceeds.
      Refuse("a count is above the 16-bit limit of the summary");
    } else if (!Holds(n, bytesEach, firstItem)) {
      ZelLogPrint(kZelLogEngine, kZelLogError, "Animation clip library: %u %s would run past the data\n", n, records);
      Refuse("a count is larger than the data left");
    }
    return Ok() ? n : 0;
  }

  // The order of reads is the binary format and has to match the attribute loop in Write.
  void AttributeRecord(AttributeMapEntry& a) {
    a.field = U8(kItemField);
    a.flags = U16(kItemFlags);
    a.subEntry = U8(kItemSubEntry);
    a.path = String(kItemNodePath);
  }

  // N keys, refused when the data cannot hold them; into keys unless keys is null.
  void Keys(std::vector<AnimKey>* keys) {
    // With null keys the floats are still read and thrown away, because the stream has to stand at
    // the next record afterwards. Kept values are narrowed from float to half precision on
    // assignment.
    const uint32_t n = Count(kItemKeyCount, UINT32_MAX, kKeyRecordBytes, kItemKey[0], "keys");
    if (keys) keys->resize(n);
    for (uint32_t k = 0; k < n && Ok(); ++k) {
      float v[6];
      for (int i = 0; i < 6; ++i) v[i] = Float(kItemKey[i]);
      if (!keys) continue;
      AnimKey& key = (*keys)[k];
      key.inX = v[0];
      key.inY = v[1];
      key.outX = v[2];
      key.outY = v[3];
      key.time = v[4];
      key.value = v[5];
    }
  }

  // The four booleans in stream order give flag bits 0, 3, 2 and 1.
  uint16_t ChannelBools() {
    // Stream order differs from bit order: linear comes second but is bit 3. The values true,
    // false, true, false give 0x0001 | 0x0004 = 0x0005.
    uint16_t flags = 0;
    if (Bool(kItemMustContribute)) flags |= kAnimChannelMustContribute;
    if (Bool(kItemIsLinear)) flags |= kAnimChannelIsLinear;
    if (Bool(kItemIsStatic)) flags |= kAnimChannelIsStatic;
    if (Bool(kItemIsWeighted)) flags |= kAnimChannelIsWeighted;
    return flags;
  }
  // Post-infinity then pre-infinity, each its low three bits.
  uint16_t ChannelModes() {
    // Masking keeps a large value from spilling into neighbouring bits: 13 becomes 5. Modes of 5
    // and 5 give 0x280 | 0x050 = 0x2D0, and post 2 with pre 1 gives 0x110.
    const uint32_t post = U32(kItemPostInfinity) & kAnimChannelModeMask;
    const uint32_t pre = U32(kItemPreInfinity) & kAnimChannelModeMask;
    return static_cast<uint16_t>((post << kAnimChannelPostInfinityShift) | (pre << kAnimChannelPreInfinityShift));
  }

 private:
  void Check(ZelResult r) {
    if (r < 0 && m_Result >= 0) {
      LogRefusal("the stream ended or failed inside the library");
      m_Result = r;
    }
  }

  IXObjectInputStream* m_In;
  ZelResult m_Result = ZEL_OK;
};

// The bubble sort of the library: passes of adjacent exchanges, made only when the later entry
// is strictly lower, so that equal entries keep their order.
template <class Lower>
std::vector<uint32_t> BubbleOrder(uint32_t n, Lower lower) {
  // Entry i of the result is the old index of the item that belongs at position i. For the names
  // c, a, b it is 1, 2, 0. The items themselves stay put, so one order can be applied to several
  // parallel vectors.
  std::vector<uint32_t> p(n);
  std::iota(p.begin(), p.end(), 0u);
  for (uint32_t pass = 1; pass < n; ++pass)
    for (uint32_t j = 0; j + pass < n; ++j)
      if (lower(p[j + 1], p[j])) std::swap(p[j], p[j + 1]);
  return p;
}

// Element i of the result is the old element p[i]. Elements are moved out, so p must name each
// index exactly once; a repeated index would yield an emptied element.
template <class T>
void Permute(std::vector<T>& v, const std::vector<uint32_t>& p) {
  std::vector<T> sorted;
  sorted.reserve(p.size());
  for (uint32_t i : p) sorted.push_back(std::move(v[i]));
  v = std::move(sorted);
}

}  // namespace

// ---- Building -----------------------------------------------------------------------------

const AnimClipInfo* XAnimClipLibrary::GetClipInfo(uint32_t index) {
  // The pointer leads into the vector and lasts only until clips are added, resized, sorted or
  // cleared. The same goes for GetChannels.
  return index < m_Clips.size() ? &m_Clips[index] : nullptr;
}

AnimChannelTable* XAnimClipLibrary::GetChannels(uint32_t clip) {
  return clip < m_Channels.size() ? &m_Channels[clip] : nullptr;
}

void XAnimClipLibrary::SetNumAttributes(uint32_t n) {
  // Clamped so that the 16-bit count in the summary equals the size of the table. Existing channel
  // tables are not resized.
  n = std::min(n, kAnimMaxAttributes);
  m_Attributes.resize(n);
  m_Info.attributeCount = static_cast<uint16_t>(n);
}

void XAnimClipLibrary::SetNumClips(uint32_t n) {
  // Clips and channel tables change size together. A clip added this way starts with an empty
  // channel table, unlike one from AddClip.
  n = std::min(n, kAnimMaxClips);
  m_Clips.resize(n);
  m_Channels.resize(n);
  m_Info.clipCount = static_cast<uint16_t>(n);
}

// Makes one channel per attribute present at this moment, so the attributes have to be set up
// first. The caller fills the channels by attribute index.
ZelResult XAnimClipLibrary::AddClip(const AnimClipInfo& clip, AnimChannelTable** channels) {
  return AddClipWithChannels(clip, channels, static_cast<uint32_t>(m_Attributes.size()));
}

ZelResult XAnimClipLibrary::AddClipWithChannels(const AnimClipInfo& clip, AnimChannelTable** channels, uint32_t count) {
  // Cleared first, so the caller sees null when the library is full. On success the pointer lasts
  // until the next clip is added, which may move the tables.
  if (channels) *channels = nullptr;
  if (m_Clips.size() >= kAnimMaxClips) return ZEL_E_FAIL;
  m_Clips.push_back(clip);
  m_Channels.emplace_back(count);
  m_Info.clipCount = static_cast<uint16_t>(m_Clips.size());
  if (channels) *channels = &m_Channels.back();
  return ZEL_OK;
}

void XAnimClipLibrary::SortAttributes() {
  const uint32_t n = static_cast<uint32_t>(m_Attributes.size());
  if (n == 0) return;
  const std::vector<uint32_t> p =
      BubbleOrder(n, [this](uint32_t a, uint32_t b) { return m_Attributes[a] < m_Attributes[b]; });
  Permute(m_Attributes, p);
  if (!m_Info.culled) {
    // Channel i belongs to attribute i: the channels move with their attributes. A clip that
    // does not hold one channel per attribute has no such order and stays as it is.
    for (AnimChannelTable& table : m_Channels)
      if (table.size() == n) Permute(table, p);
  } else {
    // Culled channels name their attribute by index, so the indices are renumbered instead of the
    // channels being moved. This takes the inverse of p: for p = 1, 2, 0 the new indices are 2, 0,
    // 1, and a channel of old attribute 0 now names attribute 2.
    std::vector<uint16_t> newIndex(n);
    for (uint32_t i = 0; i < n; ++i) newIndex[p[i]] = static_cast<uint16_t>(i);
    for (AnimChannelTable& table : m_Channels)
      for (AnimChannel& channel : table)
        if (channel.attribute < n) channel.attribute = newIndex[channel.attribute];
  }
}

void XAnimClipLibrary::SortClips() {
  const uint32_t n = static_cast<uint32_t>(m_Clips.size());
  if (n == 0) return;
  // Names compare byte by byte, so capitals sort before lower case in ASCII; clips of equal name
  // keep their order. The order is computed before either vector moves, because the comparison
  // reads m_Clips.
  const std::vector<uint32_t> p = BubbleOrder(
      n, [this](uint32_t a, uint32_t b) { return std::strcmp(m_Clips[a].name.c_str(), m_Clips[b].name.c_str()) < 0; });
  Permute(m_Clips, p);
  Permute(m_Channels, p);
}

void XAnimClipLibrary::Finalize() {
  // Sorting has to come before culling, since channels that are not culled follow their attributes
  // by position. It also brings equal paths next to each other for the sharing below. On a library
  // already culled, only the sorting and sharing are repeated.
  SortAttributes();
  SortClips();
  // Consecutive equal paths share one text.
  for (size_t i = 1; i < m_Attributes.size(); ++i)
    if (m_Attributes[i].path == m_Attributes[i - 1].path) m_Attributes[i].path = m_Attributes[i - 1].path;
  if (m_Info.culled) return;
  // Each channel takes its position as its attribute; only channels that deliver keys stay.
  const size_t attributes = m_Attributes.size();
  for (AnimChannelTable& table : m_Channels) {
    AnimChannelTable kept;
    // Channels beyond the attribute table have no attribute to name and are dropped. If only
    // positions 1 and 3 of four deliver keys, two channels remain, with attributes 1 and 3.
    for (size_t position = 0; position < table.size() && position < attributes; ++position) {
      AnimChannel& channel = table[position];
      if (!channel.MustContribute() || channel.keys.empty()) continue;
      channel.attribute = static_cast<uint16_t>(position);
      kept.push_back(std::move(channel));
    }
    table = std::move(kept);
  }
  m_Info.culled = true;
}

void XAnimClipLibrary::Clear(bool keepName) {
  m_Attributes.clear();
  m_Clips.clear();
  m_Channels.clear();
  // The name is copied out before the summary is reset. The reset also turns culled off, so the
  // read paths set it again after clearing.
  const XString name = m_Info.name;
  m_Info = AnimClipLibraryInfo();
  if (keepName) m_Info.name = name;
}

// ---- Stream formats -----------------------------------------------------------------------

ZelResult XAnimClipLibrary::Write(IXObjectOutputStream* out) {
  // Refused before the first item goes out, so the stream stays untouched; Finalize has to run
  // first on a library that was built in memory.
  if (!m_Info.culled) return ZEL_E_NOTIMPL;
  // Later items are still written after a failure; the first failure is what the caller gets.
  ZelResult first = ZEL_OK;
  auto check = [&first](ZelResult r) {
    if (r < 0 && first >= 0) first = r;
  };
  // The prefix marks the culled form: a library named Run is written as XCULLEDRun, and Read
  // strips the prefix again.
  XString name(kCulledPrefix);
  name.Append(m_Info.name.c_str());
  check(out->WriteString(name, kItemName, false));
  check(out->WriteUint32(static_cast<uint32_t>(m_Attributes.size()), kItemAttributeCount, false));
  for (const AttributeMapEntry& a : m_Attributes) {
    check(out->WriteUint8(a.field, kItemField, false));
    check(out->WriteUint16(a.flags, kItemFlags, false));
    check(out->WriteUint8(a.subEntry, kItemSubEntry, false));
    check(out->WriteString(a.path, kItemNodePath, false));
  }
  check(out->WriteUint32(static_cast<uint32_t>(m_Clips.size()), kItemClipCount, false));
  for (size_t c = 0; c < m_Clips.size(); ++c) {
    check(out->WriteFloat(m_Clips[c].duration, kItemDuration, false));
    check(out->WriteString(m_Clips[c].name, kItemClipName, false));
    const AnimChannelTable& table = m_Channels[c];
    check(out->WriteUint32(static_cast<uint32_t>(table.size()), kItemChannelCount, false));
    // Write the attribute between the booleans and the modes, as ReadCulledBody expects; the
    // source form has no such item.
    for (const AnimChannel& ch : table) {
      check(out->WriteBool((ch.flags & kAnimChannelMustContribute) != 0, kItemMustContribute, false));
      check(out->WriteBool((ch.flags & kAnimChannelIsLinear) != 0, kItemIsLinear, false));
      check(out->WriteBool((ch.flags & kAnimChannelIsStatic) != 0, kItemIsStatic, false));
      check(out->WriteBool((ch.flags & kAnimChannelIsWeighted) != 0, kItemIsWeighted, false));
      check(out->WriteUint16(ch.attribute, kItemAttribute, false));
      check(out->WriteInt32(static_cast<int32_t>(ch.GetPostInfinity()), kItemPostInfinity, false));
      check(out->WriteInt32(static_cast<int32_t>(ch.GetPreInfinity()), kItemPreInfinity, false));
      check(out->WriteUint32(static_cast<uint32_t>(ch.keys.size()), kItemKeyCount, false));
      for (const AnimKey& k : ch.keys) {
        const float v[6] = {k.inX, k.inY, k.outX, k.outY, k.time, k.value};
        for (int i = 0; i < 6; ++i) check(out->WriteFloat(v[i], kItemKey[i], false));
      }
    }
  }
  return first;
}

ZelResult XAnimClipLibrary::Read(IXObjectInputStream* in) {
  Clear(false);
  if (!in) return ZEL_E_POINTER;
  // Set for both forms, because ReadSource drops channels while reading and so also produces a
  // culled library.
  m_Info.culled = true;
  XString name;
  ZelResult r = in->ReadString(&name, kItemName);
  if (r < 0) {
    LogRefusal("the name could not be read");
    Clear(false);
    return r;
  }
  // The name alone decides the format. A source library whose own name starts with the prefix
  // would be read as culled.
  if (std::strncmp(name.c_str(), kCulledPrefix, kCulledPrefixLength) == 0) {
    m_Info.name = XString(name.c_str() + kCulledPrefixLength);
    return ReadCulled(in);
  }
  m_Info.name = name;
  r = ReadSource(in);
  // ReadSource leaves partial content behind on failure, so it is cleared here; ReadCulled clears
  // for itself.
  if (r < 0) Clear(false);
  return r;
}

ZelResult XAnimClipLibrary::ReadCulled(IXObjectInputStream* in) {
  if (!in) return ZEL_E_POINTER;
  // Expects the stream to stand just after the name, and keeps the name already stored in the
  // summary.
  Clear(true);
  m_Info.culled = true;
  const ZelResult r = ReadCulledBody(in);
  if (r < 0) Clear(false);
  return r;
}

ZelResult XAnimClipLibrary::ReadCulledBody(IXObjectInputStream* in) {
  ItemReader read(in);
  const uint32_t attributes =
      read.Count(kItemAttributeCount, kAnimMaxAttributes, kAttributeRecordBytes, kItemField, "attributes");
  SetNumAttributes(attributes);
  for (uint32_t a = 0; a < attributes && read.Ok(); ++a) read.AttributeRecord(m_Attributes[a]);
  const uint32_t clips = read.Count(kItemClipCount, kAnimMaxClips, kCulledClipRecordBytes, kItemDuration, "clips");
  // Leaves before the clip table is sized if the attributes or the clip count failed.
  if (!read.Ok()) return read.Result();
  SetNumClips(clips);
  for (uint32_t c = 0; c < clips && read.Ok(); ++c) {
    m_Clips[c].duration = read.Float(kItemDuration);
    m_Clips[c].name = read.String(kItemClipName);
    const uint32_t count =
        read.Count(kItemChannelCount, UINT32_MAX, kCulledChannelRecordBytes, kItemMustContribute, "channels");
    AnimChannelTable& table = m_Channels[c];
    table.assign(count, AnimChannel());
    for (AnimChannel& ch : table) {
      if (!read.Ok()) break;
      ch.flags = read.ChannelBools();
      ch.attribute = read.U16(kItemAttribute);
      // Added with |= because the flag bits are already in place; the attribute index lies between
      // the two groups in the stream.
      ch.flags |= read.ChannelModes();
      // Keeps every stored index inside the attribute table. With 10 attributes, 9 is the highest
      // index accepted.
      if (read.Ok() && ch.attribute >= attributes) return read.Refuse("a channel names no attribute of the library");
      read.Keys(&ch.keys);
    }
  }
  return read.Result();
}

ZelResult XAnimClipLibrary::ReadSource(IXObjectInputStream* in) {
  ItemReader read(in);
  const uint32_t attributes =
      read.Count(kItemAttributeCount, kAnimMaxAttributes, kAttributeRecordBytes, kItemField, "attributes");
  SetNumAttributes(attributes);
  for (uint32_t a = 0; a < attributes && read.Ok(); ++a) read.AttributeRecord(m_Attributes[a]);
  // A source clip stores one channel for each attribute and no count, so its minimum size grows
  // with the table: 10 attributes make 5 + 10 * 16 = 165 bytes.
  const uint64_t clipBytes = kSourceClipRecordBytes + uint64_t{attributes} * kSourceChannelRecordBytes;
  const uint32_t clips = read.Count(kItemClipCount, kAnimMaxClips, clipBytes, kItemDuration, "clips");
  AnimChannelTable kept;
  for (uint32_t c = 0; c < clips && read.Ok(); ++c) {
    AnimClipInfo clip;
    clip.duration = read.Float(kItemDuration);
    clip.name = read.String(kItemClipName);
    // One channel per attribute; only those that deliver keys are kept, with their attribute.
    kept.clear();
    for (uint32_t a = 0; a < attributes && read.Ok(); ++a) {
      AnimChannel ch;
      ch.flags = read.ChannelBools();
      ch.flags |= read.ChannelModes();
      ch.attribute = static_cast<uint16_t>(a);
      const bool keep = ch.MustContribute();
      // A channel that does not contribute still has its keys read, into nothing, to bring the
      // stream to the next channel.
      read.Keys(keep ? &ch.keys : nullptr);
      if (keep && !ch.keys.empty()) kept.push_back(std::move(ch));
    }
    // A clip that animates nothing is left out; the clips after it move up.
    if (!read.Ok() || kept.empty()) continue;
    AnimChannelTable* table = nullptr;
    // The clip is added with no channels, and the kept table is then moved in through the returned
    // pointer.
    if (AddClipWithChannels(clip, &table, 0) < 0) return read.Refuse("the library holds too many clips");
    *table = std::move(kept);
    // A moved-from vector has no guaranteed content, so the next clip starts with a fresh one.
    kept = AnimChannelTable();
  }
  return read.Result();
}
