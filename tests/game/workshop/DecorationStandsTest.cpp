#include <map>
#include <string>

#include <gtest/gtest.h>

#include "../ui/WindowShapeFixture.h"
#include "Entity/ClothClassList.h"
#include "StepFixture.h"
#include "Workshop/ClothRender.h"
#include "Workshop/DecorationForm.h"
#include "engine/io/ImageCodec.h"
#include "engine/ui/ImageView.h"
#include "support/PixelProbe.h"

namespace {

using engine::Vec2;
using engine::ui::Widget;

// The first and last rows (from the top) of a picture that hold an opaque pixel.
struct OpaqueRows {
    int top = -1;
    int bottom = -1;
};
OpaqueRows opaqueRows(const engine::ImageData& picture) {
    OpaqueRows rows;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (pixelprobe::pixelAt(picture, x, y).a != 0) {
                if (rows.top < 0) {
                    rows.top = y;
                }
                rows.bottom = y;
                break;
            }
        }
    }
    return rows;
}

// The decorating step on a window of some shape.
class DecoratingStands : public OnWindowShape<StepFixture> {
protected:
    DecorationForm* open(int clothID) {
        order(clothID, 2);
        day->showWinForm(WINDOW_DECORATION);
        app().advance(0.5f);
        return dynamic_cast<DecorationForm*>(day->getCurrentForm());
    }
    // The world height of the top edge of a picture's row, counted from the top.
    static float rowTop(const Widget* picture, int row) {
        return picture->convertToWorldSpace({0, picture->getContentSize().height - static_cast<float>(row)})
            .y;
    }
    // Read once per picture: the stands and tables are few.
    OpaqueRows rowsOf(const Widget* picture) {
        const std::string& name = dynamic_cast<const engine::ui::ImageView*>(picture)->getTextureName();
        auto known = _rows.find(name);
        if (known == _rows.end()) {
            const std::string file = testsupport::HeadlessApp::builtAssetRoot() + "/" + name;
            known = _rows.emplace(name, opaqueRows(engine::loadPngFile(file))).first;
        }
        return known->second;
    }

private:
    std::map<std::string, OpaqueRows> _rows;
};

TEST_P(DecoratingStands, EveryStandRestsOnItsTableAndItsGarmentEndsAboveTheTableTop) {
    const ClothClassList* catalogue = ClothClassList::getInstance();
    int checked = 0;
    for (int clothID = 1; clothID <= 30; ++clothID) {
        const int stand = catalogue->getClothByID(clothID)->DecorationStand;
        if (stand == 0) {
            continue; // the rack has no table
        }
        DecorationForm* screen = open(clothID);
        ASSERT_NE(screen, nullptr) << clothID;
        Widget* centre = find("Img_Center_" + std::to_string(stand + 1));
        Widget* table = Form::getChildWidgetByName(centre, "Img_Zhuozi");
        Widget* standPicture = find("Img_Zhijia_" + std::to_string(stand));
        ASSERT_TRUE(table && standPicture) << clothID;
        ASSERT_TRUE(table->isVisible() && standPicture->isVisible()) << clothID;

        const float tableTop = rowTop(table, rowsOf(table).top);
        const float foot = rowTop(standPicture, rowsOf(standPicture).bottom + 1);
        // The foot stands on the board: neither above its top edge nor sunk deep into it.
        EXPECT_LE(foot, tableTop + 0.5f) << "garment " << clothID << ": the stand floats above the table";
        EXPECT_GE(foot, tableTop - 8) << "garment " << clothID << ": the stand sinks into the table";

        // Garments hang in one piece from the waist, so one that reaches below the
        // table top crosses the row just above it.
        const ClothRender* garment = screen->getClothRender();
        const engine::ImageData picture = garment->newImage();
        const int row = static_cast<int>(garment->getSize().height -
                                         garment->getSprite()->convertToNodeSpace({0, tableTop + 1}).y);
        for (int x = 0; x < picture.width; ++x) {
            ASSERT_EQ(pixelprobe::pixelAt(picture, x, row).a, 0)
                << "garment " << clothID << " covers the table top at its column " << x;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 18) << "dresses, skirts and trousers stand on the table";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Windows, DecoratingStands,
                         testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768},
                                         WindowShape{960, 640}),
                         [](const testing::TestParamInfo<WindowShape>& info) {
                             return shapeName(info.param);
                         });

} // namespace
