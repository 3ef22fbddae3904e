#pragma once

namespace engine {
class Node;
}

// Placing the nodes of the module's layouts, authored on 960 x 640, in the
// window. Each does nothing for a missing node.
namespace mini_layout {

// length / of, or 1 for a size of 0 (a missing picture stays unscaled).
float ratio(float length, float of);

// Scaled to the window size in both directions.
void stretchToWindow(engine::Node* node);
// y = window height minus the node's height.
void moveToTop(engine::Node* node);
// x = window width - width / 2 - 10.
void moveToRightCorner(engine::Node* node);
// At (0, window height - height / 2), stretched to the window's width.
void placeTopBar(engine::Node* node);
// Scaled in x to the window's width.
void stretchToWindowWidth(engine::Node* node);

} // namespace mini_layout
