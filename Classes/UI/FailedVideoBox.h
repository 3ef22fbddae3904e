#pragma once

// Has the host bridge show message box kind 5 at z-order 100 when a
// rewarded video does not complete.
void installFailedVideoBox();
