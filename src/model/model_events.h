// The one point through which the model tells whoever shows it what changed:
// the bank list, the Anim panel, the canvas and the previews, the name field,
// the Misc panel's size controls, the display and the Palette panel's sliders.
// Neither the model nor a tool calls a view: each tells this point what
// changed, and the views listen.  The application fills it in at
// start-up (app/wiring.cpp), tests do the same; a member left null means that
// nobody listens, so the model runs alone in its own tests and in programs
// without a screen.
//
// Each member is called after the change it names, with the model consistent
// again (entry_removing: just before, while the entry is still linked).
#pragma once

struct SPRITE_ENTRY;
struct Selection;

struct ModelEvents {
    // ---- the bank
    // A store filled `entry` with the edited sprite, or left it empty when
    // memory ran out; the bank may have grown by the entry made for it.
    // entry_changed comes first, with the entry's place.
    void (*entry_stored)(SPRITE_ENTRY* entry) = nullptr;
    // bank_delete is about to unlink `entry`: its links still tell where its
    // neighbours are, and its picture is still there.
    void (*entry_removing)(SPRITE_ENTRY* entry) = nullptr;
    // bank_clear emptied the bank.
    void (*bank_cleared)() = nullptr;
    // The undo or redo of a step of the bank linked entries into it or took
    // them out, or made another entry current.  (An entry taken out is told
    // to entry_removing first.)  The bank buttons, which make those steps,
    // show their own change.
    void (*bank_rearranged)() = nullptr;
    // The entry at `index` (0 the first) was given another picture and name,
    // or was emptied; the bank may have grown by it.
    void (*entry_changed)(int index) = nullptr;
    // The animations changed: one of them was made, renamed, deleted or
    // edited, a bank change renamed or dropped frames, or an undo or redo
    // brought another set of them back.
    void (*animations_changed)() = nullptr;

    // ---- the edited sprite
    // The edited sprite is width x height, its selection the whole sprite:
    // set_sprite_size changed its size, or a fetch gave it another picture
    // (whatever its size).
    void (*sprite_size_changed)(int width, int height) = nullptr;
    // resize_sprite made the edited sprite width x height, its selection the
    // whole sprite, and with a stretch scaled its picture.  Its caller, the
    // Misc panel, has waited for the retrace and keeps its own size controls.
    void (*sprite_resized)(int width, int height) = nullptr;
    // The pixels x1 … x2, y1 … y2 (inclusive) of the edited sprite changed.
    void (*pixels_changed)(int x1, int y1, int x2, int y2) = nullptr;
    // During a stroke, what the cells x1 … x2, y1 … y2 show changed and must
    // be seen at once: a tool drew the edited sprite's pixels there, or put
    // the dots of a preview over them or took them away (edit/stroke_overlay.h).
    // The tool has waited for the retrace and hidden the pointer where it had
    // to; the canvas and the main preview show each of those cells anew.
    void (*stroke_cells_changed)(int x1, int y1, int x2, int y2) = nullptr;
    // During a stroke, the picture shown in the sprite's place (the sprite
    // with a shape's or the brush's preview over it) changed at x1 … x2,
    // y1 … y2.  As above, the tool has waited and hidden the pointer; the
    // canvas and the main preview draw that block again.
    void (*overlay_changed)(int x1, int y1, int x2, int y2) = nullptr;
    // Undo or redo moved through the edited sprite's history; `changed` holds
    // HistoryChange bits (model/history.h) of what it brought back.
    void (*history_moved)(int changed) = nullptr;
    // The edited sprite's selection is another one (set_selection); `before`
    // is the one it replaced.
    void (*selection_changed)(const Selection& before) = nullptr;
    // The edited sprite has another name: a fetch gave it one, it was typed
    // in the name field, or an import named it after its file.
    void (*name_changed)() = nullptr;
    // The spare exchange: the edited sprite and the spare changed places
    // (exchange_sprites), so the edited sprite has another picture, size,
    // name and selection.
    void (*sprites_exchanged)() = nullptr;

    // ---- the palette
    // edit_palette was replaced whole (set_edit_palette): a file loaded, an
    // import, or the undo or redo of a step of the palette.
    void (*palette_replaced)() = nullptr;
    // edit_palette stands at colours a change has finished with: a change of
    // the palette ended (model/palette_steps.h: the last PaletteChange of a
    // Copy, a Swap, a Spread, a slider's drag let go, a palette file or an
    // import), or it was replaced outside any (a datafile loaded, the undo or
    // redo of a step).  Not at each move of a slider, which only writes one
    // entry.
    void (*palette_settled)() = nullptr;
    // current_color became another entry (set_current_color).
    void (*current_color_changed)() = nullptr;
};

// The listeners from now on (all of them at once: a member left null stops
// that one).
void set_model_events(const ModelEvents& events);
const ModelEvents& model_events();

// Calls the listener `member` with `args` when there is one.
template <class... Args, class... Given>
void notify(void (*ModelEvents::*member)(Args...), Given&&... args) {
    if (auto listener = model_events().*member) listener(static_cast<Given&&>(args)...);
}
