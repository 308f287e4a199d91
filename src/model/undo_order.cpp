#include "model/undo_order.h"

#include "model/document_history.h"
#include "model/history.h"
#include "model/sprite.h"

bool undo_newest() {
    end_name_typing();
    const uint64_t sprite = history_back_sequence(edited_sprite());
    const uint64_t document = document_back_sequence();
    if (!sprite && !document) return false;
    if (sprite > document) return history_back() != 0;
    return document_back();
}

bool redo_oldest() {
    end_name_typing();
    const uint64_t sprite = history_forward_sequence(edited_sprite());
    const uint64_t document = document_forward_sequence();
    if (!sprite && !document) return false;
    if (sprite && (!document || sprite < document)) return history_forward() != 0;
    return document_forward();
}
