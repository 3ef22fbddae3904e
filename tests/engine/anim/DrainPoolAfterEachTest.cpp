#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

// Nodes made with create() sit in the autorelease pool until a frame ends;
// tests without a director drain it themselves after each test.
class DrainPool : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::AutoreleasePool::instance().drain(); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new DrainPool);
    return true;
}();

} // namespace
