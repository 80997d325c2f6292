#pragma once
// The persistent keys several screens share, declared once, and how their numbers are read.
#include <string>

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
