#include "app/settings.h"

EDITOR_SETTINGS settings;
