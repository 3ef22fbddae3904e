#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "HeadlessApp.h"

namespace testsupport {

// A test with a fresh headless engine; override options() for another frame
// or design size.
class EngineTest : public testing::Test {
protected:
    virtual HeadlessApp::Options options() const { return {}; }
    void SetUp() override { _app = std::make_unique<HeadlessApp>(options()); }
    void TearDown() override { _app.reset(); }

    HeadlessApp& app() { return *_app; }

private:
    std::unique_ptr<HeadlessApp> _app;
};

} // namespace testsupport
