// A message the user must see at once: a message box in the editor, a line
// on standard error at the terminal. Every layer may show one; the compile
// driver, which owns the display, installs it here for the length of a
// compile (outside a compile nothing is shown).
#pragma once

#include <functional>
#include <string>

namespace quarlo {

struct Message_box_services {
    std::function<void(const std::string&)> Show;
};

extern Message_box_services Message_box_hooks;

// Shows `text` through the installed display; never waits for an answer.
void Show_message_box(const std::string& text);

}  // namespace quarlo
