/*
 * Replaces matches in the Syntax_memo one at a time or all together. OK finds one match, selects
 * it and puts the replacement over that selection. Replace All collects byte ranges from a
 * snapshot of the text and changes the control only once, after its loop. Both first copy the
 * controls into Search_Options and add the two typed texts to their lists. The constructor places
 * its widgets into layouts that Search_dialog has already built, so it depends on their object
 * names and positions.
 */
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
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>
#include <vector>

namespace quarlo {

TEdReplDlg::TEdReplDlg(QWidget* parent) : Search_dialog(parent) {
    setObjectName(QStringLiteral("TEdReplDlg"));
    setWindowTitle(QStringLiteral("Find and replace text..."));
    ReplHistoryBox = new QComboBox(this);
    ReplHistoryBox->setObjectName(QStringLiteral("ReplHistoryBox"));
    ReplHistoryBox->setEditable(true);
    ReplHistoryBox->setInsertPolicy(QComboBox::NoInsert);
    Keep_typed_text(ReplHistoryBox);
    PromptOnReplBox = new QCheckBox(QStringLiteral("&Prompt on Replace"), this);
    PromptOnReplBox->setObjectName(QStringLiteral("PromptOnReplBox"));
    ReplaceAllButton = new QPushButton(QStringLiteral("Replace All"), this);
    ReplaceAllButton->setObjectName(QStringLiteral("ReplaceAllButton"));
    // The grid is looked up by its object name; if that name changed, the replacement box would
    // still exist but stand in no layout.
    if (auto* rows = findChild<QGridLayout*>(QStringLiteral("Text_rows"))) {
        auto* label = new QLabel(QStringLiteral("R&eplace with"), this);
        label->setBuddy(ReplHistoryBox);
        rows->addWidget(label, 1, 0);
        rows->addWidget(ReplHistoryBox, 1, 1);
    }
    Options_grid->addWidget(PromptOnReplBox, 3, 0);
    if (auto* buttons = findChild<QBoxLayout*>(QStringLiteral("Buttons")))
        buttons->insertWidget(2, ReplaceAllButton);
    // Tab goes from the text to find to the replacement, then through the
    // options, the direction and the buttons.
    setTabOrder(FindHistoryBox, ReplHistoryBox);
    setTabOrder(ReplHistoryBox, UseCaseBox);
    setTabOrder(UseCaseBox, WholeWordBox);
    setTabOrder(WholeWordBox, RegExBox);
    setTabOrder(RegExBox, PromptOnReplBox);
    setTabOrder(PromptOnReplBox, FwdDirection);
    setTabOrder(FwdDirection, BackDirection);
    setTabOrder(BackDirection, OKButton);
    setTabOrder(OKButton, ReplaceAllButton);
    setTabOrder(ReplaceAllButton, CancelButton);
    connect(OKButton, &QPushButton::clicked, this, &TEdReplDlg::OKButtonClick);
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAllButtonClick(); });
}

void TEdReplDlg::Show_Replace(const QString& initial_text, int options, TEdPersistent* history, Syntax_memo* control) {
    Show_with(initial_text, options, history, control);
}

void TEdReplDlg::showEvent(QShowEvent* event) {
    Search_dialog::showEvent(event);
    // The window system's own shows must not reset a replacement or options being edited.
    if (event->spontaneous())
        return;
    Fill_list(FindHistoryBox, History != nullptr ? History->Find_History() : QStringList(), false);
    const QStringList replacements = History != nullptr ? History->Replace_History() : QStringList();
    // Adding items to an emptied box makes the first one current, so the newest replacement
    // appears in the field; without any history the field is empty.
    ReplHistoryBox->clear();
    ReplHistoryBox->addItems(replacements);
    Options_To_Controls();
    // Called directly so that the state of Replace All matches the text just filled in, whether or
    // not the refill signalled a change.
    FindHistoryBoxChange();
    FindHistoryBox->setFocus();
}

void TEdReplDlg::FindHistoryBoxChange() {
    Search_dialog::FindHistoryBoxChange();
    ReplaceAllButton->setEnabled(!FindHistoryBox->currentText().isEmpty());
}

// Without a history store there is nothing to write, and that counts as success.
bool TEdReplDlg::Save_histories() {
    Search_dialog::Save_histories();
    // Each write writes the whole file: the last one decides whether both
    // histories are on the disk.
    return History == nullptr || History->Save_Replace_History(List_of(ReplHistoryBox));
}

// Returns 1 for Yes, 0 for No and -1 for any other answer. The two texts go into one arg call,
// which fills both places in a single pass, so a searched text that itself contains "%2" is shown
// as typed.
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
    // Ask runs only when the prompt is ticked. No and Cancel have the same effect here: the match
    // stays selected and unchanged.
    if (!PromptOnReplBox->isChecked() || Ask(text, put) == 1)
        Control->Replace_selection(put);
    emit Searched();
}

// Works in two phases: the loop only gathers edits, then Replace_ranges applies them. Returns 0
// when there is no control, no text to find or no replacement made.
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
    // The stored options keep the direction the user chose; only the local options drop Backwards.
    if (History != nullptr) {
        History->Set_Last_Search_Text(text);
        History->Set_Last_Search_Options(Search_Options | Search_flag::Silent);
    }
    // One pass over the text as it was: each search starts behind the last
    // match, so a replacement is never searched again.
    const Text_characters characters = Control->Characters();
    const Search_pattern pattern(text, options);
    // The tick was read once above, so changing it during the loop would have no effect; the box
    // stays disabled until the loop ends.
    PromptOnReplBox->setEnabled(false);
    std::vector<Text_edit> edits;
    int caret = 0;  // behind the last match, in the changed text
    int shift = 0;  // bytes the replacements so far add
    // The end position itself is searched too, so an empty match there counts. With "$" on "ab",
    // the match is at 2 with length 0, at becomes 3 and the loop ends.
    for (qsizetype at = 0; at <= characters.text.size();) {
        const Search_hit hit = pattern.Find(characters.text, at);
        if (!hit.found())
            break;
        const QString put = Replacement_for(hit, replacement, options);
        // Hits count characters of the snapshot, while the control and the edits use byte
        // positions. In a UTF-8 text, a match right after a leading "é" starts at character 1 but
        // byte 2.
        const int start = characters.Byte_of(hit.start);
        const int end = characters.Byte_of(hit.start + hit.length);
        int answer = 1;
        if (prompt) {
            // The loop changes no text, so positions taken from the snapshot still fit the control
            // here.
            Control->Select_hit({start, end - start, {}});
            answer = Ask(text, put);
            // Cancel only ends the search: the replacements agreed to so far are still applied and
            // counted below.
            if (answer < 0)
                break;
        }
        if (answer == 1) {
            QByteArray bytes = Bytes_of(put);
            // The size is taken before bytes is moved into the edit, as its content cannot be
            // relied on afterwards.
            shift += int(bytes.size()) - (end - start);
            // Ranges refer to the unchanged text and are added in ascending order without overlap,
            // since each search starts at or behind the end of the previous match.
            edits.push_back({start, end, std::move(bytes)});
        }
        // A match answered with No moves the caret too. Replacing "X" by "long" in "aXbXc": the
        // first match ends at 2 with shift 3, giving 5; the second ends at 4 with shift 6, giving
        // 10, just before "c" in "alongblongc".
        caret = end + shift;
        // An empty match moves on by one character, so the loop always ends.
        const qsizetype next = hit.start + hit.length;
        at = hit.length == 0 ? next + 1 : next;
    }
    PromptOnReplBox->setEnabled(true);
    // All the replacements as one change of the text: one undo step.
    Control->Replace_ranges(edits);
    // When nothing matched, caret is still 0 and the cursor goes to the start of the text.
    Control->Set_selection_positions(caret, caret);
    const int replaced = int(edits.size());
    emit Searched();
    const QString count = replaced == 1 ? QStringLiteral("1 occurrence of \"%1\" replaced").arg(text)
                                        : QStringLiteral("%1 occurrences of \"%2\" replaced").arg(QString::number(replaced), text);
    Dialogs().message(this, Message_kind::Information, QStringLiteral("Information"), count, Message_buttons::Ok);
    Take_keyboard_back(this);
    return replaced;
}

}  // namespace quarlo
