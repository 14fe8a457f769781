/*
 * Modeless search dialog with a drop-down history of search texts. Show_with records the request
 * (text, option bits, history and control) and shows the window; separate helpers then carry the
 * option bits to and from the controls and fill or extend the history list. Cancel, Esc and the
 * window's close button all end in closeEvent, which saves the history and disables the dialog
 * until the next Show_with. Closing at program exit takes the same path but reports a failed save
 * by its return value instead of a message.
 */
#include "Search_dialog.h"

#include "Dialog_service.h"
#include "Editor_settings.h"
#include "Search_engine.h"
#include "TEdPersistent.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quarlo {

void Keep_typed_text(QComboBox* box) {
    // No completion from the history while typing (it would put an older,
    // longer text in the box), and Enter takes the text exactly as typed:
    // without a completer the box matches its list case-sensitively.
    box->setCompleter(nullptr);
    // This restricts only what the user enters; items inserted by code can still repeat, which is
    // why Add_to_list looks for the text itself.
    box->setDuplicatesEnabled(false);
}

void Take_keyboard_back(QWidget* window) {
    // The window that asked keeps the keyboard after a message: Enter and
    // Esc go to it again, not to whichever window the desktop activates.
    if (window == nullptr)
        return;
    // Any child widget may be passed: the top-level window around it is the one raised and
    // activated.
    window = window->window();
    window->raise();
    window->activateWindow();
    // focusWidget names the child that last had the focus in this window, and it is null when none
    // had.
    if (QWidget* focus = window->focusWidget())
        focus->setFocus(Qt::OtherFocusReason);
}

Search_dialog::Search_dialog(QWidget* parent) : QDialog(parent) {
    setModal(false);
    FindHistoryBox = new QComboBox(this);
    FindHistoryBox->setObjectName(QStringLiteral("FindHistoryBox"));
    FindHistoryBox->setEditable(true);
    // Enter adds nothing to the list by itself; entries come in through Add_to_list and Fill_list.
    FindHistoryBox->setInsertPolicy(QComboBox::NoInsert);
    FindHistoryBox->setMinimumWidth(260);
    Keep_typed_text(FindHistoryBox);
    UseCaseBox = new QCheckBox(QStringLiteral("&Case sensitive"), this);
    UseCaseBox->setObjectName(QStringLiteral("UseCaseBox"));
    WholeWordBox = new QCheckBox(QStringLiteral("&Whole words"), this);
    WholeWordBox->setObjectName(QStringLiteral("WholeWordBox"));
    RegExBox = new QCheckBox(QStringLiteral("&Regular expressions"), this);
    RegExBox->setObjectName(QStringLiteral("RegExBox"));
    FwdDirection = new QRadioButton(QStringLiteral("Forwar&d"), this);
    FwdDirection->setObjectName(QStringLiteral("FwdDirection"));
    BackDirection = new QRadioButton(QStringLiteral("&Back"), this);
    BackDirection->setObjectName(QStringLiteral("BackDirection"));
    FwdDirection->setChecked(true);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    Options_grid = new QGridLayout(options);
    Options_grid->addWidget(UseCaseBox, 0, 0);
    Options_grid->addWidget(WholeWordBox, 1, 0);
    Options_grid->addWidget(RegExBox, 2, 0);
    // The layout makes the radio buttons children of this group box. Radio buttons exclude each
    // other among siblings, so a further pair in a group box of its own would not interfere with
    // the direction.
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto* direction_layout = new QVBoxLayout(direction);
    direction_layout->addWidget(FwdDirection);
    direction_layout->addWidget(BackDirection);
    direction_layout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    auto* text_row = new QGridLayout;
    auto* label = new QLabel(QStringLiteral("&Text to find"), this);
    label->setBuddy(FindHistoryBox);
    text_row->addWidget(label, 0, 0);
    text_row->addWidget(FindHistoryBox, 0, 1);
    text_row->setObjectName(QStringLiteral("Text_rows"));
    layout->addLayout(text_row);
    auto* groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(direction);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("Buttons"));
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    Frame_with_close_button_only(*this, Qt::Tool);

    connect(FindHistoryBox, &QComboBox::editTextChanged, this, [this] { FindHistoryBoxChange(); });
    connect(CancelButton, &QPushButton::clicked, this, &Search_dialog::CancelButtonClick);
    hide();
}

// The request is stored before show(), so code that runs on showing already sees the new values.
// The history may be null; saving then counts as done.
void Search_dialog::Show_with(const QString& initial_text, int options, TEdPersistent* history, Syntax_memo* control) {
    Initial_Text = initial_text;
    Search_Options = options;
    History = history;
    Control = control;
    // Undoes the disabling in closeEvent.
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

void Search_dialog::Options_To_Controls() {
    UseCaseBox->setChecked((Search_Options & Search_flag::Case_sensitive) != 0);
    WholeWordBox->setChecked((Search_Options & Search_flag::Whole_words) != 0);
    RegExBox->setChecked((Search_Options & Search_flag::Regular_expression) != 0);
    const bool back = (Search_Options & Search_flag::Backwards) != 0;
    // The checked button of an exclusive pair cannot be unchecked directly. When going from
    // forward to back this call changes nothing, and checking BackDirection in the next one makes
    // the switch.
    FwdDirection->setChecked(!back);
    BackDirection->setChecked(back);
}

// Builds the mask anew, so a bit that has no control here is dropped from Search_Options.
void Search_dialog::Controls_To_Options() {
    Search_Options = (UseCaseBox->isChecked() ? Search_flag::Case_sensitive : 0) |
                     (WholeWordBox->isChecked() ? Search_flag::Whole_words : 0) |
                     (RegExBox->isChecked() ? Search_flag::Regular_expression : 0) |
                     (BackDirection->isChecked() ? Search_flag::Backwards : 0);
}

// Puts a new text at the top of the list. A text already listed keeps its place, and "Mov" and
// "mov" count as different.
void Search_dialog::Add_to_list(QComboBox* box, const QString& text) {
    if (box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    // Inserting into an empty box makes the new item current and overwrites the edit line, so the
    // shown text is saved and put back.
    const QString shown = box->currentText();
    box->insertItem(0, text);
    box->setEditText(shown);
}

QStringList Search_dialog::List_of(const QComboBox* box) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Replaces the list and selects Initial_Text in it, appending the text at the end when it is
// missing. With the entries "mov" and "add" and the initial text "MOV", the search fails, "MOV"
// becomes item 2 and is selected. With even_empty an empty initial text is treated the same way.
void Search_dialog::Fill_list(QComboBox* box, const QStringList& entries, bool even_empty) {
    box->clear();
    box->addItems(entries);
    if (!Initial_Text.isEmpty() || even_empty) {
        int at = box->findText(Initial_Text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at < 0) {
            box->addItem(Initial_Text);
            at = box->count() - 1;
        }
        box->setCurrentIndex(at);
    }
    // Without an initial text the box keeps the first entry, which became current when the items
    // were added to the empty box.
    box->setEditText(Initial_Text.isEmpty() && !even_empty ? box->currentText() : Initial_Text);
}

void Search_dialog::Not_found(const QString& text) {
    Dialogs().message(this, Message_kind::Information, QStringLiteral("Information"),
                      QStringLiteral("\"%1\" not found").arg(text), Message_buttons::Ok);
    Take_keyboard_back(this);
}

bool Search_dialog::Save_histories() {
    return History == nullptr || History->Save_Find_History(List_of(FindHistoryBox));
}

void Search_dialog::FindHistoryBoxChange() { OKButton->setEnabled(!FindHistoryBox->currentText().isEmpty()); }

void Search_dialog::CancelButtonClick() { close(); }

// Does not call QDialog::closeEvent, which would go through reject() and so back to close(). The
// window closes even when saving failed.
void Search_dialog::closeEvent(QCloseEvent* event) {
    Histories_saved = Save_histories();
    // Histories_saved can be false only with a non-null History, so the pointer may be used in the
    // report.
    if (!Histories_saved && !Closing_at_exit)
        Report_history_not_saved(this, History->Store_Error(), Failure_notice::Each_time);
    setEnabled(false);
    event->accept();
}

bool Search_dialog::Close_at_exit() {
    Closing_at_exit = true;
    // Set beforehand, so that a close that delivers no close event counts as nothing lost;
    // otherwise closeEvent overwrites it.
    Histories_saved = true;
    close();
    // Reset, so that a later ordinary close reports a failed save again.
    Closing_at_exit = false;
    return Histories_saved;
}

void Search_dialog::reject() { close(); }  // Esc closes like Cancel

}  // namespace quarlo
