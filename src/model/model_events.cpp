#include "model/model_events.h"

namespace {

ModelEvents listeners;

}  // namespace

void set_model_events(const ModelEvents& events) { listeners = events; }
const ModelEvents& model_events() { return listeners; }
