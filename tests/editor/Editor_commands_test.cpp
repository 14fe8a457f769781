// The main window's editing commands through its menus and dialogs: the
// Edit menu, case, delete, indent, bookmarks, Show all, the status bar's
// hints, find, replace, search again, go to line, fonts, properties, the
// outside tools and the ASCII table.
#include "Editor_settings.h"
#include "Editor_window_support.h"
#include "Properties_dialog.h"
#include "Syntax_memo.h"
#include "TASCII.h"
#include "TEdFindDlg.h"
#include "TEdPersistent.h"
#include "TEdReplDlg.h"
#include "TGotoLineDialog.h"
#include "Tarnic_highlighter.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTest>

using namespace quarlo;

namespace {

// Drives the editor through the same actions and dialog controls a user reaches, then reads back
// text, selection, panels and messages. The helpers are static where they need only the form
// passed in, because several tests start a fresh form for each row of a table. Message boxes are
// not answered by hand: the fixture's `dialogs` gives the scripted answers and records what was
// shown, so a test that counts messages over several rows must clear `dialogs.shown` between them.
class Editor_commands : public test::Editor_window {
protected:
    // The editor with one file holding `text`.
    std::unique_ptr<TEditorMainForm> Start_with(const QByteArray& text) {
        // The name is the same on each call, so a test that loops over cases writes TEXT.bas anew
        // for each row and closes the form of the row before it.
        return Start(Work_file(QStringLiteral("TEXT.bas"), text));
    }
    // Asks the form for its control on each call, so after a tab change or a new document the
    // result is the one now in front. Don't keep the reference across such a step.
    static Syntax_memo& Memo(TEditorMainForm& form) { return *form.Control(); }
    static QByteArray Text(TEditorMainForm& form) { return form.Control()->Text_bytes(); }
    // Positions count bytes, not characters: in "x café y" saved as UTF-8 the word runs from 2 to
    // 7, since the é takes two bytes. The end position is exclusive.
    static void Select(TEditorMainForm& form, int start, int end) { form.Control()->Set_selection_positions(start, end); }
    static QPair<int, int> Selection(TEditorMainForm& form) {
        return {form.Control()->Selection_start(), form.Control()->Selection_end()};
    }
    // The action must be enabled first, so a test fails when a command is wrongly greyed out. The
    // assertion returns from this helper only, not from the calling test, which goes on without
    // the command having run. To call a handler whose item is meant to be disabled, call the
    // form's method directly.
    static void Trigger(TEditorMainForm& form, Command name) {
        QAction* action = form.Action(name);
        ASSERT_TRUE(action->isEnabled()) << Command_name(name);
        action->trigger();
    }
    static TEdFindDlg* Find_dialog(TEditorMainForm& form) {
        return form.Forms().find;
    }
    static TEdReplDlg* Replace_dialog(TEditorMainForm& form) {
        return form.Forms().replace;
    }
    // Find with the dialog's controls as a user sets them.
    static void Find(TEditorMainForm& form, const QString& text, int options = 0) {
        // The dialog is opened only when hidden, and its fields are set after that, because
        // opening fills the text box from the selection or the last search. Each option is set
        // both ways, on or off, since the boxes can come up with the state of the last search. The
        // search itself runs from the OK button's click.
        TEdFindDlg* dialog = Find_dialog(form);
        if (!dialog->isVisible())
            Trigger(form, Command::Find1);
        dialog->FindHistoryBox->setEditText(text);
        dialog->UseCaseBox->setChecked((options & Search_flag::Case_sensitive) != 0);
        dialog->WholeWordBox->setChecked((options & Search_flag::Whole_words) != 0);
        dialog->RegExBox->setChecked((options & Search_flag::Regular_expression) != 0);
        ((options & Search_flag::Backwards) != 0 ? dialog->BackDirection : dialog->FwdDirection)->setChecked(true);
        dialog->OKButton->click();
    }
    // Fills in the dialog but presses nothing: the caller chooses between replacing one match and
    // all of them. Whole words and the direction are left as they stand, so a test that depends on
    // them must set them on the returned dialog.
    static TEdReplDlg* Replace_dialog_with(TEditorMainForm& form, const QString& text, const QString& replacement,
                                           bool prompt = false, int options = 0) {
        TEdReplDlg* dialog = Replace_dialog(form);
        if (!dialog->isVisible())
            form.Action(Command::Replace1)->trigger();
        dialog->FindHistoryBox->setEditText(text);
        dialog->ReplHistoryBox->setEditText(replacement);
        dialog->PromptOnReplBox->setChecked(prompt);
        dialog->RegExBox->setChecked((options & Search_flag::Regular_expression) != 0);
        dialog->UseCaseBox->setChecked((options & Search_flag::Case_sensitive) != 0);
        return dialog;
    }
    QString Not_found(const char* text) const { return QStringLiteral("\"%1\" not found").arg(QString::fromLatin1(text)); }
    // Only a count of 1 takes the singular, so 0 gives "0 occurrences". Both values go into one
    // `arg` call, which fills the places in a single pass: a "%1" or "%2" within the searched text
    // is then left alone.
    static QString Replaced_count(int count, const char* text) {
        return count == 1 ? QStringLiteral("1 occurrence of \"%1\" replaced").arg(QString::fromUtf8(text))
                          : QStringLiteral("%1 occurrences of \"%2\" replaced").arg(QString::number(count), QString::fromUtf8(text));
    }
};

// --- Edit menu ----------------------------------------------------------------------

TEST_F(Editor_commands, CaseCommandsWithAndWithoutASelection) {
    // The word "wORLD" lies at 6 to 11, so the first row changes that word and nothing before it.
    // Capitalise turns the whole selection "hELLO wORLD" into "Hello world": one capital for the
    // selection, not one for each word. The last three rows have an empty selection at 3 and
    // expect the text unchanged. In every row the selection must come out as it went in, so a
    // second command can follow on the same text.
    const struct {
        Command command;
        int start, end;
        QByteArray after;
        QPair<int, int> selection;
    } cases[] = {
        {Command::Upper1, 6, 11, "hELLO WORLD\r\n", {6, 11}},
        {Command::Lower1, 0, 11, "hello world\r\n", {0, 11}},
        {Command::Capitalise1, 0, 11, "Hello world\r\n", {0, 11}},
        {Command::Upper1, 3, 3, "hELLO wORLD\r\n", {3, 3}},
        {Command::Lower1, 3, 3, "hELLO wORLD\r\n", {3, 3}},
        {Command::Capitalise1, 3, 3, "hELLO wORLD\r\n", {3, 3}},
    };
    for (const auto& c : cases) {
        auto form = Start_with("hELLO wORLD\r\n");
        Select(*form, c.start, c.end);
        Trigger(*form, c.command);
        EXPECT_EQ(Text(*form), c.after) << Command_name(c.command) << " " << c.start;
        EXPECT_EQ(Selection(*form), c.selection) << c.command << " " << c.start;
        // Rows without a selection change nothing, so there is no step of theirs to undo.
        if (c.start != c.end) {
            // One undo step brings the text back.
            Trigger(*form, Command::UndoButton);
            EXPECT_EQ(Text(*form), QByteArray("hELLO wORLD\r\n")) << c.command;
        }
        form->close();
    }
}

TEST_F(Editor_commands, EditMenuFollowsTheSelectionAndTheClipboard) {
    auto form = Start_with("one two\r\n");
    QApplication::clipboard()->clear();
    Select(*form, 0, 0);
    form->SyntaxMemo1Change();
    QMenu* edit = form->Action(Command::Edit1)->menu();
    // The menu items are brought up to date when the menu is about to open. Emitting the signal
    // does that without a real popup, and it must be repeated after each change before the enabled
    // states are read.
    emit edit->aboutToShow();
    for (const Command name : {Command::Undo1, Command::Cut1, Command::Copy1, Command::Delete1})
        EXPECT_FALSE(form->Action(name)->isEnabled()) << Command_name(name);
    // Delete without a selection does nothing; with one it removes it.
    form->Delete1Click();
    // The handler was called directly because Delete is disabled here and `Trigger` would fail on
    // it.
    EXPECT_EQ(Text(*form), QByteArray("one two\r\n"));
    Select(*form, 0, 4);
    emit edit->aboutToShow();
    for (const Command name : {Command::Cut1, Command::Copy1, Command::Delete1})
        EXPECT_TRUE(form->Action(name)->isEnabled()) << Command_name(name);
    // The control's own context menu has its separate items (Cut2, Copy2, Delete2), which are
    // refreshed by its own signal and not by that of the Edit menu.
    emit form->Control_menu()->aboutToShow();
    for (const Command name : {Command::Cut2, Command::Copy2, Command::Delete2})
        EXPECT_TRUE(form->Action(name)->isEnabled()) << Command_name(name);
    // The selection 0 to 4 is "one " with its space, which leaves "two" and its line end, five
    // bytes. Pasting at the end of the document then puts the words in the other order.
    Trigger(*form, Command::Cut1);
    EXPECT_EQ(Text(*form), QByteArray("two\r\n"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one "));
    emit edit->aboutToShow();
    EXPECT_TRUE(form->Action(Command::Undo1)->isEnabled());
    EXPECT_TRUE(form->Action(Command::Paste1)->isEnabled());
    Memo(*form).SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    Trigger(*form, Command::Paste1);
    EXPECT_EQ(Text(*form), QByteArray("two\r\none "));
    // Two edits were made, the cut and the paste, so two undo steps lead back to the loaded text
    // and leave nothing further to undo. The single redo below brings back the cut alone.
    Trigger(*form, Command::Undo1);
    Trigger(*form, Command::Undo1);
    EXPECT_EQ(Text(*form), QByteArray("one two\r\n"));
    emit edit->aboutToShow();  // the menu opens again
    EXPECT_FALSE(form->Action(Command::Undo1)->isEnabled());
    Trigger(*form, Command::Redo1);
    EXPECT_EQ(Text(*form), QByteArray("two\r\n"));
    Trigger(*form, Command::SelectAll1);
    // Select all includes the line end: three letters plus CR and LF make 5.
    EXPECT_EQ(Selection(*form), (QPair<int, int>{0, 5}));
    Trigger(*form, Command::Delete2);
    EXPECT_EQ(Text(*form), QByteArray());
}

TEST_F(Editor_commands, IndentAndUndentTheSelectedLines) {
    auto form = Start_with("A\r\nB\r\nC\r\n");
    // A is at 0, its CR LF at 1 and 2, and B at 3, so the end position 4 lies just behind B. The
    // selection touches two lines without covering the second line's end, and both are still
    // indented, by one space each, while C stays.
    Select(*form, 0, 4);  // lines 1 and 2
    form->SyntaxMemo1Change();
    Trigger(*form, Command::IndentButton);
    EXPECT_EQ(Text(*form), QByteArray(" A\r\n B\r\nC\r\n"));
    Trigger(*form, Command::UndentButton);
    EXPECT_EQ(Text(*form), QByteArray("A\r\nB\r\nC\r\n"));
}

TEST_F(Editor_commands, BookmarksAreSetMovedRemovedAndJumpedTo) {
    auto form = Start_with("L1\r\nL2\r\nL3\r\nL4\r\n");
    auto at_line = [&](int line) { Memo(*form).setCursorPosition(line, 0); };
    auto caret_line = [&] {
        int line = 0, column = 0;
        Memo(*form).getCursorPosition(&line, &column);
        return line;
    };
    at_line(2);
    Trigger(*form, Command::Togglebookmark1_3);
    EXPECT_EQ(Memo(*form).Bookmark_line(3), 2);
    at_line(0);
    Trigger(*form, Command::Gotobookmark1_3);
    EXPECT_EQ(caret_line(), 2);
    // Set elsewhere, it moves; set again on its line, it goes.
    at_line(3);
    Trigger(*form, Command::Togglebookmark1_3);
    EXPECT_EQ(Memo(*form).Bookmark_line(3), 3);
    Trigger(*form, Command::Togglebookmark1_3);
    // A bookmark that is not set reports line -1, which no real line can have.
    EXPECT_EQ(Memo(*form).Bookmark_line(3), -1);
    // An unset bookmark leaves the caret; two numbers on one line.
    at_line(1);
    Trigger(*form, Command::Gotobookmark1_3);
    EXPECT_EQ(caret_line(), 1);
    Trigger(*form, Command::Togglebookmark1_0);
    Trigger(*form, Command::Togglebookmark1_9);
    at_line(3);
    Trigger(*form, Command::Gotobookmark1_9);
    EXPECT_EQ(caret_line(), 1);
    EXPECT_EQ(Memo(*form).Bookmark_line(0), 1);
    // A sender that is no bookmark item is ignored.
    form->Bookmark91Click(nullptr);
    // The handler finds its bookmark from the sender, so it is called directly with senders that
    // no bookmark menu item would give: null, and an action of another command. It must return
    // without touching bookmark 0.
    form->Bookmark91Click(form->Action(Command::Find1));
    EXPECT_EQ(Memo(*form).Bookmark_line(0), 1);
}

TEST_F(Editor_commands, ShowAllMarksEveryMatchUntilTheNextEdit) {
    auto form = Start_with("A b A c A\r\n");
    // Without a last search it opens the find dialog.
    Trigger(*form, Command::Showall1);
    EXPECT_TRUE(Find_dialog(*form)->isVisible());
    EXPECT_FALSE(form->Marks_shown());
    // The search is made only to leave a last search text behind; Show all takes its text and
    // options from there. Before this, the command had nothing to look for and opened the dialog
    // instead.
    Find(*form, QStringLiteral("A"), Search_flag::Case_sensitive);
    Find_dialog(*form)->close();
    Trigger(*form, Command::Showall1);
    EXPECT_TRUE(form->Marks_shown());
    // The text has an A at 0, 4 and 8, and each range is one byte long with an exclusive end.
    EXPECT_EQ(Memo(*form).Marked_ranges(), (QList<QPair<int, int>>{{0, 1}, {4, 5}, {8, 9}}));
    // The marks stay with their document over a tab change.
    const QString other = Work_file(QStringLiteral("OTHER.bas"), "x\r\n");
    ASSERT_TRUE(form->OpenFile(other));
    // The control in front now holds the other document, which has no marks of its own. Going back
    // to tab 0 brings the three ranges back without a new search.
    EXPECT_TRUE(Memo(*form).Marked_ranges().isEmpty());
    EXPECT_FALSE(form->Marks_shown());
    form->Tabs()->setCurrentIndex(0);
    EXPECT_TRUE(form->Marks_shown());
    EXPECT_EQ(Memo(*form).Marked_ranges().size(), 3);
    // One typed character removes them all.
    Memo(*form).insert(QStringLiteral("z"));
    EXPECT_TRUE(Memo(*form).Marked_ranges().isEmpty());
    EXPECT_FALSE(form->Marks_shown());
    // A regular expression that matches empty text ends too.
    Find(*form, QStringLiteral("x*"), Search_flag::Regular_expression);
    // The text holds no x, so "x*" can match only the empty string. Such a match has no bytes to
    // mark, and the search must still move forward from one position to the next or it would never
    // finish.
    Trigger(*form, Command::Showall1);
    EXPECT_TRUE(Memo(*form).Marked_ranges().isEmpty());
}

TEST_F(Editor_commands, HintsShowInTheLastPanelAndTheModeTextComesBack) {
    auto form = Start_with("x\r\n");
    // The mode text has one leading space and a hint has two, so the expected strings must keep
    // their spaces exactly.
    EXPECT_EQ(form->Panel_text(5), QStringLiteral(" Insert"));
    QStatusTipEvent first(QStringLiteral("Create a new file"));
    QCoreApplication::sendEvent(form.get(), &first);
    EXPECT_EQ(form->Panel_text(5), QStringLiteral("  Create a new file"));
    QStatusTipEvent second(QStringLiteral("Open an existing file"));
    QCoreApplication::sendEvent(form.get(), &second);
    EXPECT_EQ(form->Panel_text(5), QStringLiteral("  Open an existing file"));
    // An empty status tip is what Qt sends when the pointer leaves an item. It doesn't clear the
    // panel at once: the last hint stays until the timer runs out.
    QStatusTipEvent leaving{QString()};
    QCoreApplication::sendEvent(form.get(), &leaving);
    EXPECT_EQ(form->Panel_text(5), QStringLiteral("  Open an existing file"));
    // The timer is looked up by its object name, so renaming the object breaks this test even when
    // the behaviour stays the same.
    auto* timer = form->findChild<QTimer*>(QStringLiteral("FInfoTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2000);
    // Calls the timer's handler directly instead of waiting two seconds. The handler has to put
    // the mode text back and stop the timer as well, since the timer did not run out by itself
    // here.
    form->FInfoTimerTimer();
    EXPECT_EQ(form->Panel_text(5), QStringLiteral(" Insert"));
    EXPECT_FALSE(timer->isActive());
}

// --- Find, replace, search again ----------------------------------------------------

// The Insert key switches between inserting and overwriting, and the last
// panel says which at once: a user looks there before typing the next key.
TEST_F(Editor_commands, TheInsertKeyChangesTheModePanelAsItIsPressed) {
    auto form = Start_with("abc\r\n");
    form->activateWindow();
    Memo(*form).setFocus();
    ASSERT_EQ(form->Panel_text(5), QStringLiteral(" Insert"));
    QTest::keyClick(&Memo(*form), Qt::Key_Insert);
    EXPECT_EQ(form->Panel_text(5), QStringLiteral(" Overwrite"));
    // Overwriting puts X in the place of the a and leaves the caret at 1. After the mode is
    // switched back, Y is inserted there and pushes "bc" along, which gives "XYbc".
    QTest::keyClicks(&Memo(*form), QStringLiteral("X"));
    EXPECT_EQ(Text(*form), QByteArray("Xbc\r\n"));
    EXPECT_EQ(form->Panel_text(5), QStringLiteral(" Overwrite"));
    QTest::keyClick(&Memo(*form), Qt::Key_Insert);
    EXPECT_EQ(form->Panel_text(5), QStringLiteral(" Insert"));
    QTest::keyClicks(&Memo(*form), QStringLiteral("Y"));
    EXPECT_EQ(Text(*form), QByteArray("XYbc\r\n"));
}

TEST_F(Editor_commands, FindStepsThroughOverlappingMatchesAndSaysNotFound) {
    auto form = Start_with("aaaa");
    // With no search made so far there is nothing to repeat, so the command starts disabled. The
    // failed search further down enables it too: what counts is that a text was searched for, not
    // that it was found.
    EXPECT_FALSE(form->Action(Command::Searchagain1)->isEnabled());
    Trigger(*form, Command::Find1);
    TEdFindDlg* dialog = Find_dialog(*form);
    ASSERT_TRUE(dialog->isVisible());
    // No selection and no earlier search: an empty entry at the end, OK off.
    EXPECT_EQ(dialog->FindHistoryBox->count(), 1);
    EXPECT_EQ(dialog->FindHistoryBox->itemText(0), QString());
    EXPECT_FALSE(dialog->OKButton->isEnabled());
    dialog->FindHistoryBox->setEditText(QStringLiteral("aa"));
    EXPECT_TRUE(dialog->OKButton->isEnabled());
    // Each search starts one character behind the start of the selected match, not behind its end,
    // so matches that overlap are found: 0 to 2, 1 to 3 and 2 to 4.
    for (int start : {0, 1, 2}) {
        dialog->OKButton->click();
        EXPECT_EQ(Selection(*form), (QPair<int, int>{start, start + 2}));
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
    dialog->OKButton->click();
    EXPECT_EQ(Message_texts(), QStringList{Not_found("aa")});
    // From the match at 2 to 4 the search steps on to 3, where only one a is left. Nothing
    // matches, and the caret stays at that starting point with an empty selection.
    EXPECT_EQ(Selection(*form), (QPair<int, int>{3, 3}));
    EXPECT_TRUE(form->Action(Command::Searchagain1)->isEnabled());
    // Closing writes the history, the new text first.
    dialog->CancelButton->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->History()->Find_History(), (QStringList{"aa"}));
    // Closing the editor with the dialog open writes it too.
    Trigger(*form, Command::Find1);
    dialog->FindHistoryBox->setEditText(QStringLiteral("aaa"));
    dialog->OKButton->click();
    ASSERT_TRUE(form->close());
    EXPECT_FALSE(dialog->isVisible());
    // Reads the history file with a new object, so the check is on what was written to disk and
    // not on the form's copy in memory. The newest text comes first.
    EXPECT_EQ(TEdPersistent(History_file_path()).Find_History(), (QStringList{"aaa", "aa"}));
}

// The desktop's habit that hid the fault: when a message box closes, the
// main window becomes the active window.
class Activating_dialogs : public Scripted_dialogs {
public:
    // Borrowed, not owned. It must be set before the first message, because `message` uses it
    // without a check.
    QWidget* activated = nullptr;
    Message_answer message(QWidget* parent, Message_kind kind, const QString& caption, const QString& text,
                           Message_buttons buttons) override {
        // The base class records the message and picks the answer first; only then is the main
        // window activated, as happens when a real box closes. The wait lets the activation arrive
        // before control returns to the code that showed the message, so that code really runs
        // with the wrong window active.
        const Message_answer answer = Scripted_dialogs::message(parent, kind, caption, text, buttons);
        activated->activateWindow();
        (void)QTest::qWaitFor([this] { return QApplication::activeWindow() == activated; }, 2000);
        return answer;
    }
};

TEST_F(Editor_commands, AfterNotFoundTheFindDialogKeepsTheKeyboard) {
    auto form = Start_with("abc");
    Activating_dialogs desktop;
    desktop.activated = form.get();
    // Replaces the fixture's service for this test, so the messages are found in `desktop.shown`
    // and not in `dialogs.shown`.
    Install_dialog_service(&desktop);
    Trigger(*form, Command::Find1);
    TEdFindDlg* dialog = Find_dialog(*form);
    // Activation comes from the window system some time after `show`, so the test waits for it.
    // Key presses go to the focus widget, which may not be in the dialog before then.
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 2000));
    dialog->FindHistoryBox->setEditText(QStringLiteral("zz"));
    // Enter in the text box searches; the message comes and goes.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_TRUE(dialog->isAncestorOf(QApplication::focusWidget())) << QApplication::focusWidget()->metaObject()->className();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(desktop.shown.size(), 1);
    EXPECT_EQ(desktop.shown[0].text, Not_found("zz"));
    (void)QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 2000);
    EXPECT_EQ(QApplication::activeWindow(), dialog);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));
    // Enter searches again and Esc closes the dialog; the text is untouched.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The second message proves that Enter reached the dialog again without a click into it, not
    // merely that the dialog reports itself active.
    EXPECT_EQ(desktop.shown.size(), 2);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Text(*form), QByteArray("abc"));
    // `desktop` is a local declared after `form` and is destroyed before it. The fixture's service
    // goes back in first, so the form's own end doesn't meet a service that is gone.
    Install_dialog_service(&dialogs);
}

// Before it searches, Find steps past a selection that is itself a match under the chosen case
// rule; otherwise it would find the same place again. A selection that doesn't match is not
// stepped over.
TEST_F(Editor_commands, FindStepsPastASelectedMatchByTheCaseRule) {
    const struct {
        const char* name;
        int options;
        int selected_start;  // the selection is 3 characters there
        // The text has abc at 0, ABC at 4, abc at 8 and abcd at 12. With abc selected at 0 and
        // case on, ABC is passed over and 8 is found. With case off and whole words, ABC at 4 is
        // the next match. Backwards from 8 with case off gives 4, and backwards from 0 has nothing
        // before it, hence -1.
        int found;           // -1: not found
    } cases[] = {
        {"abc selected, case on", Search_flag::Case_sensitive, 0, 8},
        {"ABC selected, case off", 0, 4, 8},
        {"ABC selected, case on: no step, no match at it", Search_flag::Case_sensitive, 4, 8},
        {"whole words", Search_flag::Whole_words, 0, 4},
        {"backwards from the last", Search_flag::Backwards, 8, 4},
        {"backwards from the first", Search_flag::Backwards | Search_flag::Case_sensitive, 0, -1},
    };
    for (const auto& c : cases) {
        auto form = Start_with("abc ABC abc abcd");
        // The recorded messages belong to the fixture and outlive the form, so a "not found" from
        // an earlier row would otherwise count against this one.
        dialogs.shown.clear();
        Select(*form, c.selected_start, c.selected_start + 3);
        Find(*form, QStringLiteral("abc"), c.options);
        if (c.found < 0) {
            EXPECT_EQ(Message_texts(), QStringList{Not_found("abc")}) << c.name;
        } else {
            EXPECT_EQ(Selection(*form), (QPair<int, int>{c.found, c.found + 3})) << c.name;
            EXPECT_TRUE(dialogs.shown.isEmpty()) << c.name;
        }
        Find_dialog(*form)->close();
        form->close();
    }
}

TEST_F(Editor_commands, SearchAgainRepeatsTheLastFindWithARegularExpressionsWholeMatch) {
    auto form = Start_with("x1 y22 z333\r\n");
    Find(*form, QStringLiteral("[a-z][0-9]+"), Search_flag::Regular_expression);
    EXPECT_EQ(Selection(*form), (QPair<int, int>{0, 2}));
    Find_dialog(*form)->close();
    // The stored options are those of the search with `Silent` added. The regular expression flag
    // has to be among them, or Search again would look for the pattern's characters literally.
    EXPECT_EQ(form->History()->Last_Search_Options(), Search_flag::Regular_expression | Search_flag::Silent);
    Trigger(*form, Command::Searchagain1);
    EXPECT_EQ(Selection(*form), (QPair<int, int>{3, 6}));
    Trigger(*form, Command::Searchagain1);
    // The matches have different lengths, "x1" at 0 to 2, "y22" at 3 to 6 and "z333" at 7 to 11,
    // so a selection taken from the length of the pattern would be wrong in all three.
    EXPECT_EQ(Selection(*form), (QPair<int, int>{7, 11}));
    Trigger(*form, Command::Searchagain1);
    EXPECT_EQ(Message_texts(), QStringList{Not_found("[a-z][0-9]+")});
    // The dialog opens on the last text when nothing is selected.
    Select(*form, 0, 0);
    // The empty selection set just before matters: a selected text takes precedence over the last
    // search when the dialog fills its box, as the second opening below shows.
    Trigger(*form, Command::Find1);
    EXPECT_EQ(Find_dialog(*form)->FindHistoryBox->currentText(), QStringLiteral("[a-z][0-9]+"));
    EXPECT_TRUE(Find_dialog(*form)->RegExBox->isChecked());
    // ... and on the selection when there is one.
    Find_dialog(*form)->close();
    Select(*form, 3, 6);
    Trigger(*form, Command::Find1);
    EXPECT_EQ(Find_dialog(*form)->FindHistoryBox->currentText(), QStringLiteral("y22"));
}

TEST_F(Editor_commands, ReplaceOneSkipsTheSelectedMatchAndLeavesTheLastSearch) {
    auto form = Start_with("cat cat cat\r\n");
    Select(*form, 0, 3);
    Trigger(*form, Command::Replace1);
    TEdReplDlg* dialog = Replace_dialog(*form);
    EXPECT_EQ(dialog->FindHistoryBox->currentText(), QStringLiteral("cat"));
    dialog->ReplHistoryBox->setEditText(QStringLiteral("dog"));
    dialog->OKButton->click();
    // The cats are at 0, 4 and 8. The one at 0 is selected, so the search steps past it and the
    // one at 4 is replaced.
    EXPECT_EQ(Text(*form), QByteArray("cat dog cat\r\n"));
    // Replacing one match doesn't count as a search to repeat. Replace All does set the last
    // search text, which its own test checks.
    EXPECT_TRUE(form->History()->Last_Search_Text().isEmpty());
    // With prompting: No leaves the match, Yes replaces it.
    dialog->PromptOnReplBox->setChecked(true);
    // The scripted answer goes to the prompt that the next click brings up for the cat at 8. After
    // the No, the selection is moved to the start, so the Yes further down applies to the cat at
    // 0.
    dialogs.answers = {Message_answer::No};
    dialog->OKButton->click();
    EXPECT_EQ(Text(*form), QByteArray("cat dog cat\r\n"));
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Replace this instance of \"cat\" with \"dog\" ?")});
    Select(*form, 0, 0);
    dialogs.answers = {Message_answer::Yes};
    dialog->OKButton->click();
    EXPECT_EQ(Text(*form), QByteArray("dog dog cat\r\n"));
    // The histories are written when the dialog closes.
    dialog->close();
    EXPECT_EQ(form->History()->Find_History(), QStringList{QStringLiteral("cat")});
    EXPECT_EQ(form->History()->Replace_History(), QStringList{QStringLiteral("dog")});
}

TEST_F(Editor_commands, ReplaceAllIsOneUndoStep) {
    // Each pass goes over the text once and doesn't search what it has written, so "a" to "aa"
    // ends after 2. Empty matches count too: "x*" in "ab" matches before a, before b and at the
    // end, which is 3. With "a\r\nb\r\n", "^" matches at the two line starts but not at the end of
    // the text, while "$" matches before both line ends and at the end as well, so the counts are
    // 2 and 3.
    const struct {
        const char* name;
        QByteArray text;
        const char* what;
        const char* with;
        int options;
        QByteArray after;
        int count;
    } cases[] = {
        {"a with aa ends after one pass", "a b a", "a", "aa", 0, "aa b aa", 2},
        {"case ignored", "Pin pin PIN", "pin", "PORTB", 0, "PORTB PORTB PORTB", 3},
        {"whole words", "led leds led", "led", "LED", Search_flag::Whole_words, "LED leds LED", 2},
        {"groups of a regular expression", "B0 B1 C7", "([A-Z])([0-9])", "\\2\\1", Search_flag::Regular_expression,
         "0B 1B 7C", 3},
        {"an expression that matches empty text", "ab", "x*", "-", Search_flag::Regular_expression, "-a-b-", 3},
        {"nothing found", "abc", "zz", "y", 0, "abc", 0},
        {"the backwards option is ignored", "a a", "a", "b", Search_flag::Backwards, "b b", 2},
        {"^ at each line start", "a\r\nb\r\n", "^", "' ", Search_flag::Regular_expression, "' a\r\n' b\r\n", 2},
        {"$ before each CR LF and at the end", "a\r\nb\r\n", "$", ";", Search_flag::Regular_expression,
         "a;\r\nb;\r\n;", 3},
        {"^DIM on the third line", "A = 1\nB = 2\nDIM A AS BYTE\n", "^DIM", "Dim", Search_flag::Regular_expression,
         "A = 1\nB = 2\nDim A AS BYTE\n", 1},
    };
    for (const auto& c : cases) {
        auto form = Start_with(c.text);
        TEdReplDlg* dialog = Replace_dialog_with(*form, QString::fromLatin1(c.what), QString::fromLatin1(c.with),
                                                 false, c.options);
        // `Replace_dialog_with` leaves these two alone, so they are set for each row. The
        // direction is set to show that it has no effect: both matches of "a a" are replaced even
        // when the search is set to run backwards.
        dialog->WholeWordBox->setChecked((c.options & Search_flag::Whole_words) != 0);
        dialog->BackDirection->setChecked((c.options & Search_flag::Backwards) != 0);
        dialogs.shown.clear();
        // Called as a method instead of by a click, because it returns the number of replacements.
        EXPECT_EQ(dialog->ReplaceAllButtonClick(), c.count) << c.name;
        EXPECT_EQ(Text(*form), c.after) << c.name;
        // The count is said, also when nothing matched.
        EXPECT_EQ(Message_texts(), QStringList{Replaced_count(c.count, c.what)}) << c.name;
        EXPECT_EQ(form->History()->Last_Search_Text(), QString::fromLatin1(c.what)) << c.name;
        // A single undo must bring back the loaded text however many matches were replaced. In the
        // row with no match, no step was made and the text is still the loaded one.
        Memo(*form).undo();
        EXPECT_EQ(Text(*form), c.text) << c.name;
        dialog->close();
        form->close();
    }
}

TEST_F(Editor_commands, ReplaceAllWithPromptsVisitsEachMatchOnce) {
    auto form = Start_with("x x x x\r\n");
    TEdReplDlg* dialog = Replace_dialog_with(*form, QStringLiteral("x"), QStringLiteral("y"), true);
    dialogs.answers = {Message_answer::No, Message_answer::No, Message_answer::No, Message_answer::No};
    EXPECT_EQ(dialog->ReplaceAllButtonClick(), 0);
    // Four prompts, one for each x, and then the message with the count. A match answered with No
    // must not come up again, or the prompts would run past the four answers.
    EXPECT_EQ(dialogs.shown.size(), 5);
    EXPECT_EQ(Message_texts().last(), Replaced_count(0, "x"));
    EXPECT_EQ(Text(*form), QByteArray("x x x x\r\n"));
    // Cancel at the third match keeps the first two, as one undo step.
    dialogs.shown.clear();
    dialogs.answers = {Message_answer::Yes, Message_answer::Yes, Message_answer::Cancel};
    EXPECT_EQ(dialog->ReplaceAllButtonClick(), 2);
    // Three prompts and the count. Cancel ends the run at the third x but does not take back the
    // two replacements already made, and the count reports those two.
    EXPECT_EQ(dialogs.shown.size(), 4);
    EXPECT_EQ(Message_texts().last(), Replaced_count(2, "x"));
    EXPECT_EQ(Text(*form), QByteArray("y y x x\r\n"));
    EXPECT_TRUE(dialog->PromptOnReplBox->isEnabled());
    Memo(*form).undo();
    EXPECT_EQ(Text(*form), QByteArray("x x x x\r\n"));
}

TEST_F(Editor_commands, FindAndReplaceReadTheTextAsTheControlShowsItAndKeepEveryByte) {
    // Valid UTF-8 sequences are characters and every other byte is that
    // byte, as the control shows and types them: a text may mix both.
    // Replacements are written in UTF-8; every other byte stays.
    const struct {
        const char* name;
        // A row whose text contains a NUL byte gives the length of its array, since an array made
        // from a plain C string would end at the NUL. In "a\0b ok\r\n" that is 8 bytes, and the
        // NUL must still be there after the save.
        QByteArray file;
        const char* what;  // UTF-8
        const char* with;  // UTF-8; nullptr: Find only
        int options;
        QByteArray saved;   // the file after saving
        // Byte positions, although the search works on characters. In "caf\xE9\r\nx café y" the
        // first line takes 6 bytes and "x " two more, so café begins at 8 and, with its two-byte
        // é, ends at 13. Replace rows and rows without a match hold -1, and their selection is not
        // checked.
        int found_start;    // Find: the selected bytes, -1 not found
        int found_end;
        QString message;    // the one message expected ("" none)
    } cases[] = {
        {"UTF-8: find a word with an accent", "x caf\xC3\xA9 y\r\n", "café", nullptr, 0, "x caf\xC3\xA9 y\r\n", 2, 7, ""},
        {"UTF-8: find after the accent", "\xC3\xA9t\xC3\xA9 ok\r\n", "ok", nullptr, 0, "\xC3\xA9t\xC3\xA9 ok\r\n", 6, 8, ""},
        {"UTF-8: a regular expression takes the accent as one character", "caf\xC3\xA9!\r\n", "c..e?.!", nullptr,
         Search_flag::Regular_expression, "caf\xC3\xA9!\r\n", 0, 6, ""},
        {"UTF-8: case ignored beyond ASCII", "CAF\xC3\x89\r\n", "café", nullptr, 0, "CAF\xC3\x89\r\n", 0, 5, ""},
        {"UTF-8: replace ASCII by non-ASCII", "ok caf\xC3\xA9 ok\r\n", "ok", "→é", 0,
         "\xE2\x86\x92\xC3\xA9 caf\xC3\xA9 \xE2\x86\x92\xC3\xA9\r\n", -1, -1, "2 occurrences of \"ok\" replaced"},
        {"UTF-8: replace non-ASCII by ASCII", "caf\xC3\xA9 \xC3\xA9\r\n", "é", "e", 0, "cafe e\r\n", -1, -1,
         "2 occurrences of \"é\" replaced"},
        {"UTF-8: a NUL byte stays", QByteArray("a\0b ok\r\n", 8), "ok", "\xC3\xBC", 0, QByteArray("a\0b \xC3\xBC\r\n", 8), -1, -1,
         "1 occurrence of \"ok\" replaced"},
        {"mixed: café found when another line holds Latin-1 bytes", "caf\xE9\r\nx caf\xC3\xA9 y\r\n", "café", nullptr, 0,
         "caf\xE9\r\nx caf\xC3\xA9 y\r\n", 8, 13, ""},
        {"mixed: a Latin-1 byte is not the letter it stands for there", "x caf\xE9 y\r\n", "café", nullptr, 0,
         "x caf\xE9 y\r\n", -1, -1, "\"café\" not found"},
        {"mixed: a replacement é is written as UTF-8", "caf\xE9 ok\r\n", "ok", "é", 0, "caf\xE9 \xC3\xA9\r\n", -1, -1,
         "1 occurrence of \"ok\" replaced"},
        {"mixed: any character can be written", "caf\xE9 ok\r\n", "ok", "→", 0, "caf\xE9 \xE2\x86\x92\r\n", -1, -1,
         "1 occurrence of \"ok\" replaced"},
        {"mixed: only the UTF-8 letter is replaced", "caf\xE9 caf\xC3\xA9\r\n", "é", "e", 0, "caf\xE9 cafe\r\n", -1, -1,
         "1 occurrence of \"é\" replaced"},
        {"mixed: a byte in a match goes back as itself", "caf\xE9 caf\xC3\xA9\r\n", "caf.", "[\\0]",
         Search_flag::Regular_expression, "[caf\xE9] [caf\xC3\xA9]\r\n", -1, -1, "2 occurrences of \"caf.\" replaced"},
        {"not UTF-8: every other byte stays", "\xFF\xFE ok \xC3\r\n", "ok", "OK", 0, "\xFF\xFE OK \xC3\r\n", -1, -1,
         "1 occurrence of \"ok\" replaced"},
        {"not UTF-8: a cut UTF-8 sequence is not the letter", "\xC3 \xE9\r\n", "é", nullptr, 0, "\xC3 \xE9\r\n", -1, -1,
         "\"é\" not found"},
    };
    for (const auto& c : cases) {
        const QString file = Work_file(QStringLiteral("TEXT.bas"), c.file);
        auto form = Start(file);
        dialogs.shown.clear();
        if (c.with == nullptr) {
            Find(*form, QString::fromUtf8(c.what), c.options);
            if (c.found_start >= 0) {
                EXPECT_EQ(Selection(*form), (QPair<int, int>{c.found_start, c.found_end})) << c.name;
            }
            Find_dialog(*form)->close();
        } else {
            TEdReplDlg* dialog = Replace_dialog_with(*form, QString::fromUtf8(c.what), QString::fromUtf8(c.with), false,
                                                     c.options);
            dialog->ReplaceAllButton->click();
            dialog->close();
        }
        EXPECT_EQ(Message_texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
        // Typing goes in as UTF-8, as the text is shown.
        Memo(*form).SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        // The event carries only the text "ü" and no key code, and it is sent straight to the
        // control, so neither a keyboard layout nor the focus plays a part.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ü"));
        QApplication::sendEvent(form->Control(), &key);
        ASSERT_TRUE(form->SaveButtonClick()) << c.name;
        // Compares the bytes on disk, so each row covers loading, editing and saving together. The
        // typed ü adds C3 BC at the end even where the file also holds bytes that are not UTF-8;
        // those must come out as they went in.
        EXPECT_EQ(test::Read_bytes(file), c.saved + "\xC3\xBC") << c.name;
        form->close();
    }
}

TEST_F(Editor_commands, TheReplaceDialogTabsFromTheTextToTheReplacementAndSaysTheCount) {
    auto form = Start_with("cat cat\r\n");
    Trigger(*form, Command::Replace1);
    TEdReplDlg* dialog = Replace_dialog(*form);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 2000));
    // The focus chain from the text to find.
    const QList<QWidget*> chain = {dialog->FindHistoryBox, dialog->ReplHistoryBox, dialog->UseCaseBox,
                                   dialog->WholeWordBox,   dialog->RegExBox,       dialog->PromptOnReplBox,
                                   dialog->FwdDirection,   dialog->OKButton,       dialog->ReplaceAllButton,
                                   dialog->CancelButton,   dialog->FindHistoryBox};
    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        // An editable box's line edit stands for the box.
        if (focus != nullptr && qobject_cast<QComboBox*>(focus->parentWidget()) != nullptr)
            return focus->parentWidget();
        return focus;
    };
    ASSERT_EQ(focused(), chain[0]);
    // A text to find enables OK and Replace All, which take the focus then.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cat"));
    // Starts at 1 because the focus is already on entry 0. The text was typed before the walk
    // since disabled buttons can't take the focus and Tab would pass over OK and Replace All.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(), chain[i]) << "Tab " << i << ": " << (focused() ? focused()->objectName().toStdString() : "none");
    }
    // What a user types: the text, Tab or Alt+E, the replacement, then
    // Replace All with the mouse.
    const struct {
        const char* name;
        Qt::Key to_replacement;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier}, {"the label's mnemonic", Qt::Key_E, Qt::AltModifier}};
    for (const auto& c : cases) {
        // Both cases use the same open dialog, so the text, the messages and the two boxes are
        // reset here; otherwise "dog dog" from the first case would leave nothing to replace.
        Memo(*form).Set_text_bytes("cat cat\r\n");
        dialogs.shown.clear();
        dialog->FindHistoryBox->setFocus();
        dialog->FindHistoryBox->lineEdit()->clear();
        dialog->ReplHistoryBox->lineEdit()->clear();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cat"));
        QTest::keyClick(QApplication::focusWidget(), c.to_replacement, c.modifiers);
        EXPECT_EQ(focused(), dialog->ReplHistoryBox) << c.name;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("dog"));
        QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
        EXPECT_EQ(Text(*form), QByteArray("dog dog\r\n")) << c.name;
        EXPECT_EQ(Message_texts(), QStringList{Replaced_count(2, "cat")}) << c.name;
    }
}

TEST_F(Editor_commands, EnterTakesTheTypedTextNotAnEntryOfTheHistory) {
    const struct {
        const char* name;
        bool replace_box;  // type into the replacement box (else the text to find)
        const char* typed;
        QByteArray after;  // the text after Enter (a case-sensitive Replace)
    } cases[] = {
        {"a prefix of an older search", false, "lin", "line 45 re LIN\r\n"},
        {"another case of an older search", false, "LIN", "line 45 lin re\r\n"},
        {"a prefix of an older replacement", true, "re", "line 45 re LIN\r\n"},
    };
    for (const auto& c : cases) {
        QDir().mkpath(QFileInfo(History_file_path()).absolutePath());
        // Must be written before the form starts, so the boxes open with these entries. It is
        // written again for each row, because closing the dialog in the row before stored that
        // row's texts too.
        test::Write_bytes(History_file_path(), "[FindHistory]\nline 4[5-9]\nlin\n\n[ReplaceHistory]\nreplaced\n\n");
        auto form = Start_with("line 45 lin LIN\r\n");
        Select(*form, 8, 8);
        Trigger(*form, Command::Replace1);
        TEdReplDlg* dialog = Replace_dialog(*form);
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 2000)) << c.name;
        ASSERT_EQ(dialog->FindHistoryBox->count(), 2) << c.name;
        dialog->UseCaseBox->setChecked(true);
        dialog->FindHistoryBox->lineEdit()->clear();
        dialog->ReplHistoryBox->lineEdit()->clear();
        if (c.replace_box) {
            // Keys are typed into the line edit, because completion acts on typing; setting the
            // text from code would not show the behaviour under test. The box that a row doesn't
            // test may be set directly.
            QTest::keyClicks(dialog->FindHistoryBox->lineEdit(), QStringLiteral("lin"));
            QTest::keyClicks(dialog->ReplHistoryBox->lineEdit(), QString::fromLatin1(c.typed));
            QTest::keyClick(dialog->ReplHistoryBox->lineEdit(), Qt::Key_Return);
        } else {
            dialog->ReplHistoryBox->setEditText(QStringLiteral("re"));
            QTest::keyClicks(dialog->FindHistoryBox->lineEdit(), QString::fromLatin1(c.typed));
            QTest::keyClick(dialog->FindHistoryBox->lineEdit(), Qt::Key_Return);
        }
        EXPECT_EQ(dialog->FindHistoryBox->currentText(), QString::fromLatin1(c.replace_box ? "lin" : c.typed)) << c.name;
        EXPECT_EQ(dialog->ReplHistoryBox->currentText(), QString::fromLatin1(c.replace_box ? c.typed : "re")) << c.name;
        const QByteArray& expected = c.after;
        EXPECT_EQ(Text(*form), expected) << c.name;
        dialog->close();
        form->close();
    }
}

TEST_F(Editor_commands, ReplaceAllKeepsTheBookmarksOnTheirLines) {
    auto form = Start_with("x\r\nx x\r\ny\r\nx\r\n");
    Memo(*form).setCursorPosition(2, 0);
    Memo(*form).Toggle_bookmark(3);
    Memo(*form).setCursorPosition(3, 0);
    Memo(*form).Toggle_bookmark(4);
    TEdReplDlg* dialog = Replace_dialog_with(*form, QStringLiteral("x"), QStringLiteral("longer"));
    // One x on the first line, two on the second and one on the last. The third line has none but
    // carries bookmark 3, and the lines before it grow, so a bookmark kept as a byte position
    // would end up on the wrong line.
    EXPECT_EQ(dialog->ReplaceAllButtonClick(), 4);
    EXPECT_EQ(Text(*form), QByteArray("longer\r\nlonger longer\r\ny\r\nlonger\r\n"));
    EXPECT_EQ(Memo(*form).Bookmark_line(3), 2);
    EXPECT_EQ(Memo(*form).Bookmark_line(4), 3);
}

TEST_F(Editor_commands, HistoriesKeepTwentyEntriesAndNeverALineBreak) {
    auto form = Start_with("text\r\n");
    Trigger(*form, Command::Find1);
    TEdFindDlg* dialog = Find_dialog(*form);
    for (int i = 0; i < 25; ++i) {
        dialog->FindHistoryBox->setEditText(QStringLiteral("t%1").arg(i));
        dialog->OKButton->click();
    }
    dialog->close();
    const QStringList history = form->History()->Find_History();
    // 25 texts go in and the newest 20 stay, t24 down to t5. The size is asserted before `first`
    // is used.
    ASSERT_EQ(history.size(), 20);
    EXPECT_EQ(history.first(), QStringLiteral("t24"));
    // A selection over two lines opens the dialog with its first line only
    // in the history file.
    Select(*form, 0, 6);
    Trigger(*form, Command::Find1);
    dialog->close();
    EXPECT_FALSE(test::Read_bytes(History_file_path()).contains("text\r\n\r\n"));
    for (const QString& entry : form->History()->Find_History())
        EXPECT_FALSE(entry.contains('\n'));
}

// --- Go to line ------------------------------------------------------------------

TEST_F(Editor_commands, GoToLineAcceptsOneToOnePastTheLastLine) {
    QByteArray ten;
    for (int i = 1; i <= 10; ++i)
        ten += "line " + QByteArray::number(i) + "\r\n";
    // Takes off the last CR LF, which would otherwise make an empty eleventh line. The text has
    // exactly 10 lines, and the dialog still accepts 11 as the end of the text.
    ten.chop(2);  // 10 lines
    auto form = Start_with(ten);
    auto* dialog = form->Forms().go_to_line;
    QStringList entries;
    QString shown;
    // Stands in for the dialog's modal loop; its result tells the command whether the user
    // accepted. It captures by reference, so the test changes `entries` between commands and the
    // same handler tries the new ones.
    dialogs.modal_handler = [&](QDialog& modal) {
        if (&modal != dialog)
            return false;
        dialog->show();  // FormShow
        shown = dialog->LineNumberBox->text();
        for (const QString& entry : entries) {
            // A refused entry leaves the dialog open, so the next one is tried in the same run, as
            // a user would correct it. The first accepted entry closes the dialog and ends the
            // loop.
            dialog->LineNumberBox->setText(entry);
            dialog->Button1->click();
            if (!dialog->isVisible())
                break;
        }
        // Both conditions are needed: with an empty list nothing is pressed and the dialog is
        // still visible, which counts as Cancel whatever `result` holds from the run before.
        const bool ok = dialog->result() == QDialog::Accepted && !dialog->isVisible();
        dialog->hide();
        return ok;
    };
    Memo(*form).setCursorPosition(3, 2);
    // 0 and 12 lie just outside the range, "3x" is not a number and the empty text is no entry at
    // all: four warnings. 7 is accepted and puts the caret at the start of the line with index 6.
    entries = {QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("3x"), QString(), QStringLiteral("7")};
    Trigger(*form, Command::Gotolinenumber1);
    EXPECT_EQ(shown, QStringLiteral("4"));
    const QString warning = QStringLiteral("Value must be between 1 and 11");
    EXPECT_EQ(Message_texts(), (QStringList{warning, warning, warning, warning}));
    int line = 0, column = 0;
    Memo(*form).getCursorPosition(&line, &column);
    EXPECT_EQ(line, 6);
    EXPECT_EQ(column, 0);
    EXPECT_FALSE(Memo(*form).hasSelectedText());
    // Line 11 is the end of the text.
    entries = {QStringLiteral("11")};
    Trigger(*form, Command::Gotolinenumber1);
    EXPECT_EQ(Memo(*form).Caret_position(), ten.size());
    // Cancel moves nothing.
    dialogs.shown.clear();
    entries = {};
    Memo(*form).setCursorPosition(1, 1);
    Trigger(*form, Command::Gotolinenumber1);
    Memo(*form).getCursorPosition(&line, &column);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 1);
}

TEST_F(Editor_commands, GoToLineCountsTheRowsOfWrappedLines) {
    auto form = Start_with("short\r\n" + QByteArray(300, 'w') + "\r\nthree\r\nfour\r\nfive\r\nsix\r\n");
    form->resize(600, 400);
    Memo(*form).setWrapMode(QsciScintilla::WrapCharacter);
    QCoreApplication::processEvents();
    const int wrapped_rows = int(Memo(*form).SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 1UL));
    // Without this the test could pass on a window wide enough for the 300 characters, where lines
    // and display rows are the same.
    ASSERT_GT(wrapped_rows, 1);
    auto* dialog = form->Forms().go_to_line;
    dialogs.modal_handler = [&](QDialog&) {
        dialog->LineNumberBox->setText(QStringLiteral("5"));
        dialog->Button1->click();
        return dialog->result() == QDialog::Accepted;
    };
    Trigger(*form, Command::Gotolinenumber1);
    int line = 0, column = 0;
    Memo(*form).getCursorPosition(&line, &column);
    EXPECT_EQ(line, 4);
    // Line 5 is display row 4 + the extra rows of line 2 (from 1).
    EXPECT_EQ(Memo(*form).Display_row_of_position(Memo(*form).Caret_position()) + 1, 4 + wrapped_rows);
}

// --- Fonts, properties, tools ------------------------------------------------------

TEST_F(Editor_commands, FontsAndPropertiesAreAppliedAndKept) {
    auto form = Start_with("\tx\r\n");
    QFont chosen(QStringLiteral("DejaVu Sans Mono"), 15);
    // One answer for each font command in order. The empty one is a cancelled dialog: it must
    // leave the gutter at 8 points but still counts as one of the three requests.
    dialogs.font_answers = {chosen, std::nullopt, QFont(QStringLiteral("DejaVu Sans"), 7)};
    Trigger(*form, Command::Font1);
    ASSERT_NE(Memo(*form).lexer(), nullptr);
    EXPECT_EQ(Memo(*form).lexer()->font(0).pointSize(), 15);
    Trigger(*form, Command::Linenumberfont1);  // cancelled
    EXPECT_EQ(Memo(*form).Gutter_font().pointSize(), 8);
    Trigger(*form, Command::Linenumberfont1);
    EXPECT_EQ(Memo(*form).Gutter_font().pointSize(), 7);
    EXPECT_EQ(dialogs.font_requests.size(), 3);

    // Fills in the dialog and returns true, as if OK had been pressed. Another dialog gets false,
    // so it would be cancelled and not changed by accident.
    dialogs.modal_handler = [](QDialog& dialog) {
        auto* properties = qobject_cast<Properties_dialog*>(&dialog);
        if (properties == nullptr)
            return false;
        EXPECT_EQ(properties->TabWidthBox->value(), 4);
        properties->TabWidthBox->setValue(8);
        properties->RightMarginBox->setValue(72);
        properties->UseTabsBox->setChecked(false);
        return true;
    };
    Trigger(*form, Command::Properties2);
    EXPECT_EQ(Memo(*form).tabWidth(), 8);
    EXPECT_EQ(Memo(*form).edgeColumn(), 72);
    EXPECT_FALSE(Memo(*form).indentationsUseTabs());
    // Kept in the settings store: a new editor starts with them, and every
    // document gets them.
    form->close();
    // The first editor is destroyed before the settings are read, so the values can only come from
    // the store and not from a form still alive.
    form.reset();
    const Editor_properties stored = Load_editor_properties();
    EXPECT_EQ(stored.tab_width, 8);
    EXPECT_EQ(stored.right_margin, 72);
    auto again = Start_with("y\r\n");
    // Adds a document made after the start, and `Memo` then gives that one. The checks below
    // therefore show that the stored settings also reach new documents, not only the file opened
    // at the start.
    again->NewButtonClick();
    EXPECT_EQ(Memo(*again).tabWidth(), 8);
    EXPECT_FALSE(Memo(*again).indentationsUseTabs());
    EXPECT_EQ(Memo(*again).lexer()->font(0).pointSize(), 15);
}

TEST_F(Editor_commands, ToolsStartWithTheirArgumentListsOrNameTheProgramThatFailed) {
    auto form = Start_with("x\r\n");
    // The space in the name is deliberate: the setting must quote the program as well, or the part
    // before the space would be taken as the program.
    const QString terminal = base + QStringLiteral("/my term");
    Write_logging_program(terminal, base + QStringLiteral("/term.log"));
    // Quoted parts stay one argument; nothing goes through a shell.
    ASSERT_TRUE(Write_setting(QStringLiteral("TOOLS"), QStringLiteral("TERMINAL"),
                              QStringLiteral("\"%1\" -b 9600 \"/dev/ttyS0; rm -rf x\" $HOME").arg(terminal)));
    Trigger(*form, Command::Terminal1);
    // The semicolon and "$HOME" arrive as they were written. A shell would have ended the command
    // at an unquoted semicolon and put in the home folder.
    EXPECT_EQ(Logged_arguments(base + QStringLiteral("/term.log")),
              (QStringList{"-b", "9600", "/dev/ttyS0; rm -rf x", "$HOME"}))
        << Message_texts().join('|').toStdString();
    ASSERT_TRUE(Write_setting(QStringLiteral("TOOLS"), QStringLiteral("CALCULATOR"), QStringLiteral("/nonexistent/calc")));
    Trigger(*form, Command::CalculatorItem);
    // The message names the setting that chooses the program.
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Problem Running /nonexistent/calc\r\n"
                                                          "The program is set by the key CALCULATOR in section [TOOLS] of \"%1\".")
                                               .arg(Settings_file_path())});
    // The build ships the help page in INC; without it the help command names it.
    EXPECT_TRUE(QFileInfo(QStringLiteral(QUARLO_TEST_BIN_DIR "/INC/QUARLO_HELP.html")).isFile());
    dialogs.shown.clear();
    Trigger(*form, Command::HelpMenuItem);
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Problem Running %1/INC/QUARLO_HELP.html\r\n"
                                                          "The program is set by the key HELP in section [TOOLS] of \"%2\".")
                                               .arg(base, Settings_file_path())});
    const QString viewer = base + QStringLiteral("/viewer");
    Write_logging_program(viewer, base + QStringLiteral("/help.log"));
    // Once HELP names a program, only the arguments in the setting are passed on: the log holds
    // "manual.pdf" and not the path of the help page.
    ASSERT_TRUE(Write_setting(QStringLiteral("TOOLS"), QStringLiteral("HELP"), viewer + QStringLiteral(" manual.pdf")));
    Trigger(*form, Command::HelpMenuItem);
    EXPECT_EQ(Logged_arguments(base + QStringLiteral("/help.log")), QStringList{QStringLiteral("manual.pdf")});
}

TEST_F(Editor_commands, HelpOpensTheShippedReferenceWithTheDesktopViewer) {
    auto form = Start_with("x\r\n");
    // With [TOOLS] HELP empty the language reference in INC goes to
    // xdg-open, as the only argument; a fake xdg-open first on PATH logs it.
    const QString inc = base + QStringLiteral("/INC");
    ASSERT_TRUE(QDir().mkpath(inc));
    const QString help_file = inc + QStringLiteral("/QUARLO_HELP.html");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUARLO_TEST_BIN_DIR "/INC/QUARLO_HELP.html"), help_file));
    const QString tools = base + QStringLiteral("/tools");
    ASSERT_TRUE(QDir().mkpath(tools));
    Write_logging_program(tools + QStringLiteral("/xdg-open"), base + QStringLiteral("/open.log"));
    ASSERT_TRUE(Write_setting(QStringLiteral("TOOLS"), QStringLiteral("HELP"), QString()));
    const QByteArray path = qgetenv("PATH");
    // The fake comes first and the old value follows, so other programs are still found. PATH
    // belongs to the whole process and is put back before the checks, so a failed check can't
    // leave it changed for later tests.
    qputenv("PATH", tools.toLocal8Bit() + ":" + path);
    Trigger(*form, Command::HelpMenuItem);
    const QStringList opened = Logged_arguments(base + QStringLiteral("/open.log"));
    qputenv("PATH", path);
    EXPECT_EQ(opened, QStringList{help_file}) << Message_texts().join('|').toStdString();
    EXPECT_TRUE(Message_texts().isEmpty());
}

TEST_F(Editor_commands, ATerminalThatCannotStartNamesItsSetting) {
    auto form = Start_with("x\r\n");
    // Out of the box, no terminal program is set: the first one looked for.
    ASSERT_TRUE(Write_setting(QStringLiteral("TOOLS"), QStringLiteral("TERMINAL"), QStringLiteral("/nonexistent/term")));
    Trigger(*form, Command::Terminal1);
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Problem Running /nonexistent/term\r\n"
                                                          "The program is set by the key TERMINAL in section [TOOLS] of \"%1\".")
                                               .arg(Settings_file_path())});
}

TEST_F(Editor_commands, TheAsciiTableShowsOnceAndCancelOrEscapeHidesIt) {
    auto form = Start_with("x\r\n");
    auto* table = form->Forms().ascii;
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->isVisible());
    Trigger(*form, Command::ASCIITable1);
    // The second command must show the same table again: the count of `TASCII` children below
    // stays at 1.
    Trigger(*form, Command::ASCIITable1);
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(table->isEnabled());
    EXPECT_EQ(form->findChildren<TASCII*>().size(), 1);
    EXPECT_FALSE(table->isModal());
    const QString text = table->ASCIIText->toPlainText();
    table->CancelButton->click();
    EXPECT_FALSE(table->isVisible());
    Trigger(*form, Command::ASCIITable1);
    // Showing the table again must not add its rows a second time.
    EXPECT_EQ(table->ASCIIText->toPlainText(), text);
    EXPECT_EQ(text.split('\n').size(), 263);
    // Split at the line ends, the entry at index 65 is the row of character 65, so no heading
    // comes before the rows. The columns are the character, its decimal code and its hex code, 41.
    EXPECT_EQ(text.split('\n')[65], QStringLiteral("A       65      41"));
    // Shown, the table has the keyboard: Escape, typed at once, hides it.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), table);
    // Asserted, because the key press below goes to whatever has the focus. Escape must reach the
    // table through its text box and hide the table alone, leaving the editor open.
    ASSERT_EQ(QApplication::focusWidget(), table->ASCIIText);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
