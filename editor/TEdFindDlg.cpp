/*
 * Each fresh show of the dialog refills the list and the option controls. OK goes the other way:
 * it reads the controls into Search_Options, records the search in the history store, then runs it
 * through Find_and_select. That function needs no dialog, only a parent for its message. OK does
 * nothing while Control is null or the text is empty.
 */
#include "TEdFindDlg.h"

#include "Dialog_service.h"
#include "Search_engine.h"
#include "Syntax_memo.h"
#include "TEdPersistent.h"

#include <QComboBox>
#include <QPushButton>
#include <QShowEvent>

namespace quarlo {

bool Find_and_select(QWidget* parent, Syntax_memo& control, const QString& text, int options) {
    if ((options & Search_flag::Regular_expression) == 0)
        control.Step_past_match(text, (options & Search_flag::Case_sensitive) != 0,
                                (options & Search_flag::Backwards) != 0);
    const Search_hit hit = control.Search(text, options | Search_flag::Silent);
    if (!hit.found()) {
        Dialogs().message(parent, Message_kind::Information, QStringLiteral("Information"),
                          QStringLiteral("\"%1\" not found").arg(text), Message_buttons::Ok);
        Take_keyboard_back(parent);
        return false;
    }
    control.Select_hit(hit);
    return true;
}

TEdFindDlg::TEdFindDlg(QWidget* parent) : Search_dialog(parent) {
    setObjectName(QStringLiteral("TEdFindDlg"));
    setWindowTitle(QStringLiteral("Find text..."));
    connect(OKButton, &QPushButton::clicked, this, &TEdFindDlg::OKButtonClick);
}

void TEdFindDlg::Show_Find(const QString& initial_text, int options, TEdPersistent* history, Syntax_memo* control) {
    Show_with(initial_text, options, history, control);
}

void TEdFindDlg::showEvent(QShowEvent* event) {
    Search_dialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing;
    // refilling then would overwrite what the user has typed or ticked.
    if (event->spontaneous())
        return;
    Fill_list(FindHistoryBox, History != nullptr ? History->Find_History() : QStringList(), true);
    Options_To_Controls();
    FindHistoryBoxChange();
    FindHistoryBox->setFocus();
}

void TEdFindDlg::OKButtonClick() {
    if (Control == nullptr)
        return;
    Controls_To_Options();
    const QString text = FindHistoryBox->currentText();
    if (text.isEmpty())
        return;
    Add_to_list(FindHistoryBox, text);
    if (History != nullptr) {
        // Kept before the search runs, so a text that is not found still becomes the last search.
        History->Set_Last_Search_Text(text);
        History->Set_Last_Search_Options(Search_Options | Search_flag::Silent);
    }
    Find_and_select(this, *Control, text, Search_Options);
    emit Searched();
}

}  // namespace quarlo
