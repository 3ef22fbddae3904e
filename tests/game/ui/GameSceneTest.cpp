#include "UI/GameScene.h"
#include "DayTest.h"
#include "UI/UIGuideForm.h"
#include "engine/anim/Armature.h"

namespace {

using GameSceneTest = DayTest;

TEST_F(GameSceneTest, ADayStartsOnTheKeptHallBelowTheOverlay) {
    GameScene* scene = startDay();
    ASSERT_NE(scene->getCurrentForm(), nullptr);
    EXPECT_EQ(scene->getCurrentForm(), scene->getHallForm());
    EXPECT_EQ(scene->getCurrentWindowID(), WINDOW_HALL);
    EXPECT_EQ(scene->getCurrentForm()->getLocalZOrder(), GameScene::kStepZ);
    ASSERT_NE(scene->getGuideForm(), nullptr);
    EXPECT_EQ(scene->getGuideForm()->getLocalZOrder(), GameScene::kGuideZ);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameSceneTest, IdsWithoutAStepScreenChangeNothing) {
    GameScene* scene = startDay();
    scene->getGuideForm()->showCircle({200, 200});
    Form* hall = scene->getCurrentForm();
    for (int id : {-2, -1, 0, 5, 12, 24}) {
        scene->showWinForm(id);
        EXPECT_EQ(scene->getCurrentForm(), hall) << id;
        EXPECT_EQ(scene->getCurrentWindowID(), WINDOW_HALL) << id;
        EXPECT_TRUE(scene->getGuideForm()->getCircle()->isVisible()) << id;
    }
}

} // namespace
