#pragma once

namespace engine {
class Node;
}

// Adds a pop-up at z-order 10 of the running scene: through the working
// day's pop-up layer when the working day runs, straight onto any other
// scene (the title screen) otherwise.
void showPopupLayer(engine::Node* popup);
