// The cutting stage of marking and cutting: each piece is cut in one stroke
// along its dashed lines and flies off the board; the whole garment stays.
#include "Entity/ClothClassList.h"
#include "Framework/GTools.h"
#include "Framework/SoundManage.h"
#include "Hall/RoleArmature.h"
#include "UI/GameScene.h"
#include "Workshop/ClipperNode.h"
#include "Workshop/LineForm.h"
#include "Workshop/RepeatSprite.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// Runs the cutting of the garment, piece by piece. initScissorsPanel builds one fabric-filled
// shape per piece plus the whole garment, and findPieceToCut settles which piece is next.
// showChipsSteps lays out that piece's dots, dashed lines and moving hand, and finishCutStroke
// judges the stroke, sends the piece away and advances _stepIndex. That index counts from 0 while
// pieces are looked up from 1, hence the +1 at the lookups. finishCutting ends the stage and
// brings up Next.
constexpr const char* kCutLineFile = "imgs/line/ui_shuzi/xian.png";
constexpr int kScissorsAni = 15;
constexpr int kScissorsSound = 16;
constexpr int kPieceCutSound = 21;
constexpr int kCutShortSound = 22;
constexpr int kEffectZ = 10;

engine::Vec2 worldPoint(const engine::Node* node) {
    return GTools::getInstance()->toWorldPoint(node);
}

// Where a cut piece is carried, by its MoveDir: up, right, down, left; any
// other value leaves it in place (it only fades).
engine::Vec2 flightOf(int moveDir, float width) {
    switch (moveDir) {
    case 0:
        return {0, width};
    case 1:
        return {width, 0};
    case 2:
        return {0, -width};
    case 3:
        return {-width, 0};
    default:
        return {};
    }
}

} // namespace

const ClothChips* LineForm::pieceOf(int index) const {
    return _garment ? catalogue().getClothChipsByIndex(_garment->ID, index) : nullptr;
}

void LineForm::initScissorsPanel() {
    clearStage();
    Widget* panel = loadGarmentLayout("Panel_Tailor");
    if (!_garment) {
        return;
    }
    const std::string first = "Panel_Tailor_Dot1";
    // One extra round adds dot 1 again at the end of the list. With 12 points there are 13
    // entries, so a piece that closes the outline can name dot 13 and end where dot 1 lies.
    for (int n = 1; n <= _garment->ChipPointCount + 1; ++n) {
        const std::string name =
            n <= _garment->ChipPointCount ? "Panel_Tailor_Dot" + std::to_string(n) : first;
        if (Widget* dot = getChildWidgetByName(panel, name)) {
            dot->setVisible(false);
            _stageDots.push_back(dot);
        }
    }
    const std::vector<const ClothChips*> pieces = catalogue().getClothChipsByClothID(_garment->ID);
    const int count = static_cast<int>(pieces.size());
    // Each round clips the chosen fabric to a stencil: the pieces' icons first, then the preview
    // of the whole garment. That last picture is the reason the step checks stop at size minus
    // one.
    for (int j = 0; j <= count; ++j) {
        engine::Sprite* content =
            _fabric ? engine::Sprite::create(_fabric->BgFileBig) : engine::Sprite::create();
        engine::Sprite* stencil =
            engine::Sprite::create(j < count ? pieces[j]->Icon : _garment->ChipDir + _garment->ChipPreview);
        if (ClipperNode* piece = ClipperNode::create(content, stencil)) {
            piece->setTag(j);
            addStagePicture(piece, j);
        }
    }
    if (_material) {
        engine::Sprite* lines = engine::Sprite::create(_garment->ChipDir + _garment->ChipLine);
        const engine::Size& size = _material->getContentSize();
        lines->setPosition(size.width / 2, size.height / 2);
        _material->addChild(lines, 3, count + 1);
        // The full set of cutting lines is a preview: it shows for a second, fades for another and
        // removes itself.
        lines->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f), engine::RemoveSelf::create()));
    }
    // When this is false, finishCutting has already run and there is no piece to point at.
    if (!findPieceToCut()) {
        return;
    }
    // _stepIndex is read after the search, which may have moved it past pieces without dots. A
    // true result also means this list is not empty, so front() is valid.
    const std::vector<Widget*> dots = pieceDots(pieceOf(_stepIndex + 1));
    for (Widget* dot : dots) {
        dot->setVisible(true);
    }
    targetDot(dots.front());
    if (_scissorsTool) {
        if (GameScene* day = GameScene::running()) {
            day->startGuide(worldPoint(_scissorsTool), worldPoint(_stageDots.front()));
        }
        _scissorsTool->setTouchEnabled(true);
    }
}

std::vector<Widget*> LineForm::pieceDots(const ClothChips* piece) const {
    std::vector<Widget*> dots;
    if (!piece) {
        return dots;
    }
    for (int n : piece->Dots) {
        // Dot numbers count from 1 and the list from 0. With 13 entries, 1 and 13 are accepted,
        // while 0 and 14 are logged and dropped, leaving the piece with a shorter path.
        if (n >= 1 && n <= static_cast<int>(_stageDots.size())) {
            dots.push_back(_stageDots[n - 1]);
        } else {
            engine::logWarning("LineForm: piece %d of garment %d names no cutting dot %d", piece->Index,
                               piece->ClothID, n);
        }
    }
    return dots;
}

// Leaves _stepIndex at the next piece that has dots to cut along and returns true. Pieces without
// usable dots are sent off on the way. If the pieces run out or one is not in the catalogue, it
// ends the stage itself and returns false, so callers must stop there.
bool LineForm::findPieceToCut() {
    while (_stepIndex < static_cast<int>(_stageImages.size()) - 1) {
        const ClothChips* piece = pieceOf(_stepIndex + 1);
        if (!piece) {
            engine::logWarning("LineForm: garment %d has no piece %d", _garment->ID, _stepIndex + 1);
            break;
        }
        if (!pieceDots(piece).empty()) {
            return true;
        }
        // Nothing to cut along: the piece counts as cut.
        sendPieceAway(_stepIndex);
        _stepIndex += 1;
    }
    finishCutting();
    return false;
}

void LineForm::sendPieceAway(int index) {
    if (index < 0 || index >= static_cast<int>(_stageImages.size())) {
        return;
    }
    const ClothChips* piece = pieceOf(index + 1);
    // A piece that is not found gets -1, which flightOf turns into no movement, so its picture
    // just fades in place.
    const engine::Vec2 flight = flightOf(piece ? piece->MoveDir : -1, _winSize.width);
    _stageImages[index]->runAction(
        engine::Sequence::create(engine::MoveBy::create(1.0f, flight), engine::FadeOut::create(0.2f)));
}

void LineForm::showChipsSteps() {
    if (_stepIndex >= static_cast<int>(_stageImages.size()) - 1) {
        return;
    }
    resetStepLink(false);
    if (!findPieceToCut()) {
        return;
    }
    const std::vector<Widget*> dots = pieceDots(pieceOf(_stepIndex + 1));
    const int m = static_cast<int>(dots.size());
    std::vector<engine::FiniteTimeAction*> path;
    // Builds the hand's path and the dashed lines together. Three dots give one Place, two MoveTo
    // steps and two lines; the last dot starts no line because nothing follows it.
    for (int i = 0; i < m; ++i) {
        Widget* dot = dots[i];
        dot->setVisible(true);
        _stepDots.push_back(dot);
        if (i == 0) {
            if (_scissors) {
                _scissors->setPosition(worldPoint(dot));
            }
            if (_hand) {
                _hand->setPosition(worldPoint(dot));
            }
            path.push_back(engine::Place::create(worldPoint(dot)));
        }
        if (i == m - 1) {
            continue;
        }
        Widget* next = dots[i + 1];
        path.push_back(engine::MoveTo::create(0.5f, worldPoint(next)));
        if (RepeatSprite* line = RepeatSprite::create(kCutLineFile, REPEAT_DIRECTION_HORIZONTAL)) {
            dot->getParent()->addChild(line, 0);
            line->placeSprite(dot->getPosition(), next->getParent()->convertToNodeSpace(worldPoint(next)));
            // Starts the line at zero length and lets it grow. Line i waits i times 0.2 seconds
            // and takes 0.2 to grow, so each line starts as the one before it is complete.
            line->setScaleX(0);
            line->runAction(engine::Sequence::create(engine::DelayTime::create(i * 0.2f),
                                                     engine::ScaleTo::create(0.2f, 1.0f, 1.0f)));
            _cutLines.push_back(line);
        }
    }
    if (_hand) {
        _hand->stopAllActions();
        // The hand repeats the whole path, at half a second per line, until a touch on the
        // scissors stops it.
        _hand->runAction(engine::RepeatForever::create(engine::Sequence::create(path)));
    }
    for (Widget* dot : _stepDots) {
        dot->stopAllActions();
        dot->setVisible(true);
        dot->setColor({255, 255, 255});
    }
    _isHandShowing = true;
}

void LineForm::onTouchScissorsCallback(engine::Ref*, TouchEventType type) {
    switch (type) {
    case TouchEventType::Began:
        if (_isHandShowing && _hand) {
            _isHandShowing = false;
            _hand->stopAllActions();
            restoreWidgetPosition(_hand, 0);
        }
        beginDrawing(_scissors, kScissorsAni, kScissorsSound);
        break;
    case TouchEventType::Moved:
        _scissors->setPosition(_scissors->getTouchMovePosition() + _dragOffset);
        checkLinkStep(_scissors->getPosition());
        break;
    case TouchEventType::Ended:
        _scissors->setPosition(_scissors->getTouchEndPosition() + _dragOffset);
        finishCutStroke();
        break;
    case TouchEventType::Canceled:
        finishCutStroke();
        break;
    }
}

void LineForm::finishCutStroke() {
    endDrawing(_scissors);
    // After the stage is done, the flag keeps checkLinkStep from being called and the stroke
    // counts as short.
    const bool done = !_isChipsDone && checkLinkStep(_scissors->getPosition());
    if (!done) {
        SoundManage::getInstance()->playSound(kCutShortSound, false, false);
        showChipsSteps();
        return;
    }
    SoundManage::getInstance()->playSound(kPieceCutSound, false, false);
    addParticleOnNode("animation/effect_huaxianwancheng_star.plist", this,
                      {_winSize.width / 2, _winSize.height / 2}, kEffectZ);
    // The piece must leave before the index moves on, because _stepIndex still names the one just
    // cut. With three pieces there are four pictures: after the third cut the index is 3, no
    // longer below 3, and the stage ends.
    sendPieceAway(_stepIndex);
    _stepIndex += 1;
    if (_stepIndex < static_cast<int>(_stageImages.size()) - 1) {
        showChipsSteps();
    } else {
        finishCutting();
    }
}

void LineForm::finishCutting() {
    // This can be reached again, for instance when a later stroke makes showChipsSteps repeat a
    // search that stopped at a piece not in the catalogue. The flag keeps the button animation and
    // the closing effects from starting twice.
    if (_isChipsDone) {
        return;
    }
    _isChipsDone = true;
    resetStepLink(false);
    restoreWidgetPosition(_scissors, 0);
    if (_nextButton) {
        _nextButton->setVisible(true);
        _nextButton->setEnabled(true);
        _nextButton->setTouchEnabled(true);
        RepeatButtonAction(_nextButton);
    }
    addParticleOnNode("animation/effect_quanbuwancheng.plist", this,
                      {_winSize.width / 2, _winSize.height / 2}, kEffectZ);
    RoleArmature::playRandomFinishEffect();
}
