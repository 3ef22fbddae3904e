#pragma once

namespace engine {
class Scene;
}

// Until the end-of-day summary and the night transition are part of the
// game, these stand in for them; the hall calls nothing else of either.

// A pop-up of the summary's window id over the running scene; a tap on it or
// the back key closes it and posts "ENotify_FinishOneDay", as the summary does.
void showDaySummary();
// The scene the day fades into: a plain night that fades into the next
// working day two seconds later.
engine::Scene* createNightScene();
