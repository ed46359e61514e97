// The overlay shown over a campaign match before it starts, at the four chapters' first
// missions (challenges 3, 9, 15 and 21): one pop-up with the chapter's introduction and an OK
// button, the match dimmed behind it. While the screen lives it is CampaignIntroScreen::Current,
// and the game logic holds the match back until that is clear again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

class CampaignIntroScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(CampaignIntroScreen, XEntityClass)

 public:
  enum eCampaignMessage : int32_t {
    kNoMessage = -1,
    kBeach = 0,
    kSewers = 1,
    kFarm = 2,
    kSpooky = 3,
    kMessageCount = 4,
  };
  static constexpr const char* kOkKey = "FEText.Ok";
  static constexpr const char* kMessageFont = "TinyFont";

  // The screen-stack entry: it carries the message to the screen it makes.
  class SS : public FrontendMan::ScreenStack {
   public:
    explicit SS(int32_t message) : FrontendMan::ScreenStack("CampaignIntroScreen", CLSID_CampaignIntroScreen), m_Message(message) {}
    int32_t GetMessage() const { return m_Message; }

   protected:
    void Prepare(BaseScreen* screen) override;

   private:
    int32_t m_Message;
  };

  CampaignIntroScreen() = default;
  ~CampaignIntroScreen() override;

  // The intro screen alive, or null.
  static CampaignIntroScreen* Current() { return s_Current; }
  // The message of a campaign challenge: 0 to 3 for challenges 3, 9, 15 and 21, -1 otherwise.
  static int32_t GetMessageForChallenge(uint32_t challenge);
  // The text key of a message; null outside 0 to 3.
  static const char* GetMessageKey(int32_t message);
  // The four introductions' keys and the button's.
  static void CollectTextKeys(std::vector<std::string>& keys);
  // Pushes the entry carrying the message and shows it at once.
  static void ScreenStackPush(int32_t message);
  // The same screen over the current one, without a stack entry: OK then closes only it.
  static CampaignIntroScreen* Show(int32_t message);

  // Becomes Current, asks the dimmer to darken and shows the pop-up; a message outside 0 to 3
  // shows none and closes the screen at once.
  void Initialize() override;
  // Clears Current and asks the dimmer to clear.
  void CleanUp() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;

  // The pop-up's button and the back key: closes the screen and shows the one below it.
  void OnOk();

  int32_t GetMessage() const { return m_Message; }
  void SetMessage(int32_t message) { m_Message = message; }
  bool IsWithoutEntry() const { return m_WithoutEntry; }

 private:
  void Close();

  int32_t m_Message = kNoMessage;
  bool m_WithoutEntry = false;  // made by Show: no stack entry of its own
  BaseScreen* m_Below = nullptr;  // the current screen Show made it over (not counted)
  bool m_CloseWhenPossible = false;
  static inline CampaignIntroScreen* s_Current = nullptr;
};
