// The owner of the level's backdrop and, beside it, the water manager: it rebuilds both
// whenever the theme changes (the match's theme, or the one the landscape screen browses),
// switching the theme's landscape bundle and starting the theme's music. One instance, behind
// the global pointer; no snapshot data of its own.
//
// Only the name of a theme record the theme list found names resources or music: the match's
// theme name may come from a peer or the server.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/World/BaseBackground.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BackgroundMan : public BaseManager {
  ZEL_DECLARE_CLASS(BackgroundMan, XEntityClass)

 public:
  static constexpr const char* kSuddenDeathTrack = "suddendeath";

  // The game flow, above this library, switches the landscape bundles; the game installs it.
  struct Hooks {
    void (*unloadPreviousLandscapeBundle)();
    void (*selectLandscapeBundle)(const char* themeName);
  };
  static void SetHooks(const Hooks& hooks) { s_Hooks = hooks; }

  BackgroundMan();
  ~BackgroundMan() override;

  // Null outside a match and the landscape screen.
  static BackgroundMan* GetInstance() { return s_Instance; }

  // Asks for a rebuild when the theme differs from the one built.
  void Initialize() override;
  void CleanUp() override;
  // The same, for the landscape screen when the player browses themes.
  void Refresh();
  // Rebuilds when asked to; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The music becomes the sudden-death track.
  void PlaySuddenDeathMusic();

  // The level's backdrop, or null before the first build.
  BaseBackground* GetBackground() { return m_Background.Get(); }
  const XString& GetBuiltTheme() const { return m_BuiltFor; }
  bool IsRebuildRequested() const { return m_Rebuild != 0; }

 private:
  static inline BackgroundMan* s_Instance = nullptr;
  static inline Hooks s_Hooks = {nullptr, nullptr};
  ZelPtr<BaseBackground> m_Background;
  XString m_BuiltFor;
  uint8_t m_Rebuild = 0;
};
