// TEdFindDlg: the find dialog ("Find text..."): modeless; OK searches the
// editor control from its selection and selects the match, keeping the
// text and options as the last search (for Search Again).
#pragma once

#include "Search_dialog.h"

namespace quarlo {

class TEdFindDlg : public Search_dialog {
    Q_OBJECT
public:
    explicit TEdFindDlg(QWidget* parent = nullptr);

    void Show_Find(const QString& initial_text, int options, TEdPersistent* history, Syntax_memo* control);
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;  // FormShow
};

// The search of Find and Search Again: steps past a selected match (not for
// a regular expression), runs the silent search and selects the match, or
// says "not found". True when found.
bool Find_and_select(QWidget* parent, Syntax_memo& control, const QString& text, int options);

}  // namespace quarlo
