#pragma once

#include <string>

#include "Framework/GTools.h"
#include "Framework/WexUtils.h"
#include "engine/scene/Node.h"

// Small widget helpers of the sewing step.
namespace sewing {

// Writes the node's current position as its home.
inline void storeHome(engine::Node* node) {
    if (node) {
        node->setHomeText(wex::WexUtils::pointToString(node->getPosition()));
    }
}

inline engine::Vec2 homeOf(const engine::Node* node) {
    return wex::WexUtils::toPoint(node->getHomeText());
}

// "Img_Point" and 3 give "Img_Point3".
inline std::string numbered(const std::string& prefix, int number) {
    return prefix + std::to_string(number);
}

inline engine::Vec2 worldPoint(const engine::Node* node) {
    return GTools::getInstance()->toWorldPoint(node);
}

// The drawn height, cut to whole units (a zipper's length, a button's size).
inline int heightOf(const engine::Node* node) {
    return static_cast<int>(node->getContentSize().height * node->getScaleY());
}

} // namespace sewing
