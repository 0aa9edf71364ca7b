#pragma once

#include <string>

namespace engine {

class Node;

// The node tree below `root`, one node a line, indented two spaces a level:
// `Type tag=T z=Z pos=(X,Y) world=(X,Y)` and, where they apply, frame, file,
// text, size, scale, opacity, color, hidden, disabled.
std::string dumpTree(const Node* root);

// A number with at most two decimals, C locale, no trailing zeros.
std::string formatNumber(double value);

}  // namespace engine
