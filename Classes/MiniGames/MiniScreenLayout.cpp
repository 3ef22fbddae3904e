/*
 * Places and stretches layout nodes against the window size, which is read anew on each call. The
 * node functions ignore null, so the result of a widget search can be passed in directly.
 */
#include "MiniGames/MiniScreenLayout.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace mini_layout {

namespace {

Size windowSize() {
    return Director::getInstance()->getWinSize();
}

} // namespace

// A divisor of 0 or less gives 1, so a node without a size keeps a plain scale; 960 over 640 gives
// 1.5.
float ratio(float length, float of) {
    return of > 0 ? length / of : 1;
}

void stretchToWindow(Node* node) {
    if (node) {
        const Size size = node->getContentSize();
        node->setScale(ratio(windowSize().width, size.width), ratio(windowSize().height, size.height));
    }
}

void moveToTop(Node* node) {
    if (node) {
        node->setPositionY(windowSize().height - node->getContentSize().height);
    }
}

void moveToRightCorner(Node* node) {
    if (node) {
        node->setPositionX(windowSize().width - node->getContentSize().width / 2 - 10);
    }
}

void placeTopBar(Node* node) {
    if (node) {
        node->setPosition(0, windowSize().height - node->getContentSize().height / 2);
        stretchToWindowWidth(node);
    }
}

void stretchToWindowWidth(Node* node) {
    if (node) {
        node->setScaleX(ratio(windowSize().width, node->getContentSize().width));
    }
}

} // namespace mini_layout
