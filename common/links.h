#pragma once

// Web addresses the game opens. They are settings of the build.
namespace game::links {

// The store page of the maker's other games, for every language.
inline constexpr const char* kStorePage = "https://play.google.com/store/apps/developer?id=Quorvalin";

}  // namespace game::links
