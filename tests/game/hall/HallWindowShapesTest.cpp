#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../ui/WindowShapeFixture.h"
#include "HallFixture.h"
#include "SkeletonSlotBox.h"
#include "UI/NavMenuForm.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Director.h"
#include "support/PixelProbe.h"

namespace {

// A new day's hall on a window of some shape.
class HallOnWindow : public OnWindowShape<HallTest> {
protected:
    // Where a node's content lies in the world.
    static engine::Rect worldBox(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 low = node->convertToWorldSpace({0, 0});
        const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
        return {low, engine::Size(high.x - low.x, high.y - low.y)};
    }
};

// Black is what the frame shows where nothing is drawn.
bool isBlack(engine::Color4B pixel) {
    return pixel.r < 24 && pixel.g < 24 && pixel.b < 24;
}

using HallWall = HallOnWindow;

TEST_P(HallWall, ReachesTheTopOfTheWindowFromTheFirstFrame) {
    pixelprobe::installFrameRenderer();
    startDay();
    const int width = static_cast<int>(GetParam().width);
    // Down to 85 px: the top 64 design points of the 1280 x 1024 window.
    const int rows[] = {0, 8, 16, 32, 64, 84};
    app().step();
    while (app().elapsed() < 1.2) {
        for (int y : rows) {
            for (int x = 0; x < width; x += 4) {
                ASSERT_FALSE(isBlack(pixelprobe::framePixel(x, y)))
                    << "pixel " << x << "," << y << " after " << app().elapsed() << " s";
            }
        }
        app().step(6);
    }
}

INSTANTIATE_TEST_SUITE_P(TallWindows, HallWall,
                         testing::Values(WindowShape{1024, 768}, WindowShape{1280, 1024}), shapeParamName);
// 20:9 and 21:9: the room reaches the right edge of the widest design.
INSTANTIATE_TEST_SUITE_P(VeryWideWindows, HallWall,
                         testing::Values(WindowShape{2400, 1080}, WindowShape{2520, 1080}), shapeParamName);

using HallMiniGameOffer = HallOnWindow;

TEST_P(HallMiniGameOffer, StandsClearOfTheShopAssistant) {
    startHall();
    NavMenuForm* menuBar = GameScene::running()->getNavForm();
    engine::ui::Widget* offer = find(menuBar, "Panel_AdBlock");
    ASSERT_TRUE(app().stepUntil([&] { return offer->isVisible(); }, 3))
        << "the offer shows 2 s after the hall";
    const engine::Rect offerBox = worldBox(offer);
    const engine::Rect assistantBox = worldBox(node("Panel_10"));
    EXPECT_FALSE(offerBox.intersectsRect(assistantBox))
        << "offer x " << offerBox.minX() << ".." << offerBox.maxX() << " y " << offerBox.minY() << ".."
        << offerBox.maxY() << ", assistant x " << assistantBox.minX() << ".." << assistantBox.maxX() << " y "
        << assistantBox.minY() << ".." << assistantBox.maxY();
    // The whole icon under the offer stays on the window.
    const engine::Rect icon = worldBox(find(menuBar, "Img_MiniGame"));
    EXPECT_GE(icon.minY(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, HallMiniGameOffer,
                         testing::Values(WindowShape{1024, 768}, WindowShape{960, 640},
                                         WindowShape{1280, 720}),
                         shapeParamName);

using HallAssistantBubble = HallOnWindow;

// The hall's decoration skeleton that holds the hanging lamp.
engine::SkeletonNode* lampOf(const HallForm* hall) {
    for (engine::Node* child : hall->getHallLayer()->getChildren()) {
        auto* skeleton = dynamic_cast<engine::SkeletonNode*>(child);
        if (skeleton && skeleton->getSkeleton() && skeleton->getSkeleton()->data().findSlot("lamp") >= 0) {
            return skeleton;
        }
    }
    return nullptr;
}

// The frame's pixels under a design box, every other point.
std::vector<engine::Color4B> pixelsUnder(const engine::Rect& box) {
    engine::FrameRenderer::getInstance()->drawFrame(*engine::Director::getInstance()->getSceneToDraw());
    std::vector<engine::Color4B> pixels;
    for (float y = box.minY(); y < box.maxY(); y += 2) {
        for (float x = box.minX(); x < box.maxX(); x += 2) {
            pixels.push_back(pixelprobe::designPixel({x, y}));
        }
    }
    return pixels;
}

TEST_P(HallAssistantBubble, NoLampIsDrawnOverItWhileItSwings) {
    pixelprobe::installFrameRenderer();
    startHall(2);
    openShop();
    engine::ui::Widget* bubble = hall->getWaiterDialog();
    engine::SkeletonNode* lamp = lampOf(hall);
    ASSERT_NE(lamp, nullptr);
    ASSERT_TRUE(app().stepUntil([&] { return bubble->getScaleX() >= 1.0f; }, 9));
    // The bubble stays up for 3 s; the lamp sways on a 3 s cycle.
    for (int sample = 0; sample < 12 && bubble->getScaleX() > 0.9f; ++sample) {
        const engine::Rect box = worldBox(bubble);
        const std::vector<engine::Color4B> withLamp = pixelsUnder(box);
        lamp->setVisible(false);
        const std::vector<engine::Color4B> withoutLamp = pixelsUnder(box);
        lamp->setVisible(true);
        size_t covered = 0;
        for (size_t k = 0; k < withLamp.size(); ++k) {
            covered += withLamp[k] == withoutLamp[k] ? 0 : 1;
        }
        EXPECT_EQ(covered, 0u) << "at " << app().elapsed() << " s the lamp covers the bubble at x "
                               << box.minX() << ".." << box.maxX() << " y " << box.minY() << ".."
                               << box.maxY();
        app().advance(0.25f);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Windows, HallAssistantBubble,
                         testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768},
                                         WindowShape{960, 640}),
                         shapeParamName);

// Customers out on the street walk behind the door's skeleton, whose frame is hollow.
constexpr int kOutsideZOrder = -2;
// The frame's posts and lintel, from the edge of its picture to the doorway.
constexpr float kFramePost = 26;

struct PixelBox {
    int left, top, right, bottom; // frame pixels, right and bottom excluded
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// What a customer outside leaves of herself on the frame.
struct Sighting {
    int inside = 0, outside = 0;
    int outsideX = 0, outsideY = 0; // the first pixel outside the doorway
};

// What she showed over a walk.
struct Watch {
    int mostInside = 0;
    int framesShowingOutside = 0;
    std::string first; // the first frame that showed her outside the doorway
};

class CustomerOutside : public HallOnWindow {
protected:
    // The hollow of the door's frame on the frame, one pixel wider all round for the smoothing.
    static PixelBox doorway(const engine::Node* hallLayer) {
        const engine::Rect frame = slotBox("imgs/skeleton/hall/diannei_008", "close_stand", "frame");
        const engine::Vec2 low = hallLayer->convertToWorldSpace({frame.minX() + kFramePost, frame.minY()});
        const engine::Vec2 high =
            hallLayer->convertToWorldSpace({frame.maxX() - kFramePost, frame.maxY() - kFramePost});
        const engine::Director* director = engine::Director::getInstance();
        const engine::Rect viewport = director->getViewportInFrame();
        const float scale = director->getDesignScale();
        const auto column = [&](float x) {
            return static_cast<int>(std::floor(viewport.origin.x + x * scale));
        };
        const auto row = [&](float y) {
            return static_cast<int>(std::floor(viewport.origin.y + viewport.size.height - y * scale));
        };
        return {column(low.x) - 1, row(high.y) - 1, column(high.x) + 2, row(low.y) + 2};
    }

    // The frame drawn with and without the customer: where the two differ, she shows.
    Sighting look(RoleArmature* customer, const PixelBox& doorway) {
        engine::FrameRenderer* frames = engine::FrameRenderer::getInstance();
        frames->drawFrame(*engine::Director::getInstance()->getSceneToDraw());
        const engine::ImageData with = frames->captureFrame();
        customer->setVisible(false);
        frames->drawFrame(*engine::Director::getInstance()->getSceneToDraw());
        const engine::ImageData without = frames->captureFrame();
        customer->setVisible(true);
        Sighting seen;
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                if (with.pixel(x, y) == without.pixel(x, y)) {
                    continue;
                }
                if (doorway.contains(x, y)) {
                    ++seen.inside;
                } else if (seen.outside++ == 0) {
                    seen.outsideX = x;
                    seen.outsideY = y;
                }
            }
        }
        return seen;
    }

    // Looks at her every 0.1 s while she walks out on the street.
    Watch watchOutside(RoleArmature* customer, const PixelBox& doorway) {
        Watch watch;
        while (customer->getLocalZOrder() == kOutsideZOrder &&
               customer->getRoleStatus() == ROLE_STATUS_WALKING && app().elapsed() < 120) {
            const Sighting seen = look(customer, doorway);
            watch.mostInside = std::max(watch.mostInside, seen.inside);
            if (seen.outside > 0 && watch.framesShowingOutside++ == 0) {
                watch.first = std::to_string(seen.outside) + " pixels, the first at " +
                              std::to_string(seen.outsideX) + "," + std::to_string(seen.outsideY) +
                              ", with her at x " + std::to_string(customer->getPositionX());
            }
            app().step(6);
        }
        return watch;
    }
};

TEST_P(CustomerOutside, ShowsOnlyThroughTheDoorwayWalkingInAndOut) {
    startHall(2);
    sweepFloor();
    app().tapNode(node("Panel_11"));
    ASSERT_TRUE(app().stepUntil([&] { return !hall->getCustomers().empty(); }, 2));
    RoleArmature* customer = hall->getCustomers().front();
    const PixelBox door = doorway(customer->getParent());
    const engine::Rect body = customer->getSkeletonBounds();
    const float scale = engine::Director::getInstance()->getDesignScale();
    // Standing in the open doorway she shows at least a third of her box.
    const int enough = static_cast<int>(body.size.width * body.size.height * scale * scale / 3);
    const Watch in = watchOutside(customer, door);
    EXPECT_EQ(in.framesShowingOutside, 0) << "walking in she shows outside the doorway: " << in.first;
    EXPECT_GE(in.mostInside, enough) << "walking in she hardly shows through the doorway";

    ASSERT_EQ(waitForCustomer(1), customer);
    SelectClothForm* popup = takeOrder(customer);
    ASSERT_NE(popup, nullptr);
    app().tapNode(find(popup->getLayout(), "Btn_Exit"));
    ASSERT_TRUE(app().stepUntil([&] { return customer->getLocalZOrder() == kOutsideZOrder; }, 10))
        << "she walks back to the doorway";
    const Watch out = watchOutside(customer, door);
    EXPECT_EQ(out.framesShowingOutside, 0) << "walking out she shows outside the doorway: " << out.first;
    EXPECT_GE(out.mostInside, enough) << "walking out she hardly shows through the doorway";
    const Sighting gone = look(customer, door);
    EXPECT_EQ(gone.inside + gone.outside, 0) << "she waits out of sight at the end of her way";
}

INSTANTIATE_TEST_SUITE_P(WideWindows, CustomerOutside,
                         testing::Values(WindowShape{1280, 720}, WindowShape{1920, 1080}), shapeParamName);

} // namespace
