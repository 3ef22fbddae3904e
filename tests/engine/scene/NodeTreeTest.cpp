/*
 * Checks the node tree: child order and lookup, ownership, life hooks, and changes made to the
 * tree while the engine is walking it. Ownership is shared between parents, RefPtr holders and a
 * pool that lets go of new objects when a frame is stepped. A test that expects a node to die at
 * removal therefore steps a frame first. Journal nodes record hooks and deaths as text, so one
 * comparison covers both what happened and in which order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LifeJournal.h"
#include "engine/action/ActionManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"
#include "support/PixelProbe.h"

using engine::Node;
using engine::RefPtr;

namespace {

class NodeTreeTest : public testsupport::EngineTest {};

using JournalNode = LifeJournal<Node>;

// The tests give children tags that count up in order of addition, so the result shows directly
// how drawing reorders them.
std::vector<int> tagsInDrawOrder(const Node& parent) {
    std::vector<int> tags;
    for (const Node* child : parent.getChildrenInDrawOrder()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

TEST_F(NodeTreeTest, DrawOrderSortsByZWithTiesInOrderOfAdditionAndKeepsStoredOrder) {
    Node* parent = Node::create();
    // Sorted by z, tag 4 (-3) comes first, then tag 1 (-1), tags 2 and 5 (both 0), and tags 0 and
    // 3 (both 2). The equal pairs show that the sort must be stable.
    const int zOrders[] = {2, -1, 0, 2, -3, 0};
    for (int i = 0; i < 6; ++i) {
        parent->addChild(Node::create(), zOrders[i], i);
    }
    EXPECT_EQ(tagsInDrawOrder(*parent), (std::vector<int>{4, 1, 2, 5, 0, 3}));

    // Changing z on a child already in place must re-sort the drawing order: tag 4 goes from first
    // to last.
    parent->getChildByTag(4)->setLocalZOrder(5);
    EXPECT_EQ(tagsInDrawOrder(*parent), (std::vector<int>{1, 2, 5, 0, 3, 4}));
    // The stored order is the order of addition, whatever the z.
    std::vector<int> stored;
    for (const Node* child : parent->getChildren()) {
        stored.push_back(child->getTag());
    }
    EXPECT_EQ(stored, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(NodeTreeTest, FindsByTagAndNameInOrderOfAddition) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* grandChild = Node::create();
    first->setName("twin");
    second->setName("twin");
    grandChild->setName("deep");
    // The z values are the reverse of the order of addition, so a lookup that followed drawing
    // order would find the second twin first.
    parent->addChild(first, 5, 7);
    parent->addChild(second, -5, 7);
    first->addChild(grandChild);

    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByName("twin"), first);
    // getChildByName looks at direct children only; findDescendantByName also searches below them.
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->findDescendantByName("deep"), grandChild);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    // Two children carry tag 7, and one call removes only the first match.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), second);
    parent->removeChildByName("twin");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, AddChildKeepsTheChildsTagUnlessOneIsGiven) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setTag(3);
    parent->addChild(child);
    EXPECT_EQ(child->getTag(), 3);
    Node* other = Node::create();
    parent->addChild(other, 0, 1000);
    EXPECT_EQ(other->getTag(), 1000);
}

TEST_F(NodeTreeTest, ReparentingWithARetainKeepsTheNodeAlive) {
    // Declared before the owning pointers, because locals are destroyed in reverse order and the
    // node's destructor still writes to the journal.
    Journal journal;
    RefPtr<Node> from(Node::create());
    RefPtr<Node> to(Node::create());
    RefPtr<JournalNode> moving(JournalNode::create("bubble", &journal));
    from->addChild(moving.get());
    app().step(); // the pool lets go of everything made above

    // Between the two parents only the moving pointer owns the node. The journal stays empty
    // because the node is not destroyed and was never in a running scene, so no exit hooks fire.
    moving->removeFromParentAndCleanup(false);
    EXPECT_EQ(moving->getParent(), nullptr);
    to->addChild(moving.get());
    EXPECT_EQ(moving->getParent(), to.get());
    EXPECT_TRUE(journal.empty());
}

TEST_F(NodeTreeTest, RemovedNodeWithoutOtherOwnersIsDestroyed) {
    Journal journal;
    RefPtr<Node> parent(Node::create());
    parent->addChild(JournalNode::create("child", &journal));
    // Without this frame the pool would still hold the child, and removing it would not destroy
    // it.
    app().step();
    parent->removeAllChildren();
    EXPECT_EQ(journal, (std::vector<std::string>{"child destroyed"}));
}

TEST_F(NodeTreeTest, BadTreeOperationsAreIgnored) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* stranger = Node::create();
    parent->addChild(child);

    // Counts the log lines of the four refused calls: a null child, the node itself, a child that
    // has a parent, and a loop. Adding the grandchild is valid and must add no line.
    pixelprobe::LogLines log;
    parent->addChild(nullptr);
    parent->addChild(parent);
    stranger->addChild(child); // already has a parent
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    grandchild->addChild(parent); // would close a loop
    EXPECT_EQ(log.count(), 4u) << "one line each";
    EXPECT_EQ(parent->getParent(), nullptr);
    // These removals name nothing the target holds. They come after the log count, so the test
    // fixes only that the tree stays as it was.
    parent->removeChild(nullptr);
    parent->removeChild(stranger);
    parent->removeChildByTag(12345);
    stranger->removeFromParent();
    stranger->removeAllChildren();

    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(stranger->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, OperationsOnARemovedNodeAreHarmlessAndItsDeathLeavesNothingBehind) {
    engine::Scene* scene = engine::Scene::create();
    app().runScene(scene);
    RefPtr<Node> node(Node::create());
    scene->addChild(node.get());
    node->addChild(Node::create());
    node->removeFromParent();

    // The node has no parent now, so both removals must do nothing. The RefPtr keeps it alive for
    // the calls below.
    node->removeFromParent();
    node->removeFromParentAndCleanup(false);
    int calls = 0;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                             engine::CallFunc::create([&] { ++calls; })));
    node->scheduleOnce([&](float) { ++calls; }, 0, "later");
    node->scheduleUpdate();
    node->pause();
    node->stopActionByTag(42);
    node->stopAction(nullptr);
    node->unschedule("never");
    EXPECT_EQ(node->getActionByTag(42), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    node->removeAllChildren();
    app().advance(1);
    EXPECT_EQ(calls, 0) << "a node outside the running scene does not tick";

    // Drops the last reference while the sequence and timers are still registered. The manager and
    // scheduler counts below must reach zero, or they would keep entries for a dead node.
    node.reset(); // dies with a paused action and pending timers
    app().step();
    EXPECT_EQ(engine::Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->getTaskCount(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTreeTest, AddingToTheRunningSceneEntersAtOnceThenFinishesTheTransition) {
    Journal journal;
    engine::Scene* scene = engine::Scene::create();
    app().runScene(scene);
    JournalNode* parent = JournalNode::create("parent", &journal);
    parent->addChild(JournalNode::create("child", &journal));

    // The scene is already running, so both hook passes happen inside this call. Each hook calls
    // its Base version before writing, and that version visits the children, so a child's line
    // comes before its parent's.
    scene->addChild(parent);

    EXPECT_EQ(journal,
              (std::vector<std::string>{"child enter", "parent enter", "child entered", "parent entered"}));
    EXPECT_TRUE(parent->isRunning());
    app().step(); // only the scene owns them now
    journal.clear();

    // Deaths are written parent first, unlike the hooks: the parent's own destructor body writes
    // its line before the Node part below it releases the child.
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"child leaving", "parent leaving", "child exit",
                                                 "parent exit", "parent destroyed", "child destroyed"}));
}

TEST_F(NodeTreeTest, HookThatRemovesASiblingDuringEntryIsSafe) {
    class Remover : public Node {
    public:
        static Remover* create() { return initAndAutorelease(new Remover()); }
        // Runs while the parent is still taking its children through entry, so the removal changes
        // the child list in the middle of that walk.
        void onEnter() override {
            Node::onEnter();
            if (getParent()) {
                getParent()->removeChildByTag(2);
            }
        }
    };
    engine::Scene* scene = engine::Scene::create();
    Node* parent = Node::create();
    // The remover is added ahead of its victim, so that the sibling is still in the list when the
    // remover enters.
    parent->addChild(Remover::create(), 0, 1);
    parent->addChild(Node::create(), 0, 2);
    scene->addChild(parent);

    app().runScene(scene);

    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildByTag(2), nullptr);
}

TEST_F(NodeTreeTest, ChildThatTakesASiblingOffItsParentWhenDestroyedIsSafe) {
    // Like a screen that holds a pop-up it has put on the same parent.
    class Holder : public Node {
    public:
        static Holder* create(Node* held) { return initAndAutorelease(new Holder(held)); }
        explicit Holder(Node* held) : _held(held) {}
        // Runs while the parent is itself being destroyed and releases its children. The
        // destructor body comes before the members are destroyed, so _held still keeps the other
        // node alive during the call.
        ~Holder() override { _held->removeFromParentAndCleanup(true); }

    private:
        RefPtr<Node> _held;
    };
    Journal journal;
    {
        // The inner block ends the parent's life, and with it the holder's, before the journal is
        // compared. A single line there means the held node died exactly once.
        RefPtr<Node> parent = Node::create();
        Node* held = JournalNode::create("held", &journal);
        parent->addChild(Holder::create(held));
        parent->addChild(held);
        app().step(); // the pool lets go: only the parent keeps them
    }
    EXPECT_EQ(journal, Journal{"held destroyed"});
}

TEST_F(NodeTreeTest, HomeTextAndUserObjectLiveWithTheNode) {
    RefPtr<Node> node(Node::create());
    EXPECT_EQ(node->getHomeText(), "");
    node->setHomeText("10,20");
    EXPECT_EQ(node->getHomeText(), "10,20");

    Journal journal;
    // The node must hold its own reference, since the pool lets go of the object at the next step.
    // Setting null afterwards drops that reference and destroys the object at once.
    node->setUserObject(JournalNode::create("data", &journal));
    app().step();
    EXPECT_TRUE(journal.empty());
    node->setUserObject(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"data destroyed"}));
}

} // namespace
