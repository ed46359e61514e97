// How one texture is sampled: addressing, filtering, anisotropy, the texture-coordinate set
// that feeds it and an optional coordinate generator.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"
#include "XS/XSEnums.h"

class XTextureGen;

class XTextureStage : public XContainer {
  ZEL_DECLARE_CLASS(XTextureStage, XContainerClass)

 public:
  XTextureStage();
  ~XTextureStage() override;

  uint32_t GetApiHandle() const { return m_ApiHandle; }
  void SetApiHandle(uint32_t value) { m_ApiHandle = value; }
  float GetMaxAnisotropy() const { return m_MaxAnisotropy; }
  void SetMaxAnisotropy(float value) { m_MaxAnisotropy = value; }
  bool GetEnable() const { return m_Enable; }
  void SetEnable(bool value) { m_Enable = value; }
  uint8_t GetTexCoordIndex() const { return m_TexCoordIndex; }
  void SetTexCoordIndex(uint8_t value) { m_TexCoordIndex = value; }
  AddressMode GetAddressModeS() const { return static_cast<AddressMode>(m_AddressModeS); }
  void SetAddressModeS(AddressMode value) { m_AddressModeS = value; }
  AddressMode GetAddressModeT() const { return static_cast<AddressMode>(m_AddressModeT); }
  void SetAddressModeT(AddressMode value) { m_AddressModeT = value; }
  FilterMode GetMagFilter() const { return static_cast<FilterMode>(m_MagFilter); }
  void SetMagFilter(FilterMode value) { m_MagFilter = value; }
  FilterMode GetMinFilter() const { return static_cast<FilterMode>(m_MinFilter); }
  void SetMinFilter(FilterMode value) { m_MinFilter = value; }
  FilterMode GetMipFilter() const { return static_cast<FilterMode>(m_MipFilter); }
  void SetMipFilter(FilterMode value) { m_MipFilter = value; }
  XTextureGen* GetTextureGen() const { return m_TextureGen.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetTextureGen(XTextureGen* value);

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_ApiHandle = 0;  // graphics-API texture name; 0 until created
  float m_MaxAnisotropy = 1.0f;
  bool m_Enable = false;
  uint8_t m_TexCoordIndex = 0;  // texture-coordinate set used
  uint32_t m_AddressModeS = kAddressModeRepeat;
  uint32_t m_AddressModeT = kAddressModeRepeat;
  uint32_t m_MagFilter = kFilterModeLinear;
  uint32_t m_MinFilter = kFilterModeLinear;
  uint32_t m_MipFilter = kFilterModeNone;  // None: levels beyond 0 are not sampled
  ZelPtr<XTextureGen> m_TextureGen;
};
