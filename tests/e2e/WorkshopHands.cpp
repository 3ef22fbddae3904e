/*
 * Plays the making of a garment by touch: measuring, marking and cutting, sewing, fasteners,
 * ironing, decorating and the summary. The methods find the form anew from the running GameScene,
 * work out finger paths from where its widgets are now, and let game time pass so that animations
 * finish before the next touch. Success is read from the form's own state or from the button that
 * leads on. The methods that press a button to leave a step wait for the next one, so they are
 * called in the order of the workshop.
 */
#include "WorkshopHands.h"

#include <cmath>
#include <string>
#include <vector>

#include "Entity/ClothClassList.h"
#include "Entity/Player.h"
#include "Framework/GTools.h"
#include "Hall/UILoadingFrom.h"
#include "UI/GameScene.h"
#include "Workshop/DecorationForm.h"
#include "Workshop/IroningForm.h"
#include "Workshop/LineForm.h"
#include "Workshop/MeasurementForm.h"
#include "Workshop/SewingForm.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetSearch.h"
#include "game/workshop/SewingFingerWay.h"

namespace {

// The tape reads a mark once it is pulled 50 past it.
constexpr float kPastTheMark = 60;
// Where the finger starts that pulls the fabric under the sewing machine.
const engine::Vec2 kSewingFinger{300, 150};

// Null unless a day is running, its window has this id and its form really is a T, so callers need
// one null check to know they are on the right step.
template <typename T> T* currentStep(int id) {
    GameScene* day = GameScene::running();
    return day && day->getCurrentWindowID() == id ? dynamic_cast<T*>(day->getCurrentForm()) : nullptr;
}

} // namespace

bool WorkshopHands::waitForStep(int id, float maxSeconds) {
    return _road.waitFor(
        [&] {
            // The id and the form are not enough: the step counts as reached only once the loading
            // screen is gone as well.
            GameScene* day = GameScene::running();
            return day && day->getCurrentWindowID() == id && day->getCurrentForm() &&
                   !_road.screen<UILoadingFrom>();
        },
        maxSeconds);
}

engine::ui::Widget* WorkshopHands::stepWidget(const char* name) const {
    GameScene* day = GameScene::running();
    return day ? GameRoad::widget(day->getCurrentForm(), name) : nullptr;
}

engine::ui::Widget* WorkshopHands::stepWidget(const std::string& name) const {
    return stepWidget(name.c_str());
}

MeasurementForm* WorkshopHands::measuring() const {
    return currentStep<MeasurementForm>(WINDOW_MEASUREMENT);
}

// Ids count up from 1 and the first one without a swatch ends the search, so 0 means fewer than
// `nth` fabrics are open. With fabrics 1 and 3 open and 2 locked, asking for the second gives 3. A
// swatch without a lock widget counts as open.
int WorkshopHands::openFabric(int nth) const {
    int open = 0;
    for (int id = 1;; ++id) {
        engine::ui::Widget* swatch = stepWidget("Img_Cloth" + std::to_string(id));
        if (!swatch) {
            return 0;
        }
        engine::ui::Widget* lock = GameRoad::widget(swatch, "Img_Lock");
        if ((!lock || !lock->isVisible()) && ++open == nth) {
            return id;
        }
    }
}

// Fabric, ruler, tape and scissors are used in this order, and the result panel's existence at the
// end tells that the cut was made.
bool WorkshopHands::measure(int fabricID) {
    MeasurementForm* form = measuring();
    if (!form) {
        return false;
    }
    _road.wait(1.5f); // the tools have come in
    engine::ui::Widget* board = stepWidget("Image_Material");
    _road.dragTo(stepWidget("Img_Cloth" + std::to_string(fabricID)), GameRoad::at(board));
    _road.wait(0.3f);
    _road.dragTo(stepWidget("Image_Tools_Rule"), GameRoad::at(board));
    _road.wait(0.3f);

    engine::ui::Widget* tape = stepWidget("Img_Tape");
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(stepWidget("Progress_Rule"));
    // The target length is part of the widget's name: a length of 3 looks for Img_Dot3.
    engine::ui::Widget* mark = stepWidget("Img_Dot" + std::to_string(form->getTargetLength()));
    if (!tape || !bar || !mark) {
        return false;
    }
    // The mark's x and the tape's y are taken as positions inside the bar, so the bar converts
    // them to the world. A mark at x = 200 has the tape pulled to x = 260 in the bar's space.
    const engine::Vec2 pulled =
        bar->convertToWorldSpace({mark->getPositionX() + kPastTheMark, tape->getPositionY()});
    _road.trace({GameRoad::at(tape), pulled});
    _road.dragTo(stepWidget("Image_Tools_Scissors"), GameRoad::centre(tape));
    _road.wait(4.5f); // the cut and the result panel
    return form->getResultLayout() != nullptr;
}

bool WorkshopHands::acceptMeasure() {
    MeasurementForm* form = measuring();
    engine::ui::Widget* ok = form ? GameRoad::widget(form->getResultLayout(), "Button_OK") : nullptr;
    if (!ok) {
        return false;
    }
    _road.wait(1.5f);
    _road.tap(ok);
    return waitForStep(WINDOW_LINE);
}

LineForm* WorkshopHands::marking() const {
    return currentStep<LineForm>(WINDOW_LINE);
}

// Each tool is first dropped on the form's target dot and then drawn along its stroke: the chalk
// once through all the stage dots, the scissors once for each piece of the cloth. The pieces come
// from the class list under the player's current cloth id.
bool WorkshopHands::markAndCut() {
    LineForm* form = marking();
    if (!form) {
        return false;
    }
    _road.wait(1.2f);
    const auto dropOnTarget = [&](const char* tool) {
        // The target dot is read afresh for each tool, and without one only the wait is left.
        if (form->getTargetDot()) {
            _road.dragTo(stepWidget(tool), GameRoad::at(form->getTargetDot()));
        }
        _road.wait(0.3f);
    };
    const auto stroke = [&](const char* tool, const std::vector<engine::ui::Widget*>& dots) {
        // The stroke starts at the tool itself, which stands in for dots[0]; the loop therefore
        // begins at 1. Dots A, B, C give the path tool, B, C.
        std::vector<engine::Vec2> path{GameRoad::at(stepWidget(tool))};
        for (size_t i = 1; i < dots.size(); ++i) {
            path.push_back(GameRoad::at(dots[i]));
        }
        _road.trace(path);
    };

    dropOnTarget("Img_Tools_Chalk");
    stroke("Img_Chalk", form->getStageDots());
    _road.wait(1.1f);
    dropOnTarget("Img_Tools_Scissors");
    const int clothID = Player::getInstance()->getClothID();
    for (const ClothChips* piece : ClothClassList::getInstance()->getClothChipsByClothID(clothID)) {
        std::vector<engine::ui::Widget*> dots;
        for (int n : piece->Dots) {
            // Pieces number their dots from 1, so dot 1 is index 0; at() throws on a number
            // outside the stage's dots.
            dots.push_back(form->getStageDots().at(static_cast<size_t>(n - 1)));
        }
        stroke("Img_Scissors", dots);
        _road.wait(0.1f);
    }
    return form->isChipsDone();
}

bool WorkshopHands::pressMarkingNext() {
    _road.wait(1.5f);
    engine::ui::Widget* next = stepWidget("Button_Next");
    if (!next) {
        return false;
    }
    _road.tap(next);
    return waitForStep(WINDOW_SEWING);
}

SewingForm* WorkshopHands::sewing() const {
    return currentStep<SewingForm>(WINDOW_SEWING);
}

// Picks the needle, then the thread, threads the needle and sews segment by segment until the form
// leaves SewCloth.
bool WorkshopHands::sewSeam() {
    SewingForm* form = sewing();
    if (!form) {
        return false;
    }
    _road.wait(0.6f);
    _road.tap(stepWidget("Btn_Tools_Needle"));
    _road.wait(0.4f);
    _road.tap(stepWidget("Btn_Tools_Line1"));
    _road.wait(2.1f);

    // The thread is taken where it is drawn and carried until its end is in the eye.
    engine::ui::Widget* rope = stepWidget("Img_Rope");
    const engine::Vec2 from = GameRoad::centre(rope);
    // The finger moves by the distance from the rope's own point to the eye, not to the eye
    // itself. Held at (100, 100) with the rope's point at (100, 140) and the eye at (400, 300), it
    // ends at (400, 260).
    _road.trace({from, from + (GameRoad::at(stepWidget("Panel_NeedelHole")) - GameRoad::at(rope))}, true, 6);
    _road.wait(2.7f);

    // The path's size caps the number of tries, so a seam that stops advancing ends in a false
    // result and not in an endless loop.
    for (size_t guard = 0; form->getStep() == SewCloth && guard < form->getPath().size(); ++guard) {
        sewSegment();
    }
    _road.wait(1.1f);
    // Relies on the order of the step values: AttachFasteners and whatever comes after it count as
    // a finished seam.
    return form->getStep() >= AttachFasteners;
}

// Sews from the form's current point to the one after it, so it expects the sewing form on screen
// and a current point that is not the last.
void WorkshopHands::sewSegment() {
    SewingForm* form = sewing();
    const int from = form->getPointIndex();
    const _Path& point = form->getPath()[static_cast<size_t>(from)];
    const engine::Vec2 gap = form->getPath()[static_cast<size_t>(from + 1)]._position - point._position;
    const engine::Vec2 way = sewingFingerWay(point._direction);
    // The number of moves grows with the segment's length and has some to spare: a gap of (30, 40)
    // is 50 long and gets 80 moves. The game takes one step after each, so the cloth is pulled
    // gradually.
    const int moves = static_cast<int>(std::hypot(gap.x, gap.y) * 1.5f) + 5;
    _road.app().touchBegan(kSewingFinger);
    _road.app().step();
    for (int i = 1; i <= moves; ++i) {
        _road.app().touchMoved(kSewingFinger + way * static_cast<float>(i));
        _road.app().step();
    }
    _road.app().touchEnded(kSewingFinger + way * static_cast<float>(moves));
    _road.app().step();
}

bool WorkshopHands::attachFasteners() {
    SewingForm* form = sewing();
    if (!form) {
        return false;
    }
    // A copy, so the loop keeps its own list whatever the form does with its markers while
    // fasteners go on.
    const std::vector<engine::ui::Widget*> markers = form->getMarkers();
    for (engine::ui::Widget* marker : markers) {
        // The form may be finished before the markers run out, and the rest then need no touch.
        if (form->getStep() == Finished) {
            break;
        }
        _road.tap(stepWidget("Btn_Tools_Zipper"));
        _road.wait(0.4f);
        engine::ui::Widget* zipper = stepWidget("Img_Tools_Zipper1");
        // Only a garment with a zipper brings the zipper panel into view.
        if (zipper && GameRoad::inWindow(zipper)) {
            // The zipper goes on while the finger is still down.
            _road.trace({GameRoad::centre(zipper), GameRoad::at(marker)}, false);
            // The trace above left the finger down, so it is lifted here, at the marker.
            _road.app().touchEnded(GameRoad::at(marker));
            _road.wait(0.3f);
            continue;
        }
        sewButtonOn(marker);
    }
    return form->getStep() == Finished;
}

// Carries the button in from the right, level with the spot where the game
// takes it for this marker, and onto it.
void WorkshopHands::sewButtonOn(engine::ui::Widget* marker) {
    engine::ui::Widget* tool = stepWidget("Img_Tools_Button1");
    // The tool's size is taken in world units, the same as the marker boxes it is compared with.
    const engine::Vec2 target = dropPoint(marker, GTools::getInstance()->toWorldRect(tool).size);
    _road.trace({GameRoad::centre(tool), {target.x + 200, target.y}, target}, true, 6);
    _road.wait(0.6f);
    stitchButton();
}

// The game puts the button on the first marker, in marker order, that the
// tool overlaps, and on none when that one is taken: with markers close
// together the tool is held above or below its marker until the marker
// aimed at is the first it covers.
engine::Vec2 WorkshopHands::dropPoint(const engine::ui::Widget* marker, const engine::Size& tool) const {
    const engine::Vec2 centre = GameRoad::at(marker);
    const auto firstCovered = [&](const engine::Vec2& at) -> const engine::ui::Widget* {
        const engine::Rect box(at.x - tool.width / 2, at.y - tool.height / 2, tool.width, tool.height);
        for (const engine::ui::Widget* other : sewing()->getMarkers()) {
            if (GTools::getInstance()->toWorldRect(other).intersectsRect(box)) {
                return other;
            }
        }
        return nullptr;
    };
    // Tries the centre first, then 2 further down and up each time, so the smallest shift that
    // works wins. Take markers 20 high at y 300 and 321 and a tool 40 high: aimed at the second,
    // the tool covers the first one too until it is held at 331, where its box starts at 311 and
    // the first marker ends at 310.
    for (float shift = 0; shift <= tool.height; shift += 2) {
        for (const float dy : {-shift, shift}) {
            if (firstCovered({centre.x, centre.y + dy}) == marker) {
                return {centre.x, centre.y + dy};
            }
        }
    }
    // No height within the tool's own size singles out this marker, so its centre is used.
    return centre;
}

// The needle's point into each blinking hole in turn.
void WorkshopHands::stitchButton() {
    SewingForm* form = sewing();
    for (size_t pair = 0; pair < form->getFastenerHoles().size(); ++pair) {
        // The needle is looked up and measured again for each hole, since the stitch before may
        // have left it elsewhere.
        engine::ui::Widget* needle = stepWidget("Img_Needle_Neelde");
        const engine::Vec2 from = GameRoad::centre(needle);
        const engine::ui::Widget* hole = form->getFastenerHoles()[pair]._firstHole;
        _road.trace({from, from + (GameRoad::at(hole) - GameRoad::at(needle))}, false, 6);
        _road.app().touchEnded(from);
        _road.wait(3.1f);
    }
    _road.wait(0.6f);
}

// Touches nothing and returns false while the button is missing or hidden. The caller names the
// step that should follow.
bool WorkshopHands::pressNext(int nextID) {
    engine::ui::Widget* next = stepWidget("Button_Next");
    if (!next || !next->isVisible()) {
        return false;
    }
    _road.tap(next);
    return waitForStep(nextID);
}

IroningForm* WorkshopHands::ironing() const {
    return currentStep<IroningForm>(WINDOW_IRONING);
}

// Holds the iron on one block after another, and counts the work as done when the button to the
// next step shows.
bool WorkshopHands::ironOut() {
    IroningForm* form = ironing();
    if (!form) {
        return false;
    }
    _road.wait(0.5f);
    for (engine::ui::Widget* block : form->getIronBlocks()) {
        engine::ui::Widget* iron = stepWidget("Img_Tools_Iron2");
        const engine::ui::Widget* spot = engine::ui::findChildWidgetByName(iron, "Control_Collision");
        if (!spot) {
            return false;
        }
        // The finger holds the iron so that its ironing spot covers the block.
        const engine::Rect area = GTools::getInstance()->toWorldRect(spot);
        const engine::Rect target = GTools::getInstance()->toWorldRect(block);
        const engine::Vec2 from = GameRoad::centre(iron);
        // The offset from the spot to the iron's centre is added to the block's centre. With the
        // iron held at (600, 200), its spot at (580, 180) and the block at (400, 300), the finger
        // goes to (420, 320).
        const engine::Vec2 to =
            engine::Vec2(target.midX(), target.midY()) + (from - engine::Vec2(area.midX(), area.midY()));
        // Straight onto the block: on the way the iron would steam any other
        // wrinkled block it crossed instead.
        _road.trace({from, to}, false, 1);
        _road.wait(3.2f);
        // The iron has moved since `from` was taken, so its centre is read again for the release.
        _road.app().touchEnded(GameRoad::centre(iron));
        _road.wait(0.3f);
    }
    engine::ui::Widget* next = stepWidget("Button_Next");
    return next && next->isVisible();
}

DecorationForm* WorkshopHands::decorating() const {
    return currentStep<DecorationForm>(WINDOW_DECORATION);
}

// Tries the first sticker on up to three stands and stops as soon as the form has recorded a
// decoration.
bool WorkshopHands::decorate() {
    DecorationForm* form = decorating();
    if (!form) {
        return false;
    }
    _road.wait(0.5f);
    _road.tap(stepWidget("Btn_Tools_Class1"));
    _road.wait(0.5f);
    // The garment stands on one of the stands; a sticker dropped beside it jumps back.
    for (int stand = 1; stand <= 3 && form->getDecorationData().empty(); ++stand) {
        engine::ui::Widget* centre = stepWidget("Img_Center_" + std::to_string(stand));
        // A stand whose centre widget is not there is passed over.
        if (centre) {
            _road.dragTo(stepWidget("Img_Tools_Item1"), GameRoad::at(centre));
            _road.wait(0.5f);
        }
    }
    return !form->getDecorationData().empty();
}

// Opens the summary and leaves it open, so a caller can read it before acceptSummary() closes the
// step.
bool WorkshopHands::finishDecorating() {
    DecorationForm* form = decorating();
    engine::ui::Widget* next = stepWidget("Button_Next");
    if (!form || !next || !next->isVisible()) {
        return false;
    }
    _road.tap(next);
    _road.wait(1.6f);
    engine::ui::Widget* ok = GameRoad::widget(form->getSummaryLayout(), "Btn_Ok");
    return ok && ok->isVisible();
}

bool WorkshopHands::acceptSummary() {
    DecorationForm* form = decorating();
    engine::ui::Widget* ok = form ? GameRoad::widget(form->getSummaryLayout(), "Btn_Ok") : nullptr;
    if (!ok) {
        return false;
    }
    _road.tap(ok);
    // The summary's button leads back to the hall, which gets at most 2 seconds to appear.
    return waitForStep(WINDOW_HALL, 2);
}
