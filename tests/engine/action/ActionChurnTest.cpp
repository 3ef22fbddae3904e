/*
 * Drives random actions over a crowd of sibling nodes whose call-backs stop, remove, pause and
 * start things on one another while the manager is in its update. Each frame tops up the crowd,
 * starts up to three actions, steps the manager once and drains the pool. One seeded generator
 * feeds all the choices, so adding or moving a single draw changes everything that follows it.
 */
#include "ActionFixture.h"

#include <random>

using namespace engine;

namespace {

// Many nodes starting, stopping, pausing and removing each other from inside
// call-backs, in a fixed pseudo-random order. Run under the sanitizers this
// shows that no action outlives its node or is stepped after it is stopped.
class ActionChurn : public ActionFixture {
protected:
    static constexpr int kNodes = 40;

    void SetUp() override { root = makeNode(); }

    // New nodes replace removed ones; only the tree keeps them alive.
    void refill() {
        while (root->getChildrenCount() < kNodes) {
            root->addChild(Node::create());
        }
        // Without this the pool would still hold the new nodes, and a removal in a call-back could
        // not destroy them on the spot.
        AutoreleasePool::instance().drain();
    }

    // Gives null when no child is left. Call-backs can empty the tree within a frame, since
    // refill() runs only between updates, so callers must check.
    Node* pick() {
        const auto& children = root->getChildren();
        if (children.empty()) {
            return nullptr;
        }
        return children[random() % children.size()];
    }

    FiniteTimeAction* randomStep() {
        // From 0 to 19 sixtieths of a second; a zero lets a step begin and end in the same update.
        const float t = static_cast<float>(random() % 20) / 60;
        switch (random() % 12) {
        case 0:
            return MoveBy::create(t, {3, 4});
        case 1:
            return JumpTo::create(t, {10, 10}, 5, 2);
        case 2:
            return FadeOut::create(t);
        case 3:
            return Blink::create(t, 3);
        case 4:
            return EaseElasticOut::create(ScaleTo::create(t, 1.5f));
        case 5:
            return CallFunc::create([this] {
                if (Node* other = pick()) {
                    other->stopAllActions();
                }
            });
        case 6:
            return CallFunc::create([this] {
                if (Node* other = pick()) {
                    other->removeFromParentAndCleanup(true);
                }
            });
        case 7:
            return CallFunc::create([this] {
                if (Node* other = pick()) {
                    // The new action is built when the call-back runs, not here; otherwise
                    // randomAction() and randomStep() could call each other without a bound.
                    manager().addAction(randomAction(), other, false);
                }
            });
        case 8:
            return CallFunc::create([this] {
                if (Node* other = pick()) {
                    random() % 2 ? manager().pauseTarget(other) : manager().resumeTarget(other);
                }
            });
        case 9: {
            Node* other = pick();
            if (other) {
                return TargetedAction::create(other, FadeTo::create(t, 100));
            }
            return DelayTime::create(t);
        }
        case 10:
            return RemoveSelf::create();
        default:
            return DelayTime::create(t);
        }
    }

    Action* randomAction() {
        FiniteTimeAction* sequence = Sequence::create(randomStep(), randomStep(), randomStep());
        switch (random() % 4) {
        case 0:
            return Repeat::create(sequence, 1 + random() % 3);
        case 1:
            // If all three steps drew a length of zero, an endless repeat would have rounds of no
            // duration. The delay running beside them makes each round last at least 0.05 s.
            return RepeatForever::create(Spawn::create(sequence, DelayTime::create(0.05f)));
        case 2:
            return Speed::create(sequence, 0.5f + static_cast<float>(random() % 4));
        default:
            return sequence;
        }
    }

    std::minstd_rand random{20240611};
    Node* root = nullptr;
};

TEST_F(ActionChurn, NodesStoppingAndRemovingEachOtherFromCallbacks) {
    for (int frame = 0; frame < 400; ++frame) {
        refill();
        for (int i = 0; i < 3; ++i) {
            if (Node* node = pick()) {
                manager().addAction(randomAction(), node, false);
            }
        }
        // Every fiftieth frame lasts as long as 30 normal ones, so a sequence can cross several
        // steps in a single update.
        frames(1, frame % 50 == 0 ? 0.5f : kFrame);
        AutoreleasePool::instance().drain();

        size_t perNode = manager().getNumberOfRunningActionsInTarget(root);
        for (Node* child : root->getChildren()) {
            perNode += manager().getNumberOfRunningActionsInTarget(child);
        }
        // The bound is one-sided because an action on a node outside the tree would count only in
        // the manager's total.
        ASSERT_LE(perNode, manager().getNumberOfRunningActions()) << "frame " << frame;
    }
    root->removeAllChildren();
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

} // namespace
