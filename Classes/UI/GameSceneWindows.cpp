// The step screens of the working day, one row per window id.
#include "UI/GameSceneWindows.h"

#include <array>

#include "Hall/ActorAvatarForm.h"
#include "Hall/CheckOutForm.h"
#include "Hall/HallForm.h"
#include "Hall/UILoadingFrom.h"
#include "Workshop/DecorationForm.h"
#include "Workshop/IroningForm.h"
#include "Workshop/LineForm.h"
#include "Workshop/MeasurementForm.h"
#include "Workshop/SewingForm.h"

namespace {

// The values after create are ad panel mode, interstitial, banner and overlay: the measurement row
// has mode 0, an interstitial, no banner and a loading overlay. The array size must match the
// rows, as a size too large would add zero-filled rows with a null create.
const std::array<StepWindow, 8> kStepWindows = {{
    {WINDOW_HALL, createStepForm<HallForm>, 1, false, true, nullptr},
    {WINDOW_SEWING, createStepForm<SewingForm>, kHideAdPanel, true, false, nullptr},
    {WINDOW_MEASUREMENT, createStepForm<MeasurementForm>, 0, true, false, createStepForm<UILoadingFrom>},
    {WINDOW_LINE, createStepForm<LineForm>, kHideAdPanel, false, false, nullptr},
    {WINDOW_IRONING, createStepForm<IroningForm>, 0, false, true, nullptr},
    {WINDOW_DECORATION, createStepForm<DecorationForm>, 0, true, false, nullptr},
    {WINDOW_CHECK_OUT, createStepForm<CheckOutForm>, 0, false, true, nullptr},
    {WINDOW_ACTOR_AVATAR, createStepForm<ActorAvatarForm>, kHideAdPanel, false, true, nullptr},
}};

} // namespace

// The rows are static and constant, so the returned pointer stays valid and callers must not free
// it.
const StepWindow* findStepWindow(int id) {
    for (const StepWindow& window : kStepWindows) {
        if (window.id == id) {
            return &window;
        }
    }
    return nullptr;
}
