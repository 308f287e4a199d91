#include "shell/settings.h"

EditorSettings settings;
