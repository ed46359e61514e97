// The golden crate: a front-end control showing the crate's picture with one of five faces
// (closed, a sheep, ammunition, a coin, bursting open) and the crate dropping on its parachute
// as a mesh at the control's centre; Play bursts the picture open and drops the crate once.
// It is made through the control factory (type 25); no screen describes one yet.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class Q7_StaticGraphic;

// Code 25: a golden crate.
class ScreenControlStruct_GoldenCrate : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_GoldenCrate() { ScreenControlStruct_GoldenCrate::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_GoldenCrate || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  uint32_t content;  // the face, 0 to 4
};

class Q7_GoldenCrate : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_GoldenCrate, XEntityClass)

 public:
  enum Content : uint32_t { kLocked = 0, kSheep = 1, kAmmo = 2, kCoin = 3, kSpawn = 4 };
  static constexpr int32_t kCrateGraphic = 343;
  static constexpr const char* kMeshName = "GDonkeyDrop";
  static constexpr const char* kDropClip = "Go";

  Q7_GoldenCrate();
  ~Q7_GoldenCrate() override;

  static Q7_GoldenCrate* Cast(BaseWindow* window) { return dynamic_cast<Q7_GoldenCrate*>(window); }
  // The face's sprite set: "SetLocked", "SetSheep", "SetAmmo", "SetCoin", "Spawn".
  static const char* FaceName(uint32_t content);

  void Setup(const BaseScreenControlStruct& desc) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;

  // The picture bursts open and the crate drops once; nothing before Initialize.
  void Play();
  // Above 4 is taken as 0; shown at once when the picture is built.
  void SetContent(uint32_t content);
  uint32_t GetContent() const { return m_Content; }
  Q7_StaticGraphic* GetPicture() const { return m_Picture.Get(); }
  BaseMesh* GetMesh() const { return m_Mesh.Get(); }

 private:
  ZelPtr<Q7_StaticGraphic> m_Picture;
  ZelPtr<BaseMesh> m_Mesh;
  uint32_t m_Content = kLocked;
};
