// The customise-textures action: conditions the textures of a graph for a target. It remaps
// texture filters, forces anisotropy, applies a colour key, resizes images to power-of-two sizes
// inside limits, converts pixel formats through a mapping, generates mip levels and applies the
// data layouts of target platforms 3 and 8. The program registers the class and creates none.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XMath/XValueTypes.h"
#include "XS/XCalculateMipMapsAction.h"
#include "XS/XSEnums.h"
#include "XS/XSIds.h"

class XImage;
struct XComponentData;

class IXCustomizeTexturesAction : public IXAction {
 public:
  // Every setter stores and answers 0; the getters answer the field.
  virtual ZelResult SetClient(ZelIUnknown* client) = 0;
  virtual ZelIUnknown* GetClient() = 0;
  virtual ZelResult SetTargetPlatform(int32_t platform) = 0;
  virtual int32_t GetTargetPlatform() = 0;
  virtual ZelResult SetConvertFormats(bool on) = 0;
  virtual bool GetConvertFormats() = 0;
  // A format outside the 35 values is ignored (0x80000003; the getter answers Count).
  virtual ZelResult SetFormatMapping(int32_t format, int32_t target) = 0;
  virtual int32_t GetFormatMapping(int32_t format) = 0;
  // Maps every format of the fallback table to itself when it is supported, else to the first
  // supported format of its preference list, else to kImageFormat_Count.
  virtual ZelResult SetSupportedFormats(const int32_t* formats, uint32_t count) = 0;
  virtual ZelResult CustomizeReservedA() = 0;
  virtual ZelResult SetExtraMapping(uint32_t index, int32_t value) = 0;
  virtual int32_t GetExtraMapping(uint32_t index) = 0;
  virtual ZelResult CustomizeReservedB() = 0;
  virtual ZelResult CustomizeReservedC() = 0;
  virtual ZelResult SetMinWidth(int32_t value) = 0;
  virtual int32_t GetMinWidth() = 0;
  virtual ZelResult SetMaxWidth(int32_t value) = 0;
  virtual int32_t GetMaxWidth() = 0;
  virtual ZelResult SetMinHeight(int32_t value) = 0;
  virtual int32_t GetMinHeight() = 0;
  virtual ZelResult SetMaxHeight(int32_t value) = 0;
  virtual int32_t GetMaxHeight() = 0;
  // Bit 0: square; bit 1: round each side by the size rounding mode.
  virtual ZelResult SetResizeFlags(int32_t flags) = 0;
  virtual int32_t GetResizeFlags() = 0;
  virtual ZelResult SetResizeEnabled(bool on) = 0;
  virtual bool GetResizeEnabled() = 0;
  // 0 nothing, 1 down to a power of two, 2 the nearer power of two, 3 up to a power of two,
  // 4 as large as can be (then clamped); other modes keep the side.
  virtual ZelResult SetSizeRounding(int32_t mode) = 0;
  virtual int32_t GetSizeRounding() = 0;
  virtual ZelResult SetGenerateMipMaps(bool on) = 0;
  virtual bool GetGenerateMipMaps() = 0;
  virtual ZelResult SetMipMapMode(int32_t mode) = 0;
  virtual int32_t GetMipMapMode() = 0;
  virtual ZelResult SetMipMapAction(XCalculateMipMapsAction* action) = 0;
  virtual XCalculateMipMapsAction* GetMipMapAction() = 0;
  virtual ZelResult SetColorKeyEnabled(bool on) = 0;
  virtual bool GetColorKeyEnabled() = 0;
  virtual ZelResult SetColorKey(const XColor4f* key) = 0;
  virtual const XColor4f* GetColorKey() = 0;
  virtual ZelResult SetRemapFilters(bool on) = 0;
  virtual bool GetRemapFilters() = 0;
  // Filters outside kFilterModeNone .. kFilterModeAnisotropic are ignored (0x80000003).
  virtual ZelResult SetMinFilterMapping(int32_t filter, int32_t target) = 0;
  virtual int32_t GetMinFilterMapping(int32_t filter) = 0;
  virtual ZelResult SetMagFilterMapping(int32_t filter, int32_t target) = 0;
  virtual int32_t GetMagFilterMapping(int32_t filter) = 0;
  virtual ZelResult SetMipFilterMapping(int32_t filter, int32_t target) = 0;
  virtual int32_t GetMipFilterMapping(int32_t filter) = 0;
  virtual ZelResult SetOverrideAnisotropy(bool on) = 0;
  virtual bool GetOverrideAnisotropy() = 0;
  virtual ZelResult SetMaxAnisotropy(float value) = 0;
  virtual ZelResult SetPlatformOption(bool on) = 0;
  virtual bool GetPlatformOption() = 0;
};

class XCustomizeTexturesAction : public ZelActionImpl<IXCustomizeTexturesAction> {
  ZEL_DECLARE_OBJECT(XCustomizeTexturesAction)
  ZEL_DECLARE_CLASS(XCustomizeTexturesAction, XActionClass)

 public:
  // Image Flags bits the action sets once it has applied a platform's layout.
  static constexpr uint16_t kFlagHalfAlpha = 0x08;       // platform 3: alphas and palette done
  static constexpr uint16_t kFlagTiled = 0x10;           // platform 8: pixels in 16 x 8 tiles
  static constexpr uint16_t kFlagPaletteSwapped = 0x40;  // platform 8: palette red and blue exchanged

  XCustomizeTexturesAction();
  ~XCustomizeTexturesAction() override;

  ZelResult SetClient(ZelIUnknown* client) override;
  ZelIUnknown* GetClient() override { return m_Client.Get(); }
  ZelResult SetTargetPlatform(int32_t platform) override { return Store(m_TargetPlatform, platform); }
  int32_t GetTargetPlatform() override { return m_TargetPlatform; }
  ZelResult SetConvertFormats(bool on) override { return Store(m_ConvertFormats, on); }
  bool GetConvertFormats() override { return m_ConvertFormats; }
  ZelResult SetFormatMapping(int32_t format, int32_t target) override;
  int32_t GetFormatMapping(int32_t format) override;
  ZelResult SetSupportedFormats(const int32_t* formats, uint32_t count) override;
  ZelResult CustomizeReservedA() override { return ZEL_E_NOTIMPL; }
  ZelResult SetExtraMapping(uint32_t index, int32_t value) override;
  int32_t GetExtraMapping(uint32_t index) override {
    return index < kExtraMappings ? m_ExtraMapping[index] : 0;
  }
  ZelResult CustomizeReservedB() override { return ZEL_E_NOTIMPL; }
  ZelResult CustomizeReservedC() override { return ZEL_E_NOTIMPL; }
  ZelResult SetMinWidth(int32_t value) override { return Store(m_MinWidth, value); }
  int32_t GetMinWidth() override { return m_MinWidth; }
  ZelResult SetMaxWidth(int32_t value) override { return Store(m_MaxWidth, value); }
  int32_t GetMaxWidth() override { return m_MaxWidth; }
  ZelResult SetMinHeight(int32_t value) override { return Store(m_MinHeight, value); }
  int32_t GetMinHeight() override { return m_MinHeight; }
  ZelResult SetMaxHeight(int32_t value) override { return Store(m_MaxHeight, value); }
  int32_t GetMaxHeight() override { return m_MaxHeight; }
  ZelResult SetResizeFlags(int32_t flags) override { return Store(m_ResizeFlags, flags); }
  int32_t GetResizeFlags() override { return m_ResizeFlags; }
  ZelResult SetResizeEnabled(bool on) override { return Store(m_ResizeEnabled, on); }
  bool GetResizeEnabled() override { return m_ResizeEnabled; }
  ZelResult SetSizeRounding(int32_t mode) override { return Store(m_SizeRounding, mode); }
  int32_t GetSizeRounding() override { return m_SizeRounding; }
  ZelResult SetGenerateMipMaps(bool on) override { return Store(m_GenerateMipMaps, on); }
  bool GetGenerateMipMaps() override { return m_GenerateMipMaps; }
  ZelResult SetMipMapMode(int32_t mode) override { return Store(m_MipMapMode, mode); }
  int32_t GetMipMapMode() override { return m_MipMapMode; }
  ZelResult SetMipMapAction(XCalculateMipMapsAction* action) override;
  XCalculateMipMapsAction* GetMipMapAction() override { return m_MipMapAction.Get(); }
  ZelResult SetColorKeyEnabled(bool on) override { return Store(m_ColorKeyEnabled, on); }
  bool GetColorKeyEnabled() override { return m_ColorKeyEnabled; }
  ZelResult SetColorKey(const XColor4f* key) override;
  const XColor4f* GetColorKey() override { return &m_ColorKey; }
  ZelResult SetRemapFilters(bool on) override { return Store(m_RemapFilters, on); }
  bool GetRemapFilters() override { return m_RemapFilters; }
  ZelResult SetMinFilterMapping(int32_t filter, int32_t target) override;
  int32_t GetMinFilterMapping(int32_t filter) override;
  ZelResult SetMagFilterMapping(int32_t filter, int32_t target) override;
  int32_t GetMagFilterMapping(int32_t filter) override;
  ZelResult SetMipFilterMapping(int32_t filter, int32_t target) override;
  int32_t GetMipFilterMapping(int32_t filter) override;
  ZelResult SetOverrideAnisotropy(bool on) override { return Store(m_OverrideAnisotropy, on); }
  bool GetOverrideAnisotropy() override { return m_OverrideAnisotropy; }
  ZelResult SetMaxAnisotropy(float value) override { return Store(m_Anisotropy, value); }
  ZelResult SetPlatformOption(bool on) override { return Store(m_PlatformOption, on); }
  bool GetPlatformOption() override { return m_PlatformOption; }

  // Creates the mip-map action on the first run when there is none and the mode is not 0.
  ZelResult PreApply(XContainer* root) override;

  // One side rounded by a size rounding mode.
  static uint32_t RoundSide(uint32_t side, int32_t mode);

  // "XCustomizeTexturesAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static constexpr uint32_t kExtraMappings = 5;
  static constexpr uint32_t kFilters = kFilterMode_Count;

  template <class T, class V>
  static ZelResult Store(T& field, V value) {
    field = value;
    return ZEL_OK;
  }
  static ZelResult OnTextureStage(XActionBase* action, XContainer* object);
  static ZelResult OnTextureMap(XActionBase* action, XContainer* object);
  static ZelResult OnImage(XActionBase* action, XContainer* object);
  void CustomizeStage(class XTextureStage* stage) const;
  void CustomizeImage(XImage* image) const;
  void HalveAlphas(XImage* image) const;
  void TileLevels(XImage* image) const;

  ZelPtr<ZelIUnknown> m_Client;
  ZelPtr<XCalculateMipMapsAction> m_MipMapAction;
  int32_t m_TargetPlatform = 10;
  int32_t m_MinWidth = 8, m_MaxWidth = 256;
  int32_t m_MinHeight = 8, m_MaxHeight = 256;
  int32_t m_ResizeFlags = 2;
  bool m_ResizeEnabled = true;
  int32_t m_SizeRounding = 2;
  bool m_GenerateMipMaps = false;
  int32_t m_MipMapMode = 2;
  bool m_RemapFilters = false;
  bool m_PlatformOption = false;
  bool m_ColorKeyEnabled = false;
  XColor4f m_ColorKey{0.0f, 0.0f, 0.0f, 0.0f};
  bool m_OverrideAnisotropy = false;
  float m_Anisotropy = 1.0f;
  bool m_ConvertFormats = false;
  int32_t m_FormatMapping[kImageFormat_Count];  // identity
  int32_t m_ExtraMapping[kExtraMappings] = {};  // stored only
  int32_t m_MinFilterMapping[kFilters];         // identity
  int32_t m_MagFilterMapping[kFilters];
  int32_t m_MipFilterMapping[kFilters];
};
