// The pop-up that tells the player how a finished asynchronous match ended: a title (won, lost
// or tied), a sentence drawn at random naming the winner and the loser (or both players on a
// tie), a Vunk figure that acts the result out, and a tick button. The tick only sets the done
// flag of the pop-up's record; the turn logic closes the pop-up once it has seen it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Async/AsyncResultsRecord.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/TextBlock.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class BaseWindow;
class IXResourceInstance;
class ListBox;
class TaskObject;

class AsyncResultsScreen : public BaseScreen, public AsyncResultsRecord {
  ZEL_DECLARE_CLASS(AsyncResultsScreen, XEntityClass)

 public:
  enum Outcome : uint32_t { kWon = 0, kLost = 1, kTied = 2 };
  static constexpr const char* kBoxName = "ResultsInfoBox";
  static constexpr const char* kTickName = "TickButton";
  static constexpr int32_t kTickGraphic = 135;
  static constexpr uint32_t kSentences = 7;
  static constexpr uint32_t kResultAnimations = 5;
  // The longest team name shown (the team records' field).
  static constexpr size_t kMaxNameBytes = 31;

  // The Vunk that acts the result out: one random result animation, then one breath, in turn.
  struct AsyncResultsVunk {
    ZelPtr<BaseMesh> mesh;
    int32_t idle = -1;
    int32_t results[kResultAnimations] = {-1, -1, -1, -1, -1};
    uint32_t countdown = 0;  // breaths still to play before the next result animation
    // The "Soldier" mesh (a task of owner) loaded in bin 30 under parent, placed, turned by angle about the
    // vertical, scaled alike on all axes and shown, with the animations of the outcome.
    void Setup(TaskObject* owner, uint32_t outcome, IXResourceInstance* parent, float x, float y, float z, float angle,
               float scale);
    void Update(uint32_t timeMs);
  };
  // The result animations of an outcome, in order (null names past the end).
  static const char* const* ResultAnimationNames(uint32_t outcome);

  AsyncResultsScreen();
  ~AsyncResultsScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnTick();

  uint32_t GetOutcome() const { return m_Outcome; }
  const XString& GetTitleKey() const { return m_TitleKey; }
  const XString& GetSentenceKey() const { return m_SentenceKey; }
  const XString& GetSentence() const { return m_Sentence; }
  const TextBlock& GetTextBlock() const { return m_Text; }
  const AsyncResultsVunk* GetFigure() const { return m_Figure.get(); }
  BaseWindow* GetMessage() const { return m_Message.Get(); }
  BaseWindow* GetTickButton() const { return m_Tick.Get(); }
  ListBox* GetInfoBox() const;

  // A name from the web service as the pop-up shows it: bounded to the names' field (never
  // inside a character) and with its colour markup escaped.
  static XString ShownName(const XString& name);
  // text with each %name% of the tokens replaced in one pass, so that a value holding a token's
  // name is never replaced again.
  static XString FillTokens(const char* text, const std::vector<std::pair<const char*, XString>>& tokens);

 private:
  void CreatePopup();
  void AddTickButton();

  std::unique_ptr<AsyncResultsVunk> m_Figure;
  ZelPtr<BaseWindow> m_Box, m_Info, m_Message, m_Tick;
  TextBlock m_Text;
  uint32_t m_Outcome = kTied;
  XString m_TitleKey, m_SentenceKey, m_Sentence;
};
