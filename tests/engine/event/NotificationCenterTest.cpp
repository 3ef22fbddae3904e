/*
 * Checks what a NotificationCenter does with a post: which handlers run, in what order, and what
 * happens when a handler posts again or changes the observer list in the middle of a post. In the
 * fixture's tests the screens serve as target keys, handlers append labels to one list, and the
 * list is compared with the calls expected after a few posts. Those tests use the fixture's own
 * centre rather than the shared instance, so their registrations do not carry over from one test
 * to the next.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"

using engine::NotificationCenter;
using engine::Ref;

namespace {

struct Screen : Ref {};

// A fresh centre per test and a record of who was called with what.
class Notifications : public testing::Test {
protected:
    void observe(Screen& screen, const std::string& name, const std::string& label) {
        _center.addObserver(
            &screen, [this, label](Ref*) { _calls.push_back(label); }, name);
    }

    NotificationCenter _center;
    Screen _a, _b, _c;
    std::vector<std::string> _calls;
};

// b is added before a, so the result shows the order of registration and not that of the members.
// Four of the five posts match nobody: one differs in case, one has a trailing space, one is only
// a prefix and one has no observer at all.
TEST_F(Notifications, MatchesTheExactNameAndCallsObserversInTheOrderAdded) {
    observe(_b, "ENotify_RefreshCoin", "b");
    observe(_a, "ENotify_RefreshCoin", "a");
    observe(_c, "ENotify_RefreshItem", "c");
    _center.postNotification("ENotify_RefreshCoin");
    _center.postNotification("enotify_refreshcoin");
    _center.postNotification("ENotify_RefreshCoin ");
    _center.postNotification("ENotify_Refresh");
    _center.postNotification("nobody listens");
    EXPECT_EQ(_calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(Notifications, DeliversThePostedObject) {
    std::vector<std::string> seen;
    _center.addObserver(
        &_a,
        [&](Ref* object) {
            // dynamic_cast turns a null pointer into null, so a post without an object fails both
            // casts and ends in the last branch as "none".
            if (auto* text = dynamic_cast<engine::BoxedString*>(object)) {
                seen.push_back("text " + text->value());
            } else if (auto* number = dynamic_cast<engine::BoxedInt*>(object)) {
                seen.push_back("int " + std::to_string(number->value()));
            } else {
                seen.push_back(object ? "other" : "none");
            }
        },
        "ENotify_Dialog_Tip");
    _center.postNotification("ENotify_Dialog_Tip", engine::BoxedString::create("placement"));
    _center.postNotification("ENotify_Dialog_Tip", engine::BoxedInt::create(3));
    _center.postNotification("ENotify_Dialog_Tip");
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"text placement", "int 3", "none"}));
}

// With a's "one" gone, the first two posts give b1, then a2 and b2. Once b is dropped altogether,
// "one" has nobody left and "two" gives a2 alone. Removing a pair that was never added changes
// nothing.
TEST_F(Notifications, RemovesOneNameOrEverythingOfATarget) {
    observe(_a, "one", "a1");
    observe(_a, "two", "a2");
    observe(_b, "one", "b1");
    observe(_b, "two", "b2");
    _center.removeObserver(&_a, "one");
    _center.removeObserver(&_c, "one");
    _center.removeObserver(&_a, "never added");
    _center.postNotification("one");
    _center.postNotification("two");
    _center.removeAllObservers(&_b);
    _center.postNotification("one");
    _center.postNotification("two");
    EXPECT_EQ(_calls, (std::vector<std::string>{"b1", "a2", "b2", "a2"}));
    EXPECT_FALSE(_center.hasObserver(&_b, "two"));
    EXPECT_TRUE(_center.hasObserver(&_a, "two"));
}

TEST_F(Notifications, ASecondRegistrationOfTheSameTargetAndNameIsIgnoredWithOneLogLine) {
    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    observe(_a, "ENotify_OpenDoor", "first");
    observe(_a, "ENotify_OpenDoor", "second");
    // The capturing sink writes to a local vector, so the earlier sink has to be back in place
    // before this test returns.
    engine::setLogSink(std::move(previous));
    _center.postNotification("ENotify_OpenDoor");
    EXPECT_EQ(_calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(lines.size(), 1u);
}

// A nested post is delivered in full before the outer one goes on. The handler posts again while
// depth is 0 and 1, which makes three posts in all; the innermost reaches "menu" first and the two
// outer ones follow as the calls unwind.
TEST_F(Notifications, AHandlerMayPostAgainIncludingANameItObserves) {
    int depth = 0;
    _center.addObserver(
        &_a,
        [&](Ref*) {
            _calls.push_back("unlock");
            if (depth++ < 2) {
                _center.postNotification("ENotify_RefreshCoin");
            }
        },
        "ENotify_RefreshCoin");
    observe(_b, "ENotify_RefreshCoin", "menu");
    _center.postNotification("ENotify_RefreshCoin");
    EXPECT_EQ(_calls, (std::vector<std::string>{"unlock", "unlock", "unlock", "menu", "menu", "menu"}));
}

TEST_F(Notifications, AnObserverRemovedDuringAPostIsNotCalledAfterwards) {
    // a removes itself, then removes c (later in the list) and b's other name.
    _center.addObserver(
        &_a,
        [&](Ref*) {
            // The handler goes on using its captures after it has removed itself, so the centre
            // must keep a running handler alive until it returns.
            _calls.push_back("a");
            _center.removeObserver(&_a, "close");
            _center.removeAllObservers(&_c);
        },
        "close");
    observe(_b, "close", "b");
    observe(_c, "close", "c");
    _center.postNotification("close");
    _center.postNotification("close");
    EXPECT_EQ(_calls, (std::vector<std::string>{"a", "b", "b"}));
}

// The outer post has a and then c to call. While a runs, its nested post makes b remove c, so the
// outer loop has to notice a removal that happened one level further down.
TEST_F(Notifications, AnObserverRemovedInsideANestedPostIsSkippedByTheOuterOne) {
    _center.addObserver(
        &_a, [&](Ref*) { _center.postNotification("close popup"); }, "outer");
    _center.addObserver(
        &_b, [&](Ref*) { _center.removeAllObservers(&_c); }, "close popup");
    observe(_c, "outer", "c");
    _center.postNotification("outer");
    EXPECT_TRUE(_calls.empty());
}

TEST_F(Notifications, AnObserverAddedDuringAPostWaitsForTheNextPost) {
    _center.addObserver(
        &_a,
        [&](Ref*) {
            _calls.push_back("a");
            // Without this check the second post would register b again, which the centre refuses
            // with a log line.
            if (!_center.hasObserver(&_b, "tick")) {
                observe(_b, "tick", "b");
            }
        },
        "tick");
    _center.postNotification("tick");
    EXPECT_EQ(_calls, (std::vector<std::string>{"a"}));
    _center.postNotification("tick");
    EXPECT_EQ(_calls, (std::vector<std::string>{"a", "a", "b"}));
}

// The re-added registration counts as new and waits for the next post; if it joined the current
// one, the handler would keep re-adding itself without end. The function is declared before it is
// assigned so that the lambda can refer to it by name.
TEST_F(Notifications, AHandlerThatRemovesAndReaddsItselfRunsOncePerPost) {
    std::function<void(Ref*)> handler;
    handler = [&](Ref*) {
        _calls.push_back("a");
        _center.removeObserver(&_a, "again");
        _center.addObserver(&_a, handler, "again");
    };
    _center.addObserver(&_a, handler, "again");
    _center.postNotification("again");
    _center.postNotification("again");
    EXPECT_EQ(_calls, (std::vector<std::string>{"a", "a"}));
}

TEST(NotificationCenterInstance, IsShared) {
    EXPECT_EQ(NotificationCenter::getInstance(), NotificationCenter::getInstance());
}

} // namespace
