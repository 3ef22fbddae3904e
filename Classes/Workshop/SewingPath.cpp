// The sewing step's seam: the fabric and its dotted path, and the drag that
// moves the fabric under the machine's fixed needle, point by point.
#include <algorithm>
#include <cmath>

#include "Entity/ClothClassList.h"
#include "Entity/GMaterial.h"
#include "Entity/Player.h"
#include "Framework/GameDefines.h"
#include "Framework/SoundManage.h"
#include "UI/UIGuideForm.h"
#include "Workshop/RepeatSprite.h"
#include "Workshop/SewingForm.h"
#include "Workshop/SewingWidgets.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kPathSewnSound = 19;
constexpr int kMachineSound = 24;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kHintLength = 100;
constexpr float kHintBelow = 50;
constexpr int kStitchZ = 10;
// Float noise of the space conversions must not keep the needle from a
// point it stands on (179.99994 counts as 180).
constexpr float kArrivalSnap = 1e-3f;
const engine::Color3B kReachedTint{0, 255, 0};
constexpr const char* kStarParticle = "animation/effect_huaxianwancheng_star.plist";

// Nudges the value away from zero before cutting the fraction, so noise on either side of zero is
// absorbed: -0.9995 becomes -1.0005 and then -1. The cut is toward zero, so 0.4 and -0.4 both give
// 0.
int wholePart(float value) {
    return static_cast<int>(std::trunc(value + (value < 0 ? -kArrivalSnap : kArrivalSnap)));
}

// The way on from (x0, y0) to (x1, y1): direction and angle in degrees.
void classifySegment(const engine::Vec2& from, const engine::Vec2& to, int& direction, float& angle) {
    angle = 0;
    // Equality is exact here, so points that differ by a hair in both axes count as slanted.
    // Moving from (100, 200) to (40, 140) gives direction 3 and atan2(-60, -60), which is -135
    // degrees.
    if (from.x == to.x) {
        direction = 0;
    } else if (from.y == to.y) {
        direction = to.x >= from.x ? 2 : 1;
    } else {
        direction = to.x < from.x ? 3 : 4;
        angle = std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
    }
}

} // namespace

// The container starts one screen height below the bottom edge and stays there until
// removeRopeLayer slides it to _center. The path is read here already, because its points are
// measured in the fabric's own space and do not depend on where the container stands.
void SewingForm::initSewClothPanel() {
    _container = getChildWidgetByName(_root, "Img_Container");
    if (_container) {
        _container->setPosition(_winSize.width * 0.5f, -_winSize.height);
        _container->setVisible(true);
    }
    _material = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(_root, "Img_Material"));
    if (_material) {
        const int materialID = Player::getInstance()->getMaterialID();
        if (const GMaterial* fabric = catalogue().getMaterialByID(materialID)) {
            _material->loadTexture(fabric->BgFileBig);
        } else {
            engine::logWarning("SewingForm: no record for fabric %d", materialID);
        }
        // Widget names count from 1 while _pathIndex counts from 0, so index 0 shows Img_Path1 and
        // hides the other two.
        for (int i = 0; i < 3; ++i) {
            if (Widget* path = getChildWidgetByName(_material, sewing::numbered("Img_Path", i + 1))) {
                path->setVisible(i == _pathIndex);
                if (i == _pathIndex) {
                    _path = path;
                }
            }
        }
        readPath(_path);
        if (!_vPath.empty()) {
            const engine::Size& size = _material->getContentSize();
            const engine::Vec2& anchor = _material->getAnchorPoint();
            const engine::Vec2& first = _vPath.front()._position;
            // Puts the first path point on the origin of the fabric's parent, provided the fabric
            // is neither scaled nor rotated. With a size of 400 x 300, anchor 0.5/0.5 and a first
            // point at (120, 80), the position is (200 - 120, 150 - 80) = (80, 70).
            _material->setPosition(size.width * anchor.x - first.x, size.height * anchor.y - first.y);
        }
    }
    _rope = getChildWidgetByName(_root, "Img_Rope");
    if (_rope) {
        _rope->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onTouchRopeCallback(sender, type); });
    }
    _needleBack = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(_root, "Img_Needle_Back"));
    _needleFront = dynamic_cast<engine::ui::ImageView*>(getChildWidgetByName(_root, "Img_Needle_Front"));
    for (engine::Node* needle :
         {static_cast<engine::Node*>(_needleBack), static_cast<engine::Node*>(_needleFront)}) {
        if (needle) {
            GTools::getInstance()->layoutCenter(needle);
            if (_center) {
                needle->setPosition(_center->getPosition());
            }
        }
    }
    _needleHole = getChildWidgetByName(_root, "Panel_NeedelHole");
    _needleRope = getChildWidgetByName(_root, "Img_Needle_Rope");
    if (_needleRope) {
        // Invisible until checkRopeInNeedleHole fades it in.
        _needleRope->setOpacity(0);
    }
    addMachine();
    delayExecute(this, 0.5f, [this] {
        if (UIGuideForm* overlay = guide(); overlay && _needleTool) {
            overlay->showClickGuide(sewing::worldPoint(_needleTool));
        }
    });
}

void SewingForm::readPath(Widget* path) {
    if (!path || !_material) {
        return;
    }
    std::vector<Widget*> points;
    // Points must be numbered without gaps: the first missing number ends the path, and later
    // points are ignored.
    for (int i = 1; i <= kMaxPathPoints; ++i) {
        Widget* point = getChildWidgetByName(path, sewing::numbered("Img_Point", i));
        if (!point) {
            break;
        }
        points.push_back(point);
    }
    for (size_t i = 0; i < points.size(); ++i) {
        _Path entry;
        entry._point = points[i];
        entry._index = static_cast<int>(i);
        // Stored in fabric space, so the value stays valid while the drag moves the fabric about.
        entry._position = _material->convertToNodeSpace(sewing::worldPoint(points[i]));
        // The last point has no segment after it and keeps the default direction and angle.
        if (i + 1 < points.size()) {
            classifySegment(points[i]->getPosition(), points[i + 1]->getPosition(), entry._direction,
                            entry._angle);
        }
        _vPath.push_back(entry);
    }
}

void SewingForm::addMachine() {
    _machine = engine::SkeletonNode::create(kMachineJson, kMachineAtlas, 1.0f);
    if (!_machine) {
        return;
    }
    _machine->setAnimation(0, "wu", true);
    // A starting skin only; removeRopeLayer replaces it with the one for the chosen thread.
    _machine->setSkin(THREAD_SKINS[3]);
    if (_center) {
        _machine->setPosition(_center->getPosition());
    }
    _root->addChild(_machine, kMachineZ);
}

// Plays one animation once and, with thenStand, queues a looping "stand" behind it. onTouchMoved
// relies on that name to tell that the previous run is over.
void SewingForm::playMachine(const char* first, bool thenStand) {
    if (!_machine) {
        return;
    }
    _machine->setAnimation(0, first, false);
    if (thenStand) {
        _machine->addAnimation(0, "stand", true);
    }
}

// The finger's way is opposite to the seam's way on the fabric.
void SewingForm::showSewingSlideGuide() {
    UIGuideForm* overlay = guide();
    // The size is cast before subtracting, so an empty path gives -1 and returns here instead of
    // wrapping to a huge unsigned number.
    if (!overlay || !_center || _pointIndex >= static_cast<int>(_vPath.size()) - 1) {
        return;
    }
    const engine::Vec2 n = _center->getPosition();
    const engine::Vec2 start{n.x, n.y - kHintBelow};
    const _Path& from = _vPath[_pointIndex];
    const float a = from._angle * kRadiansPerDegree;
    engine::Vec2 end;
    switch (from._direction) {
    case 0:
        // Upward for seams running either way, since fabricStep accepts only an upward drag for
        // direction 0.
        end = {n.x, start.y + kHintLength};
        break;
    case 1:
        end = {n.x + kHintLength, start.y};
        break;
    case 2:
        end = {n.x - kHintLength, start.y};
        break;
    case 3:
    case 4:
        // Subtracting the seam's vector gives the opposite way. At -135 degrees both cosine and
        // sine are about -0.707, so the hint ends about 70.7 to the right and 70.7 up, the drag
        // that fabricStep expects for direction 3.
        end = {n.x - kHintLength * std::cos(a), start.y - kHintLength * std::sin(a)};
        break;
    default:
        break;
    }
    overlay->showSlideGuide(start, end);
}

// Runs once per segment: first from removeRopeLayer, then from onTouchMoved at each point reached
// before the last. _stitchLine is only the segment in progress; earlier ones stay on the fabric as
// its children.
void SewingForm::showStepLink() {
    if (_pointIndex >= static_cast<int>(_vPath.size()) - 1) {
        return;
    }
    showSewingSlideGuide();
    _stitchLine = RepeatSprite::create(STITCH_DOT_FRAMES[_threadColor], REPEAT_DIRECTION_HORIZONTAL);
    if (_stitchLine && _material) {
        _material->addChild(_stitchLine, kStitchZ);
        const engine::Vec2& at = _vPath[_pointIndex]._position;
        // Starts with no length; onTouchMoved then pulls the end along with the needle.
        _stitchLine->placeSprite(at, at);
    }
}

bool SewingForm::onTouchBegan(engine::Touch*) {
    if (_step != SewCloth) {
        // Refusing the touch here also keeps the machine sound from starting outside the sewing
        // step.
        return false;
    }
    SoundManage::getInstance()->playSound(kMachineSound, true, true);
    return true;
}

engine::Vec2 SewingForm::needleOnFabric() const {
    // The container's position stands for the fixed needle, in world coordinates. Because the
    // needle stays put, moving an unscaled fabric by +1 in x moves this result by -1. Callers must
    // have checked both widgets.
    return _material->convertToNodeSpace(_container->getPosition());
}

// One move event moves the fabric at most one unit along each axis, and
// never past the next point.
engine::Vec2 SewingForm::fabricStep(const _Path& from, const engine::Vec2& needle,
                                    const engine::Touch& touch) const {
    // Needs a point after from; onTouchMoved makes sure of it before calling.
    const engine::Vec2& next = _vPath[from._index + 1]._position;
    // The fabric must move by needle minus target to bring the target under the needle. For
    // direction 1 with the needle at 100 and the target at 97.4, c is 2.6 and successive events
    // move the fabric 1, 1 and 0.6.
    const float c = needle.x - next.x;
    const float d = needle.y - next.y;
    // Only the sign of the finger's movement counts, so a fast swipe goes no further per event
    // than a slow one.
    const bool right = touch.getLocation().x > touch.getPreviousLocation().x;
    const bool left = touch.getLocation().x < touch.getPreviousLocation().x;
    const bool up = touch.getLocation().y > touch.getPreviousLocation().y;
    const float a = from._angle * kRadiansPerDegree;
    // Absolute values give the size of the step; its sign comes from the direction and from d. A
    // slant of 30 degrees moves about 0.866 across and 0.5 up or down, a step of length 1 along
    // the seam.
    const float cosA = std::fabs(std::cos(a));
    const float sinA = std::fabs(std::sin(a));
    // For a seam running downward (d >= 0) these are min(d, 1) and
    // min(d, |sin a|); one running upward moves toward its point as well.
    const float vertical = std::clamp(d, -1.0f, 1.0f);
    const float slanted = std::clamp(d, -sinA, sinA);
    switch (from._direction) {
    case 0:
        return up ? engine::Vec2{0, vertical} : engine::Vec2{};
    case 1:
        return right ? engine::Vec2{std::min(c, 1.0f), 0} : engine::Vec2{};
    case 2:
        return left ? engine::Vec2{std::max(c, -1.0f), 0} : engine::Vec2{};
    case 3:
        return right && up ? engine::Vec2{std::min(std::fabs(c), cosA), slanted} : engine::Vec2{};
    case 4:
        return left && up ? engine::Vec2{-std::min(std::fabs(c), cosA), slanted} : engine::Vec2{};
    default:
        return {};
    }
}

void SewingForm::onTouchMoved(engine::Touch* touch) {
    if (_step != SewCloth || _pointIndex >= static_cast<int>(_vPath.size()) - 1 || !_material ||
        !_container) {
        return;
    }
    const engine::Vec2 step = fabricStep(_vPath[_pointIndex], needleOnFabric(), *touch);
    // Restarts "work" only once the machine has fallen back to "stand"; doing it on every move
    // event would keep throwing the animation back to its first frame.
    if (_machine && _machine->getCurrentAnimationName(0) == "stand") {
        playMachine("work", true);
    }
    _material->setPosition(_material->getPosition() + step);
    // Read again after the move, since the fabric's new position changes where the needle stands
    // on it.
    const engine::Vec2 needle = needleOnFabric();
    if (_stitchLine) {
        _stitchLine->setEndPos(needle);
    }
    const engine::Vec2& next = _vPath[_pointIndex + 1]._position;
    // Arrival compares whole units on both axes, so a needle at 180.6 has reached a point at
    // 180.2. At most one point is passed per event.
    if (wholePart(needle.x) != wholePart(next.x) || wholePart(needle.y) != wholePart(next.y)) {
        return;
    }
    ++_pointIndex;
    if (_pointIndex < static_cast<int>(_vPath.size()) - 1) {
        _vPath[_pointIndex]._point->setColor(kReachedTint);
        showStepLink();
    } else {
        finishSewPath();
    }
}

void SewingForm::onTouchEnded() {
    playMachine("wu", true);
    SoundManage::getInstance()->stopSound();
    // The last point may already have moved the step on, and then no sewing hint may reappear.
    if (_step == SewCloth) {
        showSewingSlideGuide();
    }
}

// Reached from onTouchMoved at the last point, or straight from removeRopeLayer when the path has
// fewer than two points.
void SewingForm::finishSewPath() {
    cheer();
    if (UIGuideForm* overlay = guide()) {
        overlay->hideCircle();
        overlay->hideGuide();
    }
    // Changed at once, before the one-second wait for the fastener panel, so that onTouchBegan and
    // onTouchMoved turn down drags during the wait.
    _step = AttachFasteners;
    playMachine("wu", true);
    SoundManage::getInstance()->stopSound();
    SoundManage::getInstance()->playSound(kPathSewnSound, false, false);
    addParticleOnNode(kStarParticle, this, {_winSize.width * 0.5f, _winSize.height * 0.5f}, kEffectZ);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { initSewButtonPanel(); }), nullptr));
    if (_background) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(_background);
    }
}

// Moves the seam's widgets out of view without destroying them, so the member pointers to them
// stay usable.
void SewingForm::clearSewClothPanel() {
    if (_container) {
        _container->setPosition(_winSize.width * 0.5f, _winSize.height * 2);
        _container->setVisible(false);
    }
    if (_placeNeedle) {
        _placeNeedle->setVisible(false);
    }
    if (_machine) {
        _machine->setVisible(false);
    }
}
