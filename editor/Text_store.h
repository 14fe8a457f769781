// Text_store: one text of the editor control (text, undo history, save
// point, bookmarks and marks), held by a document while another one is
// shown. Stores are exchanged with the control, never copied.
//
// The store holds one reference to the control's text object; the control
// it was exchanged with must still exist when the store goes away, or the
// text is left to the process end.
#pragma once

#include <QPointer>

namespace quarlo {

class Syntax_memo;

class Text_store {
public:
    Text_store() = default;
    ~Text_store();
    Text_store(const Text_store&) = delete;
    Text_store& operator=(const Text_store&) = delete;

    // The control shows this store's text (a new, empty text when the store
    // holds none) and the store keeps the text the control showed.
    void Swap_with(Syntax_memo& control);
    bool Holds_text() const { return Document != nullptr; }

private:
    void* Document = nullptr;
    QPointer<Syntax_memo> Owner;
};

}  // namespace quarlo
