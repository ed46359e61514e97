// The data resources whose value is a plain value: whole numbers, floats, vectors and colours.
// Setting the value it already holds answers 1 and calls no hook; numbers and colours compare
// as 32-bit words, vectors word by word, floats with ==.
#pragma once
#include <cstring>
#include <type_traits>

#include "XMath/XValueTypes.h"
#include "Xrm/XColorResourceDetails.h"
#include "Xrm/XDataResourceDescriptor.h"
#include "Xrm/XFloatResourceDetails.h"
#include "Xrm/XIntResourceDetails.h"
#include "Xrm/XUintResourceDetails.h"
#include "Xrm/XVectorResourceDetails.h"
#include "Xrm/XrmContainers.h"

template <class Details, class V, uint32_t kTypeNumber>
class XValueResource : public XDataResourceDescriptor {
 public:
  using Value = V;
  static constexpr uint32_t kType = kTypeNumber;

  // A new resource with its details (count 0), or null when they cannot be made.
  static XValueResource* Create() {
    ZelPtr<Details> details = XrmMake<Details>();
    return details ? new XValueResource(details.Get()) : nullptr;
  }

  uint32_t GetResourceType() const override { return kType; }
  V GetValue() const { return Typed()->GetValue(); }
  // 1 when the value is unchanged; else it is stored, the hooks run and 0.
  ZelResult SetValue(const V& value) {
    if (Same(GetValue(), value)) return ZEL_S_FALSE;
    if constexpr (std::is_class_v<V>)
      Typed()->SetValue(&value);
    else
      Typed()->SetValue(value);
    CallHooks();
    return ZEL_OK;
  }

 private:
  explicit XValueResource(Details* details) : XDataResourceDescriptor(details) {}
  Details* Typed() const { return static_cast<Details*>(m_Details.Get()); }
  static bool Same(const V& a, const V& b) {
    if constexpr (std::is_floating_point_v<V>)
      return a == b;
    else
      return std::memcmp(&a, &b, sizeof(V)) == 0;
  }
};

using XIntResource = XValueResource<XIntResourceDetails, int32_t, XDataResourceDescriptor::kInt32>;
using XUintResource = XValueResource<XUintResourceDetails, uint32_t, XDataResourceDescriptor::kUint32>;
using XFloatResource = XValueResource<XFloatResourceDetails, float, XDataResourceDescriptor::kFloat32>;
using XVectorResource = XValueResource<XVectorResourceDetails, XVector3, XDataResourceDescriptor::kVector>;
using XColorResource = XValueResource<XColorResourceDetails, XColor4ub, XDataResourceDescriptor::kColor>;
