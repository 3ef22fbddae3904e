// The chalk stage of marking and cutting: the outline is traced dot to dot,
// one segment picture appearing per dot reached.
#include <string>

#include "Entity/ClothClassList.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "Framework/WexUtils.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "Workshop/LineForm.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// Runs the tracing of the garment's outline with chalk. initLinePanel loads one picture per
// segment plus the finished outline, and the dots that join them; showLineSteps then lays out what
// is left to trace from _stepIndex on. A touch moves the chalk and feeds its position to
// checkLinkStep, and finishChalkStroke judges the stroke on release. It offers the remaining dots
// again or, once _stepIndex reaches the last picture, shows the whole outline and opens the
// cutting stage.
constexpr int kChalkAni = 18;
constexpr int kChalkSound = 18;
constexpr int kStrokeDoneSound = 19;
constexpr int kStrokeShortSound = 20;
constexpr int kEffectZ = 10;

engine::Vec2 worldPoint(const engine::Node* node) {
    return GTools::getInstance()->toWorldPoint(node);
}

} // namespace

void LineForm::initLinePanel() {
    clearStage();
    if (_fabric && _material) {
        engine::Sprite* fabric = engine::Sprite::create(_fabric->BgFileBig);
        const engine::Size& size = _material->getContentSize();
        fabric->setPosition(size.width / 2, size.height / 2);
        _material->addChild(fabric);
    }
    Widget* panel = loadGarmentLayout("Panel_Line");
    if (!_garment) {
        return;
    }
    const int segments = _garment->LineCount;
    // The loop runs once more than there are segments. With LineCount 4 it loads pictures 1 to 4
    // and then the preview, and collects dots 1, 2, 3, 4 and 1 again, so that the last segment
    // closes the outline at its starting dot.
    for (int i = 0; i <= segments; ++i) {
        const std::string picture = i < segments ? _garment->LineDir + std::to_string(i + 1) + ".png"
                                                 : _garment->LineDir + _garment->LinePreview;
        engine::Sprite* outline = engine::Sprite::create(picture);
        outline->setAnchorPoint({0.5f, 0.5f});
        outline->setTag(i);
        outline->setVisible(false);
        addStagePicture(outline, i);
        if (i == segments) {
            // Shown at full opacity once the outline is complete.
            outline->runAction(engine::FadeTo::create(2.0f, 0));
        }
        const std::string dotName = "Img_Panel_Line_Dot" + std::to_string(i < segments ? i + 1 : 1);
        Widget* dot = getChildWidgetByName(panel, dotName);
        if (!dot) {
            engine::logWarning("LineForm: %s has no %s", _garment->UIWidget.c_str(), dotName.c_str());
            continue;
        }
        _stageDots.push_back(dot);
        if (i == 0) {
            targetDot(dot);
        }
    }
    if (_chalkTool && !_stageDots.empty()) {
        delayExecute(this, 1.0f, [this] {
            // A second has passed since this was scheduled, so the running scene and the dot list
            // are tested again before front() is used.
            if (GameScene* day = GameScene::running(); day && !_stageDots.empty()) {
                day->startGuide(worldPoint(_chalkTool), worldPoint(_stageDots.front()));
            }
        });
    }
}

void LineForm::showLineSteps() {
    // The last picture is the whole outline, not a segment, so reaching its index means there is
    // nothing left to trace.
    if (_stepIndex >= static_cast<int>(_stageImages.size()) - 1) {
        return;
    }
    resetStepLink(true);
    const int s = _stepIndex;
    const int dots = static_cast<int>(_stageDots.size());
    // The hand needs a dot to start from and one to move to.
    if (s + 1 >= dots) {
        return;
    }
    if (_chalk) {
        _chalk->setPosition(worldPoint(_stageDots[s]));
    }
    if (_hand) {
        _hand->stopAllActions();
        _hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Place::create(worldPoint(_stageDots[s])),
            engine::MoveTo::create(1.0f, worldPoint(_stageDots[s + 1])), engine::DelayTime::create(0.5f))));
        _isHandShowing = true;
    }
    // Offers all the remaining dots, not just the next one. At step 1 of a four-segment outline
    // these are dots 2, 3, 4 and the closing 1.
    for (int i = s; i < dots; ++i) {
        Widget* dot = _stageDots[i];
        dot->stopAllActions();
        dot->setVisible(true);
        dot->setColor({255, 255, 255});
        _stepDots.push_back(dot);
    }
}

void LineForm::onTouchChalkCallback(engine::Ref*, TouchEventType type) {
    switch (type) {
    case TouchEventType::Began:
        if (_isHandShowing && _hand) {
            _isHandShowing = false;
            _hand->stopAllActions();
            _hand->setPosition(wex::WexUtils::toPoint(_chalk->getHomeText()));
        }
        beginDrawing(_chalk, kChalkAni, kChalkSound);
        break;
    case TouchEventType::Moved:
        _chalk->setPosition(_chalk->getTouchMovePosition() + _dragOffset);
        // The check uses the chalk's own position, drag offset included, and not the finger's.
        checkLinkStep(_chalk->getPosition());
        break;
    case TouchEventType::Ended:
        // The release point is applied first because finishChalkStroke tests where the chalk lies.
        // A cancelled touch is judged at the position the chalk already has.
        _chalk->setPosition(_chalk->getTouchEndPosition() + _dragOffset);
        finishChalkStroke();
        break;
    case TouchEventType::Canceled:
        finishChalkStroke();
        break;
    }
}

void LineForm::finishChalkStroke() {
    endDrawing(_chalk);
    // Once the outline is done, the flag skips the link check. A further stroke in the second
    // before cutting opens just plays the short-stroke sound, and showLineSteps returns at once.
    const bool done = !_isLineDone && checkLinkStep(_chalk->getPosition());
    if (!done) {
        SoundManage::getInstance()->playSound(kStrokeShortSound, false, false);
        showLineSteps();
        return;
    }
    SoundManage::getInstance()->playSound(kStrokeDoneSound, false, false);
    if (_stepIndex < static_cast<int>(_stageImages.size()) - 1) {
        showLineSteps();
        return;
    }
    engine::Node* outline = _stageImages[_stepIndex];
    // The preview was given a fade to 0 when it was loaded. That action has to stop before the
    // opacity is set, or it could go on dimming the finished outline.
    outline->stopAllActions();
    outline->setVisible(true);
    outline->setOpacity(255);
    _isLineDone = true;
    resetStepLink(true);
    restoreWidgetPosition(_chalk, 0);
    const engine::Vec2 centre{_winSize.width / 2, _winSize.height / 2};
    addParticleOnNode("animation/effect_huaxianwancheng_star.plist", this, centre, kEffectZ);
    addParticleOnNode("animation/effect_quanbuwancheng.plist", this, centre, kEffectZ);
    RoleArmature::playRandomFinishEffect();
    // Leaves the finished outline and its effects on show for a second, since initScissorsPanel
    // begins by clearing the stage.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { initScissorsPanel(); })));
}
