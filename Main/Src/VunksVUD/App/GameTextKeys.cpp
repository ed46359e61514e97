/*
 * Builds one flat list of string-table keys by handing the same vector, by reference, to the
 * static collector of one class after another and to a few free functions. Two kinds of key are
 * not read from such a collector: the speech banks' and the card packs' keys are generated by
 * loops that ask for a count and then for each index. The function keeps no state of its own and
 * returns nothing, so the caller's vector is the whole result. It does no sorting, filtering or
 * checking, which leaves duplicates and the comparison with the tables to whoever calls it.
 */
#include "VunksVUD/App/GameTextKeys.h"

#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/App/SaveGameUI.h"
#include "VunksVUD/App/StartUp.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/ShopItemData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudCommentary.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/Q7_CrateHudMan.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Hud/TurnTimerWidget.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "VunksVUD/Online/AchievementsMan.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountHelpScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountUsernameScreen.h"
#include "VunksVUD/Screens/Account/Q7_ForgotPasswordScreen.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"
#include "VunksVUD/Screens/Online/Q7_InviteFriendsPanel.h"
#include "VunksVUD/Screens/Online/Q7_Duzuz3FriendListPanel.h"
#include "VunksVUD/Screens/Online/AsyncGameInfoPanel.h"
#include "VunksVUD/Screens/Cards/Q7_MyCardsScreen.h"
#include "VunksVUD/Screens/Cards/RandomHandScreen.h"
#include "VunksVUD/Screens/Cards/SelectHandScreen.h"
#include "VunksVUD/Screens/Cards/SelectCardsScreen.h"
#include "VunksVUD/Screens/Cards/SetWindScreen.h"
#include "VunksVUD/Screens/Cards/CardsInPlayScreen.h"
#include "VunksVUD/Screens/Cards/ScrapCardScreen.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Screens/Q7_OptionsScreen.h"
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"
#include "VunksVUD/Screens/Online/Q7_AchievementScreen.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Screens/Q7_HowToPlayScreen.h"
#include "VunksVUD/Screens/CampaignIntroScreen.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/PopupConfirmWindow.h"
#include "VunksVUD/Ui/Q7_GradeGridItem.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "VunksVUD/Ui/Q7_SelectorGridItem.h"
#include "VunksVUD/Ui/TextBlock.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountSignupScreen.h"
#include "VunksVUD/Screens/Account/Q7_CloudSaveModePanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGlobalConquestScreen.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Screens/Q7_PlayScreen.h"
#include "VunksVUD/Screens/QuickStartScreen.h"
#include "VunksVUD/Screens/Older/HelpScreen.h"
#include "VunksVUD/Screens/Older/HudAdjustScreen.h"
#include "VunksVUD/Screens/Older/OlderTextMenus.h"
#include "VunksVUD/Screens/Older/SoundScreen.h"
#include "VunksVUD/Screens/Older/BaseMultiPlayerScreen.h"
#include "VunksVUD/Screens/Older/CreditsScreen.h"
#include "VunksVUD/Screens/Older/OptionsScreen.h"
#include "VunksVUD/Screens/Older/Q7_NewVersionScreen.h"
#include "VunksVUD/Screens/Older/SinglePlayerScreen.h"
#include "VunksVUD/Screens/Older/StartScreen.h"
#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksiPhoneZIZ/Classes/PlatformTextKeys.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Screens/SetupScreens/BonusWeaponScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"
#include "VunksVUD/Screens/SetupScreens/PlayScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_MatchSettingsPanel.h"
#include "VunksVUD/Screens/SetupScreens/SurvivalScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_BodyCountScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_PracticeScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_CampaignScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_HotSeatScreen.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GenericGameScreen.h"
#include "VunksVUD/Screens/Online/AsyncAbortScreen.h"
#include "VunksVUD/Screens/Online/AsyncResultsScreen.h"
#include "VunksVUD/Screens/Online/AsyncSendingScreen.h"
#include "VunksVUD/Screens/Online/ClashvalesGamesScreen.h"
#include "VunksVUD/Screens/Online/FindFriendlyGameScreen.h"
#include "VunksVUD/Screens/Online/PlayClashvalesScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameTypeScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchMakingScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/Online/Q7_AsyncReceiveScreen.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayersScreen.h"
#include "VunksVUD/Screens/Online/Q7_SocialScreen.h"
#include "VunksVUD/Screens/Online/AsyncGamesPanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Results/PlayerReview.h"
#include "VunksVUD/Screens/Results/Q7_NewPostRoundScreen.h"
#include "VunksVUD/Shop/Q7_BuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_CardPackGridItem.h"
#include "VunksVUD/Shop/Q7_ConfirmBuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_DailyBonusPanel.h"
#include "VunksVUD/Shop/Q7_DivoreBazaarScreen.h"
#include "VunksVUD/Shop/Q7_GenericShopScreen.h"

// The vector belongs to the caller and is not cleared here, so a caller that wants only the game's
// keys passes an empty one. A key that two collectors both list is not merged by this function
// either: it can stand in the result twice, and the size of the vector is therefore no count of
// distinct keys.
void CollectGameTextKeys(std::vector<std::string>& keys) {
  // From here on the calls run straight through with no condition except the developer switch, and
  // none of them reports anything back to this function. A class whose call is left out causes no
  // error here; its keys are simply absent from the result, and a check that walks the vector has
  // nothing to look up for them.
  TextMan::CollectTextKeys(keys);
  CommonGameData::CollectTextKeys(keys);
  CloudFileMan::CollectTextKeys(keys);
  StartUp::CollectTextKeys(keys);
  GameLogic::CollectTextKeys(keys);
  SaveGameUI::CollectTextKeys(keys);
  BaseTurnLogic::CollectTextKeys(keys);
  PauseScreen::CollectTextKeys(keys);
  // The one class here whose collector does not go by the common name CollectTextKeys.
  // BaseTurnLogic's list is gathered separately two calls earlier, so this call does not stand in
  // for that one, and both have to stay.
  TurnLogic::CollectSurvivalTextKeys(keys);
  Vunk::CollectTextKeys(keys);
  StatsMan::CollectTextKeys(keys);
  CardsMan::CollectTextKeys(keys);
  ReplayMan::CollectTextKeys(keys);
  HudCommentary::CollectTextKeys(keys);
  HudMan::CollectTextKeys(keys);
  tNetPlayer::CollectTextKeys(keys);
  NetworkMan::CollectTextKeys(keys);
  TurnBasedMatchHelper::CollectTextKeys(keys);
  Q7_CrateHudMan::CollectTextKeys(keys);
  Q7_HotSeatTextBox::CollectTextKeys(keys);
  TurnTimerWidget::CollectTextKeys(keys);
  WeaponsPanelScreen::CollectTextKeys(keys);
  BonusWeaponScreen::CollectTextKeys(keys);
  Q7_GameStyles_Main::CollectTextKeys(keys);
  Q7_MatchSettingsPanel::CollectTextKeys(keys);
  SurvivalScreen::CollectTextKeys(keys);
#if VUNKS_DEVELOPER
  // Compiled in only when VUNKS_DEVELOPER is non-zero. The preprocessor reads an undefined name in
  // #if as 0, so a build that never defines it also leaves this call out. The gathered list
  // therefore differs between the two kinds of build, and a key that only PlayScreen lists goes
  // unchecked outside a developer build.
  PlayScreen::CollectTextKeys(keys);
#endif
  Q7_GenericGameScreen::CollectTextKeys(keys);
  Q7_CampaignScreen::CollectTextKeys(keys);
  Q7_BodyCountScreen::CollectTextKeys(keys);
  Q7_HotSeatScreen::CollectTextKeys(keys);
  Q7_PracticeScreen::CollectTextKeys(keys);
  FrontendMan::CollectTextKeys(keys);
  PopupConfirmWindow::CollectTextKeys(keys);
  TextBlock::CollectTextKeys(keys);
  Q7_MultiLineText::CollectTextKeys(keys);
  Q7_SelectorGridItem::CollectTextKeys(keys);
  Q7_PopUpPanel::CollectTextKeys(keys);
  Q7_TeamButton::CollectTextKeys(keys);
  Q7_BroadcastPopup::CollectTextKeys(keys);
  AchievementsMan::CollectTextKeys(keys);
  Q7_MainMenuScreen::CollectTextKeys(keys);
  // A different class from the PlayScreen inside the developer switch above: this call is made in
  // every build, so the one cannot replace the other.
  Q7_PlayScreen::CollectTextKeys(keys);
  Q7_TeamSettingsScreen::CollectTextKeys(keys);
  // The two login screens are separate classes with a collector each. The names differ only in the
  // final 2, which makes it easy to take one of these two lines for a repeat and delete it.
  Q7_AccountLoginScreen2::CollectTextKeys(keys);
  Q7_AccountLoginScreen::CollectTextKeys(keys);
  Q7_AccountSignupScreen::CollectTextKeys(keys);
  Q7_CloudSaveModePanel::CollectTextKeys(keys);
  Q7_AsyncGlobalConquestScreen::CollectTextKeys(keys);
  Q7_HowToPlayScreen::CollectTextKeys(keys);
  Q7_CreditsScreen::CollectTextKeys(keys);
  CampaignIntroScreen::CollectTextKeys(keys);
  Q7_GradeGridItem::CollectTextKeys(keys);
  QuickStartScreen::CollectTextKeys(keys);
  Q7_PlayerHubScreen::CollectTextKeys(keys);
  Q7_LeaderboardsScreen::CollectTextKeys(keys);
  Q7_AchievementScreen::CollectTextKeys(keys);
  // The notices of the hub's notification list, which the web service names by key.
  CollectNotificationTextKeys(keys);
  ServerMan::CollectTextKeys(keys);
  Q7_OptionsScreen::CollectTextKeys(keys);
  Q7_AvatarSelectionPanel::CollectTextKeys(keys);
  // The contact cell's invite-friends panel.
  Q7_InviteFriendsPanel::CollectTextKeys(keys);
  AsyncGameInfoPanel::CollectTextKeys(keys);
  // The social-network friend picker.
  Q7_FacebookFriendSelectionPanel::CollectTextKeys(keys);
  // The older screens that only the screen switch opens.
  HudAdjustScreen::CollectTextKeys(keys);
  HelpScreen::CollectTextKeys(keys);
  SoundScreen::CollectTextKeys(keys);
  // No header included above is named after SettingsScreen, SaveLoadScreen or MoviesSelect, so the
  // declarations of these three classes arrive through a header with another name. An include
  // whose own name is not used in this function may therefore still be needed for it to compile.
  SettingsScreen::CollectTextKeys(keys);
  SaveLoadScreen::CollectTextKeys(keys);
  MoviesSelect::CollectTextKeys(keys);
  Q7_MyCardsScreen::CollectTextKeys(keys);
  Q7_GenericShopScreen::CollectTextKeys(keys);
  Q7_DivoreBazaarScreen::CollectTextKeys(keys);
  Q7_BuyCardsScreen::CollectTextKeys(keys);
  Q7_CardPackGridItem::CollectTextKeys(keys);
  Q7_ConfirmBuyCardsScreen::CollectTextKeys(keys);
  Q7_DailyBonusPanel::CollectTextKeys(keys);
  SelectHandScreen::CollectTextKeys(keys);
  SelectCardsScreen::CollectTextKeys(keys);
  SetWindScreen::CollectTextKeys(keys);
  CardsInPlayScreen::CollectTextKeys(keys);
  ScrapCardScreen::CollectTextKeys(keys);
  RandomHandScreen::CollectTextKeys(keys);
  Q7_NewVersionScreen::CollectTextKeys(keys);
  // Not to be confused with QuickStartScreen or StartUp, which are classes of their own and are
  // collected further up.
  StartScreen::CollectTextKeys(keys);
  SinglePlayerScreen::CollectTextKeys(keys);
  BaseMultiPlayerScreen::CollectTextKeys(keys);
  // CreditsScreen and OptionsScreen, the next two calls, share their names with Q7_CreditsScreen
  // and Q7_OptionsScreen but for the prefix. Each of the four is a class with its own collector,
  // so the older pair is gathered in addition to the Q7_ pair.
  CreditsScreen::CollectTextKeys(keys);
  OptionsScreen::CollectTextKeys(keys);
  Q7_NewPostRoundScreen::CollectTextKeys(keys);
  PlayerReview::CollectTextKeys(keys);
  // The asynchronous mode's own screens.
  AsyncSendingScreen::CollectTextKeys(keys);
  AsyncResultsScreen::CollectTextKeys(keys);
  AsyncAbortScreen::CollectTextKeys(keys);
  PlayClashvalesScreen::CollectTextKeys(keys);
  ClashvalesGamesScreen::CollectTextKeys(keys);
  FindFriendlyGameScreen::CollectTextKeys(keys);
  Q7_AsyncMatchSettingsScreen::CollectTextKeys(keys);
  Q7_AsyncGameTypeScreen::CollectTextKeys(keys);
  Q7_AsyncViewUserScreen::CollectTextKeys(keys);
  Q7_AsyncGameButton_GridItem::CollectTextKeys(keys);
  Q7_AsyncScreen::CollectTextKeys(keys);
  AsyncGamesPanel::CollectTextKeys(keys);
  Q7_AsyncMatchMakingScreen::CollectTextKeys(keys);
  Q7_FriendSearchMan::CollectTextKeys(keys);
  Q7_AsyncFindOpponentScreen::CollectTextKeys(keys);
  Q7_FriendsList::CollectTextKeys(keys);
  Q7_SocialScreen::CollectTextKeys(keys);
  Q7_RecentPlayersScreen::CollectTextKeys(keys);
  Q7_AsyncReceiveScreen::CollectTextKeys(keys);
  Q7_Duzuz3FriendListPanel::CollectTextKeys(keys);
  // The forgotten-password screen.
  Q7_ForgotPasswordScreen::CollectTextKeys(keys);
  // The account help page and the new-account screen.
  Q7_AccountHelpScreen::CollectTextKeys(keys);
  // The e-mail and username screens are asked separately from Q7_AccountSignupScreen, which was
  // collected with the login screens above. A key added for one of them belongs in that class's
  // own list to be picked up by its call.
  Q7_AccountEmailScreen::CollectTextKeys(keys);
  Q7_AccountUsernameScreen::CollectTextKeys(keys);
  // The customisation catalogue's speech banks are shown by their text keys.
  for (int32_t b = 0; b < GetSpeechBankCount(); ++b) keys.emplace_back(GetSpeechBankTextKey(static_cast<uint32_t>(b)).c_str());
  // An ordinary collector call that happens to stand between the two loops; neither loop uses
  // anything from it.
  AttractScreen::CollectTextKeys(keys);
  // The card packs' names and descriptions, as the shop's catalogue and CardPacks.txt key them.
  for (int32_t i = 0; i < ShopItemData::CountItemsOfType(kContentCardPack); ++i) {
    // The index runs from 0 to one below the count, and the count is asked when the function runs.
    // With three packs, i takes 0, 1 and 2 and six strings are added; with none, the body never
    // runs and nothing signals it, so the shop's data has to be in place before the call. Building
    // a std::string from c_str() copies the characters, so the entry stays valid after the value
    // returned by GetNameKey is gone.
    keys.emplace_back(ShopItemData::GetNameKey(kContentCardPack, i).c_str());
    // Uses the same type and index as the name, so each pack's two keys lie side by side: name 0,
    // description 0, name 1, description 1, and so on.
    keys.emplace_back(ShopItemData::GetDescKey(kContentCardPack, i).c_str());
  }
  // A free function declared in the header from the VunksiPhoneZIZ tree, not a class's collector.
  // It appends to the same vector, so the platform's keys are not marked off from the game's in
  // the result.
  CollectPlatformTextKeys(keys);
}
