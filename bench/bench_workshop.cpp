// The garment renderer at the sizes of the built pack (512 x 512): composing a garment with four
// buttons and a sticker (what a step pays on entry), redrawing it with three wrinkle masks (what the
// ironing step pays on every pass of the iron) and reading the colour under a point (a sticker drop).
#include <benchmark/benchmark.h>

#include "Entity/ItemData.h"
#include "Entity/Player.h"
#include "Workshop/ClothRender.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kShirt = 1;
constexpr int kGingham = 2;

// The search paths are emptied as well, so that files are looked up in the pack and not in folders
// added earlier.
void useBuiltPack() {
    engine::FileUtils::getInstance()->setDefaultRoot(QM_ASSET_ROOT);
    engine::FileUtils::getInstance()->setSearchPaths({});
}

// The player is a single shared object, so it is reset first; otherwise the items of an earlier
// benchmark would add to these. The buttons sit in a column at x = 256, y = 140, 200, 260 and 320.
void orderShirtWithItems() {
    Player* player = Player::getInstance();
    player->reset();
    player->setClothID(kShirt);
    player->setMaterialID(kGingham);
    for (int i = 0; i < 4; ++i) {
        auto* button = new ItemData(ITEM_DATA_BUTTON, 1, engine::Vec2(256, 140 + 60 * i));
        button->_scale = 0.25f;
        player->addItemData(button);
    }
    player->addItemData(new ItemData(ITEM_DATA_DECORATION, 1, engine::Vec2(200, 300)));
}

// Takes its order from the player, which must be set up before. Callers that drain the pool while
// still using the result hold it in a RefPtr.
ClothRender* composedShirt() {
    ClothRender* render = engine::createObject<ClothRender>();
    render->createUI();
    return render;
}

// Three sprites share one 80 x 72 texture, at (200, 150), (250, 230) and (300, 310).
void addWrinkles(ClothRender* render) {
    engine::ImageData grey;
    grey.width = 80;
    grey.height = 72;
    grey.rgba.assign(static_cast<size_t>(grey.width) * grey.height * 4, 160);
    engine::Texture* texture = engine::Texture::createWithImage(grey);
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* mask = engine::Sprite::createWithTexture(texture);
        mask->setPosition(200 + 50 * i, 150 + 80 * i);
        mask->setOpacity(170);
        // The source is multiplied by the colour already there, and that colour times one minus
        // the source's alpha is added, so each pixel needs its destination read.
        mask->setBlendFunc({engine::BlendFactor::DstColor, engine::BlendFactor::OneMinusSrcAlpha});
        render->getRenderSprite()->addChild(mask, 10);
    }
}

void BM_ComposeGarment(benchmark::State& state) {
    useBuiltPack();
    orderShirtWithItems();
    for (auto _ : state) {
        benchmark::DoNotOptimize(composedShirt());
        // Drained on each pass so that garments do not pile up; their release is therefore timed
        // too.
        engine::AutoreleasePool::instance().drain();
    }
    Player::getInstance()->reset();
}
BENCHMARK(BM_ComposeGarment)->Unit(benchmark::kMillisecond);

void BM_RefreshWithWrinkles(benchmark::State& state) {
    useBuiltPack();
    orderShirtWithItems();
    engine::RefPtr<ClothRender> render = composedShirt();
    addWrinkles(render.get());
    for (auto _ : state) {
        render->refresh();
    }
    // This reference goes before the drain, so that the garment is not kept alive while the player
    // is reset.
    render.reset();
    engine::AutoreleasePool::instance().drain();
    Player::getInstance()->reset();
}
BENCHMARK(BM_RefreshWithWrinkles)->Unit(benchmark::kMillisecond);

void BM_ColourUnderAPoint(benchmark::State& state) {
    useBuiltPack();
    orderShirtWithItems();
    engine::RefPtr<ClothRender> render = composedShirt();
    for (auto _ : state) {
        // The same point every time, on a garment composed once before the loop.
        benchmark::DoNotOptimize(render->getColorInRender(engine::Vec2(10, 20)));
    }
    render.reset();
    engine::AutoreleasePool::instance().drain();
    Player::getInstance()->reset();
}
BENCHMARK(BM_ColourUnderAPoint)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
