// The title screen the front end opens on: over the animated backdrop, the game's logo in the
// upper part of the display and a one-line continue prompt near the bottom. While it stands the
// player's save is loaded through the save prompts; once the load has finished, the first key,
// controller button or mouse button released leads to the main menu with the account sign-in
// screen over it. On entry it also clears the seven current survival scores, loads the saved
// online account once, switches the polling of external controllers on, asks the advert client
// for adverts of location 1 and arms the front end's demo countdown. The back key leaves it
// alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class Q7_Logo;
class Q7_StaticText;

class AttractScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(AttractScreen, XEntityClass)

 public:
  enum State : uint32_t { kStateLoading = 3, kStateWaiting = 4 };
  static constexpr const char* kBeginKey = "FEText.BeginGame";
  static constexpr const char* kControllerKey = "FEText.Cradle.Continue";
  // "Misc" entry 179, "Duzuz3Logo".
  static constexpr uint32_t kLogoSound = 179;
  static constexpr uint32_t kSurvivalScores = 7;
  static constexpr uint32_t kAdvertLocation = 1;
  // The debug-view colours of the logo's and the prompt's edges.
  static constexpr uint32_t kLogoEdgeColour = 0xFF00FFFFu;
  static constexpr uint32_t kTextEdgeColour = 0xFF00FF00u;

  AttractScreen();
  ~AttractScreen() override;

  // Pushes the title screen's entry and shows it at once.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys) { keys.insert(keys.end(), {kBeginKey, kControllerKey}); }

  void Initialize() override;
  void CleanUp() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  uint32_t GetUpdateType() override { return 6; }

  void SetState(uint32_t state);
  uint32_t GetState() const { return m_State; }
  bool IsInputEnabled() const { return m_InputEnabled; }
  Q7_Logo* GetLogo() const { return m_Logo.Get(); }
  Q7_StaticText* GetPrompt() const { return m_Prompt.Get(); }
  // The text key the prompt shows.
  const char* GetPromptKey() const { return m_PromptKey; }

 private:
  void CreateLogo();
  void CreatePromptText();
  void SetPromptKey(const char* key);
  void RelocaliseDefaultTeams();
  // A relative edge base + fraction x the distance between the two standard edges of its axis.
  void Edge(const char* name, uint32_t axis, const char* base, float fraction);
  void ColourEdges(const char* const names[4], uint32_t colour);

  ZelPtr<Q7_StaticText> m_Prompt;
  ZelPtr<Q7_Logo> m_Logo;
  uint32_t m_State = 0;
  bool m_InputEnabled = false;
  const char* m_PromptKey = kBeginKey;
  std::vector<EdgeId> m_Edges;
};
