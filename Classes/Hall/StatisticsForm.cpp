/*
 * Turns the day's stored job records into an animated summary and announces the end of the day
 * once it is closed. init builds everything through createUI, which calls showBoard for each board
 * number; showBoard parses the saved text into _records and tags the board with its index. A
 * delayed action then calls showItemData, which finds the record again through that tag. Whether
 * an ad is ready is asked once, and both the centre piece and the ad call follow that answer.
 */
#include "Hall/StatisticsForm.h"

#include <cstdio>
#include <string>

#include "Entity/Cloth.h"
#include "Entity/ClothClassList.h"
#include "Entity/ResourceManager.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "Framework/WexUtils.h"
#include "Hall/HallForm.h"
#include "UI/PopupLayer.h"
#include "engine/action/Actions.h"
#include "engine/event/NotificationCenter.h"
#include "engine/io/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kStarParticleLeft = "animation/effect_star_l.plist";
constexpr const char* kStarParticleRight = "animation/effect_star_r.plist";
constexpr float kCenterStartScale = 3.0f;
constexpr float kCenterScale = 1.0f;
constexpr float kCenterScaleWithAd = 0.55f;
constexpr float kCenterBelowTopWithAd = 200;
constexpr float kCenterSeconds = 0.5f;
constexpr float kLightingTurnSeconds = 2.0f;
constexpr float kEffectsDelay = 1.0f;
constexpr float kStarsDelay = 0.2f;
constexpr float kStarStep = 0.1f;
constexpr float kAdDelay = 0.5f;
constexpr int kSoundSummary = 107;

// The n-th integer of a record, 0 where the record is shorter.
int field(const std::vector<int>& record, size_t n) {
    return n < record.size() ? record[n] : 0;
}

// The place's position counts in its parent's space, so the particle lands on it only when the
// place sits directly on the board.
void addStarParticle(const char* file, Widget* board, const std::string& placeName) {
    Widget* place = Form::getChildWidgetByName(board, placeName);
    if (!place) {
        return;
    }
    Form::addParticleOnNode(file, board, place->getPosition(), -1);
}

} // namespace

StatisticsForm* StatisticsForm::create() {
    return engine::createObject<StatisticsForm>();
}

// _records gets its full size here, so showBoard can assign by index and a board without a record
// keeps an empty entry.
StatisticsForm::StatisticsForm() : Form(WINDOW_STATISTICS), _records(kBoardCount) {
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_STATISTICS);
    hideBanner();
}

// Pairs with the load in the constructor, so the sheets stay loaded for as long as the form lives.
StatisticsForm::~StatisticsForm() {
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_STATISTICS, true);
}

bool StatisticsForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    hideBanner();
    return true;
}

void StatisticsForm::show() {
    showPopupLayer(this);
}

void StatisticsForm::createUI() {
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_root) {
        return; // the loader said so
    }
    addChild(_root, 0);
    showCenterPiece();
    _board = getChildWidgetByName(_root, "Image_Bg");
    placeBoard();
    if (Widget* lighting = getChildWidgetByName(_root, "Img_Lighting")) {
        // Below the default order of 0, so the light turns behind its siblings.
        lighting->setLocalZOrder(-1);
        lighting->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kLightingTurnSeconds, 360)));
    }
    // The action runs on the board and so ends with it; the particles start one second after the
    // board is placed.
    if (_board) {
        _board->runAction(engine::Sequence::create(
            engine::DelayTime::create(kEffectsDelay), engine::CallFunc::create([this] {
                addStarParticle(kStarParticleLeft, _board, "Img_Particle_Left");
                addStarParticle(kStarParticleRight, _board, "Img_Particle_Right");
            }),
            nullptr));
    }
    if (Widget* ok = getChildWidgetByName(_root, "Btn_OK")) {
        ok->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            // closeForm has its own guard; testing _closed here as well keeps a second tap from
            // playing the click sound again.
            if (type == TouchEventType::Ended && !_closed) {
                SoundManage::getInstance()->playSound(kClickSound, false, false);
                closeForm(nullptr);
            }
        });
        delayShowNode(ok, kEffectsDelay, FORM_SHOW_NORMAL, false);
    }
    // Widget names and record keys count from 1, while tags and _records count from 0.
    for (int n = 1; n <= kBoardCount; ++n) {
        showBoard(n);
    }
    // The wait equals the centre piece's 0.5 s entrance, so the summary sound and the ad come as
    // it settles.
    delayExecute(this, kAdDelay, [this] { showNativeAd(); });
}

void StatisticsForm::showCenterPiece() {
    _center = getChildWidgetByName(_root, "Img_Center");
    // Set before the early return, because showNativeAd needs the answer even when the layout has
    // no centre piece.
    _hasNativeAd = WexSDK::getInstance()->HaveNativeAd();
    if (!_center) {
        return;
    }
    GTools::getInstance()->layoutCenter(_center);
    _center->setScale(kCenterStartScale);
    if (_hasNativeAd) {
        // Moves the piece close to the top edge to leave room for the ad: in a window 1280 high it
        // sits at 1080.
        _center->setPositionY(_winSize.height - kCenterBelowTopWithAd);
    }
    _center->setOpacity(0);
    // Both run at once: the piece starts transparent at three times its size and settles at 1, or
    // at 0.55 with an ad.
    _center->runAction(engine::Spawn::create(
        engine::FadeIn::create(kCenterSeconds),
        engine::ScaleTo::create(kCenterSeconds, _hasNativeAd ? kCenterScaleWithAd : kCenterScale), nullptr));
}

// The layout places the board in its own area, whose centre is the ribbon's: that
// area is centred in the window, so the ribbon keeps its place on the board at
// every window shape.
void StatisticsForm::placeBoard() {
    if (!_board) {
        return;
    }
    const engine::Size area = _root->getContentSize();
    // Half the difference between window and area is added on each axis: an area 720 wide in a
    // window of 800 moves the board 40 to the right, and a narrower window moves it left.
    _board->setPosition(_board->getPositionX() + (_winSize.width - area.width) * 0.5f,
                        _board->getPositionY() + (_winSize.height - area.height) * 0.5f);
}

// Takes n from 1 to kBoardCount, since n - 1 indexes _records unchecked.
void StatisticsForm::showBoard(int n) {
    char key[32];
    std::snprintf(key, sizeof(key), HallForm::kJobRecordKey, n);
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(key);
    Widget* item = getChildWidgetByName(_root, "Img_Item" + std::to_string(n));
    Widget* board = getChildWidgetByName(_root, "Img_Board" + std::to_string(n));
    if (board) {
        // showItemData gets only the widget and reads this tag to find its record.
        board->setTag(n - 1);
    }
    // No record means no such job that day, so the garment picture and the board both disappear.
    if (text.empty()) {
        for (Widget* widget : {item, board}) {
            if (widget) {
                widget->setVisible(false);
            }
        }
        return;
    }
    // The fields are garment id, stars and coins: "12,2,250" is garment 12 with two stars and 250
    // coins, and "12,2" reads as no coins.
    _records[n - 1] = wex::WexUtils::SplitStringToInt(text, ",");
    const Cloth* cloth = ClothClassList::getInstance()->getClothByID(field(_records[n - 1], 0));
    if (!cloth) {
        return; // an unknown garment leaves the board as the layout has it
    }
    if (auto* picture = dynamic_cast<engine::ui::ImageView*>(item)) {
        picture->loadTexture(cloth->Icon);
    }
    if (!board) {
        return;
    }
    board->setScale(0);
    ButtonAction(board);
    board->runAction(
        engine::Sequence::create(engine::DelayTime::create(kStarsDelay),
                                 engine::CallFunc::create([this, board] { showItemData(board); }), nullptr));
}

// A null board or a tag outside _records is ignored, since the tag is used as an index.
void StatisticsForm::showItemData(Widget* board) {
    const int index = board ? board->getTag() : -1;
    if (index < 0 || index >= static_cast<int>(_records.size())) {
        return;
    }
    const std::vector<int>& record = _records[index];
    const int stars = field(record, 1);
    std::vector<engine::FiniteTimeAction*> steps;
    for (int k = 1; k <= 3; ++k) {
        // The pause is added even when the star stays unlit, so each board takes the same time.
        // With two stars they light at 0 and 0.1 s, nothing happens at 0.2 s, and the coins appear
        // at 0.3 s.
        if (k > 1) {
            steps.push_back(engine::DelayTime::create(kStarStep));
        }
        // Searching inside the numbered place picks the right lit star, as the inner name is the
        // same in all three.
        Widget* place = getChildWidgetByName(board, "Img_Star" + std::to_string(k));
        Widget* lit = place ? getChildWidgetByName(place, "Img_Star") : nullptr;
        if (lit && stars >= k) {
            steps.push_back(engine::CallFunc::create([lit] {
                lit->setVisible(true);
                lit->setScale(0);
                ButtonAction2(lit);
            }));
        }
    }
    steps.push_back(engine::DelayTime::create(kStarStep));
    const int coins = field(record, 2);
    steps.push_back(engine::CallFunc::create([board, coins] {
        if (auto* label =
                dynamic_cast<engine::ui::TextAtlas*>(getChildWidgetByName(board, "AtlasLabel_Coin"))) {
            label->setString(std::to_string(coins));
        }
    }));
    board->runAction(engine::Sequence::create(steps));
}

void StatisticsForm::showNativeAd() {
    // Played before the ad test, so the sound is heard on days without an ad too.
    SoundManage::getInstance()->playSound(kSoundSummary, false, false);
    if (!_hasNativeAd) {
        return;
    }
    // In a window of 720 by 1280 this gives a width of 260, a height of 540, x 230 and y 10; y
    // comes to 10 at any window height.
    const float w = _winSize.width * 0.5f - 100;
    const float h = _winSize.height * 0.5f - 100;
    const float x = _winSize.width * 0.5f - w * 0.5f;
    const float y = _winSize.height * 0.5f - h - 90;
    WexSDK::getInstance()->ShowNativeAdWithRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                                static_cast<int>(h));
}

// A second close (OK twice, or OK and the back key) would end the day twice.
void StatisticsForm::closeForm(engine::Ref*) {
    if (_closed) {
        return;
    }
    // Set before the notification goes out, so a close triggered by one of its receivers returns
    // at once.
    _closed = true;
    WexSDK::getInstance()->HideNativeAd();
    closeFormAction(_root, true, "", "Image_Bg");
    engine::NotificationCenter::getInstance()->postNotification(ENotify_FinishOneDay);
}
