// The hall's day: its build, its entries, the customers' arrivals and
// orders, the job records and the end of the day.
#include "Hall/HallForm.h"

#include <cstdio>
#include <cstdlib>

#include "Entity/Permission.h"
#include "Entity/Player.h"
#include "Entity/ResourceManager.h"
#include "Entity/Role.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "Framework/GTools.h"
#include "Framework/GameDefines.h"
#include "Framework/SaveManage.h"
#include "Framework/SoundManage.h"
#include "Hall/ArrivalDraws.h"
#include "Hall/AvatarRender.h"
#include "Hall/NightSceneForm.h"
#include "Hall/RoleArmature.h"
#include "Hall/SelectClothForm.h"
#include "Hall/StatisticsForm.h"
#include "UI/GameScene.h"
#include "UI/NavMenuForm.h"
#include "UI/UIGuideForm.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/NotificationCenter.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kArrivalKey = "hall_arrivals";
constexpr const char* kDoorStem = "imgs/skeleton/hall/diannei_008";
constexpr const char* kClosedShopSkin = "001";
constexpr int kFirstCustomerPathBase = 6;
constexpr int kNewDaySoundEven = 93;
constexpr int kNewDaySoundOdd = 92;
constexpr int kDoorSound = 8;

} // namespace

HallForm* HallForm::create() {
    return engine::createObject<HallForm>();
}

HallForm::HallForm() : Form(WINDOW_HALL) {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(
        this, [this](engine::Ref* object) { openDoorNotify(object); }, ENotify_OpenDoor);
    center->addObserver(
        this, [this](engine::Ref* object) { closeDoorNotify(object); }, ENotify_CloseDoor);
    center->addObserver(
        this, [this](engine::Ref* object) { gotoCheckOut(object); }, ENotify_GotoCheckOut);
    center->addObserver(
        this, [this](engine::Ref* object) { finishJob(object); }, ENotify_FinishJob);
    center->addObserver(
        this, [this](engine::Ref* object) { denyJob(object); }, ENotify_DenyJob);
    center->addObserver(
        this, [this](engine::Ref* object) { changeNewDay(object); }, ENotify_ChangeNewDay);
    center->addObserver(
        this, [this](engine::Ref* object) { finishOneDay(object); }, ENotify_FinishOneDay);
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_HALL);
    ResourceManager::getInstance()->loadResourceByScene(RES_SCENE_HALL_EXTRA);
    if (std::optional<std::string> file = SoundList::lookupSoundFile(kCleanerSound)) {
        engine::AudioEngine::getInstance()->preloadEffect(*file);
    }
}

HallForm::~HallForm() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_HALL, false);
    ResourceManager::getInstance()->removeResourceByScene(RES_SCENE_HALL_EXTRA, true);
}

int HallForm::savedDay() {
    return SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0);
}

RoleArmature* HallForm::currentCustomer() {
    return dynamic_cast<RoleArmature*>(Player::getInstance()->getCustomer());
}

UIGuideForm* HallForm::guide() {
    GameScene* day = GameScene::running();
    return day ? day->getGuideForm() : nullptr;
}

int HallForm::dayTaskCount() {
    const int day = savedDay();
    return day == 0 ? 2 : day == 1 ? 3 : kMaxJobsPerDay;
}

std::string HallForm::jobRecordText(int clothID, int stars, int coins) {
    char text[64];
    std::snprintf(text, sizeof(text), "{%d,%d,%d}", clothID, stars, coins);
    return text;
}

// Entries ---------------------------------------------------------------------

void HallForm::onEnter() {
    Form::onEnter();
    if (!_isBuilt) {
        Player::getInstance()->reset();
        createUI();
    } else {
        resumeDay();
    }
    SoundManage::getInstance()->playMusic(kHallMusic);
}

void HallForm::resumeDay() {
    for (RoleArmature* customer : _customers) {
        if (customer->getRoleStatus() == ROLE_STATUS_WALKING) {
            customer->finishWalkInstance();
        }
    }
    createHeros();
    scheduleArrivals();
    _door->setAnimation(0, "close_stand", true);
    _assistant->refreshAvatar();
    if (GameScene* day = GameScene::running()) {
        if (NavMenuForm* menuBar = day->getNavForm()) {
            menuBar->showBanner();
        }
    }
}

void HallForm::onEnterTransitionDidFinish() {
    Form::onEnterTransitionDidFinish();
    if (_hallState == HALL_STATE_NEW_DAY) {
        delayExecute(this, kMorningDelay, [this] { startMorning(); });
    }
    delayShowWaiterDialog();
}

void HallForm::startMorning() {
    _hallState = HALL_STATE_CLOSED;
    showGuideForCleaner();
}

void HallForm::showGuideForCleaner() {
    UIGuideForm* overlay = guide();
    if (!overlay || !_cleaner) {
        return;
    }
    const engine::Vec2 cleaner = GTools::getInstance()->toWorldPoint(_cleaner);
    // The slide first: starting a track hides every other guide, the circle too.
    if (_floor) {
        overlay->showSlideGuide(cleaner, worldCentre(_floor));
    }
    overlay->showCircle(cleaner);
}

// The build -------------------------------------------------------------------

engine::SkeletonNode* HallForm::addSkeleton(const std::string& stem, const std::string& animation, int z) {
    engine::SkeletonNode* skeleton = engine::SkeletonNode::create(stem + ".json", stem + ".atlas", 1.0f);
    if (!skeleton) {
        return nullptr;
    }
    skeleton->setAnimation(0, animation, true);
    skeleton->setPosition(0, 0);
    _hallLayer->addChild(skeleton, z);
    return skeleton;
}

void HallForm::createUI() {
    _coinRoll = {0, 5, 300, 0};
    _hallLayer = engine::Layer::create();
    _hallLayer->setAnchorPoint({0, 0});
    _hallLayer->setPosition(0, 0);
    addChild(_hallLayer, 0);

    addSkeleton("imgs/skeleton/hall/diannei_jingse", "stand", -3);
    _door = addSkeleton(kDoorStem, "close_stand", -1);
    _door->setAnimation(0, "close_stand", false);
    _door->addAnimation(0, "close_stand", true);
    _door->setSkin(kClosedShopSkin);

    _layout = engine::ui::LayoutLoader::load(kLayoutFile);
    if (!_layout) {
        _layout = Widget::create(); // the loader said so; the hall stays empty but alive
    }
    _hallLayer->addChild(_layout, 0);
    _floor = getChildWidgetByName(_layout, "Panel_12");

    createDecorations();
    if (Widget* dialog = getChildWidgetByName(_layout, "Img_Waiter_Dialog")) {
        _waiterDialog = dialog;
        dialog->removeFromParentAndCleanup(false);
        _hallLayer->addChild(dialog, 4);
        dialog->setScale(0);
        dialog->setVisible(false);
        _waiterWant = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(dialog, "Img_Waiter_Want"));
    }
    createBag();
    createAssistant();
    createGate();
    createCleaner();
    changeNewDay(nullptr);
    _isBuilt = true;
}

// New day and arrivals ------------------------------------------------------------

void HallForm::changeNewDay(engine::Ref*) {
    SoundManage::getInstance()->playSound(std::rand() % 2 == 0 ? kNewDaySoundEven : kNewDaySoundOdd, false,
                                          false);
    stopArrivals();
    for (auto it = _customers.rbegin(); it != _customers.rend(); ++it) {
        (*it)->removeFromParent();
    }
    _customers.clear();
    Player::getInstance()->setCustomer(nullptr);
    _hallState = HALL_STATE_NEW_DAY;
    _jobsToday = 0;
    _isDayEnded = false;
    showTrashInHall();
}

void HallForm::scheduleArrivals() {
    schedule([this](float) { createHeros(); }, kArrivalSeconds, kArrivalKey);
}

void HallForm::stopArrivals() {
    unschedule(kArrivalKey);
}

void HallForm::createHeros() {
    // Only an open shop lets customers in (also before the morning has begun).
    if (_hallState != HALL_STATE_OPEN || static_cast<int>(_customers.size()) >= dayTaskCount()) {
        return;
    }
    int roleID = 0;
    int slot = 0;
    int clothID = 0;
    if (!drawCustomer(roleID, slot, clothID)) {
        return;
    }
    RoleArmature* customer = RoleArmature::create(RoleList::getInstance()->getRoleByID(roleID));
    if (!customer) {
        return; // the customer said why; this attempt brings nobody
    }
    const int base = _customers.empty() ? kFirstCustomerPathBase : 2 * slot;
    customer->_goPathID = base + 1;
    customer->_backPathID = base + 2;
    customer->setCloth(clothID);
    _hallLayer->addChild(customer, -2);
    customer->startGo();
    customer->setTouchCallback(
        [this](engine::Ref* sender, TouchEventType type) { onTouchHeroCallback(sender, type); });
    _customers.push_back(customer);
}

// Role, waiting place and garment of a new customer, each different from the
// other customers' of the day, drawn in that order.
bool HallForm::drawCustomer(int& roleID, int& slot, int& clothID) const {
    auto hasRole = [this](int id) {
        for (const RoleArmature* customer : _customers) {
            if (customer->_role->ID == id) {
                return true;
            }
        }
        return false;
    };
    auto hasSlot = [this](int s) {
        for (const RoleArmature* customer : _customers) {
            if (customer->_goPathID == 2 * s + 1) {
                return true;
            }
        }
        return false;
    };
    auto hasCloth = [this](int id) {
        for (const RoleArmature* customer : _customers) {
            if (customer->getClothID() == id) {
                return true;
            }
        }
        return false;
    };
    const std::vector<int> indices = {0, 1, 2, 3};
    return drawUnique([] { return std::rand() % kRoleCount; }, hasRole, indices, roleID) &&
           drawUnique([] { return std::rand() % kWaitingPlaceCount; }, hasSlot, indices, slot) &&
           drawUnique([] { return drawClothOfDay(savedDay()); }, hasCloth, clothesOfDay(savedDay()), clothID);
}

// Ordering ----------------------------------------------------------------------

void HallForm::onTouchHeroCallback(engine::Ref* sender, TouchEventType) {
    Player* player = Player::getInstance();
    auto* customer = dynamic_cast<RoleArmature*>(sender);
    if (player->getCustomer() || !customer) {
        return;
    }
    player->setCustomer(customer);
    customer->acceptOrder();
    const int voice =
        std::rand() % 100 < 50 ? customer->_role->Click1SoundID : customer->_role->Click2SoundID;
    SoundManage::getInstance()->playSound(voice, false, false);
    delayExecute(this, kOrderPopupDelay, [] {
        if (SelectClothForm* popup = SelectClothForm::create()) {
            popup->show();
        }
    });
}

void HallForm::openDoorNotify(engine::Ref*) {
    if (_door) {
        _door->setAnimation(0, "open", false);
        _door->addAnimation(0, "open_stand", true);
    }
    SoundManage::getInstance()->playSound(kDoorSound, false, false);
}

void HallForm::closeDoorNotify(engine::Ref*) {
    if (_door) {
        _door->setAnimation(0, "close", false);
        _door->addAnimation(0, "close_stand", true);
    }
    SoundManage::getInstance()->playSound(kDoorSound, false, false);
}

// Jobs --------------------------------------------------------------------------------

// A job arriving after the day's last one (a stray second post) is not a job.
bool HallForm::isDayOver() const {
    return _isDayEnded || _jobsToday >= dayTaskCount() || _jobsToday >= kMaxJobsPerDay;
}

void HallForm::recordJob(int clothID, int stars, int coins) {
    char key[32];
    std::snprintf(key, sizeof(key), kJobRecordKey, _jobsToday);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(key, jobRecordText(clothID, stars, coins));
    store->flush();
}

void HallForm::finishJob(engine::Ref*) {
    if (isDayOver()) {
        return;
    }
    Player* player = Player::getInstance();
    _jobsToday += 1;
    Permission::getInstance()->resetVideoLocks();
    recordJob(player->getClothID(), player->getStars(), player->getBonus());
    if (RoleArmature* customer = currentCustomer()) {
        customer->happyAndGoOutDoor();
    }
    endJob();
}

void HallForm::denyJob(engine::Ref*) {
    RoleArmature* customer = currentCustomer();
    // A refusal that arrives after the order was dropped refuses nothing.
    if (!customer || isDayOver()) {
        return;
    }
    _jobsToday += 1;
    recordJob(customer->getClothID(), 0, 0);
    customer->denyAndGoBack();
    endJob();
}

void HallForm::endJob() {
    Player::getInstance()->reset();
    if (_jobsToday >= dayTaskCount()) {
        showOneDayStatistics();
    }
}

// The end of the day ------------------------------------------------------------------

void HallForm::showOneDayStatistics() {
    _isDayEnded = true;
    stopArrivals();
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_GAME_DAYS, savedDay() + 1);
    if (StatisticsForm* summary = StatisticsForm::create()) {
        summary->show();
    }
}

void HallForm::finishOneDay(engine::Ref*) {
    _hallState = HALL_STATE_CLOSED;
    runAction(engine::Sequence::create(engine::DelayTime::create(kNightDelay), engine::CallFunc::create([] {
                                           engine::UserDefault* store = engine::UserDefault::getInstance();
                                           for (int n = 1; n <= kMaxJobsPerDay; ++n) {
                                               char key[32];
                                               std::snprintf(key, sizeof(key), kJobRecordKey, n);
                                               store->setStringForKey(key, "");
                                           }
                                           store->flush();
                                           engine::Director::getInstance()->replaceScene(
                                               engine::TransitionFade::create(kNightFadeSeconds,
                                                                              NightSceneForm::scene()));
                                       })));
}

engine::Vec2 HallForm::worldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return GTools::getInstance()->toWorldPoint(node) +
           engine::Vec2(size.width * 0.5f * node->getScaleX(), size.height * 0.5f * node->getScaleY());
}
