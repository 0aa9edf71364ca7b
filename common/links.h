#pragma once

// Web addresses the game opens. They are settings of the build.
namespace game::links {

// The store page of the maker's other games, for every language.
inline constexpr const char* kStorePage = "https://play.google.com/store/apps/developer?id=Quorvalin";

// The web page of the maker's other games shown inside the game: in Russian,
// and for every other language.
inline constexpr const char* kMoreGamesPageRussian = "https://quorvalin.com/games/ru/";
inline constexpr const char* kMoreGamesPage = "https://quorvalin.com/games/";

}  // namespace game::links
