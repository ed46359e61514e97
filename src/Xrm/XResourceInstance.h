// The base of every live instance of a graphical resource: where it stands, how it is turned
// and scaled, whether it is drawn, and the scene bin it is drawn in. Headless stand-in: it
// keeps what it is given and draws nothing.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XMath/XValueTypes.h"

class XResourceInstance : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XResourceInstance)
  ZEL_DECLARE_CLASS(XResourceInstance, ZelClass)

 public:
  XResourceInstance() = default;

  // The first three do nothing when the value is unchanged and force is false. Rotation in
  // radians about x, y and z.
  virtual ZelResult SetPosition(float x, float y, float z, bool force);
  virtual ZelResult SetOrientation(float x, float y, float z, bool force);
  // A zero z scale is refused and logged (0x80000008).
  virtual ZelResult SetScale(float x, float y, float z, bool force);
  virtual ZelResult SetVisible(bool visible);

  const XVector3& GetPosition() const { return m_Position; }
  const XVector3& GetOrientation() const { return m_Orientation; }
  const XVector3& GetScale() const { return m_Scale; }
  bool IsVisible() const { return m_Visible; }
  // The bin given at creation (255: the resource's own default bin).
  int32_t GetSceneBin() const { return m_SceneBin; }
  void SetSceneBin(int32_t bin) { m_SceneBin = bin; }
  // The resource the instance was made from.
  const XString& GetResourceName() const { return m_ResourceName; }
  void SetResourceName(const char* name) { m_ResourceName = name ? name : ""; }

 private:
  XVector3 m_Position{0.0f, 0.0f, 0.0f};
  XVector3 m_Orientation{0.0f, 0.0f, 0.0f};
  XVector3 m_Scale{1.0f, 1.0f, 1.0f};
  bool m_Visible = true;
  int32_t m_SceneBin = 0;
  XString m_ResourceName;
};
