// The landscape themes: one record per theme definition file ("common:/Scripts/Themes/
// ThemeNNN.tdef", numbered from 001), kept in file-number order and looked up by index or name.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Data/ThemeList.h"
#include "XBase/XString.h"

// While it exists, the list is the game set-up's theme list.
class ThemeMan : public IThemeList {
 public:
  static constexpr uint32_t kMaxGradientStops = 10;
  static constexpr uint32_t kMaxEmitters = 8;
  static constexpr uint32_t kMaxMeshes = 5;
  static constexpr uint32_t kMaxAnimations = 8;
  static constexpr uint32_t kMaxLocators = 5;
  static constexpr const char* kThemeFolder = "common:/Scripts/Themes/";

  struct AnimationInfo {
    XString name;
    int32_t eventCode = 0;
    int32_t state = -1;  // -1: every state
    bool interruptible = false;
  };

  struct MeshInfo {
    AnimationInfo animations[kMaxAnimations];
    XString locators[kMaxLocators];
    XString name;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float scale = 1.0f;
    uint32_t animationCount = 0;
    uint32_t locatorCount = 0;
    MeshInfo() = default;
    ~MeshInfo() = default;
    MeshInfo(const MeshInfo&) = default;
    // Member-wise; the strings are shared by reference count.
    MeshInfo& operator=(const MeshInfo&) = default;
  };

  struct GradientStop {
    float position = 0.0f;   // 0 to 1 along the landscape's height
    float colour[4] = {};    // red, green, blue, alpha multipliers 0 to 1
  };

  struct EmitterInfo {
    char resourceName[32] = {};
    char locatorName[32] = {};
    uint8_t initialColour[4] = {};
    uint8_t finalColour[4] = {};
    int32_t scene = 0;
    float initialZ[2] = {};
    float initialX[2] = {};
    float initialY = 0.0f, maxY = 0.0f, speed = 0.0f, windSpeed = 0.0f, emitRate = 0.0f, halfSize = 0.0f,
          sizeSpeed = 0.0f;
    float rotationSpeed[2] = {};
    float acceleration[2] = {};
    float colourSpeed = 0.0f, alphaSpeed = 0.0f, scatter = 0.0f, gravity = 0.0f, stoke = 0.0f;
    bool warp = false, additive = false, depthTest = false;
  };

  struct ThemeInfo {
    char name[32] = {};
    char splash[32] = {};
    EmitterInfo emitters[kMaxEmitters];
    uint8_t shadowColour[4] = {};
    uint32_t emitterCount = 0;
    int32_t package = 0;
    uint32_t lava = 0;
    float position[3] = {};
    float scale = 0.0f;
    int32_t objectPackages = 0;
    MeshInfo meshes[kMaxMeshes];
    AnimationInfo animations[kMaxAnimations];
    GradientStop gradient[kMaxGradientStops];
    XString filePath;
    uint32_t meshCount = 0, animationCount = 0, gradientCount = 0;
    int32_t contentPack = 0;
    int32_t landscapeSeed = 0;
    bool bundleLoaded = false;
  };

  // The fixed-size leading fields of a record, from name to object packages, as AddTheme
  // takes them.
  struct LeadingFields {
    char name[32] = {};
    char splash[32] = {};
    EmitterInfo emitters[kMaxEmitters];
    uint8_t shadowColour[4] = {};
    uint32_t emitterCount = 0;
    int32_t package = 0;
    uint32_t lava = 0;
    float position[3] = {};
    float scale = 0.0f;
    int32_t objectPackages = 0;
  };

  ThemeMan();
  ~ThemeMan() override;
  ThemeMan(const ThemeMan&) = delete;
  ThemeMan& operator=(const ThemeMan&) = delete;

  // Null while no list exists.
  static ThemeMan* GetInstance() { return s_Instance; }

  void LoadThemes();
  void Clear();
  uint32_t GetNumThemes() const override { return static_cast<uint32_t>(m_Themes.size()); }
  const ThemeInfo* GetThemeInfo(uint32_t index) const;
  const char* GetThemeName(uint32_t index) const override;
  int32_t GetThemeLandscapeSeed(uint32_t index) const override;
  int32_t FindThemeIndex(const char* name) const override;
  const ThemeInfo* FindThemeByName(const char* name) const;
  void LoadThemeBundle(uint32_t index);
  void UnloadThemeBundle(uint32_t index);
  void AddTheme(const LeadingFields& leading, const MeshInfo* meshes, uint32_t meshCount,
                const AnimationInfo* animations, uint32_t animationCount, const GradientStop* stops,
                uint32_t stopCount, const char* filePath, int32_t contentPack);

  // Parses a theme definition's text into info.
  static void ParseTheme(ThemeInfo& info, const char* text, uint32_t length);

 private:
  static inline ThemeMan* s_Instance = nullptr;
  std::vector<ThemeInfo*> m_Themes;  // owned, in load order
};
