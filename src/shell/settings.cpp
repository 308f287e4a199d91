#include "shell/settings.h"

EDITOR_SETTINGS settings;
