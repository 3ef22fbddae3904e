#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

// Real nodes and the director's action manager, stepped frame by frame in
// virtual time.
class ActionFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void TearDown() override {
        for (auto& node : _nodes) {
            manager().removeAllActionsFromTarget(node.get());
            manager().resumeTarget(node.get());
        }
        _nodes.clear();
        engine::AutoreleasePool::instance().drain();
    }

    engine::ActionManager& manager() { return *engine::Director::getInstance()->getActionManager(); }

    engine::Node* makeNode() {
        engine::Node* node = engine::Node::create();
        _nodes.emplace_back(node);
        return node;
    }

    // Starts an action as a node in the running scene would.
    engine::Action* run(engine::Node* node, engine::Action* action) {
        manager().addAction(action, node, false);
        return action;
    }

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            manager().update(dt);
        }
    }

private:
    std::vector<engine::RefPtr<engine::Node>> _nodes;
};
