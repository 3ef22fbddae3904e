/*
 * Points the player at things with hands and a circle that lie over the other screens. createUI
 * builds them once, and the show methods then only place them and start or stop their actions. The
 * slide and click hands share _guideActive: showing either sets it, and the next touch reads it to
 * send both home. The touch listener exists from onEnter to onExit and only watches, so the
 * screens below get the same touch.
 */
#include "UI/UIGuideForm.h"

#include "Entity/AniList.h"
#include "Framework/WexUtils.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"

using engine::Vec2;
using engine::ui::Widget;

UIGuideForm* UIGuideForm::create() {
    return engine::createObject<UIGuideForm>();
}

UIGuideForm::UIGuideForm() : Form(WINDOW_UI_GUIDE) {
    _keyboardEnabled = false;
}

bool UIGuideForm::init() {
    if (!Form::init()) {
        return false;
    }
    createUI();
    return true;
}

void UIGuideForm::createUI() {
    if (_built) {
        return;
    }
    // Set before the load, so a layout that fails to load is not tried again.
    _built = true;
    _root = engine::ui::LayoutLoader::load(kLayoutFile);
    if (_root) {
        // The hands get touch back whenever they go home; a disabled root
        // keeps every touch for the screens below.
        _root->setEnabled(false);
        addChild(_root);
    }
    _hand = findHand("Img_Hand");
    _clickHand = findHand("Img_ClickHand");
    _tapHand = findHand("Img_TapHand");
    // The circle hangs on the form itself and exists even without the layout. The hand armatures
    // below hang on their hands and move with them; a missing hand leaves its armature null.
    _circle = addArmature(kCircleAni, this);
    if (_circle) {
        _circle->setVisible(false);
    }
    _clickArmature = addArmature(kHandAni, _clickHand);
    _tapArmature = addArmature(kHandAni, _tapHand);
}

Widget* UIGuideForm::findHand(const char* name) {
    Widget* hand = getChildWidgetByName(_root, name);
    if (!hand) {
        engine::logWarning("UIGuideForm: %s has no %s", kLayoutFile, name);
        return nullptr;
    }
    // Home is where the layout put the hand. It must be stored before any guide moves the hand,
    // since restoreAndDisableWidget goes back to it.
    hand->setHomeText(wex::WexUtils::pointToString(hand->getPosition()));
    return hand;
}

engine::Armature* UIGuideForm::addArmature(int aniId, engine::Node* parent) {
    if (!parent) {
        return nullptr;
    }
    engine::Armature* armature = AniList::getInstance()->getAnimationArmature(aniId);
    if (!armature) {
        return nullptr;
    }
    parent->addChild(armature);
    armature->getAnimation()->play(AniList::getInstance()->getAnimationName(aniId), -1, -1);
    return armature;
}

void UIGuideForm::onEnter() {
    Form::onEnter();
    registerTouchListener();
}

void UIGuideForm::onExit() {
    Form::onExit();
    unregisterTouchListener();
}

void UIGuideForm::registerTouchListener() {
    // Entering again without an exit must not add a second listener, because only the one in
    // _touchListener can be removed later.
    if (_touchListener) {
        return;
    }
    _touchListener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies only to a touch that the listener claims, and onTouchBegan returns false,
    // so no touch is held back.
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return onTouchBegan(); };
    // A negative fixed priority is served before listeners tied to scene nodes, so the guide ends
    // before the touched widget reacts. Such a listener does not go away with a node, hence the
    // explicit removal in onExit.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        _touchListener.get(), kListenerPriority);
}

void UIGuideForm::unregisterTouchListener() {
    if (!_touchListener) {
        return;
    }
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
    _touchListener.reset();
}

// Ends the slide track and the click hand at the first touch and does nothing on later ones until
// a guide sets the flag again. The tap hand and the circle stay.
bool UIGuideForm::onTouchBegan() {
    if (_guideActive) {
        _guideActive = false;
        stopTrackHand();
        if (_clickHand) {
            _clickHand->setVisible(false);
            restoreAndDisableWidget(_clickHand, 0);
        }
    }
    return false;
}

void UIGuideForm::stopTrackHand() {
    if (_hand) {
        // Stop first, then restore: the return home is itself a pending action on the hand, so the
        // reverse order would cancel it.
        _hand->stopAllActions();
        restoreAndDisableWidget(_hand, 0);
    }
}

// Builds one endless round: jump to the first point, move through the rest at constant speed, then
// pause. Points (0,0), (300,0), (300,150) take 1 s and 0.5 s at 300 points per second, plus the 1
// s pause, so a round lasts 2.5 s. An empty list gives only the pause.
void UIGuideForm::startTrack(std::vector<Vec2> points) {
    hideGuide();
    if (_hand) {
        std::vector<engine::FiniteTimeAction*> steps;
        if (!points.empty()) {
            steps.push_back(engine::Place::create(points.front()));
        }
        for (size_t i = 1; i < points.size(); ++i) {
            const float seconds = points[i].distance(points[i - 1]) / kSlidePointsPerSecond;
            steps.push_back(engine::MoveTo::create(seconds, points[i]));
        }
        steps.push_back(engine::DelayTime::create(kTrackPauseSeconds));
        // hideGuide above has just queued the hand's return home; without this stop it would pull
        // the hand off the track.
        _hand->stopAllActions();
        _hand->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    }
    // Set last, because hideGuide clears the flag.
    _guideActive = true;
}

void UIGuideForm::showSlideGuide(const Vec2& from, const Vec2& to) {
    startTrack({from, to});
}

void UIGuideForm::hideTrack() {
    _guideActive = false;
    stopTrackHand();
}

namespace {

// A hand shown at a point. Its pending return home (from a hide earlier in
// this frame) is cancelled, or it would jump back home on the next frame.
void showHandAt(Widget* hand, const Vec2& point) {
    if (!hand) {
        return;
    }
    hand->stopAllActions();
    hand->setPosition(point);
    hand->setOpacity(255);
    hand->setVisible(true);
}

void hideHand(Widget* hand) {
    if (hand) {
        hand->setVisible(false);
        Form::restoreAndDisableWidget(hand, 0);
    }
}

} // namespace

// Unlike startTrack, this leaves the other elements as they are, so a running slide track goes on
// beside the click hand.
void UIGuideForm::showClickGuide(const Vec2& point) {
    showHandAt(_clickHand, point);
    _guideActive = true;
}

void UIGuideForm::hideClickGuide() {
    _guideActive = false;
    hideHand(_clickHand);
}

void UIGuideForm::showTapGuide(const Vec2& point) {
    showHandAt(_tapHand, point);
}

void UIGuideForm::hideTapGuide() {
    hideHand(_tapHand);
}

void UIGuideForm::showCircle(const Vec2& point) {
    if (_circle) {
        _circle->setPosition(point);
        _circle->setVisible(true);
    }
}

void UIGuideForm::hideCircle() {
    if (_circle) {
        _circle->setPosition(Vec2(0, 0));
        _circle->setVisible(false);
    }
}

// Clears _guideActive along the way, so whoever shows something afterwards has to set it again.
// The slide hand is sent home without being made invisible here, unlike the other two hands.
void UIGuideForm::hideGuide() {
    hideTrack();
    hideClickGuide();
    hideTapGuide();
    hideCircle();
}
