// Vertex-array primitives whose vertices lie interleaved in one byte array: NumVertices
// vertices of Stride bytes, each part at its offset in the format its format field names.
#pragma once
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XGeoSet.h"
#include "XS/XSEnums.h"

class XInterleavedGeoSet : public XGeoSet {
  ZEL_DECLARE_CLASS(XInterleavedGeoSet, XContainerClass)

 public:
  CoordFormatEnum GetCoordFormat() const { return static_cast<CoordFormatEnum>(m_CoordFormat); }
  void SetCoordFormat(CoordFormatEnum value) { m_CoordFormat = value; }
  NormalFormatEnum GetNormalFormat() const { return static_cast<NormalFormatEnum>(m_NormalFormat); }
  void SetNormalFormat(NormalFormatEnum value) { m_NormalFormat = value; }
  ColorFormatEnum GetColorFormat() const { return static_cast<ColorFormatEnum>(m_ColorFormat); }
  void SetColorFormat(ColorFormatEnum value) { m_ColorFormat = value; }
  TexCoordFormatEnum GetTexCoordFormat() const { return static_cast<TexCoordFormatEnum>(m_TexCoordFormat); }
  void SetTexCoordFormat(TexCoordFormatEnum value) { m_TexCoordFormat = value; }
  WeightFormatEnum GetWeightFormat() const { return static_cast<WeightFormatEnum>(m_WeightFormat); }
  void SetWeightFormat(WeightFormatEnum value) { m_WeightFormat = value; }
  InterleavedGeomEnum GetType() const { return static_cast<InterleavedGeomEnum>(m_Type); }
  void SetType(InterleavedGeomEnum value) { m_Type = value; }
  uint32_t GetNumVertices() const { return m_NumVertices; }
  void SetNumVertices(uint32_t value) { m_NumVertices = value; }
  uint32_t GetInternalVertexFormat() const { return m_InternalVertexFormat; }
  void SetInternalVertexFormat(uint32_t value) { m_InternalVertexFormat = value; }
  const XCoord4f* GetCoordScale() const { return &m_CoordScale; }
  void SetCoordScale(const XCoord4f* value) {
    if (value) m_CoordScale = *value;
  }
  uint8_t GetStride() const { return m_Stride; }
  void SetStride(uint8_t value) { m_Stride = value; }
  uint8_t GetTexCoordOffset() const { return m_TexCoordOffset; }
  void SetTexCoordOffset(uint8_t value) { m_TexCoordOffset = value; }
  uint8_t GetColorOffset() const { return m_ColorOffset; }
  void SetColorOffset(uint8_t value) { m_ColorOffset = value; }
  uint8_t GetNormalOffset() const { return m_NormalOffset; }
  void SetNormalOffset(uint8_t value) { m_NormalOffset = value; }
  uint8_t GetCoordOffset() const { return m_CoordOffset; }
  void SetCoordOffset(uint8_t value) { m_CoordOffset = value; }

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint8_t> m_VertexData;  // NumVertices x Stride bytes

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_CoordFormat = kCoordInvalid;
  uint32_t m_NormalFormat = kNormalInvalid;
  uint32_t m_ColorFormat = kColorInvalid;
  uint32_t m_TexCoordFormat = kTexCoordInvalid;
  uint32_t m_WeightFormat = kWeightInvalid;
  uint32_t m_Type = kIntGeoType_Normal;  // how the vertices form primitives
  uint32_t m_NumVertices = 0;
  uint32_t m_InternalVertexFormat = 0;            // packed format word for the renderer
  XCoord4f m_CoordScale{0.0f, 0.0f, 0.0f, 0.0f};  // scales the coordinate formats that need it
  uint8_t m_Stride = 0;                           // bytes per vertex
  uint8_t m_TexCoordOffset = 0;
  uint8_t m_ColorOffset = 0;
  uint8_t m_NormalOffset = 0;
  uint8_t m_CoordOffset = 0;
};
