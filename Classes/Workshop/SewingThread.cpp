// The sewing step's first two stages: choosing the thread and threading the
// needle by dragging the thread into its eye.
#include "Framework/GameDefines.h"
#include "Framework/SoundManage.h"
#include "UI/UIGuideForm.h"
#include "Workshop/SewingForm.h"
#include "Workshop/SewingWidgets.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/render/ParticleSystem.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kThreadedSound = 23;
constexpr float kNeedleScale = 2.0f;
constexpr float kNeedleAtMachineScale = 0.8f;
// The guide circle sits on the needle's eye, this far above its position.
constexpr float kEyeAbove = 30;
constexpr const char* kTrailParticle = "animation/effect_tuowei.plist";
constexpr const char* kStarParticle = "animation/effect_huaxianwancheng_star.plist";

// Both actions run side by side, and the pair lasts as long as the longer one: a 1.5 second move
// with a 1 second scale takes 1.5 seconds.
engine::FiniteTimeAction* moveAndScale(float moveTime, const engine::Vec2& to, float scaleTime, float scale) {
    return engine::Spawn::create(engine::MoveTo::create(moveTime, to),
                                 engine::ScaleTo::create(scaleTime, scale), nullptr);
}

} // namespace

void SewingForm::onTouchNeedleToolCallback(engine::Ref*, TouchEventType type) {
    // Once a thread has been picked the step is no longer ChooseThread, so the tool cannot open
    // the thread panel again.
    if (type != TouchEventType::Ended || _step != ChooseThread || !_lineBg) {
        return;
    }
    SoundManage::getInstance()->playSound(kClickSound, false, false);
    if (_toolBar) {
        _lineBg->setPositionX(_toolBar->convertToWorldSpace({0, 0}).x);
    }
    elasticPanelAction(_lineBg, [this] {
        Widget* first = getChildWidgetByName(_lineBg, "Btn_Tools_Line1");
        if (UIGuideForm* overlay = guide(); overlay && first) {
            overlay->showClickGuide(sewing::worldPoint(first));
        }
    });
}

void SewingForm::onTouchLineCallback(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    SoundManage::getInstance()->playSound(kClickSound, false, false);
    const int tag = static_cast<Widget*>(sender)->getTag();
    // The button's tag is the colour index, and a tag outside the table falls back to 0. The same
    // index later picks the needle frames, the machine's skin and the stitch sprite, so those
    // tables must keep the order of THREAD_COLORS.
    _threadColor = tag >= 0 && tag < static_cast<int>(THREAD_COLORS.size()) ? tag : 0;
    _step = ThreadNeedle;
    showRopeLayer();
    restoreWidgetPosition(_lineBg, 0.2f);
}

// Sets out the thread and both needle images for the drag. checkRopeInNeedleHole uses all of them
// without testing again, which is why the scene starts only when each one is present.
void SewingForm::showRopeLayer() {
    if (!_placeNeedle || !_rope || !_needleBack || !_needleFront) {
        return;
    }
    const int c = _threadColor;
    const float w = _winSize.width;
    const float h = _winSize.height;
    _placeNeedle->setVisible(true);
    _needleBack->loadTexture(NEEDLE_FRAMES[c][0], engine::ui::TextureResType::Plist);
    _needleFront->loadTexture(NEEDLE_FRAMES[c][1], engine::ui::TextureResType::Plist);
    _rope->setColor(THREAD_COLORS[c]);
    if (_needleRope) {
        _needleRope->setColor(THREAD_COLORS[c]);
    }
    if (engine::ParticleSystem* trail = engine::ParticleSystem::create(kTrailParticle)) {
        trail->setAutoRemoveOnFinish(true);
        const engine::Size& size = _rope->getContentSize();
        const engine::Vec2& anchor = _rope->getAnchorPoint();
        // Size times anchor is the rope's own anchor point in its child space, so the trail
        // follows the very spot that the rope's position describes.
        trail->setPosition(size.width * anchor.x, size.height * anchor.y);
        // The negative order draws the trail behind the rope, and the tag lets
        // checkRopeInNeedleHole find and remove it.
        _rope->addChild(trail, -1, kTrailTag);
    }
    const engine::Vec2 ropeHome{w * 0.2f, h * 0.4f};
    const engine::Vec2 eye{w * 0.5f, h * 0.4f};
    _rope->setPosition(-0.1f * w, h * 0.4f);
    // Home is the resting place, not the spot off the left edge where the rope stands now. On a
    // screen 1000 wide it waits at -100 and its home is at 200.
    _rope->setHomeText(wex::WexUtils::pointToString(ropeHome));
    // The rope arrives after 1 + 1 = 2 seconds and only then is the drag shown. The needle has
    // been in place since 1.5 seconds.
    _rope->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                              engine::MoveTo::create(1.0f, ropeHome),
                                              engine::CallFunc::create([this, ropeHome, eye] {
                                                  if (UIGuideForm* overlay = guide()) {
                                                      overlay->showSlideGuide(ropeHome, eye);
                                                  }
                                              }),
                                              nullptr));
    _needleBack->runAction(engine::Sequence::create(moveAndScale(1.5f, eye, 1.0f, kNeedleScale),
                                                    engine::CallFunc::create([this, eye] {
                                                        if (UIGuideForm* overlay = guide()) {
                                                            overlay->showCircle({eye.x, eye.y + kEyeAbove});
                                                        }
                                                    }),
                                                    nullptr));
    // Must match the back image's move and scale, or the two halves drift apart. Only the back one
    // carries the callback, so the circle is shown once.
    _needleFront->runAction(moveAndScale(1.5f, eye, 1.0f, kNeedleScale));
}

void SewingForm::onTouchRopeCallback(engine::Ref* sender, TouchEventType type) {
    auto* rope = static_cast<Widget*>(sender);
    engine::Node* parent = rope->getParent();
    switch (type) {
    case TouchEventType::Began: {
        const engine::Vec2 at = parent->convertToNodeSpace(rope->getTouchBeganPosition());
        // Remembers how far the rope's position lies from the finger, so the rope does not jump
        // when grabbed off-centre. With the rope at (200, 300) and the touch at (190, 310) the
        // offset is (10, -10).
        _grabOffset = rope->getPosition() - at;
        rope->setPosition(at + _grabOffset);
        SoundManage::getInstance()->playSound(kClickSound, false, false);
        checkRopeInNeedleHole();
        break;
    }
    case TouchEventType::Moved:
        rope->setPosition(parent->convertToNodeSpace(rope->getTouchMovePosition() + _grabOffset));
        checkRopeInNeedleHole();
        break;
    case TouchEventType::Ended:
        rope->setPosition(parent->convertToNodeSpace(rope->getTouchEndPosition() + _grabOffset));
        // The eye is tested on press and on every move, not on release, so letting go simply sends
        // the rope home.
        restoreWidgetPosition(rope, 0.2f);
        break;
    case TouchEventType::Canceled:
        restoreWidgetPosition(rope, 0.2f);
        break;
    }
}

// Threads the needle as soon as the rope's world point lies inside the hole's rectangle, while the
// finger may still be down.
void SewingForm::checkRopeInNeedleHole() {
    if (!_needleHole ||
        !GTools::getInstance()->toWorldRect(_needleHole).containsPoint(sewing::worldPoint(_rope))) {
        return;
    }
    _rope->setTouchEnabled(false);
    // Ends any slide or return still running, which would otherwise overwrite the position set
    // next.
    _rope->stopAllActions();
    // The two widgets may have different parents, so the hole's centre goes through world space
    // into that of the rope's parent.
    _rope->setPosition(_rope->getParent()->convertToNodeSpace(sewing::worldPoint(_needleHole)));
    SoundManage::getInstance()->playSound(kThreadedSound, false, false);
    if (UIGuideForm* overlay = guide()) {
        overlay->hideCircle();
    }
    const engine::Vec2 middle{_winSize.width * 0.5f, _winSize.height * 0.5f};
    addParticleOnNode(kStarParticle, this, middle, kEffectZ);
    _rope->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {200, 0}),
                                              engine::FadeOut::create(0.2f), nullptr));
    _rope->removeChildByTag(kTrailTag, true);
    if (_needleRope) {
        // Fades in from 0.2 to 0.5 seconds, so the thread on the needle is complete before the
        // needle sets off at 0.6.
        _needleRope->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeIn::create(0.3f), nullptr));
    }
    const engine::Vec2 machine = _center ? _center->getPosition() : middle;
    // The needle reaches the machine after 0.6 + 1.0 = 1.6 seconds, and the back image alone then
    // calls removeRopeLayer, so the hand-over happens once.
    _needleBack->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.6f), moveAndScale(1.0f, machine, 1.0f, kNeedleAtMachineScale),
        engine::CallFunc::create([this] { removeRopeLayer(); }), nullptr));
    _needleFront->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.6f), moveAndScale(1.0f, machine, 1.0f, kNeedleAtMachineScale), nullptr));
    cheer();
}

// Swaps the needle images for the machine in the chosen thread's skin, then brings in the fabric.
void SewingForm::removeRopeLayer() {
    playMachine("wu", true);
    if (_machine) {
        _machine->setSkin(THREAD_SKINS[_threadColor]);
    }
    if (_placeNeedle) {
        _placeNeedle->setVisible(false);
    }
    auto sew = engine::CallFunc::create([this] {
        // Set only when the fabric has arrived, so onTouchBegan refuses drags while it is still
        // sliding in. It must also come before finishSewPath, which moves the step on again.
        _step = SewCloth;
        if (_vPath.size() < 2) {
            // Nothing to sew along: the seam counts as done.
            finishSewPath();
            return;
        }
        showStepLink();
    });
    if (_container && _center) {
        // needleOnFabric takes the container's position as the needle's, so the slide has to end
        // on _center, where the machine stands, before sewing begins.
        _container->runAction(
            engine::Sequence::create(engine::MoveTo::create(1.0f, _center->getPosition()), sew, nullptr));
    } else {
        // With no container or centre there is nothing to slide, and the sewing step starts at
        // once.
        runAction(sew);
    }
}
