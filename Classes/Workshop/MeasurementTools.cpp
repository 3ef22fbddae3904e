// The measuring step's tools: the ruler laid on the board, the tape pulled
// along it to a length, and the scissors that cut there.
#include "Entity/AniList.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "UI/GameScene.h"
#include "Workshop/MeasurementForm.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kRefusedSound = 90;
constexpr int kTapeSound = 15;
constexpr int kScissorsSound = 16;
constexpr int kExactCutSound = 108;
constexpr int kWrongCutSound = 89;
constexpr int kScissorsAni = 15;
constexpr int kScissorsDoneAni = 16;
constexpr int kEffectZ = 10;
// These three tint the marker in setRuleIndex(): reading below, equal to and above the target.
const engine::Color3B kShortColour{184, 8, 2};
const engine::Color3B kExactColour{12, 111, 7};
const engine::Color3B kLongColour{255, 248, 40};

SoundManage* sound() {
    return SoundManage::getInstance();
}

engine::Vec2 worldPoint(const engine::Node* node) {
    return GTools::getInstance()->toWorldPoint(node);
}

void startGuide(const engine::Vec2& from, const engine::Vec2& to) {
    if (GameScene* day = GameScene::running()) {
        day->startGuide(from, to);
    }
}

// The marker image of a reading: 1-2, 3-4, 5, 6-7 and 8 or more.
int lineOfIndex(int index) {
    // A reading of 0 also lands here, but setRuleIndex() hides every marker for it.
    if (index <= 2) {
        return 0;
    }
    if (index <= 4) {
        return 1;
    }
    if (index == 5) {
        return 2;
    }
    return index <= 7 ? 3 : 4;
}

} // namespace

// Gives the X of a ruler mark in the tape bar's own space, going through world space because the
// two may have different parents. An index out of range, an absent mark or an absent bar gives 0.
float MeasurementForm::dotX(int index) const {
    if (index < 0 || index >= static_cast<int>(_dotImages.size()) || !_dotImages[index] || !_tapeBar) {
        return 0;
    }
    return _tapeBar->convertToNodeSpace(worldPoint(_dotImages[index])).x;
}

// Serves two tools, told apart by tag: the ruler, and the scissors for any other tag. The tool
// follows the finger in its parent's space, and its action fires during the move, as soon as the
// finger is inside the target, not on release.
void MeasurementForm::onTouchToolsRuleCallback(engine::Ref* sender, TouchEventType type) {
    auto* tool = static_cast<Widget*>(sender);
    const bool isRuler = tool->getTag() == kRulerTag;
    engine::Node* parent = tool->getParent();
    switch (type) {
    case TouchEventType::Began:
        // The ruler can be picked up until it is laid, the scissors once the reading has reached
        // the target. Otherwise the tool is refused and sent back.
        if (isRuler ? _isRulerPending : _isLengthReached) {
            tool->setPosition(parent->convertToNodeSpace(tool->getTouchBeganPosition()));
            sound()->playSound(kClickSound, false, false);
        } else {
            sound()->playSound(kRefusedSound, false, false);
            restoreAndDisableWidget(tool, 0.2f);
        }
        break;
    case TouchEventType::Moved: {
        tool->setPosition(parent->convertToNodeSpace(tool->getTouchMovePosition()));
        // The ruler has to reach the board, the scissors the tape.
        Widget* target = isRuler ? static_cast<Widget*>(_board) : _tape;
        if (target &&
            GTools::getInstance()->toWorldRect(target).containsPoint(tool->getTouchMovePosition())) {
            toolReachedTarget(tool);
        }
        break;
    }
    case TouchEventType::Ended:
        tool->setPosition(parent->convertToNodeSpace(tool->getTouchEndPosition()));
        if (!_isLengthReached) {
            sound()->playSound(kRefusedSound, false, false);
        }
        restoreWidgetPosition(tool, 0.2f);
        break;
    case TouchEventType::Canceled:
        restoreWidgetPosition(tool, 0.2f);
        break;
    }
}

// Move events keep coming while the finger is over the target, so the pending flags let each
// action start once. The tool goes home whether or not an action started.
void MeasurementForm::toolReachedTarget(Widget* tool) {
    if (tool->getTag() == kRulerTag) {
        if (_isRulerPending) {
            layRuler();
        }
    } else if (_isCutPending && _isLengthReached) {
        startCut();
    }
    restoreAndDisableWidget(tool, 0.2f);
}

void MeasurementForm::layRuler() {
    // This also unlocks the tape: onTouchTapCallback() ignores touches while the ruler is pending.
    _isRulerPending = false;
    if (_tapeBar) {
        _tapeBar->setVisible(true);
    }
    // The effect plays when the length board's Y is no more than 50 above the screen height, so up
    // to 690 on a screen 640 high.
    if (_lengthBoard && _lengthBoard->getPositionY() <= _winSize.height + 50) {
        playOnBoard("animation/effect_wancheng.plist");
    }
    if (_tape) {
        // The guide runs 300 units to the right of the tape, the way it is to be pulled.
        startGuide(worldPoint(_tape), worldPoint(_tape) + engine::Vec2{300, 0});
    }
}

// Runs once per measuring and ends in showMeasureResult() on both paths. The reading is final from
// here on.
void MeasurementForm::startCut() {
    // Clearing this freezes the tape, since onTouchTapCallback() returns at once. _ruleIndex and
    // _lineInUse therefore keep their values while the scissors travel.
    _isCutPending = false;
    playOnBoard("animation/effect_huaxianwancheng_star.plist");
    // Going back stays blocked until OK is released on the result panel.
    setBackAllowed(false);
    sound()->playSound(_ruleIndex == _targetLength ? kExactCutSound : kWrongCutSound, false, false);
    Widget* from = getChildWidgetByName(_lineInUse, "Img_Line_Point1");
    Widget* to = getChildWidgetByName(_lineInUse, "Img_Line_Point2");
    engine::Armature* scissors = AniList::getInstance()->getAnimationArmature(kScissorsAni);
    if (!scissors || !from || !to) {
        // Without the cut's animation the result still follows.
        runAction(engine::Sequence::create(engine::DelayTime::create(3.5f),
                                           engine::CallFunc::create([this] { showMeasureResult(); })));
        return;
    }
    // The scissors become a child of _root, while the line's end points sit inside the marker, so
    // both ends are converted through world space.
    scissors->setPosition(_root->convertToNodeSpace(worldPoint(from)));
    scissors->getAnimation()->play(AniList::getInstance()->getAnimationName(kScissorsAni), -1, -1);
    _root->addChild(scissors, kEffectZ);
    // The marker is captured by value for the blink, so the callback doesn't read the member
    // again.
    Widget* marker = _lineInUse;
    // Half a second of waiting, two seconds along the line, one second of blinking and a last half
    // second add up to about 4 seconds before the result.
    scissors->runAction(engine::Sequence::create(
        engine::CallFunc::create([] { sound()->playSound(kScissorsSound, true, true); }),
        engine::DelayTime::create(0.5f),
        engine::MoveTo::create(2.0f, _root->convertToNodeSpace(worldPoint(to))),
        engine::CallFunc::create([marker] { marker->runAction(engine::Blink::create(1.0f, 2)); }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this, scissors] {
            scissors->getAnimation()->play(AniList::getInstance()->getAnimationName(kScissorsDoneAni), -1,
                                           -1);
            // Ends the scissors sound started by the first step of the sequence.
            sound()->stopSound();
            playOnBoard("animation/effect_wancheng.plist");
            runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                               engine::CallFunc::create([this] { showMeasureResult(); })));
        })));
}

// The tape answers only between laying the ruler and starting the cut.
void MeasurementForm::onTouchTapCallback(engine::Ref*, TouchEventType type) {
    if (_isRulerPending || !_isCutPending || !_tape) {
        return;
    }
    engine::Node* parent = _tape->getParent();
    switch (type) {
    case TouchEventType::Began:
        // Only X follows the finger, so the tape stays on its row.
        _tape->setPositionX(parent->convertToNodeSpace(_tape->getTouchBeganPosition()).x);
        sound()->playSound(kTapeSound, true, true);
        break;
    case TouchEventType::Moved:
        _tape->setPositionX(parent->convertToNodeSpace(_tape->getTouchMovePosition()).x);
        break;
    case TouchEventType::Ended:
        _tape->setPositionX(parent->convertToNodeSpace(_tape->getTouchEndPosition()).x);
        sound()->stopSound();
        break;
    case TouchEventType::Canceled:
        sound()->stopSound();
        break;
    }
    // Runs after each kind of event, a cancel included, so that bar, reading and marker match
    // where the tape was left.
    pullTape(_tape->getPositionX());
    const bool released = type == TouchEventType::Ended || type == TouchEventType::Canceled;
    // A reading beyond the target also leads on to the scissors, because a wrong length may be
    // cut.
    if (released && _ruleIndex >= _targetLength && _scissorsTool) {
        startGuide(worldPoint(_scissorsTool), worldPoint(_tape));
    }
}

// Turns a tape position into a bar percentage and a reading. The tape runs kTapeLag ahead of the
// mark it reads, so the right limit is the last mark plus that lag.
void MeasurementForm::pullTape(float x) {
    x = std::max(x, dotX(0));
    x = std::min(x, dotX(kLastMark) + kTapeLag);
    _tape->setPositionX(x);
    // An empty bar would divide by zero. At a width of 600, an x of 150 gives 25 percent.
    if (_tapeBar->getContentSize().width > 0) {
        _tapeBar->setPercent(x / _tapeBar->getContentSize().width * 100);
    }
    int index = 0;
    // The last mark that fits wins, so the marks have to run from left to right. If the lag were
    // 20 and the marks stood at 100, 150 and 200, an x of 175 would leave 155 and read 1. Short of
    // every mark the reading stays 0.
    for (int i = 0; i <= kLastMark; ++i) {
        if (x - kTapeLag >= dotX(i)) {
            index = i;
        }
    }
    setRuleIndex(index);
}

// The one place here that changes the reading. It keeps the visible marker, its colour, the
// correct mark and _isLengthReached in step with it.
void MeasurementForm::setRuleIndex(int index) {
    _ruleIndex = std::clamp(index, 0, kLastMark);
    const float x = dotX(_ruleIndex);
    const int inUse = lineOfIndex(_ruleIndex);
    for (int i = 0; i < static_cast<int>(_lines.size()); ++i) {
        if (_lines[i]) {
            // At a reading of 0 no marker shows, although lineOfIndex() still names the first.
            _lines[i]->setVisible(_ruleIndex > 0 && i == inUse);
        }
    }
    // lineOfIndex() returns 0 to 4, so a filled _lines has to hold five entries.
    _lineInUse = _lines.empty() ? nullptr : _lines[inUse];
    if (!_lineInUse) {
        // Without a marker image the flag must still be set, as it is what lets the scissors be
        // picked up.
        _isLengthReached = _ruleIndex >= _targetLength;
        return;
    }
    _lineInUse->setPositionX(x);
    // With a target of 5, a reading of 4 keeps the scissors locked, 5 unlocks them and shows the
    // correct mark, and 6 unlocks them without it.
    if (_ruleIndex < _targetLength) {
        _lineInUse->setColor(kShortColour);
        _isLengthReached = false;
        if (_correctMark) {
            _correctMark->setVisible(false);
        }
    } else if (_ruleIndex == _targetLength) {
        _lineInUse->setColor(kExactColour);
        _isLengthReached = true;
        Widget* point = getChildWidgetByName(_lineInUse, "Img_Line_Point3");
        if (point && _correctMark) {
            // The mark and the point may hang under different parents, so the position passes
            // through world space.
            _correctMark->setPosition(_correctMark->getParent()->convertToNodeSpace(worldPoint(point)));
            _correctMark->setVisible(true);
        }
    } else {
        _lineInUse->setColor(kLongColour);
        _isLengthReached = true;
        if (_correctMark) {
            _correctMark->setVisible(false);
        }
    }
}
