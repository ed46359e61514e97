// The game's illustrated manual: one long scrolling list of help pages on the left, grouped
// into eight topics, and the list of the topics on the right. Choosing a topic scrolls the
// pages to its header; scrolling the pages by hand keeps the topic list in step with the topic
// whose pages are at the top. The pages come in four variants (touch, keyboard and mouse,
// a connected game pad, another pad), picked by the active pad's input method. The last topic
// shown is remembered per pad in the settings and shown again at the next visit.
#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class Q7_List;

class Q7_HowToPlayScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_HowToPlayScreen, XEntityClass)

 public:
  static constexpr uint32_t kTopicCount = 8;
  static constexpr uint32_t kPageCount = 29;
  // How long the page list lays out its items before the first jump.
  static constexpr uint32_t kSettleMs = 250;
  // How many frames after the pages last moved the topic list is brought in step.
  static constexpr uint32_t kSyncFrames = 3;
  static constexpr const char* kListName = "HowToPlayList";

  struct Topic {
    const char* titleKey;
    uint32_t pages;
    uint32_t firstPage;
    int32_t icon;
  };
  // One help page; null keys and paths are none, a graphic of -1 is none.
  struct Page {
    const char* titleKey;
    const char* bodyKey;
    const char* image;  // without its ".tga" or "Low.tga"
    int32_t graphic;
  };
  enum class Variant : uint32_t { kTouch = 0, kDpad = 1, kConnectedPad = 2, kOtherPad = 3 };

  static const Topic* GetTopics();
  // The 29 pages of a variant.
  static const Page* GetPages(Variant variant);
  // The variant an input method shows: 0 touch, 2 to 6 a pad (connected or not as the
  // external controllers say), any other the keyboard and mouse.
  static Variant VariantForInputMethod(uint32_t method);
  // The settings key the active pad's topic is remembered under.
  static std::string SelectedTopicKey();
  // Every text key the four variants and the screen look up.
  static void CollectTextKeys(std::vector<std::string>& keys);

  Q7_HowToPlayScreen();
  ~Q7_HowToPlayScreen() override;

  // Pushes this screen's entry, shown at once unless asked otherwise.
  static void ScreenStackPush(bool showNow = true);

  void Initialize() override;
  void CleanUp() override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void SetupNavigation() override;

  // The press of a topic's option: the next sync step scrolls to it.
  void OnTopicSelected(uint32_t topic);
  // Waits for the list to lay out, then starts the sync step at the top of the list.
  void SettleStep();
  // Keeps the topic list in step with the pages and carries out a requested jump.
  void SyncStep();

  Q7_List* GetPageList() const { return m_PageList.Get(); }
  int32_t GetCurrentTopic() const { return m_CurrentTopic; }
  int32_t GetRequestedTopic() const { return m_RequestedTopic; }
  bool IsJumpRequested() const { return m_JumpRequested; }
  bool IsSettled() const { return m_Settled; }
  Variant GetVariant() const { return m_Variant; }

 private:
  void BuildPageList();
  void SelectOption(int32_t previous, int32_t next);

  uint32_t m_StartTime = 0;
  ZelPtr<Q7_List> m_PageList;
  ZelPtr<FrontEndCallback> m_FrameStep;
  int32_t m_CurrentTopic = -1;
  int32_t m_RequestedTopic = -1;
  bool m_JumpRequested = false;
  bool m_Settled = false;
  uint32_t m_SyncFrames = 0;
  Variant m_Variant = Variant::kDpad;
  // The bottom edges of the page bodies, which the bodies move to the height of their text.
  struct BodyEdge final : EdgeFixedOffset {};
  std::list<BodyEdge> m_BodyEdges;
};
