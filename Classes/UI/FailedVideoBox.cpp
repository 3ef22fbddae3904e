/*
 * Registers a handler that opens a notice with only an OK button, above boxes left at their usual
 * z-order.
 */
#include "UI/FailedVideoBox.h"

#include "Framework/WexSDK.h"
#include "UI/AlertDialog.h"

namespace {

constexpr int kNoVideoMessage = 5;
constexpr int kFailedVideoZ = 100;

} // namespace

void installFailedVideoBox() {
    WexSDK::getInstance()->setFailedVideoHandler([] {
        if (AlertDialog* dialog = AlertDialog::createDialog(kNoVideoMessage, false, nullptr)) {
            dialog->show();
            // Must follow show(), which adds the box at z-order 10 and would replace a value set
            // earlier.
            dialog->setLocalZOrder(kFailedVideoZ);
        }
    });
}
