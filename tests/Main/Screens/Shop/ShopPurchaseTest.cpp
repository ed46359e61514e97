// Buying a card pack and the new-cards screen: the paid and free purchases with their sounds,
// usage events, collection, coins, free counters and what reaches the disk at once; the refusals
// (too few coins, no save loaded, a pack never sold); a double press; and the new cards' order,
// reveal timing, skip, back key, detail panel and way back to the card-pack shop.
#include <functional>

#include "ShopWorld.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "XBase/Zelmo.h"

using namespace ShopTest;

namespace {

using Names = std::vector<std::string>;

// Every static text's text under a window.
void Texts(BaseWindow* w, std::vector<std::string>& out) {
  // A null window adds nothing, which lets PopUpSays pass a null parent when it has no screen.
  if (!w) return;
  // Windows of other kinds give null from the cast and add no text of their own, but their
  // children are still walked. The order is depth first, a parent's text before its children's.
  if (auto* t = Q7_StaticText::Cast(w)) out.emplace_back(t->GetText().c_str());
  for (uint32_t i = 0; i < w->GetChildCount(); ++i) Texts(w->GetChild(i), out);
}
// True when a text under the screen's panel parent contains the key as a substring, so the key may
// stand inside a longer line. The walk does not ask whether a window is visible: a match proves
// that the text exists, and IsAnyPanelShown is needed to prove that a pop-up is up. A null screen
// gives false.
bool PopUpSays(BaseScreen* screen, const std::string& key) {
  std::vector<std::string> texts;
  Texts(screen ? screen->GetPanelParentWindow() : nullptr, texts);
  for (const std::string& t : texts)
    if (t.find(key) != std::string::npos) return true;
  return false;
}

// Pack A's cards: a gold, two of one bronze and a silver.
uint32_t DeckOfPackA(const CommonGameData& data) {
  // One bought pack raises this sum by 1 + 2 + 1 = 4. The callers compare it with a count taken
  // before the purchase, so cards already in the deck do not matter.
  return data.GetDeckCardCount(kCardGaleForce) + data.GetDeckCardCount(kCardHealthRations) +
         data.GetDeckCardCount(kCardReducedDamage);
}

// ---- The purchase ----------------------------------------------------------------------------

TEST(CardPackPurchaseTest, APaidPackIsDrawnAddedShownPaidAndWrittenAtOnce) {
  WithFrontEnd([](World& w) {
    Shop s(w, 300);
    Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(0);
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->IsFree());
    ASSERT_NE(confirm->GetCostText(), nullptr);
    EXPECT_STREQ(confirm->GetCostText()->GetText().c_str(), "100 coins");
    EXPECT_STREQ(confirm->GetBuyButton()->GetText().c_str(), "Buy");
    // Both counts are needed. If the whole deck and pack A's three cards each grow by 4, the
    // purchase added nothing from outside the pack.
    const uint32_t deck = s.DeckTotal(), ofPackA = DeckOfPackA(s.data);
    const uint32_t rations = s.data.GetDeckCardCount(kCardHealthRations);
    // The recorded sounds and events are global and gather over the whole test. Clearing them here
    // leaves only what BuyPack itself causes, so the lists can be compared whole.
    g_Events.clear();
    g_Sounds.clear();
    confirm->BuyPack();
    EXPECT_EQ(g_Sounds, Names{"PlayingCardPurchase"});
    EXPECT_EQ(g_Events, (std::vector<Event>{{"Cards", "PackBoughtName", "Test.PackA"},
                                            {"Cards", "PackBoughtPrice", "100"}}));
    EXPECT_EQ(s.DeckTotal(), deck + 4);
    EXPECT_EQ(DeckOfPackA(s.data), ofPackA + 4);
    EXPECT_EQ(s.data.GetDeckCardCount(kCardHealthRations), rations + 2);
    EXPECT_EQ(s.data.GetCoins(), 200u);
    // No frame has run since BuyPack, so the stack changes within the call. The new-cards screen
    // takes the confirmation's place instead of lying on top of it, which is why going back from
    // the cards leads to the card-pack shop.
    EXPECT_EQ(s.Stack(), (Names{"Q7_BuyCardsScreen", "Q7_NewCardsScreen"}));
    auto* cards = s.Screen<Q7_NewCardsScreen>();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->GetDisplayedCoins(), 300.0) << "the readout starts from the balance before the payment";
    // On disk before the next update: the save game with the cards and coins, and the settings.
    const ZelPtr<SaveGameData> saved = Shop::SaveOnDisk();
    // A last result of 1 means that the read worked. It has to be checked before the save's
    // contents are used.
    ASSERT_EQ(SaveData::GetLastResult(), 1u);
    EXPECT_EQ(saved->GetCoins(), 200u);
    // The saved deck is indexed by card number, so its count must be greater than the card's
    // number before the element is read.
    ASSERT_GT(saved->m_PlayersDeck.GetCount(), static_cast<uint32_t>(kCardHealthRations));
    EXPECT_EQ(saved->m_PlayersDeck[kCardHealthRations], rations + 2);
    SaveDictionaryStore fromDisk;
    // Starts at 7 so that the 0 expected below has to come from the stored settings and cannot be
    // the variable's own starting value. The paid purchase leaves pack A's award counter on disk
    // at 0.
    uint32_t counter = 7;
    EXPECT_TRUE(fromDisk.TryGetUInt(SaveDictionaryStore::kSettingsDictionary, "AwardedCardPackA", &counter));
    EXPECT_EQ(counter, 0u);
    // One update must move the readout without finishing: strictly below 300 and still strictly
    // above 200.
    s.ui.Frame();
    EXPECT_LT(cards->GetDisplayedCoins(), 300.0) << "counting down";
    EXPECT_GT(cards->GetDisplayedCoins(), 200.0);
  }, &RegisterDataClasses);  // the save's containers, which the stream reads by class
}

// The price of 100 is tested from both sides: a balance of 100 buys and ends at 0, a balance of 99
// is refused. The two halves run in separate front ends, so the first purchase cannot affect the
// second.
TEST(CardPackPurchaseTest, TheExactPriceBuysAndOneCoinLessIsRefusedWithNothingChanged) {
  WithFrontEnd([](World& w) {
    Shop s(w, 100);
    Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(0);
    ASSERT_NE(confirm, nullptr);
    confirm->BuyPack();
    EXPECT_EQ(s.data.GetCoins(), 0u);
    EXPECT_NE(s.Screen<Q7_NewCardsScreen>(), nullptr);
  });
  WithFrontEnd([](World& w) {
    Shop s(w, 99);
    Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(0);
    ASSERT_NE(confirm, nullptr);
    const uint32_t deck = s.DeckTotal();
    // The second attempt shows that a refusal, once its pop-up is closed, leaves the screen able
    // to refuse again in the same way, with the sound and the pop-up repeated and the balance
    // still 99.
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE(attempt);
      g_Sounds.clear();
      g_Events.clear();
      confirm->BuyPack();
      s.ui.Frames(20);
      EXPECT_EQ(g_Sounds, Names{"fereject"});
      EXPECT_TRUE(g_Events.empty());
      EXPECT_TRUE(PopUpSays(confirm, "FEText.InsufficientFunds"));
      EXPECT_TRUE(PopUpSays(confirm, "FEText.Ok"));
      EXPECT_TRUE(confirm->IsAnyPanelShown());
      EXPECT_EQ(s.data.GetCoins(), 99u);
      EXPECT_EQ(s.DeckTotal(), deck);
      EXPECT_EQ(s.Screen<Q7_ConfirmBuyCardsScreen>(), confirm) << "the confirmation stays";
      (void)Shop::SaveOnDisk();
      // SaveOnDisk is called above only for the result it leaves here; the object it returns is
      // dropped. Anything but 1 means that there was no save to read, so the refusal wrote none.
      EXPECT_NE(SaveData::GetLastResult(), 1u) << "no save written";
      // With a pop-up open, the first back request goes to the pop-up and not to the screen stack,
      // so the confirmation is still the current screen afterwards.
      w.frontEnd->RequestBack();  // the back key closes the pop-up
      s.ui.Frames(20);
      EXPECT_FALSE(confirm->IsAnyPanelShown());
      EXPECT_EQ(s.Screen<Q7_ConfirmBuyCardsScreen>(), confirm);
    }
  });
}

// The balance is 0 throughout, so both purchases can only come from the two awards. Pack D holds
// one Adrenaline Boost, which makes the deck count show how many packs were really handed out.
TEST(CardPackPurchaseTest, AFreeAwardIsUsedBeforeCoinsOneAtATime) {
  WithFrontEnd([](World& w) {
    Shop s(w, 0);
    Shop::SetCounter("CardPackD", 2);
    const uint32_t owned = s.data.GetDeckCardCount(kCardAdrenalineBoost);
    // left is the counter expected on disk after each purchase. The deck then holds owned + 2 -
    // left copies: one more after the first round (left 1), two more after the second (left 0).
    for (uint32_t left : {1u, 0u}) {
      SCOPED_TRACE(left);
      Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(3);
      ASSERT_NE(confirm, nullptr);
      EXPECT_TRUE(confirm->IsFree());
      // A free pack has no cost text at all, whereas its cost icon is made and then kept hidden.
      // Code that uses the cost text has to allow for null.
      EXPECT_EQ(confirm->GetCostText(), nullptr);
      ASSERT_NE(confirm->GetCostIcon(), nullptr);
      EXPECT_FALSE(confirm->GetCostIcon()->IsShown()) << "the icon exists but is hidden";
      EXPECT_EQ(confirm->GetPackPicture(), nullptr) << "an unknown picture is left out";
      EXPECT_STREQ(confirm->GetBuyButton()->GetText().c_str(), "Free");
      g_Events.clear();
      confirm->BuyPack();
      EXPECT_EQ(s.data.GetCoins(), 0u);
      // Checked with ASSERT because the next line reads the second event by index. A free purchase
      // logs the word "Free" where a paid one logs the price.
      ASSERT_EQ(g_Events.size(), 2u);
      EXPECT_EQ(g_Events[1], (Event{"Cards", "PackBoughtPrice", "Free"}));
      EXPECT_EQ(Shop::CounterOnDisk("CardPackD"), left);
      EXPECT_EQ(s.data.GetDeckCardCount(kCardAdrenalineBoost), owned + 2u - left);
      // Empties the stack so that the next OpenPurchase builds its screens afresh and reads the
      // lowered counter.
      w.frontEnd->ClearScreenStack();
    }
    // With both awards used, the same pack is back at its price of 300 coins. The confirmation
    // opens although the balance is 0: too few coins are refused at the purchase, not on the way
    // in.
    Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(3);
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->IsFree());
    ASSERT_NE(confirm->GetCostText(), nullptr);
    EXPECT_STREQ(confirm->GetCostText()->GetText().c_str(), "300 coins");
    EXPECT_STREQ(confirm->GetBuyButton()->GetText().c_str(), "Buy");
  });
}

TEST(CardPackPurchaseTest, AnEditedCounterIsReadWithinTheAwardsCap) {
  WithFrontEnd([](World& w) {
    Shop s(w, 0);
    // The value fits 32 unsigned bits but is beyond the signed maximum of 2147483647, so it also
    // catches a counter handled as a signed number.
    Shop::SetCounter("CardPackD", 4000000000u);
    Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(3);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->IsFree());
    confirm->BuyPack();
    // The counter is cut to the cap when read and the pack is then taken from the cut value. The
    // disk therefore gets kMaxFreePacks - 1, not 3999999999.
    EXPECT_EQ(Shop::CounterOnDisk("CardPackD"), CoinRewards::kMaxFreePacks - 1);
  });
}

TEST(CardPackPurchaseTest, APackNeverSoldDoesNothingAndAnEmptyDrawStillPays) {
  WithFrontEnd([](World& w) {
    Shop s(w, 300);
    // The pack at index 2 can be opened for confirmation, but BuyPack on it returns without a
    // trace: no reject sound, no pop-up, no event and no change of screen. That sets it apart from
    // the refusal for too few coins, which tells the player.
    Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(2);
    ASSERT_NE(confirm, nullptr);
    g_Sounds.clear();
    g_Events.clear();
    const std::vector<std::string> stack = s.Stack();
    confirm->BuyPack();
    s.ui.Frames(5);
    EXPECT_TRUE(g_Sounds.empty());
    EXPECT_TRUE(g_Events.empty());
    EXPECT_EQ(s.Stack(), stack);
    EXPECT_EQ(s.Screen<Q7_ConfirmBuyCardsScreen>(), confirm);
    EXPECT_FALSE(confirm->IsAnyPanelShown());
    EXPECT_EQ(s.data.GetCoins(), 300u);
  });
  WithFrontEnd([](World& w) {
    // The pack list is replaced by a single pack that names no cards. Its price of 50 is still
    // charged, 300 - 50 = 250, and the new-cards screen opens with an empty grid, so that screen
    // has to work with zero cards.
    Shop s(w, 300, "CardPackE\n{\nID=CardPackE\nName=Test.PackA\nCost=50\n}\n");
    Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(0);
    ASSERT_NE(confirm, nullptr);
    confirm->BuyPack();
    EXPECT_EQ(s.data.GetCoins(), 250u);
    auto* cards = s.Screen<Q7_NewCardsScreen>();
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(cards->GetGrid(), nullptr);
    EXPECT_EQ(cards->GetGrid()->GetItemCount(), 0u);
    // With no card to turn there is nothing to wait for, so the reveal ends at the first update
    // and the player is not held on an empty screen.
    s.ui.Frame();
    EXPECT_TRUE(cards->IsFinished()) << "the back button at the first update";
  });
}

TEST(CardPackPurchaseTest, TwoPressesInOneUpdateBuyOnePack) {
  WithFrontEnd([](World& w) {
    Shop s(w, 300);
    Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(0);
    ASSERT_NE(confirm, nullptr);
    const uint32_t ofPackA = DeckOfPackA(s.data);
    // Both presses come before a frame has run. The balance of 300 would pay for a second pack, so
    // coins cannot be what stops it; a double purchase would leave 100 coins and 8 new cards.
    confirm->GetBuyButton()->Activate();
    confirm->GetBuyButton()->Activate();
    s.ui.Frames(3);
    EXPECT_EQ(s.data.GetCoins(), 200u);
    EXPECT_EQ(DeckOfPackA(s.data), ofPackA + 4);
    EXPECT_EQ(CountSounds("PlayingCardPurchase"), 1u);
    EXPECT_EQ(s.Stack(), (Names{"Q7_BuyCardsScreen", "Q7_NewCardsScreen"}));
  });
}

TEST(CardPackPurchaseTest, WithoutASaveEvenAFreePackIsRefusedAndNothingIsTaken) {
  WithFrontEnd([](World& w) {
    Shop s(w, 300);
    Shop::SetCounter("CardPackD", 2);
    Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(3);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->IsFree());
    // Keeps a reference to the save while the game data holds none, so that the same object can be
    // put back at the end of the test.
    const ZelPtr<SaveGameData> held(s.data.ReadSaveGameData());
    s.data.SetSaveGameData(nullptr);
    g_Sounds.clear();
    confirm->BuyPack();
    s.ui.Frames(20);
    EXPECT_EQ(g_Sounds, Names{"fereject"});
    EXPECT_TRUE(PopUpSays(confirm, "FEText.ShopNoSave"));
    // The award is still 2: the missing save is noticed before the counter is touched. Otherwise
    // the player would lose an award for cards that have nowhere to go.
    EXPECT_EQ(Shop::Counter("CardPackD"), 2u);
    EXPECT_EQ(s.Screen<Q7_ConfirmBuyCardsScreen>(), confirm);
    s.data.SetSaveGameData(held.Get());
  });
}

TEST(CardPackPurchaseTest, BackSpendsNothingAndTakesNoAward) {
  WithFrontEnd([](World& w) {
    Shop s(w, 300);
    Shop::SetCounter("CardPackD", 1);
    ASSERT_NE(s.OpenPurchase(3), nullptr);
    w.frontEnd->RequestBack();
    s.ui.Frames(3);
    EXPECT_NE(s.Screen<Q7_BuyCardsScreen>(), nullptr);
    // Opening the confirmation for a free pack reserves nothing. The award is taken by BuyPack
    // alone, so leaving by the back key keeps the counter at 1.
    EXPECT_EQ(Shop::Counter("CardPackD"), 1u);
    EXPECT_EQ(s.data.GetCoins(), 300u);
  });
}

// ---- The new cards ---------------------------------------------------------------------------

TEST(NewCardsTest, CardsAreShownBronzeSilverGoldEachByItsCountAndLogged) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    // This screen is never pushed or initialised. SetAwardedCards has to work on it regardless,
    // since the cards are handed over before the screen builds its controls.
    ZelPtr<Q7_NewCardsScreen> screen = CreateByClassId<Q7_NewCardsScreen>(CLSID_Q7_NewCardsScreen);
    ASSERT_TRUE(screen);
    // Standard output is captured around this one call only, so the log compared below holds
    // nothing from the rest of the test.
    testing::internal::CaptureStdout();
    screen->SetAwardedCards({kCardGaleForce, kCardHealthRations, kCardReducedDamage}, {1, 2, 1});
    const std::string log = testing::internal::GetCapturedStdout();
    // The two lists run in parallel, a card and its number of copies. Gold x1, bronze x2, silver
    // x1 becomes bronze, bronze, silver, gold: ratings 0, 0, 1, 2 in the log.
    EXPECT_EQ(screen->GetAwardedCards(), (std::vector<ePlayingCard>{kCardHealthRations, kCardHealthRations,
                                                                    kCardReducedDamage, kCardGaleForce}));
    EXPECT_EQ(log,
              "\nAwarded Cards:\nCard = HealthRations - Rating = 0\nCard = HealthRations - Rating = 0\n"
              "Card = ReducedDamage - Rating = 1\nCard = GaleForce - Rating = 2\n\n");
    // Pushed with those lists: one empty cell a copy.
    Q7_NewCardsScreen::ScreenStackPush(0, {kCardGaleForce, kCardHealthRations, kCardReducedDamage}, {1, 2, 1});
    auto* pushed = s.Screen<Q7_NewCardsScreen>();
    ASSERT_NE(pushed, nullptr);
    ASSERT_EQ(pushed->GetGrid()->GetItemCount(), 4u);
    // The cells take the ids 0 to 3 in reveal order. Their faces hold card 0 until they are
    // turned, so a count of turned cards cannot be read from the number of cells.
    for (uint32_t i = 0; i < 4; ++i) {
      auto* cell = Q7_CardGridItem::Cast(pushed->GetGrid()->FindItemById(i));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->Face().GetCard(), 0);
    }
  });
}

// Pack B's five cards bought from the card-pack shop; the frame of the first update run.
Q7_NewCardsScreen* BuyFiveCards(Shop& s, uint32_t& firstUpdate) {
  // On failure firstUpdate is left as it was, so callers set it beforehand and check the returned
  // pointer before they use either.
  Q7_ConfirmBuyCardsScreen* confirm = s.OpenPurchase(1);
  if (!confirm) return nullptr;
  confirm->BuyPack();
  // Drops the purchase sound, so that the callers count only the sounds of the reveal.
  g_Sounds.clear();
  s.ui.Frame();
  firstUpdate = s.ui.Now();
  return s.Screen<Q7_NewCardsScreen>();
}

TEST(NewCardsTest, FiveCardsTurnUpEvery500MsAfterTheFirst300EachWithItsSoundAndSelected) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    uint32_t t0 = 0;
    Q7_NewCardsScreen* screen = BuyFiveCards(s, t0);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetAwardedCards().size(), 5u);
    std::vector<uint32_t> at;
    // The time limit of 5000 ms ends the loop if the reveal stalls; the last card is due at 2300.
    while (screen->GetRevealed() < 5 && s.ui.Now() - t0 < 5000) {
      const uint32_t before = screen->GetRevealed();
      EXPECT_FALSE(screen->IsFinished());
      s.ui.Frame();
      if (screen->GetRevealed() == before) continue;
      EXPECT_EQ(screen->GetRevealed(), before + 1);
      at.push_back(s.ui.Now() - t0);
      EXPECT_EQ(CountSounds("PlayingCardUsed"), screen->GetRevealed());
      ASSERT_NE(screen->GetGrid()->GetSelectedItem(), nullptr);
      // Ids start at 0, so the card just turned has the id that equals the number revealed before
      // it: the third card, turned when before is 2, is item 2.
      EXPECT_EQ(screen->GetGrid()->GetSelectedItem()->GetId(), static_cast<int32_t>(before));
    }
    // Card i, counted from 0, turns at 300 + 500 * i ms after the first update: 300, 800, 1300,
    // 1800, 2300.
    EXPECT_EQ(at, (std::vector<uint32_t>{300, 800, 1300, 1800, 2300}));
    EXPECT_TRUE(screen->IsFinished()) << "the back button and the callbacks with the fifth";
    EXPECT_TRUE(screen->GetGrid()->FindItemById(4)->GetCallback());
  });
  WithFrontEnd([](World& w) {
    Shop s(w);
    uint32_t t0 = 0;
    Q7_NewCardsScreen* screen = BuyFiveCards(s, t0);
    ASSERT_NE(screen, nullptr);
    s.ui.Frames(15);
    ASSERT_EQ(screen->GetRevealed(), 1u);
    // A long pause of the game clock: every card due shows in one update.
    screen->LogicUpdate(w.tasks->GetGameTime() + 1600);
    // The first card turned at 300, so a step of 1600 reaches about 1900. That passes the cards
    // due at 800, 1300 and 1800 but not the fifth at 2300. Each of them plays its own sound,
    // unlike a skip.
    EXPECT_EQ(screen->GetRevealed(), 4u);
    EXPECT_EQ(CountSounds("PlayingCardUsed"), 4u);
  });
}

TEST(NewCardsTest, TheSkipShowsTheRestWithOneSoundOnlyOnceACardHasTurned) {
  // Both ways to skip go through the same checks. Each press runs its own frames, so the screen
  // has already seen the input when the lambda returns.
  const struct {
    const char* name;
    std::function<void(Shop&)> press;
  } skips[] = {
      {"pad button 2",
       [](Shop& s) {
         s.ui.Pad().Hold(Q7_NewCardsScreen::kSkipButton);
         s.ui.Frames(2);
         s.ui.Pad().Drop(Q7_NewCardsScreen::kSkipButton);
       }},
      {"Return", [](Shop& s) { FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeySelect), s.ui.Frame(); }},
  };
  for (const auto& skip : skips) {
    SCOPED_TRACE(skip.name);
    WithFrontEnd([&](World& w) {
      Shop s(w);
      uint32_t t0 = 0;
      Q7_NewCardsScreen* screen = BuyFiveCards(s, t0);
      ASSERT_NE(screen, nullptr);
      skip.press(s);
      EXPECT_EQ(screen->GetRevealed(), 0u) << "nothing before the first card";
      EXPECT_TRUE(g_Sounds.empty());
      for (int i = 0; i < 30 && screen->GetRevealed() == 0; ++i) s.ui.Frame();
      // Exactly one card also proves that the early press was dropped. Had it been remembered, the
      // other four would have turned together with the first.
      ASSERT_EQ(screen->GetRevealed(), 1u);
      g_Sounds.clear();
      skip.press(s);
      EXPECT_EQ(screen->GetRevealed(), 5u);
      // Four cards turn here, yet the list holds a single sound.
      EXPECT_EQ(g_Sounds, Names{"PlayingCardUsed"});
      for (uint32_t i = 0; i < 5; ++i)
        EXPECT_NE(Q7_CardGridItem::Cast(screen->GetGrid()->FindItemById(i))->Face().GetCard(), 0) << i;
      ASSERT_NE(screen->GetGrid()->GetSelectedItem(), nullptr);
      EXPECT_EQ(screen->GetGrid()->GetSelectedItem()->GetId(), 0) << "the selection stays on the first";
      EXPECT_TRUE(screen->IsFinished());
    });
  }
}

TEST(NewCardsTest, TheBackKeyLeavesDuringTheRevealAndReturnDoesNot) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    uint32_t t0 = 0;
    Q7_NewCardsScreen* screen = BuyFiveCards(s, t0);
    ASSERT_NE(screen, nullptr);
    // Return is the skip key, and before the first card it does nothing. It must not act as a way
    // out of the screen either.
    FrontEndHarness::ScriptedPad::RaiseKey(ControlNavigationMap::kKeySelect);
    s.ui.Frames(3);
    EXPECT_EQ(s.Screen<Q7_NewCardsScreen>(), screen);
    w.frontEnd->RequestBack();
    s.ui.Frames(2);
    auto* shop = s.Screen<Q7_BuyCardsScreen>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->GetGrid()->GetSelectedItem(), nullptr);
    EXPECT_EQ(shop->GetGrid()->GetSelectedItem()->GetId(), 1) << "the pack just bought";
  });
}

TEST(NewCardsTest, ACardOpensInTheDetailPanelOnlyAfterTheReveal) {
  WithFrontEnd([](World& w) {
    Shop s(w);
    uint32_t t0 = 0;
    Q7_NewCardsScreen* screen = BuyFiveCards(s, t0);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetDetailPanelIndex(), Q7_NewCardsScreen::kNoPanel);
    EXPECT_FALSE(screen->GetGrid()->FindItemById(0)->GetCallback()) << "no callback while revealing";
    s.ui.Frames(20);
    // Calls the handler directly, although the cells have no callback yet. The handler has to
    // refuse by itself while cards are still turning.
    screen->OnCardSelected(0);
    s.ui.Frames(10);
    EXPECT_FALSE(screen->IsPanelShown(screen->GetDetailPanelIndex()));
    s.ui.Frames(120);
    ASSERT_TRUE(screen->IsFinished());
    g_Sounds.clear();
    // The five cards have the ids 0 to 4. Id 5 must be ignored without a sound, so the single
    // sound expected below belongs to card 2.
    screen->OnCardSelected(5);  // past the cards
    screen->OnCardSelected(2);
    s.ui.Frames(15);
    EXPECT_TRUE(screen->IsPanelShown(screen->GetDetailPanelIndex()));
    EXPECT_EQ(g_Sounds, Names{"PlayingCardViewed"});
    screen->OnDetailPanelClosed();
    s.ui.Frames(15);
    EXPECT_FALSE(screen->IsPanelShown(screen->GetDetailPanelIndex()));
    // Back after the reveal: the card-pack shop with the bought pack selected.
    w.frontEnd->RequestBack();
    s.ui.Frames(2);
    auto* shop = s.Screen<Q7_BuyCardsScreen>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetGrid()->GetSelectedItem()->GetId(), 1);
  });
}

// The new-cards entry that, once it has given the screen its cards, takes all ten of the screen's
// panel slots with plain panels, before the screen initialises and adds its detail panel. The
// screen's own panel parent is made in its Initialize: the plain panels hang from a window of the
// test's.
class CrowdedEntry : public Q7_NewCardsScreen::Entry {
 public:
  // The count is kept by reference, so the test can read it after the entry has been handed to the
  // front end. The variable has to outlive the entry's use.
  CrowdedEntry(BaseWindow* parent, uint32_t& taken)
      : Entry(1, {kCardHealthBoost, kCardGaleForce}, {1, 1}), m_Parent(parent), m_Taken(taken) {}

 protected:
  void Prepare(BaseScreen* screen) override {
    // The base class goes first: it gives the screen its cards, without which there would be no
    // reveal to finish.
    Entry::Prepare(screen);
    for (uint32_t i = 0; i < BaseScreen::kMaxPanels; ++i) {
      BasePanelStruct record;
      record.name = "Taken";
      record.SetSides("TOP", "BOTTOM", "LEFT", "RIGHT", "LEFT");
      record.requestedParent = m_Parent;
      // Adds 1 for a panel that got a slot and 0 for one that was refused, so the total is the
      // number of slots really taken.
      m_Taken += screen->AddPanelToScreen<BasePanel>(record) != Q7_NewCardsScreen::kNoPanel;
    }
  }

 private:
  // Not owned. The test's own pointer keeps the window alive for as long as the panels hang from
  // it.
  BaseWindow* m_Parent;
  uint32_t& m_Taken;
};

TEST(NewCardsTest, WithEveryPanelSlotTakenThereIsNoDetailPanelAndSelectingDoesNothing) {
  WithFrontEnd([](World& w) {
    // Made before the shop's world, so that the screen and its plain panels go first.
    ZelClass* cls = Zelmo::GetInstance()->FindClass(CLSID_RootWindow);
    ASSERT_NE(cls, nullptr);
    ZelPtr<RootWindow> parent(static_cast<RootWindow*>(static_cast<IXSerializable*>(cls->CreateInstance())));
    parent->Initialize();
    Shop s(w);
    uint32_t taken = 0;
    FrontendMan* man = FrontendMan::GetInstance();
    // The entry is pushed by hand because the screen's own ScreenStackPush takes only the pack and
    // the card lists and leaves no place for a different entry.
    man->PushScreenStack(new CrowdedEntry(parent.Get(), taken));
    man->ShowTopScreen();
    s.ui.Frame();
    auto* screen = s.Screen<Q7_NewCardsScreen>();
    ASSERT_NE(screen, nullptr);
    // Without this the test could pass for the wrong reason: a single free slot would let the
    // screen add its detail panel.
    EXPECT_EQ(taken, BaseScreen::kMaxPanels);
    EXPECT_EQ(screen->GetDetailPanelIndex(), Q7_NewCardsScreen::kNoPanel);
    EXPECT_EQ(screen->GetDetailPanel(), nullptr);
    // Two cards are due at 300 and 800 ms, and the reveal has to finish without a detail panel.
    // Only then does the missing panel, and not an unfinished reveal, explain why selecting does
    // nothing.
    s.ui.Frames(60);
    ASSERT_TRUE(screen->IsFinished());
    g_Sounds.clear();
    screen->OnCardSelected(0);
    // Closing is called with no panel there and nothing opened. Both handlers have to check for
    // kNoPanel before they use the index.
    screen->OnDetailPanelClosed();
    s.ui.Frames(15);
    EXPECT_EQ(CountSounds("PlayingCardViewed"), 0u);
    EXPECT_FALSE(screen->IsAnyPanelShown());
    EXPECT_EQ(s.Screen<Q7_NewCardsScreen>(), screen);
  });
}

}  // namespace
