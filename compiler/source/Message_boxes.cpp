/*
 * Passes text to one shared callback and does nothing while it is empty.
 */
#include "source/Message_boxes.h"

namespace quarlo {

Message_box_services Message_box_hooks;

void Show_message_box(const std::string& text) {
    if (Message_box_hooks.Show) Message_box_hooks.Show(text);
}

}  // namespace quarlo
