#include "shell/window_scale.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "gui/window.h"

ScaleChoice window_scale_choice;

int scale_for_desktop(int w, int h) {
    for (int n = SCALE_MAX; n > SCALE_MIN; --n)
        if (window::INTERFACE_W * n + FRAME_ROOM_W <= w && window::INTERFACE_H * n + FRAME_ROOM_H <= h) return n;
    return SCALE_MIN;
}

int parse_scale(const char* text) {
    if (!text) return SCALE_INVALID;
    if (std::strlen(text) == 1 && text[0] >= '0' + SCALE_MIN && text[0] <= '0' + SCALE_MAX) return text[0] - '0';
    static const char AUTO[] = "auto";
    if (std::strlen(text) != sizeof AUTO - 1) return SCALE_INVALID;
    for (size_t i = 0; i < sizeof AUTO - 1; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != AUTO[i]) return SCALE_INVALID;
    return SCALE_AUTOMATIC;
}

ScaleChoice choose_scale(const ScaleRequest& request, int desktop_w, int desktop_h) {
    const struct { int asked; ScaleSource source; } places[] = {
        {request.command_line, ScaleSource::command_line},
        {request.environment, ScaleSource::environment},
        {request.stored, ScaleSource::stored},
    };
    ScaleChoice choice;
    choice.scale = scale_for_desktop(desktop_w, desktop_h);
    for (const auto& place : places) {
        if (place.asked == SCALE_NOT_GIVEN) continue;
        if (place.asked >= SCALE_MIN && place.asked <= SCALE_MAX) {
            choice.scale = place.asked;
            choice.source = place.source;
        }
        break;
    }
    choice.asked = choice.scale;
    return choice;
}

void describe_scale(const ScaleChoice& choice, char* text, size_t size) {
    char why[16];
    switch (choice.source) {
    case ScaleSource::desktop: std::snprintf(why, sizeof why, "automatic"); break;
    case ScaleSource::command_line: std::snprintf(why, sizeof why, "--scale"); break;
    case ScaleSource::environment: std::snprintf(why, sizeof why, "PELKIN_SCALE"); break;
    case ScaleSource::stored: std::snprintf(why, sizeof why, "saved"); break;
    }
    if (choice.asked != choice.scale) std::snprintf(why, sizeof why, "%dx failed", choice.asked);
    std::snprintf(text, size, "Window scale: %dx (%s)", choice.scale, why);
}
