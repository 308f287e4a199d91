// Undo and redo across the edited sprite's history and the bank and palette history
// (the bank and the palette): what the user did last is what goes back
// first, whichever list holds it.  The spare's own history waits for the
// spare to be edited again; the bank and palette history is shared by both sprites.
#pragma once

// One step back: the newest step done of the two lists (the highest sequence
// number).  A name being typed becomes its step first, so it is the one
// taken back.  False when neither list has a step to go back.
bool undo_newest();
// One step forward: the oldest step taken back of the two lists (the lowest
// sequence number).  False when there is none.
bool redo_oldest();
