/*
 * Finds out which screen is showing, from the director's running scene, its children and the
 * transition in progress.
 */
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

// The screen of that class on a scene, or null.
template <typename T> T* screenOf(engine::Node* scene) {
    if (!scene) {
        return nullptr;
    }
    // Only direct children are searched, and the first match wins.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<T*>(child)) {
            return screen;
        }
    }
    return nullptr;
}

inline engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

inline bool fading() {
    return engine::Director::getInstance()->getTransition() != nullptr;
}
