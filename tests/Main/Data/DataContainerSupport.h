// Helpers for the data container tests: object streams that carry a whole container graph
// (each referenced container is written in place, under its class id, and created afresh by
// class id when read), and a field-by-field comparison of two graphs.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "VunksVUD/Data/DataFields.h"
#include "XBase/Zelmo.h"
#include "src/XCtr/TapeStreams.h"

namespace DataTest {

using CtrTest::Tape;
using CtrTest::TapeItem;

class GraphTapeOut : public CtrTest::TapeOutputStream {
 public:
  ZelResult WriteObject(IXSerializable* object, const char* name, bool) override {
    TapeItem head{"obj", name ? name : "", {}, {}, {}};
    if (object) {
      const _ZELGUID* id = object->GetClass()->GetClassId();
      const auto* b = reinterpret_cast<const uint8_t*>(id);
      head.bytes.assign(b, b + sizeof(_ZELGUID));
    }
    tape.push_back(head);
    return object ? object->Write(this) : ZEL_OK;
  }
};

class GraphTapeIn : public CtrTest::TapeInputStream {
 public:
  using TapeInputStream::TapeInputStream;

  ZelResult ReadObject(IXSerializable** object, const char* name) override {
    *object = nullptr;
    if (tape.empty() || tape.front().kind != "obj" || tape.front().name != (name ? name : ""))
      return ZEL_E_FAIL;
    TapeItem head = tape.front();
    tape.pop_front();
    if (head.bytes.empty()) return ZEL_OK;
    _ZELGUID id;
    std::memcpy(&id, head.bytes.data(), sizeof id);
    ZelIUnknown* created = ZelCreateInstance(id);
    if (!created) return ZEL_E_FAIL;
    void* serializable = nullptr;
    if (created->QueryInterface(IID_IXSerializable, &serializable) < 0) return ZEL_E_FAIL;
    *object = static_cast<IXSerializable*>(serializable);  // the caller's reference
    return (*object)->Read(this);
  }
};

// The paths ("Team[1].DeathMatchRank.GamesWon") of the fields in which two graphs differ.
// References are followed; both sides must have containers of the same class.
inline void CollectDifferences(XContainer* a, XContainer* b, const std::string& path,
                               std::vector<std::string>& out) {
  if (!a || !b) {
    if (a != b) out.push_back(path + " (one side null)");
    return;
  }
  if (a->GetClass() != b->GetClass()) {
    out.push_back(path + " (class)");
    return;
  }
  XContainerClass* cls = a->GetContainerClass();
  for (uint32_t i = 0; i < cls->GetTotalFieldCount(); ++i) {
    XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    const std::string field = path.empty() ? d->GetName() : path + "." + d->GetName();
    if (auto* sd = dynamic_cast<XMFStringDescriptor*>(d)) {
      // Texts by value: a string array compares its elements' shared representations.
      uint32_t na = 0, nb = 0;
      auto* ea = static_cast<const XString*>(sd->GetFieldData(a, &na));
      auto* eb = static_cast<const XString*>(sd->GetFieldData(b, &nb));
      bool same = na == nb;
      for (uint32_t e = 0; same && e < na; ++e) same = ea[e] == eb[e];
      if (!same) out.push_back(field);
      continue;
    }
    if (d->GetType() != XCtr::ContainerTypeInfo::Instance()) {
      if (!d->IsFieldEqual(a, b)) out.push_back(field);
      continue;
    }
    if (d->IsMField()) {
      auto* md = static_cast<XMFDescriptor*>(d);
      uint32_t na = 0, nb = 0;
      auto* ea = static_cast<XContainer* const*>(md->GetFieldData(a, &na));
      auto* eb = static_cast<XContainer* const*>(md->GetFieldData(b, &nb));
      if (na != nb) {
        out.push_back(field + " (count)");
        continue;
      }
      for (uint32_t e = 0; e < na; ++e)
        CollectDifferences(ea[e], eb[e], field + "[" + std::to_string(e) + "]", out);
    } else {
      auto* sd = static_cast<XSFCtrDescriptor*>(d);
      CollectDifferences(sd->GetValue(a), sd->GetValue(b), field, out);
    }
  }
}

inline std::vector<std::string> Differences(XContainer* a, XContainer* b) {
  std::vector<std::string> out;
  CollectDifferences(a, b, "", out);
  return out;
}

// A new container of class T, held by the returned pointer.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(ZelCreateInstance(*T::StaticClass()->GetClassId())));
}

}  // namespace DataTest
