// The hall around its counter: handing the finished garment over in the
// shopping bag, the decorations that wobble and now and then drop a coin,
// and the shop assistant's corner with her wishes and the way to dress her.
#include <cstdio>
#include <cstdlib>

#include "Entity/Player.h"
#include "Framework/GTools.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "Hall/AvatarRender.h"
#include "Hall/HallForm.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "UI/NavMenuForm.h"
#include "UI/UIGuideForm.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kBagFrame = "ui_lianxiangkuang_bag.png";
constexpr const char* kWishFrame = "ui_waiter_item%d.png";
constexpr const char* kDecorationParticle = "animation/effect_changjingxiaowujian.plist";
constexpr int kBagZ = 5;
constexpr int kDraggedBagZ = 7;
constexpr int kAssistantZ = 4;
constexpr float kAssistantScale = 0.42f;
constexpr int kAssistantParticleZ = 7;
constexpr float kBagHomeSeconds = 0.2f;
constexpr float kPaymentDelay = 2;
constexpr float kDressUpDelay = 1;
constexpr int kWishCount = 4;
constexpr int kDecorationSound = 11;
constexpr int kFirstAssistantVoice = 49;
const engine::Vec2 kGuideAboveCustomer(0, 90);

// One decoration panel: the skeleton it shakes (none for Panel_4), the
// z-order of its sparkle on the hall and whether a tap may drop a coin.
struct DecorationPanel {
    const char* panel;
    const char* skeleton;
    int particleZ;
    bool rollsCoin;
};

constexpr DecorationPanel kDecorationPanels[] = {
    {"Panel_2", "diannei_005", 5, true}, {"Panel_3", "diannei_001", 10, true},
    {"Panel_4", nullptr, 8, false},      {"Panel_5", "diannei_002", 1, true},
    {"Panel_6", "diannei_003", 1, true}, {"Panel_7", "diannei_004", 1, true},
    {"Panel_8", "diannei_006", 5, true},
};

// Skeletons of the hall's decorations, in building order, with their idle
// animation and z-order.
struct DecorationSkeleton {
    const char* stem;
    const char* animation;
    int z;
};

constexpr DecorationSkeleton kDecorationSkeletons[] = {
    {"diannei_002", "jing", 1},  {"diannei_003", "jing", 1}, {"diannei_004", "jing", 1},
    {"diannei_007", "stand", 5}, {"diannei_006", "jing", 5}, {"diannei_005", "jing", 5},
    {"diannei_001", "jing", 10},
};

engine::Vec2 halfSize(const engine::Node* node) {
    return {node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f};
}

} // namespace

// The bag ---------------------------------------------------------------------------

void HallForm::createBag() {
    _bag = engine::ui::ImageView::create(kBagFrame, engine::ui::TextureResType::Plist);
    _bag->setTouchEnabled(false);
    _bag->setVisible(false);
    engine::Vec2 home;
    if (Widget* dot = getChildWidgetByName(_layout, "Dot_Bag")) {
        home = _hallLayer->convertToNodeSpace(GTools::getInstance()->toWorldPoint(dot));
    }
    _bag->setPosition(home);
    _bag->setHomeText(wex::WexUtils::pointToString(home));
    _hallLayer->addChild(_bag, kBagZ);
    _bag->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { onTouchBagCallback(sender, type); });
}

void HallForm::gotoCheckOut(engine::Ref*) {
    RoleArmature* customer = currentCustomer();
    // Nobody to hand a bag to: the order was dropped meanwhile.
    if (!customer || !_bag) {
        return;
    }
    _bag->setPosition(wex::WexUtils::toPoint(_bag->getHomeText()));
    _bag->setVisible(true);
    _bag->setTouchEnabled(true);
    customer->finishJobAndGotoBar();
    showBagGuide();
    if (UIGuideForm* overlay = guide()) {
        overlay->showCircle(GTools::getInstance()->toWorldPoint(_bag));
    }
}

void HallForm::showBagGuide() {
    RoleArmature* customer = currentCustomer();
    UIGuideForm* overlay = guide();
    if (!customer || !overlay) {
        return;
    }
    GTools* tools = GTools::getInstance();
    overlay->showSlideGuide(tools->toWorldPoint(_bag), tools->toWorldPoint(customer) + kGuideAboveCustomer);
}

void HallForm::onTouchBagCallback(engine::Ref*, TouchEventType type) {
    engine::Node* parent = _bag->getParent();
    switch (type) {
    case TouchEventType::Began:
        _bag->setPosition(parent->convertToNodeSpace(_bag->getTouchBeganPosition()));
        _bag->setLocalZOrder(kDraggedBagZ);
        break;
    case TouchEventType::Moved: {
        _bag->setPosition(parent->convertToNodeSpace(_bag->getTouchMovePosition()));
        RoleArmature* customer = currentCustomer();
        GTools* tools = GTools::getInstance();
        if (customer && customer->getBody() &&
            tools->toWorldRect(customer->getBody()).intersectsRect(tools->toWorldRect(_bag))) {
            dropBag();
        }
        break;
    }
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        if (type == TouchEventType::Ended) {
            _bag->setPosition(parent->convertToNodeSpace(_bag->getTouchEndPosition()));
        }
        restoreWidgetPosition(_bag, kBagHomeSeconds);
        _bag->setLocalZOrder(kBagZ);
        delayExecute(_bag, kBagHomeSeconds, [this] { showBagGuide(); });
        break;
    }
}

void HallForm::dropBag() {
    if (UIGuideForm* overlay = guide()) {
        overlay->hideCircle();
    }
    _bag->setTouchEnabled(false);
    _bag->setVisible(false);
    RoleArmature* customer = currentCustomer();
    customer->_rateStar = Player::getInstance()->getStars();
    customer->playRateStarAnimation();
    runAction(engine::Sequence::create(engine::DelayTime::create(kPaymentDelay), engine::CallFunc::create([] {
                                           if (GameScene* day = GameScene::running()) {
                                               day->showWinForm(WINDOW_CHECK_OUT);
                                           }
                                       })));
}

// Decorations -------------------------------------------------------------------------

void HallForm::createDecorations() {
    for (const DecorationSkeleton& skeleton : kDecorationSkeletons) {
        _decorations[skeleton.stem] =
            addSkeleton(std::string("imgs/skeleton/hall/") + skeleton.stem, skeleton.animation, skeleton.z);
    }
    for (int k = 0; k < static_cast<int>(std::size(kDecorationPanels)); ++k) {
        Widget* panel = getChildWidgetByName(_layout, kDecorationPanels[k].panel);
        if (!panel) {
            continue;
        }
        panel->addTouchEventListener([this, panel, k](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::Ended) {
                onTouchDecoration(panel, k);
            }
        });
    }
}

void HallForm::onTouchDecoration(Widget* panel, int decoration) {
    const DecorationPanel& row = kDecorationPanels[decoration];
    SoundManage::getInstance()->playSound(kDecorationSound, false, false);
    if (row.skeleton) {
        if (engine::SkeletonNode* skeleton = _decorations[row.skeleton]) {
            skeleton->setAnimation(0, "dong", false);
            skeleton->addAnimation(0, "jing", true);
        }
    }
    addHallParticle(kDecorationParticle, worldCentre(panel), row.particleZ);
    if (row.rollsCoin) {
        randomGetCoin(panel);
    }
}

// The first tap after the build always pays; later ones pay 2 times in 100.
void HallForm::randomGetCoin(Widget* panel) {
    const int roll = std::rand() % 100;
    const float threshold =
        static_cast<float>((_coinRoll[0] + _coinRoll[1]) * 100) / static_cast<float>(_coinRoll[2]);
    const float value = _coinRoll[3] == 0 ? 0.0f : static_cast<float>(roll);
    if (!(value < threshold)) {
        _coinRoll[3] += 1;
        return;
    }
    SaveManage* saves = SaveManage::getInstance();
    saves->setIntSave(SAVE_ID_INT_COIN, saves->getIntSave(SAVE_ID_INT_COIN, 0) + 1);
    if (GameScene* day = GameScene::running()) {
        if (NavMenuForm* menuBar = day->getNavForm()) {
            menuBar->playAddCoinAnimation(GTools::getInstance()->toWorldPoint(panel) + halfSize(panel), 1);
        }
    }
    _coinRoll = {0, 5, 300, 1};
}

// The assistant's corner ------------------------------------------------------------------

void HallForm::createAssistant() {
    Widget* corner = getChildWidgetByName(_layout, "Panel_10");
    if (corner) {
        corner->addTouchEventListener([this, corner](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::Ended) {
                gotoDressUp(corner);
            }
        });
    }
    if (Widget* dialog = _waiterDialog.get()) {
        dialog->addTouchEventListener([this, dialog](engine::Ref*, TouchEventType) { gotoDressUp(dialog); });
    }
    _assistant = AvatarRender::create();
    if (!_assistant) {
        return;
    }
    if (corner) {
        _assistant->setPosition(_hallLayer->convertToNodeSpace(GTools::getInstance()->toWorldPoint(corner)));
    }
    _assistant->setScale(kAssistantScale);
    _hallLayer->addChild(_assistant, kAssistantZ);
    _assistant->playActorStandAnimation();
}

void HallForm::delayShowWaiterDialog() {
    Widget* dialog = _waiterDialog.get();
    if (!dialog) {
        return;
    }
    dialog->stopAllActions();
    dialog->setTouchEnabled(true);
    dialog->setScale(0);
    auto chooseWish = engine::CallFunc::create([this] {
        if (_waiterWant) {
            char frame[32];
            std::snprintf(frame, sizeof(frame), kWishFrame, std::rand() % kWishCount + 1);
            _waiterWant->loadTexture(frame, engine::ui::TextureResType::Plist);
        }
    });
    dialog->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(5), chooseWish, engine::ScaleTo::create(0.4f, 1.05f),
        engine::ScaleTo::create(0.1f, 0.95f), engine::ScaleTo::create(0.05f, 1.0f),
        engine::DelayTime::create(3), engine::ScaleTo::create(0.2f, 0))));
}

void HallForm::gotoDressUp(engine::Node* touched) {
    if (_hallState != HALL_STATE_OPEN || Player::getInstance()->getCustomer()) {
        return;
    }
    if (_assistant) {
        _assistant->playActorSpeakAnimation();
    }
    SoundManage::getInstance()->playSound(kFirstAssistantVoice + (std::rand() & 1), false, false);
    if (Widget* corner = getChildWidgetByName(_layout, "Panel_10")) {
        const engine::Vec2 above(0, corner->getContentSize().height * 0.5f * corner->getScaleY());
        addHallParticle(kDecorationParticle, GTools::getInstance()->toWorldPoint(corner) + above,
                        kAssistantParticleZ);
    }
    delayExecute(touched, kDressUpDelay, [] {
        if (GameScene* day = GameScene::running()) {
            day->showWinForm(WINDOW_ACTOR_AVATAR);
        }
    });
}
