// The sewing step's fastener stage: the garment with its markers, and the
// button road, each button placed on a marker and stitched through its holes.
#include <algorithm>

#include "Entity/Cloth.h"
#include "Entity/ClothClassList.h"
#include "Entity/Fastener.h"
#include "Framework/SoundManage.h"
#include "UI/UIGuideForm.h"
#include "Workshop/ClothRender.h"
#include "Workshop/SewingForm.h"
#include "Workshop/SewingWidgets.h"
#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/anim/TrackEntry.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/LayoutLoader.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kButtonPlacedSound = 25;
constexpr int kNeedleInHoleSound = 26;
constexpr int kButtonZ = 5;
constexpr float kNeedleBackSeconds = 3.0f;
constexpr const char* kTrailParticle = "animation/effect_tuowei.plist";
const engine::Color3B kWhite{255, 255, 255};

// Hangs the particle trail at the widget's anchor point and behind it, through the Z of -1. The
// tag is how finishSewFasterner() finds the trail again. If the effect can't be created, the
// widget simply has no trail.
void addTrail(Widget* widget, int tag) {
    engine::ParticleSystem* trail = engine::ParticleSystem::create(kTrailParticle);
    if (!trail) {
        return;
    }
    trail->setAutoRemoveOnFinish(true);
    const engine::Size& size = widget->getContentSize();
    const engine::Vec2& anchor = widget->getAnchorPoint();
    trail->setPosition(size.width * anchor.x, size.height * anchor.y);
    widget->addChild(trail, -1, tag);
}

} // namespace

// Switches the screen from sewing cloth to fastening. It builds the garment and its layout,
// collects the places to fasten in _vMarker and then either hands over to the fastener tool or,
// with no places found, ends the step.
void SewingForm::initSewButtonPanel() {
    UIGuideForm* overlay = guide();
    if (overlay) {
        overlay->hideClickGuide();
    }
    clearSewClothPanel();
    const engine::Vec2 middle{_winSize.width * 0.5f, _winSize.height * 0.5f};
    _clothRender = engine::createObject<ClothRender>();
    if (_clothRender) {
        _clothRender->setPosition(middle);
        _garmentLayer->addChild(_clothRender, 0);
    }
    // A garment without a record has no layout, so it gets no markers and ends as finished below.
    Widget* layout = _cloth ? engine::ui::LayoutLoader::load(_cloth->UIWidget) : nullptr;
    if (layout) {
        _garmentLayer->addChild(layout, 1);
        GTools::getInstance()->adjustLayoutPostion(layout);
        // Everything is hidden first, then the one panel that suits the garment is shown again.
        hideWidgetItem(layout);
        // Style 0 means buttons, any other value a zipper. The callbacks and the recording of the
        // items make the same distinction.
        const bool zipper = _cloth->ButtonStyle != 0;
        Widget* panel = getChildWidgetByName(layout, zipper ? "Panel_Zipper" : "Panel_Fastener");
        if (panel) {
            panel->setVisible(true);
            panel->setPosition(middle);
            if (zipper) {
                if (Widget* marker = getChildWidgetByName(panel, "Img_Tailor_Indicator")) {
                    // A zipper has this single marker; buttons add one for each name found.
                    _vMarker.push_back(marker);
                }
            } else {
                showButtonMarkers(panel);
            }
        } else {
            engine::logWarning("SewingForm: %s has no %s", _cloth->UIWidget.c_str(),
                               zipper ? "Panel_Zipper" : "Panel_Fastener");
        }
    }
    if (_needleTool) {
        // The tool bar changes hands here: the needle is done and the fastener tool, switched off
        // in createUI(), takes touches from now on.
        _needleTool->setTouchEnabled(false);
    }
    if (_fastenerTool) {
        _fastenerTool->setTouchEnabled(true);
    }
    if (_vMarker.empty()) {
        // Nothing to fasten: the garment is ready for ironing.
        _step = Finished;
        showNextButton();
        return;
    }
    if (overlay && _fastenerTool) {
        overlay->showClickGuide(sewing::worldPoint(_fastenerTool));
    }
}

// Sets up both ends of the drag: the tools that offer this garment's buttons, and the markers that
// take them.
void SewingForm::showButtonMarkers(Widget* panel) {
    const std::vector<int>& ids = _cloth->ButtonIDs;
    for (int i = 0; i < kButtonTools; ++i) {
        auto* tool = dynamic_cast<engine::ui::ImageView*>(
            _buttonBg ? getChildWidgetByName(_buttonBg, sewing::numbered("Img_Tools_Button", i + 1))
                      : nullptr);
        if (!tool) {
            continue;
        }
        // A tool is offered when the garment lists an ID at its index. With ButtonIDs {3, 8},
        // tools 1 and 2 show with the tags 3 and 8, and the others stay hidden.
        const bool offered = i < static_cast<int>(ids.size());
        tool->setVisible(offered);
        tool->setTouchEnabled(offered);
        if (const Fastener* fastener = offered ? catalogue().getFastenerByID(ids[i]) : nullptr) {
            tool->loadTexture(fastener->UiIcon);
            // The tag carries the fastener's ID, which onTouchFastenerCallback() reads back. An ID
            // without a record leaves the tool's picture and tag as they were.
            tool->setTag(ids[i]);
        }
    }
    for (int i = 0; i < _cloth->ButtonCount; ++i) {
        Widget* marker = getChildWidgetByName(panel, sewing::numbered(_cloth->ButtonNamePrefix, i + 1));
        if (!marker) {
            engine::logWarning("SewingForm: %s has no marker %s%d", _cloth->UIWidget.c_str(),
                               _cloth->ButtonNamePrefix.c_str(), i + 1);
            continue;
        }
        // The tag is the marker's number from 0, not its place in _vMarker. If the second of three
        // markers is absent, the tags are 0 and 2, so markers have to be looked up by tag.
        marker->setTag(i);
        _vMarker.push_back(marker);
    }
}

void SewingForm::onTouchFastenerPanelCallback(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    SoundManage::getInstance()->playSound(kClickSound, false, false);
    // Both the tool bar and the button panel are needed for the position below, even for a zipper.
    // The marker test keeps front() valid.
    if (_step != AttachFasteners || !_toolBar || !_buttonBg || _vMarker.empty()) {
        return;
    }
    // X is the tool bar's left edge in world space. Y comes from the button panel for either kind
    // of fastener.
    const engine::Vec2 at{_toolBar->convertToWorldSpace({0, 0}).x, _buttonBg->getPositionY()};
    const bool zipper = _cloth && _cloth->ButtonStyle != 0;
    Widget* panel = zipper ? _zipperBg : _buttonBg;
    if (!panel) {
        return;
    }
    panel->setPosition(at);
    // The guide waits for the panel's action to finish, because its starting point is measured on
    // the moved panel.
    elasticPanelAction(panel, [this, zipper] {
        Widget* from = zipper ? getChildWidgetByName(_zipperBg, "Img_Tools_Zipper1")
                              : getChildWidgetByName(_buttonBg, "Img_Tools_Button1");
        Widget* target = zipper ? _vMarker.front() : firstFreeMarker();
        if (UIGuideForm* overlay = guide(); overlay && from && target) {
            overlay->showSlideGuide(sewing::worldPoint(from), sewing::worldPoint(target));
        }
    });
}

// The keys of _placedButtons are marker tags, so a tag without an entry is free. When all are
// taken the first marker is returned, and null comes back only for an empty list.
Widget* SewingForm::firstFreeMarker() const {
    for (Widget* marker : _vMarker) {
        engine::logDebug("widget->gettag=%d", marker->getTag());
        if (!_placedButtons.count(marker->getTag())) {
            return marker;
        }
    }
    return _vMarker.empty() ? nullptr : _vMarker.front();
}

// Compares world rectangles and returns the tag of the first marker that the widget touches. Where
// several overlap it, the earlier one in _vMarker wins. Tags start at 0, which leaves -1 to mean
// none.
int SewingForm::checkCollision(Widget* widget) const {
    const engine::Rect box = GTools::getInstance()->toWorldRect(widget);
    for (Widget* marker : _vMarker) {
        if (GTools::getInstance()->toWorldRect(marker).intersectsRect(box)) {
            return marker->getTag();
        }
    }
    return -1;
}

Widget* SewingForm::markerByTag(int tag) const {
    for (Widget* marker : _vMarker) {
        if (marker->getTag() == tag) {
            return marker;
        }
    }
    return nullptr;
}

// Drags a button from the panel. It is placed on touching a marker during the move; a release only
// sends the tool home.
void SewingForm::onTouchFastenerCallback(engine::Ref* sender, TouchEventType type) {
    auto* tool = static_cast<engine::ui::ImageView*>(sender);
    engine::Node* parent = tool->getParent();
    switch (type) {
    case TouchEventType::Began:
        // The panel is sent home before the touch point is converted, since the tool lies inside
        // it and the conversion depends on where the panel stands.
        restoreWidgetPosition(_buttonBg, 0);
        tool->setPosition(parent->convertToNodeSpace(tool->getTouchBeganPosition()));
        SoundManage::getInstance()->playSound(kClickSound, false, false);
        break;
    case TouchEventType::Moved: {
        tool->setPosition(parent->convertToNodeSpace(tool->getTouchMovePosition()));
        const int marker = checkCollision(tool);
        if (marker < 0) {
            return;
        }
        // These two are what the stitching works on: showSewFasternerLayer() takes the marker and
        // the button's record from them.
        _markerIndex = marker;
        _fastenerID = tool->getTag();
        // A tool whose button has no record places nothing, like a marker
        // that already holds a button.
        if (_placedButtons.count(marker) || !catalogue().getFastenerByID(_fastenerID)) {
            return;
        }
        placeButton(tool, marker);
        break;
    }
    case TouchEventType::Ended:
        tool->setPosition(parent->convertToNodeSpace(tool->getTouchEndPosition()));
        restoreWidgetPosition(tool, 0);
        break;
    case TouchEventType::Canceled:
        restoreWidgetPosition(tool, 0);
        break;
    }
}

// Puts the button on the garment and starts stitching it at once. The caller has made sure that
// the record exists and that the marker is free.
void SewingForm::placeButton(engine::ui::ImageView* tool, int marker) {
    const Fastener* fastener = catalogue().getFastenerByID(_fastenerID);
    engine::ui::ImageView* button = engine::ui::ImageView::create(fastener->AniIcon);
    // Each button remembers its own fastener ID in the tag, and addButtonItems() reads it when the
    // items are recorded.
    button->setTag(_fastenerID);
    button->setScale(fastener->AniIconScale);
    button->setPosition(_garmentLayer->convertToNodeSpace(sewing::worldPoint(markerByTag(marker))));
    _garmentLayer->addChild(button, kButtonZ);
    // This entry makes the marker count as taken, and the number of entries later tells when the
    // garment is done.
    _placedButtons[marker] = button;
    restoreAndDisableWidget(tool, 0);
    showSewFasternerLayer();
    SoundManage::getInstance()->playSound(kButtonPlacedSound, false, false);
}

// Stitching -------------------------------------------------------------------

void SewingForm::showSewFasternerLayer() {
    // onTouchUseNeedleCallback() ignores the needle in any other step.
    _step = StitchFastener;
    if (!_useNeedle || !_needleAni || !_needle) {
        return;
    }
    _useNeedle->setVisible(true);
    restoreWidgetPosition(_needleHand, 0);
    if (UIGuideForm* overlay = guide()) {
        overlay->hideGuide();
        overlay->hideCircle();
    }
    // These lists point at markers that are children of _needleAni, so they are emptied together
    // with its children and no old pointer is left in them.
    _vActiveHole.clear();
    _vFastenerHole.clear();
    _vHoleIndicator.clear();
    _needleAni->removeAllChildren();
    addTrail(_needle, kTrailTag);
    if (_needleHand) {
        // The hand slides sideways until its X equals its own width.
        _needleHand->runAction(
            engine::MoveTo::create(0.5f, {_needleHand->getContentSize().width, _needleHand->getPositionY()}));
    }
    // Relies on the record check made before placeButton(); a null would not be caught here.
    const Fastener& fastener = *catalogue().getFastenerByID(_fastenerID);
    const engine::Vec2 onGarment =
        _useNeedle->convertToNodeSpace(sewing::worldPoint(markerByTag(_markerIndex)));
    _needleAni->loadTexture(fastener.AniIcon);
    _needleAni->setPosition(onGarment);
    // Home is the button's spot on the garment. It has to be stored before the move begins,
    // because finishHolePair() sends the button back there.
    sewing::storeHome(_needleAni);
    _needleAni->setScale(fastener.AniIconScale);
    // The button moves from the garment to the middle of the screen and grows to full scale in
    // half a second. The first hole is pointed out only after that.
    _needleAni->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, {_winSize.width * 0.5f, _winSize.height * 0.5f}),
                              engine::ScaleTo::create(0.5f, 1.0f)),
        engine::CallFunc::create([this] { showSewingFasternerStep(); })));
    addHoleIndicators(fastener);
    // Set before the delayed callback above reads it.
    _holePairIndex = 0;
}

// Creates the hole markers as children of the enlarged button and groups them in pairs, one pair
// for each stitch.
void SewingForm::addHoleIndicators(const Fastener& fastener) {
    // A negative count reads as two holes, so the pairs never reach past the markers.
    const int holeCount = std::max(fastener.HoleCount, 0);
    const engine::Vec2 holes[] = {fastener.Hole1, fastener.Hole2, fastener.Hole3, fastener.Hole4};
    // HoleCount counts the pairs after the first: 0 gives two markers and one pair, 1 gives four
    // markers and two pairs.
    for (int i = 0; i < 2 * (holeCount + 1); ++i) {
        engine::ui::ImageView* marker = engine::ui::ImageView::create(kHoleMarkerFile);
        marker->setAnchorPoint({0.5f, 0.5f});
        // holes[] has four entries, so a higher index must not read from it.
        if (i < 4) {
            marker->setPosition(holes[i]);
        }
        _needleAni->addChild(marker);
        _vHoleIndicator.push_back(marker);
    }
    // At least two markers exist, even for a count of 0, so the first pair is valid. A count above
    // 0 makes at least four, enough for the second.
    _vFastenerHole.push_back({0, fastener.SewingCount, _vHoleIndicator[0], _vHoleIndicator[1]});
    if (holeCount != 0) {
        _vFastenerHole.push_back({1, fastener.SewingCount, _vHoleIndicator[2], _vHoleIndicator[3]});
    }
}

// Points out the current pair. It is called when the button has grown, after each finished pair,
// and again when the needle is let go, so it has to work on markers that are already blinking.
void SewingForm::showSewingFasternerStep() {
    if (_holePairIndex < static_cast<int>(_vFastenerHole.size())) {
        const _FastenerHole& pair = _vFastenerHole[_holePairIndex];
        _vActiveHole = {pair._firstHole, pair._secondHole};
    }
    for (Widget* hole : _vActiveHole) {
        hole->stopAllActions();
        // Stopping a blink halfway can leave the marker hidden, so it is shown again.
        hole->setVisible(true);
        hole->setColor(kWhite);
    }
    if (_vActiveHole.empty()) {
        return;
    }
    Widget* first = _vActiveHole.front();
    // Only the first hole of the pair blinks, as it is the one the needle has to reach.
    first->runAction(engine::RepeatForever::create(engine::Blink::create(1.0f, 1)));
    if (UIGuideForm* overlay = guide(); overlay && _needle) {
        const engine::Vec2 target = sewing::worldPoint(first);
        // The guide starts at the needle's home and not at its present position, because the
        // needle may still be on its way back.
        overlay->showSlideGuide(_needle->getParent()->convertToWorldSpace(sewing::homeOf(_needle)), target);
        overlay->showCircle(target);
    }
}

void SewingForm::onTouchUseNeedleCallback(engine::Ref* sender, TouchEventType type) {
    if (_step != StitchFastener) {
        return;
    }
    auto* needle = static_cast<Widget*>(sender);
    switch (type) {
    case TouchEventType::Began:
        // The offset keeps the needle from jumping to the finger. A needle at (300, 200) grabbed
        // at (320, 180) gives (-20, 20), so a finger at (350, 180) puts it at (330, 200).
        _grabOffset = needle->getPosition() - needle->getTouchBeganPosition();
        needle->setPosition(needle->getTouchBeganPosition() + _grabOffset);
        SoundManage::getInstance()->playSound(kClickSound, false, false);
        break;
    case TouchEventType::Moved: {
        needle->setPosition(needle->getTouchMovePosition() + _grabOffset);
        // After the last pair the step stays StitchFastener until the button is back on the
        // garment, and moves in that time must not index past the list.
        if (_holePairIndex >= static_cast<int>(_vFastenerHole.size())) {
            return;
        }
        Widget* hole = _vFastenerHole[_holePairIndex]._firstHole;
        // The needle's own world point has to be inside the hole's rectangle; the finger's
        // position doesn't count.
        if (GTools::getInstance()->toWorldRect(hole).containsPoint(sewing::worldPoint(needle))) {
            stitchHole(needle);
        }
        break;
    }
    case TouchEventType::Ended:
        needle->setPosition(needle->getTouchEndPosition() + _grabOffset);
        restoreWidgetPosition(needle, 0.2f);
        // A needle dropped short of the hole gets the blink and the guide again.
        showSewingFasternerStep();
        break;
    case TouchEventType::Canceled:
        restoreWidgetPosition(needle, 0.2f);
        showSewingFasternerStep();
        break;
    }
}

// Plays one stitch on the current pair. The needle is hidden and sent home, the hints go away, and
// finishHolePair() follows when the animation completes.
void SewingForm::stitchHole(Widget* needle) {
    SoundManage::getInstance()->playSound(kNeedleInHoleSound, false, false);
    needle->setVisible(false);
    restoreAndDisableWidget(needle, kNeedleBackSeconds);
    Widget* hole = _vFastenerHole[_holePairIndex]._firstHole;
    hole->stopAllActions();
    if (UIGuideForm* overlay = guide()) {
        overlay->hideCircle();
        overlay->hideGuide();
    }
    engine::SkeletonNode* stitch = engine::SkeletonNode::create(kStitchJson, kStitchAtlas, 1.0f);
    if (!stitch) {
        // Without the animation the pair counts as done at once, otherwise the stitching would
        // wait for a completion that can't come.
        finishHolePair();
        return;
    }
    stitch->setPosition(hole->getPosition());
    _needleAni->addChild(stitch, 0);
    if (engine::TrackEntry* entry = stitch->setAnimation(0, "animation", false)) {
        entry->setCompleteListener([this](engine::TrackEntry*) { finishHolePair(); });
    } else {
        finishHolePair();
    }
}

// Goes on to the next pair or closes the stitching. With two pairs, the first call moves the index
// to 1 and points out the second pair, and the next call moves it to 2 and ends.
void SewingForm::finishHolePair() {
    ++_holePairIndex;
    if (_holePairIndex < static_cast<int>(_vFastenerHole.size())) {
        showSewingFasternerStep();
        return;
    }
    cheer();
    const Fastener* fastener = catalogue().getFastenerByID(_fastenerID);
    const float scale = fastener ? fastener->AniIconScale : 1.0f;
    // Reverses the opening move: the button shrinks to its scale on the garment while it returns
    // to the stored home.
    _needleAni->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, sewing::homeOf(_needleAni)),
                              engine::ScaleTo::create(0.5f, scale)),
        engine::CallFunc::create([this] { finishSewFasterner(); })));
}

// Returns to placing, so that the next button can be dragged. When the placed buttons equal the
// markers in number, the step is finished instead.
void SewingForm::finishSewFasterner() {
    _step = AttachFasteners;
    if (_useNeedle) {
        _useNeedle->setVisible(false);
    }
    if (_needle) {
        // showSewFasternerLayer() adds a new trail for each button, so the old one must go or they
        // would pile up.
        _needle->removeChildByTag(kTrailTag, true);
    }
    if (UIGuideForm* overlay = guide()) {
        overlay->hideCircle();
        overlay->hideGuide();
    }
    if (_placedButtons.size() == _vMarker.size()) {
        _step = Finished;
        showNextButton();
    }
}

// Common end of the step, reached after the last button or straight away when there was nothing to
// fasten.
void SewingForm::showNextButton() {
    if (!_nextButton) {
        return;
    }
    _nextButton->setVisible(true);
    _nextButton->setEnabled(true);
    _nextButton->setTouchEnabled(true);
    RepeatButtonAction(_nextButton);
}
