#pragma once

#include "GameRoad.h"

class DecorationForm;
class GameScene;
class IroningForm;
class LineForm;
class MeasurementForm;
class SewingForm;

// A player's hands in the workshop steps of one order: measuring the fabric,
// marking and cutting the pieces, sewing the seam and the fasteners.
class WorkshopHands {
public:
    explicit WorkshopHands(GameRoad& road) : _road(road) {}

    // Waits until the working day shows window `id` with nothing over it.
    bool waitForStep(int id, float maxSeconds = 8);

    MeasurementForm* measuring() const;
    // The id of the `nth` swatch (from 1) that shows no lock, or 0.
    int openFabric(int nth) const;
    // Lays fabric `fabricID`, the ruler and the tape to the length the order
    // asks for, cuts it and waits for the result panel.
    bool measure(int fabricID);
    // Takes the result panel's OK.
    bool acceptMeasure();

    LineForm* marking() const;
    // Marks the outline with chalk and cuts every piece along its dots.
    bool markAndCut();
    bool pressMarkingNext();

    SewingForm* sewing() const;
    // Picks a thread, threads the needle and sews the seam to its end.
    bool sewSeam();
    // Puts a button on every marker and stitches it, or attaches the zipper.
    bool attachFasteners();
    // Next on a finished step, then waits for window `nextID`.
    bool pressNext(int nextID);

    IroningForm* ironing() const;
    // Passes the steam iron over every wrinkled block until the garment is smooth.
    bool ironOut();

    DecorationForm* decorating() const;
    // Drops the first sticker of the first class on the garment.
    bool decorate();
    // Next, and the job's summary panel in.
    bool finishDecorating();
    // The summary's OK, back to the hall.
    bool acceptSummary();

private:
    engine::ui::Widget* stepWidget(const char* name) const;
    engine::ui::Widget* stepWidget(const std::string& name) const;
    void sewSegment();
    void sewButtonOn(engine::ui::Widget* marker);
    engine::Vec2 dropPoint(const engine::ui::Widget* marker, const engine::Size& tool) const;
    void stitchButton();

    GameRoad& _road;
};
