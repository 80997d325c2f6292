#pragma once
// Process-wide game state that screens hand to each other, and the persistent keys they share.
// Everything runs on the game thread; nothing here needs a lock.
#include <string>

// --- global game variables (values at every cold start) ---
extern int LanguageID;                 // 10; 0..11, 11 = any other device language (treated as English)
extern int music;                      // 1 = sound on
extern int totalGameCoin;              // cache of "TotalCoinsInGame"
extern int RemainingMinigameToPlay;    // badge count
extern int Which_Phase;                // 1 main screen is the base, 2 level selection is
extern int var_which_level;            // 2 after level selection / drawing pad, 3 after other screens
extern bool islanguageopen;            // the language pop-up is open on level selection
extern int android_chk_mini_level;     // 0 none, 1 picker or language pop-up open, 2 coin popup open
extern int android_chk_shop_level;     // photo booth: coin popup open
extern int android_chk_shop_levelmini; // the picker is open inside the coin popup
extern bool isComeFromToolsShopScreen; // the picker was opened from the coin popup
extern int var_selected_dress;         // 1
extern int var_tablecloth;             // 1
extern int var_bullon;                 // 1
extern int var_flower;                 // 1
extern int var_kettle;                 // 1
extern bool var_chk_flower;            // false
extern bool var_chk_kettle;            // false
extern int var_cap_color[6];           // slots 1..5, 0
extern int var_cap_flower[6];          // slots 1..5, 0
extern int R[6], G[6], B[6];           // slots 1..5, 255
extern float ScalePixels;              // 100.0
extern int var_timer;                  // 60
extern int var_score;                  // 0
extern int Current_Level_Score;        // 0

// Puts every global back to its cold-start value (tests boot the game many times in one process).
void resetGameGlobals();
// The cap state as at launch: R, G, B 255 and no cap or ribbon for slots 1..5.
void resetCapState();
// The party choices as the main screen resets them on every build.
void resetPartyChoices();

// --- persistent keys shared by several screens ---
namespace keys {
inline constexpr const char* isGameLaunchFirstTime = "isGameLaunchFirstTime";
inline constexpr const char* TotalCoinsInGame = "TotalCoinsInGame";
inline constexpr const char* RemainingMinigameToPlay = "RemainingMinigameToPlay";
inline constexpr const char* RemainingMiniGameToPlay_N = "RemainingMiniGameToPlay_%d";   // N = 1..6
inline constexpr const char* IsLocalAppLanguage = "IsLocalAppLanguage";
inline constexpr const char* MyMultiLanguageID = "MyMultiLanguageID";
inline constexpr const char* RewardDate = "RewardDate";
inline constexpr const char* RewardMonth = "RewardMonth";
inline constexpr const char* RewardYear = "RewardYear";
inline constexpr const char* NoofDay = "NoofDay";
inline constexpr const char* isRewardsOpenToday_D = "isRewardsOpenToday%d";   // D = 1..31
inline constexpr const char* isEnabled_D = "isEnabled%d";                     // D = 1..31
inline constexpr const char* LastDate = "LastDate";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* isPurchase_N = "isPurchase%d";                   // N = 1..7
inline constexpr const char* Scale_Ratio = "Scale_Ratio";
inline constexpr const char* Ad_Gravity_Bottom = "Ad_Gravity_Bottom";
inline constexpr const char* isAdColonyAdAvailable = "isAdColonyAdAvailable";
inline constexpr const char* MyScoreSumOn = "MyScoreSumOn";   // number sums: the score carried to the next board
inline constexpr const char* isRestartSum = "isRestartSum";   // number sums: play goes on onto a next board
}  // namespace keys

namespace keys {
// A number from the store, read into the range the game gives its key ("TotalCoinsInGame" 0 and up,
// "NoofDay" 0 and up, "RemainingMinigameToPlay" 0..6, each "RemainingMiniGameToPlay_%d" 0..2): a file
// with a good checksum can still hold any int. Other keys read as stored.
int readInt(const std::string& key);
// a + b, held within a key's range of 0..INT_MAX instead of wrapping.
int addWithin(int a, int b);
}  // namespace keys

#include "frame/NumberedName.h"
// A numbered key such as keys::isEnabled_D with n ("isEnabled7"); key lookups read better by this name.
inline std::string numberedKey(const char* pattern, int n) { return numberedName(pattern, n); }
