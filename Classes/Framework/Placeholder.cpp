namespace game {
void linkAnchor() {}
} // namespace game
