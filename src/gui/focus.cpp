// Object lookup, focus hand-over and movement, broadcasting and centring.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gui/dialog.h"
#include "gui/input.h"

namespace gui {

int send_message(DIALOG* d, int msg, int c) { return d->proc ? d->proc(msg, d, c) : D_O_K; }

void redraw_object(DIALOG* d) {
    PointerHidden hidden;
    send_message(d, MSG_DRAW, 0);
}

namespace {

int broadcast(DIALOG* dialog, int msg, int c, int* ret) {
    int answer = D_O_K;
    for (int i = 0; dialog[i].proc; ++i) {
        if (dialog[i].flags & D_HIDDEN) continue;
        int r = send_message(&dialog[i], msg, c);
        if (r) {
            answer |= r;
            if (ret) *ret = i;
        }
    }
    return answer;
}

}  // namespace

int dialog_broadcast(DIALOG* dialog, int msg, int c, int* ret) {
    if (msg != MSG_DRAW) return broadcast(dialog, msg, c, ret);
    PointerHidden hidden;
    return broadcast(dialog, msg, c, ret);
}

int object_under_mouse(DIALOG* dialog) {
    const int mx = input::mouse_x(), my = input::mouse_y();
    int found = -1;
    for (int i = 0; dialog[i].proc; ++i) {
        const DIALOG& d = dialog[i];
        if (d.flags & D_HIDDEN) continue;
        if (d.x <= mx && mx < d.x + d.w && d.y <= my && my < d.y + d.h) found = i;
    }
    return found;
}

int offer_focus(DIALOG* dialog, int obj, int* focus, bool force) {
    if (obj == *focus) return D_O_K;
    if (obj < 0 && !force) return D_O_K;
    if (obj >= 0 && (dialog[obj].flags & D_HIDDEN)) return D_O_K;

    int r = D_O_K;
    if (obj >= 0) {
        r = send_message(&dialog[obj], MSG_WANTFOCUS, 0);
        if (r & D_WANTFOCUS) {
            r &= ~D_WANTFOCUS;
        } else {
            obj = -1;
            if (!force) return r;
        }
    }
    if (*focus >= 0) {
        DIALOG* old = &dialog[*focus];
        int lost = send_message(old, MSG_LOSTFOCUS, 0);
        r |= lost;
        if (lost & D_WANTFOCUS) {
            // The old object keeps the focus unless someone else takes it.
            if (obj < 0) return D_O_K;
            r &= ~D_WANTFOCUS;
        }
        old->flags &= ~D_GOTFOCUS;
        redraw_object(old);
    }
    *focus = obj;
    if (obj >= 0) {
        DIALOG* now = &dialog[obj];
        now->flags |= D_GOTFOCUS;
        r |= send_message(now, MSG_GOTFOCUS, 0);
        PointerHidden hidden;
        r |= send_message(now, MSG_DRAW, 0);
    }
    return r;
}

namespace {

using Distance = long (*)(const DIALOG& a, const DIALOG& b);

long right_distance(const DIALOG& a, const DIALOG& b) {
    return (b.x - a.x) + 8L * std::abs(a.y - b.y) + (a.x < b.x ? 0 : 65536);
}
long left_distance(const DIALOG& a, const DIALOG& b) {
    return (a.x - b.x) + 8L * std::abs(a.y - b.y) + (b.x < a.x ? 0 : 65536);
}
long down_distance(const DIALOG& a, const DIALOG& b) {
    return (b.y - a.y) + 8L * std::abs(a.x - b.x) + (a.y < b.y ? 0 : 65536);
}
long up_distance(const DIALOG& a, const DIALOG& b) {
    return (a.y - b.y) + 8L * std::abs(a.x - b.x) + (b.y < a.y ? 0 : 65536);
}

Distance distance_for(int scancode) {
    switch (scancode) {
    case KEY_RIGHT: case KEY_TAB: return right_distance;
    case KEY_LEFT: return left_distance;
    case KEY_DOWN: return down_distance;
    case KEY_UP: return up_distance;
    default: return nullptr;
    }
}

}  // namespace

int move_focus(DIALOG* dialog, int key_code, int* focus) {
    Distance distance = distance_for(key_code >> 8);
    if (!distance) return D_O_K;

    constexpr size_t max_candidates = 512;
    struct Candidate { int index; long distance; };
    std::vector<Candidate> list;
    for (int i = 0; dialog[i].proc && list.size() < max_candidates; ++i) {
        if (i == *focus) continue;
        long dist = *focus < 0 ? i : distance(dialog[*focus], dialog[i]);
        list.push_back({i, dist});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });

    const int before = *focus;
    int r = D_O_K;
    for (const Candidate& c : list) {
        r |= offer_focus(dialog, c.index, focus, false);
        if (*focus != before) break;
    }
    return r;
}

void centre_dialog_on_screen(DIALOG* dialog) {
    if (!dialog[0].proc) return;
    int min_x = dialog[0].x, min_y = dialog[0].y;
    int max_x = dialog[0].x + dialog[0].w, max_y = dialog[0].y + dialog[0].h;
    for (int i = 1; dialog[i].proc; ++i) {
        min_x = std::min(min_x, dialog[i].x);
        min_y = std::min(min_y, dialog[i].y);
        max_x = std::max(max_x, dialog[i].x + dialog[i].w);
        max_y = std::max(max_y, dialog[i].y + dialog[i].h);
    }
    const int dx = (screen->w - (max_x - min_x)) / 2 - min_x;
    const int dy = (screen->h - (max_y - min_y)) / 2 - min_y;
    for (int i = 0; dialog[i].proc; ++i) {
        dialog[i].x += dx;
        dialog[i].y += dy;
    }
}

void set_dialog_colors(DIALOG* dialog, int fg, int bg) {
    for (int i = 0; dialog[i].proc; ++i) {
        dialog[i].fg = fg;
        dialog[i].bg = bg;
    }
}

}  // namespace gui
