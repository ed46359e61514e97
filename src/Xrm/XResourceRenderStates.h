// The render-state attributes that all descriptors of one resource type share (depth check
// on and off, depth write on and off, normal and additive blending, and the fixed lighting-off,
// alpha-test and no-culling states), with the two transparency actions that prepare a new
// template shape. One object per type; the first descriptor of the type makes the set and the
// last one lets it go. Also the step every type takes when its last instance goes: a texture
// stage that holds a graphics-API handle is replaced by a copy without one.
#pragma once
#include <cstdint>

class XAlphaTest;
class XBlendModeGL;
class XContainer;
class XCullFace;
class XDepthTest;
class XInitTransparencyAction;
class XLightingEnable;
class XSimpleShader;
class XTextureStage;
class XUpdateTransparencyAction;
class XZBufferWriteEnable;

class XResourceRenderStates {
 public:
  // Object flag bits each shared attribute carries: changed, and shared state (poolable).
  static constexpr uint32_t kChangedFlag = 0x02000000;
  static constexpr uint32_t kSharedFlag = 0x01000000;

  // A descriptor of the type is made: the first makes the set.
  void AddDescriptor();
  // A descriptor goes: the last releases the set.
  void RemoveDescriptor();
  uint32_t GetDescriptorCount() const { return m_Descriptors; }

  // The shared attribute of the setting put into the shader in place of its attribute of that
  // class (appended when it has none). Nothing without a shader or a set.
  void SetDepthWrite(XSimpleShader* shader, bool on) const;
  void SetDepthCheck(XSimpleShader* shader, bool on) const;
  void SetAdditive(XSimpleShader* shader, bool on) const;
  // Lighting off, alpha test greater than 0 and no face culling, into the shader.
  void SetFixedStates(XSimpleShader* shader) const;
  // The update-transparency, then the init-transparency action over the shape.
  void PrepareTransparency(XContainer* shape) const;

  XDepthTest* GetDepthCheck(bool on) const { return on ? m_DepthOn : m_DepthOff; }
  XZBufferWriteEnable* GetDepthWrite(bool on) const { return on ? m_WriteOn : m_WriteOff; }
  XBlendModeGL* GetBlend(bool additive) const { return additive ? m_Additive : m_Normal; }
  XLightingEnable* GetLighting() const { return m_Lighting; }
  XAlphaTest* GetAlphaTest() const { return m_AlphaTest; }
  XCullFace* GetCullFace() const { return m_CullFace; }

  // When the shader's first texture stage holds a graphics-API handle, it is replaced by a
  // texture map with the same fields and handle 0, so the texture is made again when next
  // drawn. True when a stage was replaced.
  static bool DropTextureHandle(XSimpleShader* shader);
  // The shader's first texture stage, or null.
  static XTextureStage* FirstStage(XSimpleShader* shader);

 private:
  void Create();
  void ReleaseAll();

  // Plain pointers, one reference each while descriptors of the type exist: the set is never
  // left for a destructor at the end of the process.
  uint32_t m_Descriptors = 0;
  XDepthTest* m_DepthOn = nullptr;
  XDepthTest* m_DepthOff = nullptr;
  XZBufferWriteEnable* m_WriteOn = nullptr;
  XZBufferWriteEnable* m_WriteOff = nullptr;
  XBlendModeGL* m_Normal = nullptr;
  XBlendModeGL* m_Additive = nullptr;
  XLightingEnable* m_Lighting = nullptr;
  XAlphaTest* m_AlphaTest = nullptr;
  XCullFace* m_CullFace = nullptr;
  XUpdateTransparencyAction* m_Update = nullptr;
  XInitTransparencyAction* m_Init = nullptr;
};
