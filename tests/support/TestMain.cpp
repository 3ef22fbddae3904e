#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

// Objects a test made with create() and did not keep die when it ends, as
// they would at the end of a frame.
class DrainPoolAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::AutoreleasePool::instance().drain(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return RUN_ALL_TESTS();
}
