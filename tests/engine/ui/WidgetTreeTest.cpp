/*
 * Checks widget lookup by name, cloning, reparenting and list layout on small node trees built in
 * memory. The first three tests start from the same kind of Tree, whose repeated names, mixed
 * z-orders and plain node make the search order and the copy rules visible; the list test builds
 * its own rows. Nodes are reference counted and kept by a parent, a RefPtr or an explicit retain,
 * so one of these must be in place before the autorelease pool is drained.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetSearch.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The tag is what tells two widgets of the same name apart in the expectations below.
Widget* named(const std::string& name, int tag = -1) {
    Widget* widget = Panel::create();
    widget->setName(name);
    widget->setTag(tag);
    return widget;
}

// root
//   Panel_A            (tag 1)
//     Img_Lock         (tag 11)
//   Panel_B
//     Img_Lock         (tag 21)
//   plain Node
//     Img_Hidden       (under a non-widget: not searched)
struct Tree {
    Tree() {
        root = named("root");
        // root is a raw pointer and has no parent, so this reference keeps the tree alive as long
        // as the Tree object, even when a test drains the pool.
        holder = root;
        Widget* a = named("Panel_A", 1);
        a->addChild(named("Img_Lock", 11));
        Widget* b = named("Panel_B");
        b->addChild(named("Img_Lock", 21));
        Node* plain = Node::create();
        plain->addChild(named("Img_Hidden"));
        root->addChild(a, 5); // z-order does not change the search order
        root->addChild(b, -5);
        root->addChild(plain);
    }
    Widget* root;
    RefPtr<Widget> holder;
};

} // namespace

TEST(WidgetTree, FindByNameIsDepthFirstInOrderOfAdditionThroughWidgetsOnly) {
    Tree tree;
    EXPECT_EQ(findWidgetByName(tree.root, "Img_Lock")->getTag(), 11);
    // Starting from Panel_B puts the first Img_Lock out of reach, so the same name now gives tag
    // 21.
    EXPECT_EQ(findWidgetByName(findWidgetByName(tree.root, "Panel_B"), "Img_Lock")->getTag(), 21);
    EXPECT_EQ(findWidgetByName(tree.root, "Img_Hidden"), nullptr);
    EXPECT_EQ(findWidgetByName(tree.root, "missing"), nullptr);
    EXPECT_EQ(findWidgetByName(nullptr, "root"), nullptr);
    // This variant looks at direct children: Img_Lock is a grandchild of root and is not found,
    // while Panel_A is.
    EXPECT_EQ(findChildWidgetByName(tree.root, "Img_Lock"), nullptr);
    EXPECT_EQ(findChildWidgetByName(tree.root, "Panel_A")->getTag(), 1);
}

TEST(WidgetTree, CloneCopiesWidgetChildrenAndPropertiesButNotOtherNodes) {
    Tree tree;
    tree.root->setPosition(10, 20);
    tree.root->setScale(2, 3);
    tree.root->setOpacity(100);
    tree.root->setHomeText("{10.000000,20.000000}");
    int calls = 0;
    tree.root->setTouchEnabled(true);
    tree.root->addTouchEventListener([&](Ref*, TouchEventType) { ++calls; });

    Widget* copy = tree.root->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<Panel*>(copy), nullptr);
    EXPECT_EQ(copy->getName(), "root");
    EXPECT_EQ(copy->getPosition(), Vec2(10, 20));
    EXPECT_EQ(copy->getScaleY(), 3);
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_EQ(copy->getHomeText(), "{10.000000,20.000000}");
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getChildrenCount(), 2u); // the plain node is not copied
    EXPECT_EQ(findWidgetByName(copy, "Img_Lock")->getTag(), 11);
    EXPECT_EQ(copy->getChildByName("Panel_A")->getLocalZOrder(), 5);
    // Different pointers show that the children were cloned too, not shared between the two trees.
    EXPECT_NE(findWidgetByName(copy, "Img_Lock"), findWidgetByName(tree.root, "Img_Lock"));
    copy->setTouchEnabled(false);
    tree.root->setTouchEnabled(false);
}

TEST(WidgetTree, WidgetTakenOutOfItsTreeLivesOnElsewhere) {
    Tree tree;
    Widget* panelB = findWidgetByName(tree.root, "Panel_B");
    // This reference carries Panel_B over the time without a parent. It is given back after other
    // has taken the panel as a child; releasing before that could destroy it.
    panelB->retain();
    panelB->removeFromParentAndCleanup(false);
    AutoreleasePool::instance().drain();
    Widget* other = named("other");
    other->addChild(panelB);
    panelB->release();
    EXPECT_EQ(findWidgetByName(other, "Img_Lock")->getTag(), 21);
    EXPECT_EQ(findWidgetByName(tree.root, "Panel_B"), nullptr);
}

TEST(WidgetTree, ListViewLaysItemsOutAndTakesACopyOfARow) {
    ListView* list = ListView::create();
    list->setContentSize(Size(300, 200));
    Widget* row = named("Panel_Row");
    row->setContentSize(Size(300, 80));
    list->pushBackCustomItem(row);
    Widget* second = named("second");
    second->setContentSize(Size(300, 50));
    list->setItemsMargin(10);
    list->pushBackCustomItem(second);
    // Positions count upwards from the bottom of the 200 high list: the first row sits at 200 - 80
    // = 120, the second at 120 - 10 - 50 = 60.
    EXPECT_EQ(row->getPosition(), Vec2(0, 120));
    EXPECT_EQ(second->getPosition(), Vec2(0, 60));

    // Take the row out and add a copy of it back as the only item.
    Widget* copy = row->clone();
    // The list may hold the last reference to row, so row must not be used after this call.
    list->removeAllItems();
    list->pushBackCustomItem(copy);
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItem(0)->getName(), "Panel_Row");
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 120));

    list->setDirection(ListView::Direction::Horizontal);
    // Items in a horizontal list are still aligned to the top edge: 200 - 80 = 120.
    EXPECT_EQ(copy->getPosition(), Vec2(0, 120));
}
