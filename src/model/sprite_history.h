// Where a sprite's history begins and stands: what each edited sprite keeps
// of its history (model/history.h makes and follows the steps).
#pragma once

struct HistoryStep;

// `current` is the step the sprite's present state follows: the last one
// done and not taken back, or null when every step is taken back (or there
// are none).  Steps after it are the ones going forward.
struct SpriteHistory {
    HistoryStep* oldest = nullptr;
    HistoryStep* newest = nullptr;
    HistoryStep* current = nullptr;
};
