#pragma once

namespace engine {

// Key codes delivered to keyboard listeners. Back is the system back key
// (Escape on the desktop).
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Enter = 35,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    Menu = 15,
};

} // namespace engine
