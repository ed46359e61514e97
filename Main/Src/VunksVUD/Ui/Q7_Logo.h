// The game's animated 3-D logo on a front-end screen: one child, a static graphic playing the
// logo mesh, sized to the control. One part of the mesh (the node "ThreeShape_lambert7") takes
// the texture of the player's country: the plain logo or one of twenty national ones, loaded
// into the changeable bitmap "PlaceholderThreeLogo" and skinned onto the node once the mesh is
// loaded. A country outside 0 to 20 shows the plain logo; without the placeholder the logo
// keeps its own texture, and without the mesh nothing is drawn.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticGraphic;

// Code 27: the logo.
class ScreenControlStruct_Logo : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_Logo() { ScreenControlStruct_Logo::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_Logo || BaseScreenControlStruct::IsOfType(code); }
  void Reset() override;
  int32_t country;   // 0 to 20
  uint8_t playIntro;  // the mesh's "In" clip before its "Loop"
};

class Q7_Logo : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_Logo, XEntityClass)

 public:
  static constexpr uint32_t kCountryCount = 21;
  // kGraphicID_GameLogo (the mesh with "In" and "Loop") and kGraphicID_GameLogoNoIn ("Loop").
  static constexpr int32_t kGraphicWithIntro = 144;
  static constexpr int32_t kGraphicWithoutIntro = 234;
  static constexpr const char* kPlaceholder = "PlaceholderThreeLogo";
  static constexpr const char* kCountryNode = "ThreeShape_lambert7";
  // The change bits.
  enum : uint32_t { kChangedPosition = 0x1, kChangedVisibility = 0x2, kChangedSize = 0x4, kSeenVisible = 0x10 };

  Q7_Logo();
  ~Q7_Logo() override;

  static Q7_Logo* Cast(BaseWindow* window) { return dynamic_cast<Q7_Logo*>(window); }
  // Made by class id, set up from the record and added to the record's parent (which
  // initialises it); null when the class cannot be made or the record is no logo's.
  static ZelPtr<Q7_Logo> Create(ScreenControlStruct_Logo& desc);

  void Setup(const BaseScreenControlStruct& desc) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The logo graphic made at the control's size, then the stored country applied.
  void Initialize() override;
  void CleanUp() override;

  // Stores the country (one outside 0 to 20 counts as 0) and loads its texture into the
  // placeholder, which the logo graphic takes when it next applies its skin.
  void SetCountry(int32_t country);

  // The texture file of a country on a large or a small screen ("" for none outside 0 to 20).
  static XString TexturePath(int32_t country, bool largeScreen);
  static const char* TextureName(int32_t country);

  int32_t GetCountry() const { return m_Country; }
  bool PlaysIntro() const { return m_PlayIntro != 0; }
  Q7_StaticGraphic* GetLogoGraphic() const { return m_Graphic.Get(); }
  // The file the last SetCountry loaded (or tried to load).
  const XString& GetTexturePath() const { return m_TexturePath; }
  uint32_t GetChangeFlags() const { return m_Changes; }

 private:
  uint32_t m_Changes = 0;
  uint8_t m_Layer = 27;
  ZelPtr<Q7_StaticGraphic> m_Graphic;
  int32_t m_Country = 0;
  uint8_t m_PlayIntro = 0;
  float m_Width = 0, m_Height = 0;
  XString m_TexturePath;
};
