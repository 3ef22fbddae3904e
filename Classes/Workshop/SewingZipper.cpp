// The sewing step's zipper road: a zipper style dragged onto the garment's
// marker is attached at once, as long as the marker.
#include "Framework/GameDefines.h"
#include "Framework/SoundManage.h"
#include "Workshop/SewingForm.h"
#include "Workshop/SewingWidgets.h"
#include "Workshop/ZipperNode.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kZipperAttachedSound = 48;
constexpr int kZipperZ = 10;

} // namespace

// The step check gates every touch event. attachZipper moves _step to Finished in the middle of a
// drag, so the remaining Moved and Ended events of that drag return here, and neither a second
// zipper is attached nor the tool moved again.
void SewingForm::onTouchZipperCallback(engine::Ref* sender, TouchEventType type) {
    if (_step != AttachFasteners) {
        return;
    }
    auto* tool = static_cast<Widget*>(sender);
    engine::Node* parent = tool->getParent();
    switch (type) {
    case TouchEventType::Began:
        restoreWidgetPosition(_zipperBg, 0);
        tool->setPosition(parent->convertToNodeSpace(tool->getTouchBeganPosition()));
        SoundManage::getInstance()->playSound(kClickSound, false, false);
        break;
    case TouchEventType::Moved: {
        tool->setPosition(parent->convertToNodeSpace(tool->getTouchMovePosition()));
        // Negative means no marker was hit; 0 is a valid marker.
        const int marker = checkCollision(tool);
        if (marker >= 0) {
            attachZipper(tool, marker);
        }
        break;
    }
    case TouchEventType::Ended:
        // A release that gets here has attached nothing, so the tool goes back.
        tool->setPosition(parent->convertToNodeSpace(tool->getTouchEndPosition()));
        restoreWidgetPosition(tool, 0.2f);
        break;
    case TouchEventType::Canceled:
        restoreWidgetPosition(tool, 0.2f);
        break;
    }
}

void SewingForm::attachZipper(Widget* tool, int marker) {
    const int style = tool->getTag();
    // The widget's tag is the index into ZIPPER_STYLES. A tag out of range leaves _step as it was.
    if (style < 0 || style >= static_cast<int>(ZIPPER_STYLES.size())) {
        return;
    }
    Widget* indicator = markerByTag(marker);
    _markerIndex = marker;
    _fastenerID = style;
    if (auto* zipper = engine::createObject<ZipperNode>()) {
        // Style and length must be set before addChild, which may bring the zipper into a running
        // scene and so build it. A marker 150 high at a vertical scale of 1.5 gives length 225.
        zipper->setZipperData(ZIPPER_STYLES[style], sewing::heightOf(indicator));
        zipper->setPosition(_garmentLayer->convertToNodeSpace(sewing::worldPoint(indicator)));
        _garmentLayer->addChild(zipper, kZipperZ);
    }
    restoreAndDisableWidget(tool, 0);
    _step = Finished;
    showNextButton();
    SoundManage::getInstance()->playSound(kZipperAttachedSound, false, false);
    cheer();
}
