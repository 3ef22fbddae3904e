#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "SewingFingerWay.h"
#include "StepFixture.h"
#include "UI/UIGuideForm.h"
#include "Workshop/SewingForm.h"
#include "support/HeadlessApp.h"

// The sewing step of an order, played through touches: the thread, the
// needle, the seam (a finger moving the way each segment asks) and the
// fasteners.
class SewingFixture : public StepFixture {
protected:
    SewingForm* open(int clothID, int materialID = 1) {
        order(clothID, materialID);
        day->showWinForm(WINDOW_SEWING);
        return enter(dynamic_cast<SewingForm*>(day->getCurrentForm()));
    }
    SewingForm* enter(SewingForm* form) {
        sewing = form;
        app().advance(0.6f);
        return form;
    }
    engine::ui::Widget* find(const std::string& name) const {
        return Form::getChildWidgetByName(sewing, name);
    }

    void chooseThread(int colour) {
        app().tapNode(find("Btn_Tools_Needle"));
        app().advance(0.4f);
        app().tapNode(find("Btn_Tools_Line" + std::to_string(colour + 1)));
        app().advance(2.1f);
    }
    // The thread is taken where it is drawn and carried until its end is in the eye.
    void threadNeedle() {
        const engine::ui::Widget* rope = find("Img_Rope");
        const engine::Vec2 from = testsupport::HeadlessApp::worldCentre(rope);
        trace({from, from + (at(find("Panel_NeedelHole")) - at(rope))}, true, 6);
        app().advance(2.7f);
    }

    // `moves` move events of one step `way` each, one frame apart.
    void swipe(engine::Vec2 way, int moves, engine::Vec2 from = {300, 150}) {
        app().touchBegan(from);
        app().step();
        for (int i = 1; i <= moves; ++i) {
            app().touchMoved(from + way * static_cast<float>(i));
            app().step();
        }
        app().touchEnded(from + way * static_cast<float>(moves));
        app().step();
    }
    void sewSegment() {
        const int from = sewing->getPointIndex();
        const _Path& point = sewing->getPath()[from];
        const engine::Vec2 gap = sewing->getPath()[from + 1]._position - point._position;
        swipe(sewingFingerWay(point._direction), static_cast<int>(std::hypot(gap.x, gap.y) * 1.5f) + 5);
    }
    void sewPath() {
        for (size_t guard = 0; sewing->getStep() == SewCloth && guard < sewing->getPath().size(); ++guard) {
            sewSegment();
        }
        app().advance(1.1f);
    }
    void reachFasteners(int clothID) {
        open(clothID);
        chooseThread(0);
        threadNeedle();
        sewPath();
    }

    void openFastenerPanel() {
        app().tapNode(find("Btn_Tools_Zipper"));
        app().advance(0.4f);
    }
    // Carries the tool's centre level with the marker, onto it and a little
    // below, off the marker above it (only the first marker the tool meets
    // counts, and the markers of a garment lie close together).
    void dragOnto(const engine::Node* tool, const engine::Node* marker) {
        const engine::Vec2 target = at(marker);
        trace({testsupport::HeadlessApp::worldCentre(tool),
               {target.x + 200, target.y},
               target,
               {target.x, target.y - 30}},
              true, 6);
        app().advance(0.6f);
    }
    // The needle's point into each blinking hole in turn.
    void stitchButton() {
        for (size_t pair = 0; pair < sewing->getFastenerHoles().size(); ++pair) {
            const engine::ui::Widget* needle = find("Img_Needle_Neelde");
            const engine::Vec2 from = testsupport::HeadlessApp::worldCentre(needle);
            const engine::ui::Widget* hole = sewing->getFastenerHoles()[pair]._firstHole;
            trace({from, from + (at(hole) - at(needle))}, false, 6);
            app().touchEnded(from);
            app().advance(3.1f);
        }
        app().advance(0.6f);
    }
    void sewButtonOn(int tool, int marker) {
        openFastenerPanel();
        dragOnto(find("Img_Tools_Button" + std::to_string(tool)), sewing->getMarkers()[marker]);
        stitchButton();
    }

    UIGuideForm* guide() const { return day->getGuideForm(); }

    SewingForm* sewing = nullptr;
};
