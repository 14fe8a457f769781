#include "TEdReplDlg.h"

#include "Dialog_service.h"
#include "Search_engine.h"
#include "Syntax_memo.h"
#include "TEdPersistent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace quarlo {

TEdReplDlg::TEdReplDlg(QWidget* parent) : Search_dialog(parent) {
    setObjectName(QStringLiteral("TEdReplDlg"));
    setWindowTitle(QStringLiteral("Find and replace text..."));
    ReplHistoryBox = new QComboBox(this);
    ReplHistoryBox->setObjectName(QStringLiteral("ReplHistoryBox"));
    ReplHistoryBox->setEditable(true);
    ReplHistoryBox->setInsertPolicy(QComboBox::NoInsert);
    PromptOnReplBox = new QCheckBox(QStringLiteral("&Prompt on Replace"), this);
    PromptOnReplBox->setObjectName(QStringLiteral("PromptOnReplBox"));
    ReplaceAllButton = new QPushButton(QStringLiteral("Replace All"), this);
    ReplaceAllButton->setObjectName(QStringLiteral("ReplaceAllButton"));
    if (auto* rows = findChild<QGridLayout*>(QStringLiteral("Text_rows"))) {
        auto* label = new QLabel(QStringLiteral("Replace with"), this);
        label->setBuddy(ReplHistoryBox);
        rows->addWidget(label, 1, 0);
        rows->addWidget(ReplHistoryBox, 1, 1);
    }
    Options_grid->addWidget(PromptOnReplBox, 3, 0);
    if (auto* buttons = findChild<QBoxLayout*>(QStringLiteral("Buttons")))
        buttons->insertWidget(2, ReplaceAllButton);
    connect(OKButton, &QPushButton::clicked, this, &TEdReplDlg::OKButtonClick);
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAllButtonClick(); });
}

void TEdReplDlg::Show_Replace(const QString& initial_text, int options, TEdPersistent* history, Syntax_memo* control) {
    Show_with(initial_text, options, history, control);
}

void TEdReplDlg::showEvent(QShowEvent* event) {
    Search_dialog::showEvent(event);
    if (event->spontaneous())
        return;
    Fill_list(FindHistoryBox, History != nullptr ? History->Find_History() : QStringList(), false);
    const QStringList replacements = History != nullptr ? History->Replace_History() : QStringList();
    ReplHistoryBox->clear();
    ReplHistoryBox->addItems(replacements);
    Options_To_Controls();
    FindHistoryBoxChange();
    FindHistoryBox->setFocus();
}

void TEdReplDlg::FindHistoryBoxChange() {
    Search_dialog::FindHistoryBoxChange();
    ReplaceAllButton->setEnabled(!FindHistoryBox->currentText().isEmpty());
}

void TEdReplDlg::Save_histories() {
    Search_dialog::Save_histories();
    if (History != nullptr)
        History->Save_Replace_History(List_of(ReplHistoryBox));
}

int TEdReplDlg::Ask(const QString& text, const QString& put) {
    const Message_answer answer = Dialogs().message(
        this, Message_kind::Confirmation, QStringLiteral("Confirm"),
        QStringLiteral("Replace this instance of \"%1\" with \"%2\" ?").arg(text, put), Message_buttons::Yes_no_cancel);
    return answer == Message_answer::Yes ? 1 : answer == Message_answer::No ? 0 : -1;
}

void TEdReplDlg::OKButtonClick() {
    if (Control == nullptr)
        return;
    Controls_To_Options();
    const QString text = FindHistoryBox->currentText();
    const QString replacement = ReplHistoryBox->currentText();
    if (text.isEmpty())
        return;
    // The selected text itself is not replaced again: the search starts
    // after its first character.
    if ((Search_Options & Search_flag::Regular_expression) == 0)
        Control->Step_past_match(text, true, (Search_Options & Search_flag::Backwards) != 0);
    Add_to_list(FindHistoryBox, text);
    Add_to_list(ReplHistoryBox, replacement);
    const Search_hit hit = Control->Search(text, Search_Options | Search_flag::Silent);
    if (!hit.found()) {
        Not_found(text);
        emit Searched();
        return;
    }
    Control->Select_hit(hit);
    const QString put = Replacement_for(hit, replacement, Search_Options);
    if (!PromptOnReplBox->isChecked() || Ask(text, put) == 1)
        Control->Replace_selection(put);
    emit Searched();
}

int TEdReplDlg::ReplaceAllButtonClick() {
    if (Control == nullptr)
        return 0;
    Controls_To_Options();
    const QString text = FindHistoryBox->currentText();
    const QString replacement = ReplHistoryBox->currentText();
    if (text.isEmpty())
        return 0;
    Add_to_list(FindHistoryBox, text);
    Add_to_list(ReplHistoryBox, replacement);
    const bool prompt = PromptOnReplBox->isChecked();
    // Every match from the start of the text towards its end, whatever the
    // direction; all changes are one undo step.
    const int options = (Search_Options & ~Search_flag::Backwards) | Search_flag::Silent;
    if (History != nullptr) {
        History->Set_Last_Search_Text(text);
        History->Set_Last_Search_Options(Search_Options | Search_flag::Silent);
    }
    Control->beginUndoAction();
    PromptOnReplBox->setEnabled(false);
    QString characters = Control->Characters();
    int replaced = 0;
    for (qsizetype at = 0; at <= characters.size();) {
        const Search_hit hit = Find_in_text(characters, text, options, at);
        if (!hit.found())
            break;
        const QString put = Replacement_for(hit, replacement, options);
        int answer = 1;
        if (prompt) {
            Control->Select_hit(hit);
            answer = Ask(text, put);
            if (answer < 0)
                break;
        }
        qsizetype next = hit.start + hit.length;
        if (answer == 1) {
            Control->Set_selection_positions(int(hit.start), int(hit.start + hit.length));
            Control->Replace_selection(put);
            characters.replace(hit.start, hit.length, put);
            next = hit.start + put.size();
            ++replaced;
        }
        // An empty match moves on by one character, so the loop always ends.
        at = hit.length == 0 ? next + 1 : next;
    }
    PromptOnReplBox->setEnabled(true);
    Control->endUndoAction();
    const int caret = Control->Caret_position();
    Control->Set_selection_positions(caret, caret);
    emit Searched();
    return replaced;
}

}  // namespace quarlo
