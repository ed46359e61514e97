// The shop screens' world on the front end's harness (a 480 x 320 display, frames of 20 ms): the
// shop's classes, the resources the controls and the card faces make by name, a save of a
// chosen balance in a scratch save folder, the settings dictionaries there, the texts the
// screens show, four card packs, and the sounds and usage events recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TempFolder.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/MiscSoundTable.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Shop/Q7_BuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_CardPackGridItem.h"
#include "VunksVUD/Shop/Q7_ConfirmBuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_DivoreBazaarScreen.h"
#include "VunksVUD/Shop/Q7_GenericShopScreen.h"
#include "VunksVUD/Shop/Q7_NewCardsScreen.h"
#include "VunksVUD/Shop/Q7_ShopGridItem.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/Q7_DrawCard.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelClass.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmMeshContent.h"
#include "src/Xrm/XrmTemplates.h"

namespace ShopTest {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// The constructor loads its descriptors under this name and the destructor unloads them by it, so
// both have to use the same string.
constexpr const char* kBundle = "ShopScreensTest";

// Packs A (100 coins: a gold card, two copies of a bronze one and a silver one), B (no cost:
// five bronze cards), C (never sold: one card) and D (300 coins: one card).
inline constexpr const char* kPacks =
    "CardPackA\n{\nID=CardPackA\nName=Test.PackA\nDesc=Test.PackADesc\nCost=100\nGraphic=kGraphicID_BronzeNormal\n"
    "Card=GaleForce\nCard=HealthRations\nCard=HealthRations\nCard=ReducedDamage\n}\n"
    "CardPackB\n{\nID=CardPackB\nName=Test.PackB\nCost=0\nGraphic=kGraphicID_SilverNormal\n"
    "Card=HealthRations\nCard=HealthBoost\nCard=RetreatBoost\nCard=NoRetreat\nCard=EasyMines\n}\n"
    "CardPackC\n{\nID=CardPackC\nName=Test.PackC\nCost=-1\nGraphic=kGraphicID_GoldNormal\nCard=GaleForce\n}\n"
    "CardPackD\n{\nID=CardPackD\nName=Test.PackD\nCost=300\nGraphic=NoSuchGraphic\nCard=AdrenalineBoost\n}\n";

// The defaulted equality lets a test compare the whole of g_Events with a list of expected events
// in one step.
struct Event {
  std::string category, action, label;
  bool operator==(const Event&) const = default;
};
// The two recorders are installed as plain function pointers, which carry no object, so what they
// record has to live in globals. Each Shop clears both lists when it is built and leaves them
// alone when it ends, so they can still be read after it.
inline std::vector<Event> g_Events;
inline std::vector<std::string> g_Sounds;

// The last argument is dropped, so two events that differ only in it compare equal. Each of the
// three strings becomes a std::string and therefore must not be null.
inline void RecordEvent(const char* category, const char* action, const char* label, bool) {
  g_Events.push_back({category, action, label});
}
// The index is turned into the sound table's name at once, so tests can name sounds and don't
// depend on their positions in the table.
inline void RecordSound(uint32_t index) { g_Sounds.emplace_back(GetMiscSoundEntry(index)); }

inline uint32_t CountSounds(const char* name) {
  uint32_t n = 0;
  // Each comparison adds 1 or 0: for sounds a, b, a and the name "a" the sum is 1 + 0 + 1 = 2.
  for (const std::string& s : g_Sounds) n += s == name;
  return n;
}

// The instance is made by T's class object and reached through XContainer before the cast down to
// T. Both casts are unchecked, so T has to derive from XContainer and its StaticClass has to be
// the class of T itself.
template <class T>
ZelPtr<T> MakeData() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// Only one Shop may exist at a time: it installs process-wide state (the UI hooks, the analytics
// observer, the font implementation, the save root), and its destructor clears that for everyone.
struct Shop {
  // The default of 300 coins is exactly the price of pack D and three times that of pack A.
  explicit Shop(World& world, uint32_t coins = 300, const char* packText = kPacks) : w(world), ui(world) {
    for (const auto& [id, cls] :
         {std::pair{&CLSID_Q7_GenericShopScreen, Q7_GenericShopScreen::StaticClass()},
          std::pair{&CLSID_Q7_DivoreBazaarScreen, Q7_DivoreBazaarScreen::StaticClass()},
          std::pair{&CLSID_Q7_BuyCardsScreen, Q7_BuyCardsScreen::StaticClass()},
          std::pair{&CLSID_Q7_ConfirmBuyCardsScreen, Q7_ConfirmBuyCardsScreen::StaticClass()},
          std::pair{&CLSID_Q7_NewCardsScreen, Q7_NewCardsScreen::StaticClass()},
          std::pair{&CLSID_Q7_CardPackGridItem, Q7_CardPackGridItem::StaticClass()},
          std::pair{&CLSID_Q7_ShopGridItem, Q7_ShopGridItem::StaticClass()},
          std::pair{&CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass()}})
      FrontEndTest::ReplaceClass(*id, cls);
    XrmTest::SizePools(VunksGetSettingsTable());
    // The pointers returned by the Make functions are temporaries that end with their statements.
    // This vector is what keeps the descriptors alive until LoadDescriptors has used the raw
    // pointers below.
    std::vector<ZelPtr<XBaseResourceDescriptor>> held;
    held.emplace_back(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get());
    held.emplace_back(XrmTest::MakeText("Font").Get());
    ZelPtr<XMeshDescriptor> locator = XrmTest::MakeDescriptor<XMeshDescriptor>(Q7_DrawCard::kLocatorResource);
    XrmTest::SetMeshContent(locator.Get(), {{XString("In"), 0.3f}}, {{XString("Locator1")}}, false);
    held.emplace_back(locator.Get());
    // These include a sprite set for each of the three different cards of pack A. Cards found only
    // in packs B and D, such as HealthBoost, get none here.
    for (const char* name : {"HealthRationsCard", "GaleForceCard", "ReducedDamageCard", "Gold"})
      held.emplace_back(XrmTest::MakeSpriteSet(name, 128, 128).Get());
    std::vector<XBaseResourceDescriptor*> raw;
    for (auto& d : held) raw.push_back(d.Get());
    // A constructor can't use the ASSERT macros, so the outcome is kept in a flag for the test to
    // check before it relies on the resources.
    loaded = XrmTest::LoadDescriptors(kBundle, raw) == ZEL_OK;
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    // The current hooks are copied and one entry is changed, so the others that the harness may
    // have set stay in force.
    UiHooks hooks = GetUiHooks();
    hooks.playMiscSound = &RecordSound;
    SetUiHooks(hooks);
    g_Sounds.clear();
    g_Events.clear();
    Analytics::SetObserver(&RecordEvent);
    RegisterDataClasses();
    SaveData::RegisterContainerClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    // The saves and the settings dictionaries in the scenario's own folder.
    SaveManager::SetSaveRoot(folder.Path().c_str());
    (void)SaveManager::GetInstance()->Load();
    // The reset comes after the load and before the coins are set, so the balance is the one asked
    // for. If there is no save game to read, the coins are silently not set.
    data.ResetSaveData();
    if (SaveGameData* save = data.ReadSaveGameData()) save->SetCoins(coins);
    texts = CreateByClassId<TextMan>(CLSID_TextMan);
    constexpr uint8_t kSection = 78;
    const struct {
      const char *key, *text;
    } table[] = {{"FEText.NumCoins", "%NumCoins% coins"}, {"FEText.Freebie", "Free"},
                 {"FEText.Buy", "Buy"},                    {"Test.PackA", "Pack A"},
                 {"Test.PackB", "Pack B"},                 {"Test.PackC", "Pack C"},
                 {"Test.PackD", "Pack D"}};
    // AddResource reports failure with a negative value. The &= folds the results together, so one
    // failed text leaves textsAdded false whatever follows it.
    for (const auto& t : table)
      textsAdded &= GetDataResourceManager()->AddResource(t.key, t.text, kSection,
                                                          XDataResourceManager::kFlagAllowChange) >= 0;
    packs = ZelPtr<CardPackParserMan>(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
    // A null packText becomes an empty string, so LoadText gets a valid pointer and a size of 0.
    const std::string text = packText ? packText : "";
    packs->LoadText(text.data(), static_cast<uint32_t>(text.size()));
  }
  // The screens go first, while the packs and texts they may use still exist. The font
  // implementation has to be cleared in this body because glyphs is a member and is destroyed
  // right after it; the save root is likewise dropped before the scratch folder goes.
  ~Shop() {
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    packs.Reset();
    texts.Reset();
    Analytics::SetObserver(nullptr);
    SetUiHooks({});
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle(kBundle);
    SaveManager::SetSaveRoot(nullptr);
  }

  BaseScreen* Current() const { return w.frontEnd->GetCurrentScreen(); }
  template <class T>
  T* Screen() const {
    // The result is null both without a current screen and when the current one is of another
    // type, so a non-null result also proves which screen is up.
    return dynamic_cast<T*>(Current());
  }
  WindowInfo Find(const char* name) const {
    BaseScreen* s = Current();
    return UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
  }
  std::string TopName() const {
    const char* top = w.frontEnd->GetTopScreenName();
    // A std::string can't be built from a null pointer, so a missing top screen reads as an empty
    // name.
    return top ? top : "";
  }
  // The stack's entry names, bottom first.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  static SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
  static void SetCounter(const char* packId, uint32_t value) {
    Store().SetUInt(SaveDictionaryStore::kSettingsDictionary, CoinRewards::FreePackKey(packId).c_str(), value, false);
  }
  // This asks whether the entry exists and ignores its value, so a counter stored as 0 can be told
  // from one never written.
  static bool HasCounter(const char* packId) {
    uint32_t v = 0;
    return Store().TryGetUInt(SaveDictionaryStore::kSettingsDictionary, CoinRewards::FreePackKey(packId).c_str(), &v);
  }
  static uint32_t Counter(const char* packId) {
    return Store().GetUInt(SaveDictionaryStore::kSettingsDictionary, CoinRewards::FreePackKey(packId).c_str());
  }
  // What a fresh store reads from the files in the save folder.
  static uint32_t CounterOnDisk(const char* packId) {
    // A separate store is used because the shared one may hold values in memory that were not
    // written yet. The result is 0 for a missing entry as well as for a stored 0.
    SaveDictionaryStore fromDisk;
    uint32_t value = 0;
    fromDisk.TryGetUInt(SaveDictionaryStore::kSettingsDictionary, CoinRewards::FreePackKey(packId).c_str(), &value);
    return value;
  }
  // The save game as the file in the save folder holds it.
  static ZelPtr<SaveGameData> SaveOnDisk() {
    // The file is read into a new object, not the one behind data, so comparing the two shows
    // whether a change reached the disk.
    ZelPtr<SaveGameData> save = MakeData<SaveGameData>();
    SaveData::LoadGame(save.Get());
    return save;
  }
  uint32_t DeckTotal() const {
    uint32_t n = 0;
    // Copies are summed, not different cards: the contents of pack A count as 1 + 2 + 1 = 4.
    for (uint32_t card = 0; card < kNumCardIds; ++card) n += data.GetDeckCardCount(card);
    return n;
  }

  // The card-pack shop from the shop front, as a player reaches it.
  Q7_BuyCardsScreen* OpenPackShop() {
    Q7_BuyCardsScreen::ScreenStackPush();
    ui.Frames(2);
    return Screen<Q7_BuyCardsScreen>();
  }
  // The purchase screen of a pack, over the card-pack shop's entry.
  Q7_ConfirmBuyCardsScreen* OpenPurchase(uint32_t pack) {
    Q7_BuyCardsScreen* shop = OpenPackShop();
    if (!shop) return nullptr;
    // The shop pointer is not used again after the frames, since the purchase screen may have
    // replaced it by then. A null result means another screen, or none, is current.
    shop->OnPackSelected(pack);
    ui.Frames(2);
    return Screen<Q7_ConfirmBuyCardsScreen>();
  }

  World& w;
  UiWorld ui;
  // Members are destroyed in reverse order, so the folder declared here outlives the data, texts
  // and packs below it.
  VunksTest::TempFolder folder{"vunks-shop"};
  CommonGameData data;
  ZelPtr<TextMan> texts;
  ZelPtr<CardPackParserMan> packs;
  VunksTest::TestFontImp glyphs;
  bool loaded = false;
  // This starts true because the constructor only ever combines results into it with &=.
  bool textsAdded = true;
};

// The item ids of a grid's cells, in order.
inline std::vector<int32_t> Ids(GridList* grid) {
  std::vector<int32_t> ids;
  // The grid is tested before it is used, so a null grid gives an empty list.
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) ids.push_back(grid->GetItem(i)->GetId());
  return ids;
}

// The id is an item's own id and not its position in the grid; a null grid gives null.
inline Q7_CardPackGridItem* PackCell(GridList* grid, uint32_t id) {
  return grid ? Q7_CardPackGridItem::Cast(grid->FindItemById(id)) : nullptr;
}

}  // namespace ShopTest
