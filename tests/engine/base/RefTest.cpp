/*
 * Checks when reference-counted objects die, and that boxed values can be told apart by their
 * dynamic type. The counted objects add one to a test's own counter in their destructor, which
 * makes each death visible.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace {

struct Counted : engine::Ref {
    explicit Counted(int* deaths, bool ok = true) : _deaths(deaths), _ok(ok) {}
    ~Counted() override { ++*_deaths; }
    bool init() { return _ok; }
    int* _deaths;
    bool _ok;
};

} // namespace

TEST(Ref, CreatedObjectsDieWhenThePoolDrainsUnlessRetained) {
    int deaths = 0;
    auto* kept = engine::createObject<Counted>(&deaths);
    engine::createObject<Counted>(&deaths);
    engine::RefPtr<Counted> holder(kept);
    // Draining gives up the pool's references: the second object dies, while the holder keeps the
    // first alive until its reset.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
    holder.reset();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, FailedInitGivesNull) {
    int deaths = 0;
    EXPECT_EQ(engine::createObject<Counted>(&deaths, false), nullptr);
    // The object whose init failed is destroyed at once, without waiting for a drain.
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, BoxedValuesAreTellableApart) {
    engine::Ref* text = engine::BoxedString::create("video_key");
    engine::Ref* number = engine::BoxedInt::create(5);
    ASSERT_NE(dynamic_cast<engine::BoxedString*>(text), nullptr);
    EXPECT_EQ(dynamic_cast<engine::BoxedString*>(text)->value(), "video_key");
    EXPECT_EQ(dynamic_cast<engine::BoxedString*>(number), nullptr);
    EXPECT_EQ(dynamic_cast<engine::BoxedInt*>(number)->value(), 5);
    engine::AutoreleasePool::instance().drain();
}
