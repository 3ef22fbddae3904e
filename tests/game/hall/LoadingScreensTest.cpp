/*
 * Checks the two loading screens: the one that loads sheets at startup and the overlay laid over a
 * switch of windows. The startup form takes its sheets from a table built by the test or from the
 * game's own, moves the rope, its shadow and the ball on by one sheet a frame, then gives way to
 * the title. The overlay's rope follows time instead, and its logo and ad calls depend on whether
 * the SDK host has a native ad. The overlay tests that look at ads install a host that logs its
 * calls as strings, and the teardown puts a plain one back.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Entity/ResourceManager.h"
#include "Framework/DesktopSdkHost.h"
#include "Framework/WexSDK.h"
#include "Hall/HomeForm.h"
#include "Hall/LoadingFrom.h"
#include "Hall/UILoadingFrom.h"
#include "RunningScreens.h"
#include "UI/GameScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/ui/DayTest.h"

namespace {

// A host with or without a native ad, writing down the ad calls.
class NativeAdJournal : public DesktopSdkHost {
public:
    // The journal is borrowed, not owned, so it must outlive the host; the fixture's ads list
    // does, because teardown replaces the host first.
    NativeAdJournal(std::vector<std::string>* journal, bool hasAd) : _journal(journal), _hasAd(hasAd) {}
    bool hasNaiveAd() override { return _hasAd; }
    void showNativeAd(int x, int y, int width, int height) override {
        _journal->push_back("show " + std::to_string(x) + " " + std::to_string(y) + " " +
                            std::to_string(width) + " " + std::to_string(height));
    }
    void hideNativeAd() override { _journal->push_back("hide"); }

private:
    std::vector<std::string>* _journal;
    bool _hasAd;
};

// Resource records of scene 0 whose sheets are not in the pack.
std::string missingSheets(int count) {
    // For a count of 2 this gives IDs 101 and 102 with the files sheet_1 and sheet_2; a count of 0
    // gives "[]", a valid empty table.
    std::string table = "[";
    for (int k = 1; k <= count; ++k) {
        if (k > 1)
            table += ",";
        table += "{\"ID\": " + std::to_string(100 + k) + ", \"File\": \"imgs/missing/sheet_" +
                 std::to_string(k) + "\", \"Scene\": 0}";
    }
    return table + "]";
}

class StartupLoading : public DayTest {
protected:
    // The manager and the table live in the fixture, so they outlast the form that is handed a
    // pointer to them.
    LoadingFrom* start(const std::string& table) {
        _table.Parse(table.c_str());
        _resources = std::make_unique<ResourceManager>(&_table);
        engine::Scene* scene = engine::Scene::create();
        LoadingFrom* loading = LoadingFrom::create(_resources.get());
        scene->addChild(loading);
        app().runScene(scene);
        return loading;
    }
    // Null until the title is part of the running scene, which is what the waits below poll for.
    HomeForm* title() const { return screenOf<HomeForm>(runningScene()); }

private:
    // Declared before the manager on purpose: members are destroyed in reverse order, so the table
    // outlives the manager that points to it.
    rapidjson::Document _table;
    std::unique_ptr<ResourceManager> _resources;
};

TEST_F(StartupLoading, TenSheetsFillTheRopeInTenthsThenTheTitleFadesIn) {
    LoadingFrom* loading = start(missingSheets(10));
    // Holds the form for the whole test, so what was taken from it stays usable when the screen
    // gives way to the title.
    const engine::RefPtr<LoadingFrom> keep(loading);
    const LoadingLayout& layout = loading->getLayout();
    ASSERT_NE(layout.rope, nullptr);
    ASSERT_NE(layout.ball, nullptr);
    const float width = layout.ropeWidth();
    EXPECT_FLOAT_EQ(layout.rope->getPercent(), 0);
    // The ball's x counts from the middle of the rope. On a rope 400 wide it starts at -200,
    // stands at 400 * 3 / 10 - 200 = -80 after three of ten sheets and ends at 200.
    EXPECT_FLOAT_EQ(layout.ball->getPositionX(), -width / 2);

    for (int step = 1; step <= 10; ++step) {
        app().step();
        ASSERT_EQ(loading->getLoadedCount(), static_cast<size_t>(step));
        EXPECT_NEAR(layout.rope->getPercent(), step * 10.0f, 1e-4) << step;
        EXPECT_NEAR(layout.ropeShadow->getPercent(), step * 10.0f, 1e-4) << step;
        EXPECT_NEAR(layout.ball->getPositionX(), width * step / 10.0f - width / 2, 1e-3) << step;
    }
    // Read right after the tenth sheet, so both delays below are measured from the end of loading.
    const double loaded = app().elapsed();
    // A missing sheet counts as loaded: the title follows 0.2 s after the last one.
    ASSERT_TRUE(app().stepUntil([&] { return title() != nullptr; }, 1));
    EXPECT_NEAR(app().elapsed() - loaded, LoadingFrom::kHomeDelay, 0.02);
    ASSERT_TRUE(app().stepUntil([&] { return !fading(); }, 1));
    // The title is already in the scene when the fade begins, so the fade's length adds to the
    // delay.
    EXPECT_NEAR(app().elapsed() - loaded, LoadingFrom::kHomeDelay + LoadingFrom::kFadeSeconds, 0.04);
}

TEST_F(StartupLoading, WithoutSheetsTheRopeIsFullAndTheTitleFollows) {
    LoadingFrom* loading = start("[]");
    // None of zero sheets must read as complete, or the title would never be reached.
    EXPECT_FLOAT_EQ(loading->getProgress(), 1);
    ASSERT_NE(loading->getLayout().rope, nullptr);
    EXPECT_FLOAT_EQ(loading->getLayout().rope->getPercent(), 100);
    EXPECT_TRUE(app().stepUntil([&] { return title() != nullptr; }, 0.5f));
}

TEST_F(StartupLoading, TheGameSheetsOfTheFirstSceneAreLoadedOneAFrame) {
    LoadingFrom* loading = LoadingFrom::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(loading);
    app().runScene(scene);
    const size_t count = ResourceManager::getInstance()->getResourceListByScene(RES_SCENE_STARTUP).size();
    // With an empty list the checks below would pass without loading a thing.
    ASSERT_GT(count, 0u);
    app().step(static_cast<int>(count));
    EXPECT_EQ(loading->getLoadedCount(), count);
    EXPECT_FLOAT_EQ(loading->getProgress(), 1);
    EXPECT_TRUE(app().stepUntil([&] { return title() != nullptr && !fading(); }, 1));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

class LoadingOverlay : public DayTest {
protected:
    // The journal host writes into ads, a member of this fixture, so it is replaced before that
    // list goes away.
    void TearDown() override {
        WexSDK::getInstance()->setHost(std::make_unique<DesktopSdkHost>());
        DayTest::TearDown();
    }
    // Returns null when the day has no overlay. The order check is an EXPECT, so a wrong one fails
    // the test but still hands the overlay back.
    UILoadingFrom* overlayOf(GameScene* day) const {
        UILoadingFrom* found = screenOf<UILoadingFrom>(day);
        if (found) {
            EXPECT_EQ(found->getLocalZOrder(), GameScene::kLoadingZ);
        }
        return found;
    }

    std::vector<std::string> ads;
};

TEST_F(LoadingOverlay, MeasuringGetsTheOverlayForFourSecondsWithoutAnAdCall) {
    WexSDK::getInstance()->setHost(std::make_unique<NativeAdJournal>(&ads, false));
    GameScene* day = startDay();
    day->showWinForm(WINDOW_MEASUREMENT);
    UILoadingFrom* overlay = overlayOf(day);
    ASSERT_NE(overlay, nullptr);
    const LoadingLayout& layout = overlay->getLayout();
    ASSERT_NE(layout.logo, nullptr);
    EXPECT_FLOAT_EQ(layout.logo->getScale(), 1);
    EXPECT_FLOAT_EQ(layout.logo->getPositionY(), 440);

    app().advance(2);
    // Two of four seconds is half the rope; the 1.5 percent of slack equals 0.06 s.
    EXPECT_NEAR(layout.rope->getPercent(), 50, 1.5);
    EXPECT_FLOAT_EQ(layout.ropeShadow->getPercent(), layout.rope->getPercent());
    EXPECT_TRUE(ads.empty());
    // Together with the 2 s above this makes 4.05 s, just past the overlay's life.
    app().advance(2.05f);
    EXPECT_EQ(overlayOf(day), nullptr);
    // The hide call comes even though no ad was shown, and it is the only entry: the host was
    // never asked to show one.
    EXPECT_EQ(ads, std::vector<std::string>{"hide"});
    // The next switch finds nothing of it.
    day->showWinForm(WINDOW_HALL);
    EXPECT_EQ(overlayOf(day), nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

class WideLoadingOverlay : public LoadingOverlay {
protected:
    // The design keeps its height of 640 and widens with the window: 640 * 1280 / 720 = 1137.78.
    testsupport::HeadlessApp::Options options() const override { return {{1280, 720}, {1137.7778f, 640}}; }
};

TEST_F(WideLoadingOverlay, ANativeAdTakesTheUpperHalfAndTheLogoMovesDown) {
    WexSDK::getInstance()->setHost(std::make_unique<NativeAdJournal>(&ads, true));
    engine::Scene* scene = engine::Scene::create();
    UILoadingFrom* overlay = UILoadingFrom::create();
    scene->addChild(overlay);
    app().runScene(scene);
    // The numbers are x, y, width and height in design points: 568 is half of 1137.78 and 284 a
    // quarter, both cut to whole numbers, which centres the ad. From 340 up to 630 it stays in the
    // upper half of the 640.
    EXPECT_EQ(ads, std::vector<std::string>{"show 284 340 568 290"});
    EXPECT_FLOAT_EQ(overlay->getLayout().logo->getScale(), UILoadingFrom::kAdLogoScale);
    EXPECT_FLOAT_EQ(overlay->getLayout().logo->getPositionY(), 160);
}

TEST_F(LoadingOverlay, ARopeTooNarrowToMeasureReadsFull) {
    const std::filesystem::path pack = app().dataFolder() + "pack";
    std::filesystem::create_directories(pack / "ui");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the overlay reads it. The rope is 0 wide, leaving no length to divide the ball's way
    // by, and the shadow starts at 0 percent, so a reading of 100 must come from the overlay.
    std::ofstream(pack / "ui/UI_Loading.json") << R"({"root": {"kind": "Panel", "children": [
        {"kind": "Widget", "name": "Panel_Rope", "children": [
          {"kind": "LoadingBar", "name": "ProgressBar_Rope", "size": [0, 20], "percent": 0},
          {"kind": "LoadingBar", "name": "ProgressBar_Rope_Shadow", "size": [200, 20], "percent": 0},
          {"kind": "ImageView", "name": "Img_Ball", "position": [-100, 0]}]}]}})";
    app().useAssetRoot(pack.string());
    engine::Scene* scene = engine::Scene::create();
    UILoadingFrom* overlay = UILoadingFrom::create();
    scene->addChild(overlay);
    app().runScene(scene);
    // Before the ball has moved, and after.
    for (float seconds : {0.0f, 1.0f}) {
        // The waits add up: the first round looks one frame after the start, the second a good
        // second later.
        app().advance(seconds);
        app().step();
        EXPECT_FLOAT_EQ(overlay->getLayout().ropeShadow->getPercent(), 100) << seconds;
    }
}

} // namespace
