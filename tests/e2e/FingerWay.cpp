/*
 * Records a finger's path as a list of steps and replays it on the headless game.
 */
#include "FingerWay.h"

#include "ScreenLook.h"

FingerWay& FingerWay::pause(float seconds) {
    _steps.push_back({Kind::Pause, {}, {}, seconds});
    return *this;
}

FingerWay& FingerWay::add(Kind kind, const engine::Vec2& point) {
    // The frame pixel is worked out while recording, so the way has to be built while the game it
    // is meant for runs.
    _steps.push_back({kind, point, framePixelOf(point), 0});
    return *this;
}

void FingerWay::playOn(GameRoad& road) const {
    testsupport::HeadlessApp& app = road.app();
    for (const Step& step : _steps) {
        switch (step.kind) {
        case Kind::Down:
            app.touchBegan(step.design);
            break;
        case Kind::Move:
            app.touchMoved(step.design);
            break;
        case Kind::Up:
            app.touchEnded(step.design);
            break;
        case Kind::Pause:
            road.wait(step.seconds);
            // The wait has already run its frames, so a pause skips the extra step that follows a
            // touch.
            continue;
        }
        app.step();
    }
}
