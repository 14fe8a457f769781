#include "Text_store.h"

#include "Syntax_memo.h"

namespace quarlo {

Text_store::~Text_store() {
    if (Document != nullptr && Owner != nullptr)
        Owner->SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, Document);
}

void Text_store::Swap_with(Syntax_memo& control) {
    if (Document != nullptr && Owner != nullptr && Owner != &control)
        return;  // a text belongs to the control that made it
    void* shown = reinterpret_cast<void*>(control.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDOCPOINTER));
    control.SendScintilla(QsciScintillaBase::SCI_ADDREFDOCUMENT, 0UL, shown);
    if (Document == nullptr)
        Document = reinterpret_cast<void*>(control.SendScintillaPtrResult(QsciScintillaBase::SCI_CREATEDOCUMENT));
    // The control takes its own reference to the shown text and drops the
    // one it held on the previous text, which this store now holds.
    control.SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, Document);
    control.SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, Document);
    Document = shown;
    Owner = &control;
    control.Text_exchanged();
}

}  // namespace quarlo
