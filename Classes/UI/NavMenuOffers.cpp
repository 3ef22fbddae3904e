// The menu bar's ad panel: the mini-game offer that pops up at most every
// 40 s, the mini-game icon, and the video icon that watches for the next
// video and then advertises the video offer.
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "Framework/WexSDK.h"
#include "Framework/WexUtils.h"
#include "UI/FailedVideoBox.h"
#include "UI/NavMenuForm.h"
#include "UI/VideoRewardForm.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/Panel.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// The number goes to SoundManage::playMusic when the player returns from the mini-games.
constexpr int kMiniGameMusic = 5;
constexpr float kOfferLock = 0.5f;
constexpr float kOfferDelay = 0.2f;
constexpr const char* kOfferAppear = "xiaoyouxi_chuxian";
constexpr const char* kOfferStand = "xiaoyouxi_stand";
constexpr const char* kOfferTouchable = "event";

// The wait comes before the poll in each round, so the first poll runs one interval after the
// start, not at once. The loop has no end of its own; it lasts until the node that runs it has its
// actions stopped.
engine::Action* forever(float interval, std::function<void()> poll) {
    return engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(interval),
                                                                  engine::CallFunc::create(std::move(poll))));
}

// Handed to playMiniGame as the callback. It captures nothing, so it holds no pointer to the menu
// bar and reaches the screens only through the notification.
void backFromMiniGames() {
    SoundManage::getInstance()->playMusic(kMiniGameMusic);
    engine::NotificationCenter::getInstance()->postNotification(NavMenuForm::kRestoreAfterMiniGame);
}

} // namespace

// Finds the offer widgets and stores the home positions that restoreWidgetPosition later uses for
// the panel and the video icon. A widget the layout lacks stays null, which is why the methods
// below test the pointers before use.
void NavMenuForm::createAdPanel() {
    _adLayout = getChildWidgetByName(_root, "Panel_AdLayout");
    if (_adLayout) {
        _adLayout->setHomeText(wex::WexUtils::pointToString(_adLayout->getPosition()));
    }
    _adBlock = getChildWidgetByName(_adLayout, "Panel_AdBlock");
    // The cast gives null both for a missing block and for one that is not a Panel, so one test
    // covers both.
    if (auto* block = dynamic_cast<engine::ui::Panel*>(_adBlock)) {
        block->setBackgroundOpacity(0);
    }
    _imgMiniGame = getChildWidgetByName(_adLayout, "Img_MiniGame");
    _imgMoreGame = getChildWidgetByName(_adLayout, "Img_MoreGame");
    _imgGiftbox = getChildWidgetByName(_adLayout, "Img_Giftbox");
    if (_imgGiftbox) {
        _imgGiftbox->setTouchEnabled(true);
    }
    if (Widget* hallPlace = getChildWidgetByName(_root, "Img_AdPos2")) {
        GTools::getInstance()->autoLayoutNode(hallPlace, GTools::kLayoutRight, 0);
    }
    _imgVideoAd = getChildWidgetByName(_root, "Img_VideoAd");
    if (_imgVideoAd) {
        // The icon is moved to the right edge before its home is stored; the other way round,
        // playVideoAvailableCheck would put it back at the unadjusted place.
        GTools::getInstance()->autoLayoutNode(_imgVideoAd, GTools::kLayoutRight, 0);
        _imgVideoAd->setHomeText(wex::WexUtils::pointToString(_imgVideoAd->getPosition()));
    }
    _imgVideoReward = getChildWidgetByName(_root, "Img_VideoReward");
    if (_imgVideoReward) {
        _imgVideoReward->setVisible(false);
        ButtonBreathAction(_imgVideoReward);
    }
    // This has to come after the lookups, since the press handlers are given the widget pointers
    // as they are at this moment.
    attachOfferHandlers();
}

void NavMenuForm::attachOfferHandlers() {
    if (_adBlock) {
        _adBlock->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (type != TouchEventType::Ended) {
                return;
            }
            delayEnableWidget(_adBlock, kOfferLock);
            // The delayed step runs on the menu bar, not on the block, so stopping the block's
            // actions in between does not cancel it.
            runAction(engine::Sequence::create(engine::DelayTime::create(kOfferDelay),
                                               engine::CallFunc::create([this] {
                                                   _adBlock->stopAllActions();
                                                   playMiniGame(false, backFromMiniGames);
                                                   // Hides the offer that was just used and starts
                                                   // polling anew; the next one still has to wait out
                                                   // the interval, because _lastOfferTime is not reset.
                                                   playAdRewardCheck();
                                               })));
        });
    }
    // The icons act 0.2 s after the release, as actions on the menu bar, if they act at all.
    auto icon = [this](std::function<void()> action) {
        return [this, action](Widget* pressed) {
            delayEnableWidget(pressed, kOfferLock);
            // icon(nullptr) makes an empty std::function, which tests false: those icons get the
            // press effect and the lock but start nothing.
            if (action) {
                runAction(engine::Sequence::create(engine::DelayTime::create(kOfferDelay),
                                                   engine::CallFunc::create(action)));
            }
        };
    };
    addPressHandler(_imgMiniGame, icon([this] { openMiniGames(); }));
    addPressHandler(_imgMoreGame, icon(nullptr));
    addPressHandler(_imgGiftbox, icon(nullptr));
    addPressHandler(_imgVideoAd, icon([this] {
                        installFailedVideoBox();
                        WexSDK::getInstance()->playVideo(kNavVideoPlace);
                        // Starts watching for the next video straight after this one is requested,
                        // without waiting for it to end.
                        playVideoAvailableCheck();
                    }));
    addPressHandler(_imgVideoReward, icon([this] { openVideoOffer(); }));
}

// Places the panel for the screen and restarts the offer poll. A mode other than 0 or 1 leaves the
// panel where it is, as does mode 1 when the layout has no Img_AdPos2.
void NavMenuForm::showAdPanelWith(int mode) {
    if (!_adLayout) {
        return;
    }
    _adLayout->setVisible(true);
    if (mode == 1) {
        if (Widget* hallPlace = getChildWidgetByName(_root, "Img_AdPos2")) {
            _adLayout->setPosition(hallPlace->getPosition());
        }
    } else if (mode == 0) {
        restoreWidgetPosition(_adLayout, 0);
    }
    if (_imgVideoReward) {
        _imgVideoReward->setVisible(false);
    }
    playAdRewardCheck();
}

// Only hides the panel: the poll on the block is not stopped here, and showAdPanelWith starts a
// fresh one anyway.
void NavMenuForm::hideAdPanel() {
    if (_adLayout) {
        _adLayout->setVisible(false);
    }
}

// Puts the block back to its empty, hidden, untouchable state and starts the poll. The old actions
// are stopped first, so repeated calls leave one poll running rather than several.
void NavMenuForm::playAdRewardCheck() {
    if (!_adBlock) {
        return;
    }
    _adBlock->setVisible(false);
    _adBlock->removeAllChildren();
    _adBlock->stopAllActions();
    _adBlock->setTouchEnabled(false);
    _adBlock->runAction(forever(kPollSeconds, [this] { showOffer(); }));
}

// Runs on every poll, every 2 s. With the last offer at 1000, a poll at 1039 finds 39 < 40 and
// returns, while one at 1040 shows the offer. _lastOfferTime starts at 0, so the first poll of a
// new menu bar passes.
void NavMenuForm::showOffer() {
    const std::int64_t now = GTools::getInstance()->currentMachineTime();
    // A clock set back counts as the interval having passed.
    if (now >= _lastOfferTime && now - _lastOfferTime < kOfferInterval) {
        return;
    }
    // Stored before the skeleton is created, so after a failed creation the next try comes a full
    // interval later, not at the next poll.
    _lastOfferTime = now;
    // The poll goes on while an offer stands, so an unused one is still here when the interval has
    // passed; it is replaced and the appear animation plays again.
    _adBlock->removeChildByTag(kOfferTag);
    _adBlock->setVisible(true);
    engine::SkeletonNode* offer = engine::SkeletonNode::create(kOfferSkeleton, kOfferAtlas, 1.0f);
    if (!offer) {
        return;
    }
    offer->setAnimation(0, kOfferAppear, false);
    // Queued on the same track with looping on, so it takes over when the appear animation has
    // played once.
    offer->addAnimation(0, kOfferStand, true, 0);
    // After a reset the block takes touches only when the skeleton sends this event, so the offer
    // cannot be pressed while it is still on its way in.
    offer->setEventListener([this](engine::TrackEntry*, const engine::SkeletonEventData& event) {
        if (event.name == kOfferTouchable) {
            _adBlock->setTouchEnabled(true);
        }
    });
    const engine::Size size = _adBlock->getContentSize();
    offer->setPosition(size.width * 0.5f, size.height * 0.5f);
    _adBlock->addChild(offer, 1, kOfferTag);
}

// Puts the video icon in its waiting state and polls until a video can be played. Then the poll
// ends itself and the reward icon appears, which leads to openVideoOffer.
void NavMenuForm::playVideoAvailableCheck() {
    if (!_imgVideoAd) {
        return;
    }
    _imgVideoAd->setTouchEnabled(false);
    _imgVideoAd->stopAllActions();
    // Stopping may cut the press squash short; the icon stays at its own size.
    _imgVideoAd->setScale(1.0f);
    restoreWidgetPosition(_imgVideoAd, 0);
    if (_imgVideoReward) {
        _imgVideoReward->setVisible(false);
    }
    _imgVideoAd->runAction(forever(kPollSeconds, [this] {
        if (WexSDK::getInstance()->canPlayVideo()) {
            _imgVideoAd->stopAllActions();
            if (_imgVideoReward) {
                _imgVideoReward->setVisible(true);
            }
        }
    }));
}

// The icon's way in leaves the offer poll alone, whereas pressing the offer itself restarts it.
void NavMenuForm::openMiniGames() {
    playMiniGame(false, backFromMiniGames);
}

void NavMenuForm::openVideoOffer() {
    VideoRewardForm* offer = VideoRewardForm::create();
    if (!offer) {
        return;
    }
    offer->setOwnerForm(getOwnerForm());
    offer->show();
    // The pop-up may outlast the menu bar, so the callback keeps a weak handle and looks the form
    // up again. The static_cast holds because the handle was taken from this NavMenuForm. A
    // watched video hides the reward icon until the next one is ready; otherwise the icon stays.
    offer->setSubWindowCallback([handle = weakHandle()](bool watched) {
        auto* menuBar = static_cast<NavMenuForm*>(Form::fromHandle(handle));
        if (watched && menuBar) {
            menuBar->playVideoAvailableCheck();
        }
    });
}
