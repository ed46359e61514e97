// The landscape themes as the game set-up sees them. The land's theme manager stands above the
// data layer and registers itself here while it exists; without it there are no themes.
#pragma once
#include <cstdint>

class IThemeList {
 public:
  virtual ~IThemeList() = default;
  virtual uint32_t GetNumThemes() const = 0;
  // Empty for an index past the list.
  virtual const char* GetThemeName(uint32_t index) const = 0;
  // 0 for an index past the list.
  virtual int32_t GetThemeLandscapeSeed(uint32_t index) const = 0;
  // -1 when no theme has that name.
  virtual int32_t FindThemeIndex(const char* name) const = 0;

  // The registered list, or null.
  static IThemeList* GetInstance() { return s_Instance; }
  static void Register(IThemeList* list) { s_Instance = list; }
  // Only the registered list unregisters itself.
  static void Unregister(IThemeList* list) {
    if (s_Instance == list) s_Instance = nullptr;
  }

 private:
  static inline IThemeList* s_Instance = nullptr;
};
