// Pictures of the panels' framed buttons: the Anim panel's transport and
// START/END buttons, the Tools panel's block buttons, the Disk Op panel's
// actions and places.
#include "faces.h"
#include "resource_table.h"

namespace res {
namespace {

// A solid triangle pointing left or right, `h` rows high (odd), its flat side
// at column x and its point (h / 2) + 1 columns away.
void triangle(Picture& p, int x, int cy, int h, bool right, int v) {
    const int half = h / 2;
    for (int i = 0; i <= half; ++i) {
        const int col = right ? x + i : x - i;
        vline(p, col, cy - (half - i), cy + (half - i), v);
    }
}

enum class Transport { SET, REWIND, STEP_BACK, PLAY, STEP_FORWARD };

Picture transport_button(Transport kind, bool pressed) {
    Face f = framed_face(35, 21, pressed);
    Picture& p = f.pic;
    const int cx = f.cx(), cy = f.y + 7;
    switch (kind) {
    case Transport::SET:  // an arrow into the box on the left, and "Set"
        triangle(p, f.x + 4, cy, 7, false, BLACK);
        hline(p, f.x + 4, f.x + 7, cy, BLACK);
        caption(p, "Set", f.x + 9, f.y + 4, BLACK, Caption::BOLD);
        break;
    case Transport::REWIND:  // |<< back to START
        fill_rect(p, cx - 9, cy - 5, cx - 8, cy + 5, BLACK);
        triangle(p, cx + 1, cy, 11, false, BLACK);
        triangle(p, cx + 7, cy, 11, false, BLACK);
        break;
    case Transport::STEP_BACK:  // |< one frame back
        fill_rect(p, cx - 5, cy - 5, cx - 4, cy + 5, BLACK);
        triangle(p, cx + 3, cy, 11, false, BLACK);
        break;
    case Transport::PLAY:
        triangle(p, cx - 3, cy, 13, true, BLACK);
        break;
    case Transport::STEP_FORWARD:  // >| one frame on
        triangle(p, cx - 3, cy, 11, true, BLACK);
        fill_rect(p, cx + 4, cy - 5, cx + 5, cy + 5, BLACK);
        break;
    }
    return p;
}

Picture captioned(int w, int h, const std::string& text, Caption style, bool pressed) {
    Face f = framed_face(w, h, pressed);
    face_caption(f, text, style);
    return f.pic;
}

// The parent directory: an arrow pointing up and "..".
Picture parent_button(bool pressed) {
    Face f = framed_face(30, 18, pressed);
    Picture& p = f.pic;
    const int ax = f.x + 8, top = f.y + 2;
    for (int i = 0; i < 4; ++i) hline(p, ax - i, ax + i, top + i, BLACK);
    fill_rect(p, ax - 1, top + 4, ax + 1, top + 8, BLACK);
    caption(p, "..", ax + 5, f.y + 3, BLACK, Caption::BOLD);
    return p;
}

void add_pair(ResourceTable& t, int up, const std::string& name, const Picture& a,
              const Picture& b) {
    t.picture(up, name + "_UP", a);
    t.picture(up + 1, name + "_DOWN", b);
}

}  // namespace

void add_panel_pictures(ResourceTable& t) {
    auto transport = [&](int up, const std::string& name, Transport kind) {
        add_pair(t, up, name, transport_button(kind, false), transport_button(kind, true));
    };
    transport(RES_ANIM_START_UP, "ANIM_SET", Transport::SET);
    transport(RES_ANIM_TRANSPORT_A_UP, "ANIM_STEP_BACK", Transport::STEP_BACK);
    transport(RES_ANIM_TRANSPORT_B_UP, "ANIM_STEP_FORWARD", Transport::STEP_FORWARD);
    transport(RES_ANIM_PLAY_UP, "ANIM_PLAY", Transport::PLAY);
    transport(RES_ANIM_REWIND_UP, "ANIM_REWIND", Transport::REWIND);

    auto block = [&](int up, const std::string& name, const std::string& text) {
        add_pair(t, up, name, captioned(68, 28, text, Caption::BOLD, false),
                 captioned(68, 28, text, Caption::BOLD, true));
    };
    block(RES_COPY_UP, "TOOLS_COPY", "Copy");
    block(RES_CUT_UP, "TOOLS_CUT", "Cut");
    block(RES_OUTLINE_UP, "TOOLS_OUTLINE", "Outline");
    block(RES_PASTE_UP, "TOOLS_PASTE", "Paste");

    // The five places of the file browser, in the order of the drive buttons
    // a:, c:, d:, e:, f:.
    const char* const places[RES_DRIVE_COUNT][2] = {
        {"Root", "PLACE_ROOT"}, {"Home", "PLACE_HOME"}, {"Here", "PLACE_START_DIR"},
        {"Vol1", "PLACE_VOLUME_1"}, {"Vol2", "PLACE_VOLUME_2"},
    };
    for (int i = 0; i < RES_DRIVE_COUNT; ++i)
        add_pair(t, RES_DRIVE_FIRST + 2 * i, places[i][1],
                 captioned(30, 18, places[i][0], Caption::REGULAR, false),
                 captioned(30, 18, places[i][0], Caption::REGULAR, true));

    add_pair(t, RES_DISKOP_KILL_UP, "DISKOP_KILL", captioned(50, 28, "Kill", Caption::BOLD, false),
             captioned(50, 28, "Kill", Caption::BOLD, true));
    add_pair(t, RES_DISKOP_SAVE_UP, "DISKOP_SAVE", captioned(50, 28, "Save", Caption::BOLD, false),
             captioned(50, 28, "Save", Caption::BOLD, true));
    add_pair(t, RES_DISKOP_PARENT_UP, "DISKOP_PARENT", parent_button(false), parent_button(true));
}

}  // namespace res
