#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/RefPtr.h"

// The box round what one slot of a skeleton shows in a pose of one of its animations, in the
// skeleton's space; the skeleton is loaded afresh, so a running one is left alone.
inline engine::Rect slotBox(const std::string& stem, const std::string& animation, const std::string& slot) {
    engine::RefPtr<engine::SkeletonNode> node(engine::SkeletonNode::create(stem + ".json", stem + ".atlas"));
    EXPECT_TRUE(node && node->isLoaded()) << stem;
    if (!node || !node->isLoaded()) {
        return {};
    }
    node->setAnimation(0, animation, true);
    engine::Skeleton* skeleton = node->getSkeleton();
    const int shown = skeleton->data().findSlot(slot);
    EXPECT_GE(shown, 0) << stem << " has no slot " << slot;
    for (int other = 0; other < static_cast<int>(skeleton->slots().size()); ++other) {
        if (other != shown) {
            skeleton->slots()[other].attachment = nullptr;
        }
    }
    return node->getSkeletonBounds();
}
