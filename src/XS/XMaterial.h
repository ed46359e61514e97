// The lighting reflectances of a surface and where each comes from: the material itself
// or one of the vertex colour sets.
#pragma once
#include "XMath/XValueTypes.h"
#include "XS/XAttribute.h"
#include "XS/XSEnums.h"

// The colour getters return a pointer into the object, which sees later changes and is valid only
// while the material lives. The colour setters copy what they are given. Every setter, for colour,
// source or power, marks the attribute changed without comparing old and new.
class XMaterial : public XAttribute {
  ZEL_DECLARE_CLASS(XMaterial, XContainerClass)

 public:
  const XColor4f* GetDiffuse() const { return &m_Diffuse; }
  // A null pointer keeps the old colour but still marks the attribute changed. The other colour
  // setters work the same way.
  void SetDiffuse(const XColor4f* value) {
    if (value) m_Diffuse = *value;
    SetChanged(true);
  }
  const XColor4f* GetAmbient() const { return &m_Ambient; }
  void SetAmbient(const XColor4f* value) {
    if (value) m_Ambient = *value;
    SetChanged(true);
  }
  const XColor4f* GetSpecular() const { return &m_Specular; }
  void SetSpecular(const XColor4f* value) {
    if (value) m_Specular = *value;
    SetChanged(true);
  }
  const XColor4f* GetEmissive() const { return &m_Emissive; }
  void SetEmissive(const XColor4f* value) {
    if (value) m_Emissive = *value;
    SetChanged(true);
  }
  // The member is a plain uint32_t, as the field record in InitClass declares it; the cast turns
  // it back into the enum.
  MaterialColorSource GetDiffuseSource() const { return static_cast<MaterialColorSource>(m_DiffuseSource); }
  void SetDiffuseSource(MaterialColorSource value) {
    m_DiffuseSource = value;
    SetChanged(true);
  }
  MaterialColorSource GetAmbientSource() const { return static_cast<MaterialColorSource>(m_AmbientSource); }
  void SetAmbientSource(MaterialColorSource value) {
    m_AmbientSource = value;
    SetChanged(true);
  }
  MaterialColorSource GetSpecularSource() const { return static_cast<MaterialColorSource>(m_SpecularSource); }
  void SetSpecularSource(MaterialColorSource value) {
    m_SpecularSource = value;
    SetChanged(true);
  }
  MaterialColorSource GetEmissiveSource() const { return static_cast<MaterialColorSource>(m_EmissiveSource); }
  void SetEmissiveSource(MaterialColorSource value) {
    m_EmissiveSource = value;
    SetChanged(true);
  }
  float GetPower() const { return m_Power; }
  void SetPower(float value) {
    m_Power = value;
    SetChanged(true);
  }

  static ZelResult InitClass(ZelClass* cls);

 private:
  // These initialisers repeat the default colours that InitClass gives to the descriptors. With
  // them a new material has a dark grey diffuse, a light grey ambient, and no specular or emissive
  // part.
  XColor4f m_Diffuse{0.2f, 0.2f, 0.2f, 1.0f};   // diffuse reflectance
  XColor4f m_Ambient{0.8f, 0.8f, 0.8f, 1.0f};   // ambient reflectance
  XColor4f m_Specular{0.0f, 0.0f, 0.0f, 0.0f};  // specular reflectance
  XColor4f m_Emissive{0.0f, 0.0f, 0.0f, 0.0f};  // emission
  uint32_t m_DiffuseSource = kMaterialColorSourceMaterial;
  uint32_t m_AmbientSource = kMaterialColorSourceMaterial;
  uint32_t m_SpecularSource = kMaterialColorSourceMaterial;
  uint32_t m_EmissiveSource = kMaterialColorSourceMaterial;
  float m_Power = 0.0f;  // specular exponent
};
