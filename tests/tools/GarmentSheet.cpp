// Draws every garment of a built asset pack in every fabric with the game's own garment renderer, one
// sheet per garment class, so the bundle can be looked at as the workshop shows it. The last column
// shows each garment in the first fabric with a button on every button marker of its layout (or the
// zipper on its marker) and a sticker on its decoration centre; the garment's variants take turns in
// its list of buttons and in the zipper styles.
//
// Usage: garment_sheet --pack build/<dir>/assets --out FOLDER [--cell 128]
// Writes FOLDER/garments_class_<c>.png. Exits with 1 when a log line warns of anything (a missing
// picture, record or layout node) or a sheet cannot be written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Entity/ClothClassList.h"
#include "Entity/ItemData.h"
#include "Entity/Player.h"
#include "Framework/GameDefines.h"
#include "Workshop/ClothRender.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetSearch.h"

namespace {

constexpr int kMaxClassID = 20;
constexpr int kMaxMaterialID = 999;
constexpr float kLabelWidth = 48;
constexpr float kHeaderHeight = 28;
constexpr float kLabelFontSize = 14;
const engine::Color4B kBackground{72, 76, 88, 255};

struct Options {
    std::string pack;
    std::string out;
    float cell = 128;
};

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--pack") {
            options.pack = argv[i + 1];
        } else if (key == "--out") {
            options.out = argv[i + 1];
        } else if (key == "--cell") {
            options.cell = std::strtof(argv[i + 1], nullptr);
        } else {
            return false;
        }
    }
    return !options.pack.empty() && !options.out.empty() && options.cell >= 16;
}

std::vector<int> fabricIDs(const ClothClassList& catalogue) {
    std::vector<int> ids;
    for (int id = 1; id <= kMaxMaterialID; ++id) {
        if (catalogue.getMaterialByID(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

void attach(int type, int itemID, engine::Vec2 position, const std::string& text, float scale) {
    auto* item = new ItemData(type, itemID, position);
    item->_text = text;
    item->_scale = scale;
    Player::getInstance()->addItemData(item);
}

const engine::Node* layoutNode(const engine::Node* root, const std::string& name) {
    const engine::Node* node = root ? engine::ui::findWidgetByName(root, name) : nullptr;
    if (!node) {
        engine::logWarning("garment sheet: no '%s' in the garment's layout", name.c_str());
    }
    return node;
}

size_t variant(const Cloth& cloth) {
    return static_cast<size_t>(std::max(cloth.Index, 0));
}

// Panels of a garment layout are canvas-sized, so their children's positions are canvas pixels: the
// display sprite's space of the renderer.
void attachLayoutItems(const Cloth& cloth) {
    const engine::Node* layout = engine::ui::LayoutLoader::load(cloth.UIWidget);
    if (cloth.ButtonStyle == 0) {
        const engine::Node* panel = layoutNode(layout, "Panel_Fastener");
        const int buttonID =
            cloth.ButtonIDs.empty() ? 1 : cloth.ButtonIDs[variant(cloth) % cloth.ButtonIDs.size()];
        const Fastener* button = ClothClassList::getInstance()->getFastenerByID(buttonID);
        for (int i = 1; panel && button && i <= cloth.ButtonCount; ++i) {
            if (const engine::Node* marker = layoutNode(panel, cloth.ButtonNamePrefix + std::to_string(i))) {
                attach(ITEM_DATA_BUTTON, button->ID, marker->getPosition(), "0", button->AniIconScale);
            }
        }
    } else if (const engine::Node* marker = layoutNode(layout, "Img_Tailor_Indicator")) {
        const int length = static_cast<int>(marker->getContentSize().height * marker->getScaleY());
        const int style = static_cast<int>(variant(cloth) % ZIPPER_STYLES.size());
        attach(ITEM_DATA_ZIPPER, style, marker->getPosition(), std::to_string(length), 1);
    }
    if (const engine::Node* centre = layoutNode(layout, "Img_Decoration_Center")) {
        attach(ITEM_DATA_DECORATION, 1, centre->getPosition(), "", 1);
    }
}

void addLabel(engine::Scene* scene, const std::string& text, engine::Vec2 position) {
    engine::Label* label = engine::Label::createWithTTF(text, "", kLabelFontSize);
    label->setPosition(position);
    scene->addChild(label);
}

// One garment in one fabric, fitted into the cell centred on `centre`; false when it has no renderer.
bool addGarment(engine::Scene* scene, const Cloth& cloth, int materialID, bool withItems, engine::Vec2 centre,
                float cell) {
    Player* player = Player::getInstance();
    player->reset();
    player->setClothID(cloth.ID);
    player->setMaterialID(materialID);
    if (withItems) {
        attachLayoutItems(cloth);
    }
    ClothRender* render = engine::createObject<ClothRender>();
    if (!render) {
        return false;
    }
    const engine::Size size = render->getSize();
    render->setScale(cell / std::max(size.width, size.height));
    render->setPosition(centre);
    scene->addChild(render);
    return true;
}

// Rows of garments, columns of fabrics and one column with the layout's items. A renderer takes the
// items Player holds when it enters the running scene, so the scene runs before they are added.
bool fillSheet(engine::Scene* scene, const std::vector<const Cloth*>& garments,
               const std::vector<int>& fabrics, float cell) {
    const float height = kHeaderHeight + cell * garments.size();
    bool complete = true;
    scene->addChild(engine::LayerColor::create(kBackground));
    for (size_t column = 0; column <= fabrics.size(); ++column) {
        const std::string title =
            column < fabrics.size() ? "fabric " + std::to_string(fabrics[column]) : "items";
        addLabel(scene, title, {kLabelWidth + cell * (column + 0.5f), height - kHeaderHeight / 2});
    }
    for (size_t row = 0; row < garments.size(); ++row) {
        const float y = height - kHeaderHeight - cell * (row + 0.5f);
        std::string name = "g";
        name += std::to_string(garments[row]->ID); // not "g" + ...: GCC 12 misreads that in Release
        addLabel(scene, name, {kLabelWidth / 2, y});
        for (size_t column = 0; column <= fabrics.size(); ++column) {
            const bool items = column == fabrics.size();
            const int fabric = items ? fabrics.front() : fabrics[column];
            const engine::Vec2 centre(kLabelWidth + cell * (column + 0.5f), y);
            complete = addGarment(scene, *garments[row], fabric, items, centre, cell) && complete;
        }
    }
    return complete;
}

bool drawSheet(int classID, const std::vector<const Cloth*>& garments, const std::vector<int>& fabrics,
               const Options& options) {
    engine::Director* director = engine::Director::getInstance();
    director->reset(false);
    director->setFrameSize(kLabelWidth + options.cell * (fabrics.size() + 1),
                           kHeaderHeight + options.cell * garments.size());
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    const bool complete = fillSheet(scene, garments, fabrics, options.cell);
    director->mainLoop(0);
    const std::string path = options.out + "/garments_class_" + std::to_string(classID) + ".png";
    const bool saved = engine::FrameRenderer::getInstance()->saveFrameToPng(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", path.c_str());
    director->reset(false);
    return complete && saved;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: garment_sheet --pack ASSET_FOLDER --out FOLDER [--cell PIXELS]\n");
        return 2;
    }
    int warnings = 0;
    engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
        warnings += level >= engine::LogLevel::Warning;
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    engine::FileUtils::getInstance()->setDefaultRoot(std::filesystem::absolute(options.pack).string());
    engine::FileUtils::getInstance()->setSearchPaths({});
    std::filesystem::create_directories(options.out);
    engine::FrameRenderer::getInstance()->install();

    const ClothClassList& catalogue = *ClothClassList::getInstance();
    const std::vector<int> fabrics = fabricIDs(catalogue);
    bool ok = !fabrics.empty();
    for (int classID = 1; ok && classID <= kMaxClassID; ++classID) {
        const std::vector<const Cloth*> garments = catalogue.getClothItemsByClass(classID);
        if (!garments.empty()) {
            ok = drawSheet(classID, garments, fabrics, options) && ok;
        }
    }
    Player::getInstance()->reset();
    engine::Director::getInstance()->reset(true);
    return ok && warnings == 0 ? 0 : 1;
}
