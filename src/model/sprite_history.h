// Where a sprite's history begins and stands: what each edited sprite keeps
// of its history (model/history.h makes and follows the steps).
#pragma once

#include "model/step_chain.h"

struct HistoryStep;

using SpriteHistory = StepChain<HistoryStep>;
