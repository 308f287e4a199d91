// What the shared bound (model/history_memory.cpp) needs of each list of
// steps: the sequence number of its oldest step (0 for none) and a way to
// drop that step; and the dropping of the steps ahead that every new step
// does in the edited sprite's history and the bank and palette history alike.
#pragma once

#include <cstdint>

class EditedSprite;

uint64_t oldest_sprite_step(const EditedSprite& sprite);
void drop_oldest_sprite_step(EditedSprite& sprite);
uint64_t oldest_document_step();
void drop_oldest_document_step();

// The steps going forward of the edited sprite's history / the document
// history are dropped.
void drop_forward_sprite_steps();
void drop_forward_document_steps();
