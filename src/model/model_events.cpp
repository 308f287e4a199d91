#include "model/model_events.h"

namespace {

MODEL_EVENTS listeners;

}  // namespace

void set_model_events(const MODEL_EVENTS& events) { listeners = events; }
const MODEL_EVENTS& model_events() { return listeners; }
