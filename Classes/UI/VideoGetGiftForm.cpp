/*
 * Lets the player open one gift box, pays out its coins and then shows what the others held.
 * createUI sets up each box with its index as the tag, and a tap passes that tag to openBox. From
 * there timed sequences on the boxes drive everything: the opening animation, reveal for the
 * reward, and finish at the end. Coins are saved in reveal, for the chosen box only; finish just
 * reports to the owner and removes the form.
 */
#include "UI/VideoGetGiftForm.h"

#include <array>

#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "UI/PopupLayer.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::ui::Widget;

namespace {

// One skin for each box, by index. Fewer names than kBoxCount would still compile and leave null
// pointers at the end, so a higher count needs more skins here.
constexpr std::array<const char*, VideoGetGiftForm::kBoxCount> kBoxSkins = {"skins", "skins1", "skins2",
                                                                            "skins3"};
constexpr const char* kWaiting = "baohe01";
constexpr const char* kOpenChosen = "baohe03";
constexpr const char* kOpenOther = "baohe04";
constexpr float kBoxScale = 0.8f;
constexpr float kBoxShowDelay = 0.6f;
constexpr int kRewardZ = 10;
constexpr int kLeastCoins = 20;
constexpr int kCoinRange = 51;

} // namespace

VideoGetGiftForm* VideoGetGiftForm::create() {
    return engine::createObject<VideoGetGiftForm>();
}

VideoGetGiftForm::VideoGetGiftForm() : Form(WINDOW_VIDEO_GET_GIFT) {
    hideBanner();
}

bool VideoGetGiftForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    hideBanner();
    return true;
}

void VideoGetGiftForm::show() {
    showPopupLayer(this);
}

void VideoGetGiftForm::createUI() {
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    if (Widget* centre = getChildWidgetByName(_root, "Img_Center")) {
        // With cascading off, the zero opacity hides only the widget's own picture and not its
        // children.
        centre->setCascadeOpacityEnabled(false);
        centre->setOpacity(0);
        centre->setPosition(_winSize.width * 0.5f, _winSize.height * 0.58f);
    }
    for (int index = 0; index < kBoxCount; ++index) {
        addBox(index);
    }
}

// Layout names count from 1 and indices from 0, so index 0 is Block_1 with tag 0 and the first
// skin. A block missing from the layout is skipped.
void VideoGetGiftForm::addBox(int index) {
    Widget* block = getChildWidgetByName(_root, "Block_" + std::to_string(index + 1));
    if (!block) {
        return;
    }
    block->setTag(index);
    block->setTouchEnabled(true);
    block->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) {
            openBox(static_cast<Widget*>(sender)->getTag());
        }
    });
    delayShowNode(block, kBoxShowDelay, FORM_SHOW_NORMAL, false);
    engine::SkeletonNode* box = engine::SkeletonNode::create(kBoxSkeleton, kBoxAtlas, kBoxScale);
    if (!box) {
        return;
    }
    box->setAnimation(0, kWaiting, true);
    const engine::Size size = block->getContentSize();
    box->setPosition(size.width * 0.5f, size.height * 0.5f);
    block->addChild(box);
    box->setSkin(kBoxSkins[index]);
    // Both lists grow together, after the last early return, so _boxes[i] is always the skeleton
    // inside _blocks[i].
    _blocks.push_back(block);
    _boxes.push_back(box);
}

// The chosen box opens at once, shows its reward after 1 s and ends the form after 5 s. The others
// open at 2 s and show theirs at 3 s, so they are seen after the choice is settled and before the
// form goes.
void VideoGetGiftForm::openBox(int chosen) {
    SoundManage::getInstance()->playSound(kClickSound, false, false);
    // Only one box is ever chosen.
    for (Widget* block : _blocks) {
        block->setTouchEnabled(false);
    }
    for (size_t i = 0; i < _boxes.size(); ++i) {
        engine::SkeletonNode* box = _boxes[i];
        const int index = static_cast<int>(i);
        if (index == chosen) {
            box->runAction(Sequence::create(
                CallFunc::create([box] { box->setAnimation(0, kOpenChosen, false); }),
                DelayTime::create(1.0f), CallFunc::create([this, index] { reveal(index, true); }),
                DelayTime::create(4.0f), CallFunc::create([this] { finish(); })));
        } else {
            box->runAction(Sequence::create(
                DelayTime::create(2.0f), CallFunc::create([box] { box->setAnimation(0, kOpenOther, false); }),
                DelayTime::create(1.0f), CallFunc::create([this, index] { reveal(index, false); })));
        }
    }
}

// Fills a copy of the layout's Img_Reward for one box, so the model itself stays unused for the
// next call. Without the model nothing is shown and nothing is paid.
void VideoGetGiftForm::reveal(int index, bool chosen) {
    auto* model = dynamic_cast<Widget*>(getChildWidgetByName(_root, "Img_Reward"));
    if (!model || index >= static_cast<int>(_blocks.size())) {
        return;
    }
    Widget* block = _blocks[index];
    Widget* reward = model->clone();
    const engine::Size size = block->getContentSize();
    reward->setPosition(size.width * 0.5f * block->getScaleX(), size.height * 0.5f * block->getScaleY());
    block->addChild(reward, kRewardZ);
    if (chosen) {
        // A jump with no offset goes 150 up and lands where it began, so the chosen reward hops
        // once in place while the others grow from nothing.
        reward->runAction(engine::JumpBy::create(1.0f, engine::Vec2(0, 0), 150, 1));
    } else {
        reward->setScale(0);
        reward->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    }
    // Drawn anew at each reveal, so the amounts are not fixed before the tap, and those in the
    // other boxes are only for show.
    const int amount = GTools::getInstance()->random(kLeastCoins, kCoinRange);
    if (auto* icon = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(reward, "Img_Reward_Icon"))) {
        icon->loadTexture(kRewardIcon);
    }
    if (auto* number = dynamic_cast<engine::ui::Text*>(getChildWidgetByName(reward, "Text_Number"))) {
        number->setString(std::to_string(amount));
    }
    if (chosen) {
        SaveManage* saves = SaveManage::getInstance();
        // Paid at the reveal, 4 s before finish, and saved before the notification so that
        // observers read the new total.
        saves->setIntSave(SAVE_ID_INT_COIN, saves->getIntSave(SAVE_ID_INT_COIN, 0) + amount);
        engine::NotificationCenter::getInstance()->postNotification(ENotify_RefreshCoin);
    }
}

void VideoGetGiftForm::finish() {
    // The callback goes first, since removing the form may destroy it together with the callback.
    // It gets true because this point is reached only after a box was opened.
    if (_subWindowCallback) {
        _subWindowCallback(true);
    }
    removeFromParent();
}
