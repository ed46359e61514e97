/*
 * Streams container graphs to and from a compact binary form. A record is a one-byte index into
 * the table of registered classes, followed by the fields in descriptor order, without names or
 * record lengths; both ends must therefore register the same classes in the same order. Writing
 * measures and checks the whole graph first and then copies unchecked, while reading holds each
 * step against the bytes left. The checksum walks the same fields to reduce a graph to one number.
 */
#include "VunksVUD/Data/NetStreamImpl.h"

#include "XBase/TypeInfo.h"
#include "XBase/XLog.h"
#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XCtr/ZelArray.h"
#include "XMath/XMathTypeInfo.h"

namespace {

// How one field streams.
enum class Kind : uint8_t { kSkip, kFixed, kBool, kString, kContainer, kValue };

// The width stays 0 for strings and containers, whose size depends on their contents. A
// default-made value means that the field is skipped.
struct FieldKind {
  Kind kind = Kind::kSkip;
  uint32_t width = 0;  // bytes of one value (fixed kinds and value types)
};

// Measuring, writing, reading, copying and the checksum all ask this function, which is how they
// agree on the fields a stream carries. A change here changes the stream format and has to reach
// both ends.
FieldKind Classify(const XFieldDescriptor* d) {
  const XBase::TypeInfo* type = d->GetType();
  if (!type) return {};
  // Three floats make 12 bytes and a 4 x 4 matrix makes 64. Both types are picked out before the
  // switch, which has no case for them.
  if (type == XMath::XVector3fTypeInfo::Instance()) return {Kind::kValue, 12};
  if (type == XMath::XMatrix4fTypeInfo::Instance()) return {Kind::kValue, 64};
  uint32_t width = 0;
  Kind kind = Kind::kFixed;
  switch (XBase::GetMemberKindBits(type)) {
    case XBase::kTypeBoolean: kind = Kind::kBool; width = 1; break;
    case XBase::kTypeInt8:
    case XBase::kTypeUint8: width = 1; break;
    case XBase::kTypeInt16:
    case XBase::kTypeUint16: width = 2; break;
    case XBase::kTypeInt32:
    case XBase::kTypeUint32:
    case XBase::kTypeFloat32: width = 4; break;
    case XBase::kTypeEnum:
    case XBase::kTypeBitfield32:
      if (d->IsMField()) return {};  // only single values of these exist
      width = 4;
      break;
    case XBase::kTypeUint64: width = 8; break;
    case XBase::kTypeString: return {Kind::kString, 0};
    case XBase::kTypeContainer: return {Kind::kContainer, 0};
    default: return {};
  }
  // The storage must be exactly as wide as the stream's value.
  if (XBase::GetTypeSize(type) != width) return {};
  return {kind, width};
}

// The class named by a container field's sub-type (the referenced class), or any class when
// the field names none.
bool IsOfReferencedClass(const XFieldDescriptor* d, const ZelClass* cls) {
  // Names are compared up the chain of base classes, so an object of a derived class is accepted
  // in a field that names its base.
  const XSubTypeRecord* sub = d->GetRecord()->subType;
  if (!sub || !sub->name || !*sub->name) return true;
  // The root class is its own base.
  for (const ZelClass* c = cls; c; c = c->GetBaseClass() == c ? nullptr : c->GetBaseClass())
    if (c->GetName() && std::strcmp(c->GetName(), sub->name) == 0) return true;
  return false;
}

const char* ClassName(const XContainer* c) {
  const ZelClass* cls = c ? const_cast<XContainer*>(c)->GetClass() : nullptr;
  return cls && cls->GetName() ? cls->GetName() : "?";
}

// Addresses the value inside the object by its offset, so access through it bypasses the
// descriptor's GetValue and SetValue.
uint8_t* FieldStorage(XContainer* c, const XFieldDescriptor* d) { return reinterpret_cast<uint8_t*>(c) + d->GetOffset(); }

// h = (h + v) * 1103515245 + 12345, modulo 2^32.
uint32_t Feed(uint32_t h, uint32_t v) { return (h + v) * 1103515245u + 12345u; }
uint32_t FeedFixed(uint32_t h, const uint8_t* p, uint32_t width) {
  // Starts at 0 so that the bytes a narrow value does not fill are defined.
  uint32_t v = 0;
  std::memcpy(&v, p, width < 4 ? width : 4);  // a u64 feeds its low 32 bits
  return Feed(h, v);
}
// Adds up the bytes, so their order does not count: "ab" and "ba" both give 97 + 98 = 195. The
// cast keeps bytes above 127 from being added as negative numbers.
uint32_t TextSum(const XString& s) {
  uint32_t sum = 0;
  for (const char* p = s.c_str(); *p; ++p) sum += static_cast<uint8_t>(*p);
  return sum;
}

}  // namespace

NetStreamImpl::NetStreamImpl() = default;
NetStreamImpl::~NetStreamImpl() = default;

// ---- The class table ---------------------------------------------------------------------------

ZelResult NetStreamImpl::RegisterContainerClass(const _ZELGUID& id) {
  // This index belongs to the container class system and only leads to the class. The index in the
  // stream is the position in m_Classes.
  uint32_t index = 0;
  if (XContainerClass::FindIndexByClassId(id, &index) < 0 || !XContainerClass::GetClassFromId(index)) {
    ZelLogPrint(kZelLogUnit, kZelLogError,
                "tNetStream: Unable to determine class from class ID\n"
                "\t...{%.8X-%.4X-%.4X-%.2X%.2X-%.2X%.2X%.2X%.2X%.2X%.2X}\n",
                id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4],
                id.Data4[5], id.Data4[6], id.Data4[7]);
    return ZEL_E_FAIL;
  }
  return AddContainerClass(XContainerClass::GetClassFromId(index));
}

ZelResult NetStreamImpl::AddContainerClass(XContainerClass* cls) {
  if (!cls) return ZEL_E_FAIL;
  // The position travels as one byte, so kMaxClasses may not go above 256.
  if (m_ClassCount >= kMaxClasses) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: the class table is full; %s is not registered\n",
                cls->GetName() ? cls->GetName() : "?");
    return ZEL_E_FAIL;
  }
  // A class added twice takes two places. FindClassIndex finds the first, but the second still
  // shifts the classes added later, so the other end must repeat it.
  m_Classes[m_ClassCount++] = cls;
  return ZEL_OK;
}

int32_t NetStreamImpl::FindClassIndex(const XContainerClass* cls) const {
  for (uint32_t i = 0; i < m_ClassCount; ++i)
    if (m_Classes[i] == cls) return static_cast<int32_t>(i);
  return -1;
}

// ---- Sizes ----------------------------------------------------------------------------------------

bool NetStreamImpl::Measure(XContainer* c, uint32_t depth, uint64_t& size) const {
  // The limit also ends a cycle of references, which would otherwise recurse without end.
  if (depth > kMaxDepth) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: container %s nests too deeply\n", ClassName(c));
    return false;
  }
  XContainerClass* cls = c->GetContainerClass();
  bool ok = true;
  // The field is measured before ok is consulted, so the pass goes on after a failure and can log
  // several unsuitable fields at once.
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i)
    ok = MeasureField(c, cls->GetFieldDescriptor(i), depth, size) && ok;
  return ok;
}

bool NetStreamImpl::MeasureField(XContainer* c, const XFieldDescriptor* d, uint32_t depth, uint64_t& size) const {
  // The bytes added here must equal what WriteField produces for the same field: the buffer is
  // reserved from this sum, and the writer does not check its room.
  const FieldKind k = Classify(d);
  if (k.kind == Kind::kSkip) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "tNetStream: container %s contains unstreamable data (%s)\n",
                ClassName(c), d->GetName());
    // A skipped field does not fail the record, since the writer and the reader pass over it as
    // well.
    return true;
  }
  // A referenced container: its record, which needs a registered class.
  const auto measureRef = [&](XContainer* ref) {
    if (!ref) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: container %s has no container in %s\n", ClassName(c),
                  d->GetName());
      return false;
    }
    if (FindClassIndex(ref->GetContainerClass()) < 0) {
      ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: container %s has not been registered\n", ClassName(ref));
      return false;
    }
    // One byte for the nested record's class index.
    size += 1;
    return Measure(ref, depth + 1, size);
  };
  const auto measureText = [&](const XString& s) {
    // The reader applies the same limit to a text. The closing 0 is counted below, so "abc" takes
    // 4 bytes.
    if (s.GetLength() > kMaxCount) return false;
    size += s.GetLength() + 1u;
    return true;
  };
  if (!d->IsMField()) {
    switch (k.kind) {
      case Kind::kString: {
        // The checked cast proves that the descriptor fits the kind, which lets WriteField use a
        // static_cast on the same string or reference field later.
        const auto* sd = dynamic_cast<const XSFStringDescriptor*>(d);
        return sd && measureText(sd->GetValue(c));
      }
      case Kind::kContainer: {
        const auto* cd = dynamic_cast<const XSFCtrDescriptor*>(d);
        return cd && measureRef(cd->GetValue(c));
      }
      default:
        size += k.width;
        return true;
    }
  }
  const auto* md = dynamic_cast<const XMFDescriptor*>(d);
  if (!md) return false;
  uint32_t count = 0;
  const void* data = md->GetFieldData(c, &count);
  // The count travels in 16 bits, so kMaxCount has to fit in them: 65537 would be written as 1.
  if (count > kMaxCount) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: container %s holds %u elements in %s\n", ClassName(c), count,
                d->GetName());
    return false;
  }
  // Two bytes for the element count, present even when the array is empty.
  size += 2;
  bool ok = true;
  switch (k.kind) {
    case Kind::kString:
      for (uint32_t e = 0; e < count && ok; ++e) ok = measureText(static_cast<const XString*>(data)[e]);
      return ok;
    case Kind::kContainer:
      for (uint32_t e = 0; e < count && ok; ++e) ok = measureRef(static_cast<XContainer* const*>(data)[e]);
      return ok;
    default:
      size += uint64_t{count} * k.width;
      return true;
  }
}

uint32_t NetStreamImpl::GetContainerSize(XContainer* c) const {
  if (!c) return 0;
  // Starts at 0, so the outermost record's own index byte is not included, while those of nested
  // records are. The result of Measure is not consulted: for a graph that fails its checks this is
  // the size added up so far.
  uint64_t size = 0;
  Measure(c, 0, size);
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

// ---- Writing ------------------------------------------------------------------------------------

bool NetStreamImpl::Reserve(uint64_t size) {
  if (size > 0x7FFFFFFFu) return false;
  // The buffer only grows, and growing discards its contents and any pointer obtained from
  // GetWriteBuffer. WriteContainer can accept this because it starts over each time.
  if (m_Capacity < size) {
    m_Buffer.reset(new uint8_t[size]);
    m_Capacity = static_cast<uint32_t>(size);
  }
  m_WriteCursor = m_Buffer.get();
  return true;
}

ZelResult NetStreamImpl::WriteContainer(XContainer* c) {
  // Rewound before any check, so after a failure GetWriteBuffer reports length 0 and not the
  // previous record.
  m_WriteCursor = m_Buffer.get();
  if (!c) {
    ZelLogText(kZelLogUnit, kZelLogError, "tNetStream: there is no container to write\n");
    return ZEL_E_FAIL;
  }
  // The 1 is the outermost record's class index, which Measure leaves out.
  uint64_t size = 1;
  if (FindClassIndex(c->GetContainerClass()) < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: container %s has not been registered\n", ClassName(c));
    return ZEL_E_FAIL;
  }
  if (!Measure(c, 0, size) || !Reserve(size)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: container %s cannot be streamed; nothing is written\n",
                ClassName(c));
    return ZEL_E_FAIL;
  }
  WriteRecord(c);
  return ZEL_OK;
}

// Appends a record behind those already written. The buffer is not grown here, since that would
// drop the earlier records: with a capacity of 100 and 90 bytes used, a record of 11 bytes is
// refused. A failure leaves the cursor and the earlier records as they were.
ZelResult NetStreamImpl::Write(XContainer* c) {
  if (!c) return ZEL_E_FAIL;
  uint64_t size = 1;
  if (FindClassIndex(c->GetContainerClass()) < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: container %s has not been registered\n", ClassName(c));
    return ZEL_E_FAIL;
  }
  const uint64_t used = m_WriteCursor ? static_cast<uint64_t>(m_WriteCursor - m_Buffer.get()) : 0;
  if (!Measure(c, 0, size) || used + size > m_Capacity) return ZEL_E_FAIL;
  if (!m_WriteCursor) m_WriteCursor = m_Buffer.get();
  WriteRecord(c);
  return ZEL_OK;
}

const uint8_t* NetStreamImpl::GetWriteBuffer(uint32_t* length) const {
  if (length) *length = m_WriteCursor ? static_cast<uint32_t>(m_WriteCursor - m_Buffer.get()) : 0;
  return m_Buffer.get();
}

void NetStreamImpl::WriteBytes(const void* bytes, uint32_t n) {
  std::memcpy(m_WriteCursor, bytes, n);
  m_WriteCursor += n;
}

// The size pass has checked the whole graph and the buffer's room: no check is repeated here.
void NetStreamImpl::WriteRecord(XContainer* c) {
  XContainerClass* cls = c->GetContainerClass();
  // The lookup cannot give -1 here: WriteContainer and Write check the outermost class, and
  // Measure checks each referenced one.
  const uint8_t index = static_cast<uint8_t>(FindClassIndex(cls));
  WriteBytes(&index, 1);
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i) WriteField(c, cls->GetFieldDescriptor(i));
}

void NetStreamImpl::WriteField(XContainer* c, const XFieldDescriptor* d) {
  const FieldKind k = Classify(d);
  const auto writeText = [&](const XString& s) { WriteBytes(s.c_str(), s.GetLength() + 1u); };
  const auto writeFixed = [&](const uint8_t* p, uint32_t count) {
    // Any non-zero byte is written as 1, so equal truth values give equal streams.
    if (k.kind == Kind::kBool) {
      for (uint32_t e = 0; e < count; ++e) {
        const uint8_t b = p[e] != 0 ? 1 : 0;
        WriteBytes(&b, 1);
      }
    } else {
      // The bytes go out in the machine's own order, so both ends must share it.
      WriteBytes(p, count * k.width);
    }
  };
  if (!d->IsMField()) {
    switch (k.kind) {
      case Kind::kSkip: return;
      case Kind::kString: writeText(static_cast<const XSFStringDescriptor*>(d)->GetValue(c)); return;
      case Kind::kContainer: WriteRecord(static_cast<const XSFCtrDescriptor*>(d)->GetValue(c)); return;
      case Kind::kValue: WriteBytes(static_cast<const XSFValueDescriptor*>(d)->GetValue(c), k.width); return;
      default: writeFixed(FieldStorage(c, d), 1); return;
    }
  }
  if (k.kind == Kind::kSkip) return;
  const auto* md = static_cast<const XMFDescriptor*>(d);
  uint32_t count = 0;
  const void* data = md->GetFieldData(c, &count);
  const uint16_t count16 = static_cast<uint16_t>(count);
  // Written for an empty array too, because the reader always expects a count.
  WriteBytes(&count16, 2);
  switch (k.kind) {
    case Kind::kString:
      for (uint32_t e = 0; e < count; ++e) writeText(static_cast<const XString*>(data)[e]);
      return;
    case Kind::kContainer:
      for (uint32_t e = 0; e < count; ++e) WriteRecord(static_cast<XContainer* const*>(data)[e]);
      return;
    default: writeFixed(static_cast<const uint8_t*>(data), count); return;
  }
}

// ---- Reading ------------------------------------------------------------------------------------

void NetStreamImpl::SetReadBuffer(const uint8_t* bytes, uint32_t length) {
  // The bytes are not copied, so they must stay valid for as long as the stream reads from them.
  m_ReadCursor = bytes;
  m_ReadEnd = bytes ? bytes + length : nullptr;
}

bool NetStreamImpl::ReadBytes(void* out, uint32_t n) {
  // All or nothing: the cursor moves only when all n bytes are there.
  if (!m_ReadCursor || GetReadRemaining() < n) return false;
  std::memcpy(out, m_ReadCursor, n);
  m_ReadCursor += n;
  return true;
}

// Hands out a pointer into the read buffer instead of a copy. The closing 0 must lie within the
// bytes left; for "hi" the length is 2 and the cursor moves by 3.
bool NetStreamImpl::ReadText(const char** text, uint32_t* length) {
  if (!m_ReadCursor) return false;
  const void* zero = std::memchr(m_ReadCursor, 0, GetReadRemaining());
  if (!zero) return false;
  const auto n = static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - m_ReadCursor);
  if (n > kMaxCount) return false;
  *text = reinterpret_cast<const char*>(m_ReadCursor);
  *length = n;
  m_ReadCursor += n + 1;
  return true;
}

bool NetStreamImpl::ReadRecord(XContainer** out, uint32_t depth) {
  *out = nullptr;
  uint8_t index = 0;
  // The index is compared with the classes registered so far before it is used, and the depth
  // limit keeps nested data from exhausting the stack.
  if (depth > kMaxDepth || !ReadBytes(&index, 1) || index >= m_ClassCount) return false;
  ZelIUnknown* created = m_Classes[index]->CreateInstance();
  if (!created) return false;
  // The holder lets go of a half-filled object when a field fails; on success Detach hands it to
  // the caller.
  ZelPtr<XContainer> held(static_cast<XContainer*>(static_cast<IXSerializable*>(created)));
  if (!ReadFields(held.Get(), depth)) return false;
  *out = held.Detach();
  return true;
}

bool NetStreamImpl::ReadFields(XContainer* c, uint32_t depth) {
  XContainerClass* cls = c->GetContainerClass();
  // Stops at the first failure, because without names or lengths the start of the next field is
  // then unknown.
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i)
    if (!ReadField(c, cls->GetFieldDescriptor(i), depth)) return false;
  return true;
}

bool NetStreamImpl::ReadField(XContainer* c, const XFieldDescriptor* d, uint32_t depth) {
  const FieldKind k = Classify(d);
  // The writer put no bytes into the stream for such a field, so there is nothing to step over.
  if (k.kind == Kind::kSkip) return true;
  // A nested record of the field's referenced class (one reference held by the caller).
  const auto readRef = [&](ZelPtr<XContainer>& ref) {
    XContainer* raw = nullptr;
    if (!ReadRecord(&raw, depth + 1)) return false;
    // Attached before the class is compared, so a record of the wrong class is still released when
    // the comparison fails.
    ref.Attach(raw);
    return IsOfReferencedClass(d, raw->GetClass());
  };
  const auto readFixed = [&](uint8_t* p, uint32_t count) {
    if (!ReadBytes(p, count * k.width)) return false;
    // A bool may hold only 0 or 1, so a byte such as 5 becomes 1 before the value is used.
    if (k.kind == Kind::kBool)
      for (uint32_t e = 0; e < count; ++e) p[e] = p[e] != 0 ? 1 : 0;
    return true;
  };
  if (!d->IsMField()) {
    switch (k.kind) {
      case Kind::kString: {
        const char* text = nullptr;
        uint32_t n = 0;
        if (!ReadText(&text, &n)) return false;
        static_cast<const XSFStringDescriptor*>(d)->SetValue(c, XString(text, n));
        return true;
      }
      case Kind::kContainer: {
        ZelPtr<XContainer> ref;
        if (!readRef(ref)) return false;
        const auto* cd = static_cast<const XSFCtrDescriptor*>(d);
        cd->SetValue(c, ref.Get());
        return cd->GetValue(c) == ref.Get();  // the field took it
      }
      case Kind::kValue: {
        // 64 bytes fit the widest value type, the matrix. A wider type in Classify needs more room
        // here.
        uint8_t value[64];
        if (!ReadBytes(value, k.width)) return false;
        static_cast<const XSFValueDescriptor*>(d)->SetValue(c, value);
        return true;
      }
      default: {
        // Read into a local first, so a stream that ends early leaves the field unchanged. Eight
        // bytes cover the widest fixed kind, the uint64.
        uint8_t value[8];
        if (!readFixed(value, 1)) return false;
        std::memcpy(FieldStorage(c, d), value, k.width);
        return true;
      }
    }
  }
  uint16_t count = 0;
  if (!ReadBytes(&count, 2)) return false;
  const auto* md = static_cast<const XMFDescriptor*>(d);
  switch (k.kind) {
    case Kind::kString: {
      if (count > GetReadRemaining()) return false;  // each text takes at least its 0 byte
      // The array is sized only after the count was held against the bytes left: a count of 60000
      // with 10 bytes behind it fails before this call.
      auto* elements = static_cast<XString*>(md->EditFieldData(c, count, 1, nullptr));
      for (uint32_t e = 0; e < count; ++e) {
        const char* text = nullptr;
        uint32_t n = 0;
        if (!ReadText(&text, &n)) return false;
        elements[e] = XString(text, n);
      }
      return true;
    }
    case Kind::kContainer: {
      if (count > GetReadRemaining()) return false;  // each record takes at least its index
      uint32_t old = 0;
      md->GetFieldData(c, &old);
      // References the field already holds are removed first, since the loop appends and would
      // otherwise keep them in front of the streamed ones.
      if (old) ZelRemoveMFCtr(c, d->GetOffset(), 0, old);
      for (uint32_t e = 0; e < count; ++e) {
        ZelPtr<XContainer> ref;
        if (!readRef(ref)) return false;
        ZelAppendMFCtr(c, d->GetOffset(), ref.Get());
      }
      return true;
    }
    default: {
      // At most 65535 x 64 = 4194240 bytes, so the 32-bit product in readFixed cannot overflow
      // either.
      const uint64_t bytes = uint64_t{count} * k.width;
      if (bytes > GetReadRemaining()) return false;
      void* elements = md->EditFieldData(c, count, 1, nullptr);
      // For an empty array the count alone is enough, and the pointer is not touched.
      return count == 0 || readFixed(static_cast<uint8_t*>(elements), count);
    }
  }
}

ZelResult NetStreamImpl::ReadContainer(XContainer** out) {
  if (!out) return ZEL_E_POINTER;
  // After a failure out is null and the cursor stays where reading stopped; with no record length
  // in the stream, the rest of the record cannot be skipped.
  if (!ReadRecord(out, 0)) {
    ZelLogText(kZelLogUnit, kZelLogError, "tNetStream: the container record is cut short or corrupt\n");
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}

ZelResult NetStreamImpl::RereadContainer(XContainer* target) {
  if (!target) return ZEL_E_FAIL;
  uint8_t index = 0;
  const uint8_t* start = m_ReadCursor;
  // The record must be of exactly the target's class; a derived class is refused. On a mismatch
  // the cursor goes back to the start, so the same record can still be read another way.
  if (!Read(index, m_ReadCursor, m_ReadEnd) || index >= m_ClassCount ||
      m_Classes[index] != target->GetContainerClass()) {
    m_ReadCursor = start;
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: the stream does not hold a %s record\n", ClassName(target));
    return ZEL_E_FAIL;
  }
  ZelIUnknown* created = m_Classes[index]->CreateInstance();
  if (!created) return ZEL_E_FAIL;
  // The fields go into a new object first and reach the target only when the whole record was
  // read, so a broken record cannot leave the target half changed.
  ZelPtr<XContainer> fresh(static_cast<XContainer*>(static_cast<IXSerializable*>(created)));
  if (!ReadFields(fresh.Get(), 0)) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: the %s record is cut short or corrupt; nothing is changed\n",
                ClassName(target));
    return ZEL_E_FAIL;
  }
  // Only the fields the stream carries: the others keep the target's values.
  XContainerClass* cls = target->GetContainerClass();
  // Field i is the same field in both objects, because their classes were found equal above.
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i)
    if (Classify(cls->GetFieldDescriptor(i)).kind != Kind::kSkip) XContainer::CopyFieldAt(target, i, fresh.Get());
  return ZEL_OK;
}

// ---- Checksum -----------------------------------------------------------------------------------

uint32_t NetStreamImpl::GetChecksum(XContainer* c) const { return c ? Checksum(c, 0) : 0xFFFFFFFFu; }

// Folds the class index and then each streamed field into one number, in stream order. 0xFFFFFFFF
// stands for a null, unregistered or too deeply nested container; for a nested one it is simply
// fed into the parent's sum.
uint32_t NetStreamImpl::Checksum(XContainer* c, uint32_t depth) const {
  const int32_t index = c ? FindClassIndex(c->GetContainerClass()) : -1;
  if (index < 0 || depth > kMaxDepth) {
    if (c) ZelLogPrint(kZelLogUnit, kZelLogError, "tNetStream: container %s has not been registered\n", ClassName(c));
    return 0xFFFFFFFFu;
  }
  // Index 0 starts the sum at (0 + 0) * 1103515245 + 12345 = 12345. Because the index takes part,
  // two ends get equal sums only if their class tables agree.
  uint32_t h = Feed(0, static_cast<uint32_t>(index));
  XContainerClass* cls = c->GetContainerClass();
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i) {
    const XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    const FieldKind k = Classify(d);
    if (k.kind == Kind::kSkip) continue;
    const auto feedValue = [&](const uint8_t* p) {
      // Feeds a value type word by word: a vector's 12 bytes go in at offsets 0, 4 and 8. A single
      // FeedFixed call would take only the first four bytes.
      for (uint32_t off = 0; off < k.width; off += 4) h = FeedFixed(h, p + off, 4);
    };
    if (!d->IsMField()) {
      switch (k.kind) {
        case Kind::kString: h = Feed(h, TextSum(static_cast<const XSFStringDescriptor*>(d)->GetValue(c))); break;
        case Kind::kContainer: {
          XContainer* ref = static_cast<const XSFCtrDescriptor*>(d)->GetValue(c);
          // A null reference feeds 0, whereas Measure refuses it, so a graph that cannot be
          // written can still have a checksum.
          h = Feed(h, ref ? Checksum(ref, depth + 1) : 0);
          break;
        }
        case Kind::kValue: feedValue(static_cast<const uint8_t*>(static_cast<const XSFValueDescriptor*>(d)->GetValue(c))); break;
        default: h = FeedFixed(h, FieldStorage(c, d), k.width); break;
      }
      continue;
    }
    uint32_t count = 0;
    const void* data = static_cast<const XMFDescriptor*>(d)->GetFieldData(c, &count);
    // The count goes in before the elements, so the boundary between neighbouring arrays
    // influences the sum.
    h = Feed(h, count);
    for (uint32_t e = 0; e < count; ++e) {
      switch (k.kind) {
        case Kind::kString: h = Feed(h, TextSum(static_cast<const XString*>(data)[e])); break;
        case Kind::kContainer: {
          XContainer* ref = static_cast<XContainer* const*>(data)[e];
          h = Feed(h, ref ? Checksum(ref, depth + 1) : 0);
          break;
        }
        case Kind::kValue: feedValue(static_cast<const uint8_t*>(data) + e * k.width); break;
        default: h = FeedFixed(h, static_cast<const uint8_t*>(data) + e * k.width, k.width); break;
      }
    }
  }
  return h;
}
