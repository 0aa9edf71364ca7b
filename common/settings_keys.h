#pragma once

// The names of the settings the game keeps. Per-level keys are built by the
// level-set table (level_sets.h).
namespace game::keys {

inline constexpr const char* kIsNewDesign = "isNewDesign";  // 1 = the new design
inline constexpr const char* kLanguage = "Language";        // "RUSSIAN" or "ENGLISH"
inline constexpr const char* kReklam = "Reklam";            // boards opened since launch, up to 1
inline constexpr const char* kSound = "Sound";              // 0 = effects on
inline constexpr const char* kTheme = "Theme";              // new design: 0 day, else night
inline constexpr const char* kStatus = "Status";            // the current level set
inline constexpr const char* kTotalCount = "TotalCount";    // running score total
inline constexpr const char* kWebUrl = "WebUrl";            // more-games page: its first page has loaded

inline constexpr const char* kRussian = "RUSSIAN";
inline constexpr const char* kEnglish = "ENGLISH";

}  // namespace game::keys
