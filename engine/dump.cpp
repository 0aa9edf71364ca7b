/*
 * Turns a node tree into indented text, with a parent's line ahead of its children's. dumpTree
 * starts the recursion and dumpNode carries it on over one shared stream: the fixed fields go
 * straight out, while the optional ones are gathered in a list first, so that their order can
 * still be changed. Positions, sizes and scales are spelled by formatNumber.
 */
#include "engine/dump.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

std::string formatNumber(double value) {
    // NaN fails both comparisons and so ends up in the last case.
    if (!std::isfinite(value)) return value > 0 ? "inf" : (value < 0 ? "-inf" : "nan");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string s = buffer;
    // 12.50 becomes 12.5; in 100.00 the point stops the stripping, so the result is 100 and not 1.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // -0.001 prints as -0.00 and is stripped to -0, which would differ from a plain zero.
    if (s == "-0") s = "0";
    return s;
}

namespace {
std::string pair(double a, double b) { return "(" + formatNumber(a) + "," + formatNumber(b) + ")"; }

void dumpNode(const Node* node, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node->typeName() << " tag=" << node->getTag()
        << " z=" << node->getLocalZOrder() << " pos=" << pair(node->getPositionX(), node->getPositionY())
        << " world=";
    const Vec2 world = node->getWorldPosition();
    out << pair(world.x, world.y);
    std::vector<std::string> attributes;
    node->describe(attributes);
    const bool colourLayer = dynamic_cast<const LayerColor*>(node) != nullptr;
    const bool label = dynamic_cast<const Label*>(node) != nullptr;
    const Size& size = node->getContentSize();
    if (size.width != 0 || size.height != 0) attributes.push_back("size=" + pair(size.width, size.height));
    if (node->getScaleX() != 1.0f || node->getScaleY() != 1.0f) {
        attributes.push_back("scale=" + pair(node->getScaleX(), node->getScaleY()));
    }
    // A colour layer shows its opacity even at 255; below, colour layers and labels show their
    // color even when it is white.
    if (node->getOpacity() != 255 || colourLayer) attributes.push_back("opacity=" + std::to_string(node->getOpacity()));
    const Color3B& c = node->getColor();
    if (colourLayer || label || !(c == Color3B::white())) {
        attributes.push_back("color=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
                             ")");
    }
    if (!node->isVisible()) attributes.push_back("hidden");
    // "disabled" comes last, after the common attributes.
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (*it == "disabled") {
            // The erase invalidates the iterator, so the loop has to end here.
            attributes.erase(it);
            attributes.push_back("disabled");
            break;
        }
    }
    for (const auto& a : attributes) out << ' ' << a;
    out << '\n';
    for (const auto& child : node->getChildren()) dumpNode(child.get(), depth + 1, out);
}
}  // namespace

std::string dumpTree(const Node* root) {
    std::ostringstream out;
    if (root != nullptr) dumpNode(root, 0, out);
    return out.str();
}

}  // namespace engine
