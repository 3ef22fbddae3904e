/*
 * Composes a garment in two layers of nodes. The silhouette, fabric and shading form a sprite tree
 * held in _renderSprite, which refresh draws into the texture. Buttons, zippers and decorations
 * are children of the display sprite instead, so they appear on screen without becoming part of
 * the texture. init looks up the records and sizes the texture; the composing waits for onEnter,
 * which calls createUI.
 */
#include "Workshop/ClothRender.h"

#include <cstdlib>
#include <vector>

#include "Entity/ClothClassList.h"
#include "Entity/ItemData.h"
#include "Entity/Player.h"
#include "Framework/GTools.h"
#include "Workshop/ZipperNode.h"
#include "engine/base/Log.h"

namespace {

// Buttons and stickers above the zipper, whatever the list order.
constexpr int kItemZOrder = 10;

// The fabric shows only where the silhouette already drawn has alpha, and
// replaces it there.
constexpr engine::BlendFunc kFabricBlend{engine::BlendFactor::DstAlpha, engine::BlendFactor::Zero};

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

} // namespace

bool ClothRender::init() {
    if (!engine::RenderTexture::init()) {
        return false;
    }
    const Player* player = Player::getInstance();
    const ClothClassList* catalogue = ClothClassList::getInstance();
    _cloth = catalogue->getClothByID(player->getClothID());
    if (!_cloth) {
        engine::logWarning("garment renderer: garment %d has no record", player->getClothID());
        return false;
    }
    // A missing fabric does not fail init; addFabric logs it later and leaves the silhouette
    // unfilled.
    _material = catalogue->getMaterialByID(player->getMaterialID());

    // This sprite gets no parent in the scene, so the RefPtr is what keeps it alive between draws.
    // Its size must be known before the texture is made.
    _renderSprite = engine::Sprite::create(_cloth->ProductMask);
    _size = _renderSprite->getContentSize();
    _renderSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _renderSprite->setPosition(centreOf(*_renderSprite));
    if (!initWithWidthAndHeight(static_cast<int>(_size.width), static_cast<int>(_size.height))) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void ClothRender::onEnter() {
    engine::RenderTexture::onEnter();
    createUI();
}

void ClothRender::createUI() {
    // A node can enter the scene more than once; without this guard each entry would add the
    // fabric, shading and items again.
    if (_built) {
        return;
    }
    _built = true;
    // Fabric goes before shading because its blend wipes the colour beneath it. With a mask alpha
    // of 0.5, a fabric value of 0.8 is stored as 0.4 and nothing of the old colour stays.
    addFabric();
    addShading();
    const std::vector<ItemData*> items = Player::getInstance()->getItemDatas();
    for (const ItemData* item : items) {
        addItem(*item);
    }
    refresh();
}

void ClothRender::refresh() {
    begin();
    drawNode(_renderSprite.get());
    end();
}

engine::Color4B ClothRender::getColorInRender(const engine::Vec2& worldPoint) const {
    const engine::Vec2 p = getSprite()->convertToNodeSpace(worldPoint);
    const bool inside = p.x >= 0 && p.x <= _size.width && p.y >= 0 && p.y <= _size.height;
    if (!inside) {
        return {0, 0, 0, 0};
    }
    const engine::ImageData picture = newImage();
    // Node space counts y from the bottom and the image from the top, so y is flipped: in a
    // picture 400 high, a point at y 100 is read at 300. Each call inside the bounds makes a new
    // image of the texture, which is costly to repeat.
    return GTools::getInstance()->getSpriteColor4BByPixel(picture, engine::Vec2(p.x, _size.height - p.y));
}

void ClothRender::addFabric() {
    if (!_material) {
        engine::logWarning("garment renderer: fabric %d has no record; the garment shows bare",
                           Player::getInstance()->getMaterialID());
        return;
    }
    engine::Sprite* fabric = engine::Sprite::create(_material->BgFileBig);
    fabric->setPosition(centreOf(*_renderSprite));
    fabric->setBlendFunc(kFabricBlend);
    _renderSprite->addChild(fabric);
}

void ClothRender::addShading() {
    engine::Sprite* shading = engine::Sprite::create(_cloth->ProductShadow);
    shading->setPosition(centreOf(*_renderSprite));
    _renderSprite->addChild(shading);
}

void ClothRender::addItem(const ItemData& item) {
    switch (item._type) {
    case ITEM_DATA_BUTTON:
        addButton(item);
        break;
    case ITEM_DATA_ZIPPER:
        addZipper(item);
        break;
    case ITEM_DATA_DECORATION:
        addDecoration(item);
        break;
    default:
        engine::logWarning("garment renderer: item of unknown kind %d left out", item._type);
        break;
    }
}

void ClothRender::addButton(const ItemData& item) {
    const Fastener* fastener = ClothClassList::getInstance()->getFastenerByID(item._itemID);
    if (!fastener) {
        engine::logWarning("garment renderer: button %d has no record; left out", item._itemID);
        return;
    }
    addItemPicture(fastener->AniIcon, item);
}

void ClothRender::addDecoration(const ItemData& item) {
    const Decoration* decoration = ClothClassList::getInstance()->getDecorationByID(item._itemID);
    if (!decoration) {
        engine::logWarning("garment renderer: decoration %d has no record; left out", item._itemID);
        return;
    }
    addItemPicture(decoration->AniIcon, item);
}

void ClothRender::addItemPicture(const std::string& file, const ItemData& item) {
    engine::Sprite* picture = engine::Sprite::create(file);
    // The position is in the display sprite's space, the same one DecorationForm::addItemsDataToDc
    // records in.
    picture->setPosition(item._position);
    picture->setScale(item._scale);
    picture->setRotation(item._rotation);
    getSprite()->addChild(picture, kItemZOrder);
}

void ClothRender::addZipper(const ItemData& item) {
    // For a zipper _itemID is an index into ZIPPER_STYLES, not a catalogue ID, so the range is
    // checked here instead of by a lookup.
    if (item._itemID < 0 || item._itemID >= static_cast<int>(ZIPPER_STYLES.size())) {
        engine::logWarning("garment renderer: zipper style %d does not exist; left out", item._itemID);
        return;
    }
    ZipperNode* zipper = engine::createObject<ZipperNode>();
    // atoi gives 0 when the text is empty or does not start with a number.
    zipper->setZipperData(ZIPPER_STYLES[item._itemID], std::atoi(item._text.c_str()));
    zipper->setPosition(item._position);
    getSprite()->addChild(zipper, zipper->getLocalZOrder());
}
