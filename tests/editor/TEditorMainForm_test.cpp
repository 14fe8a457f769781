// The main window: start-up, documents and tabs, the close questions, saving
// with its back-up copy, the recent-files list and a screenshot.
#include "Editor_settings.h"
#include "Editor_test_support.h"
#include "Editor_window_support.h"
#include "Syntax_memo.h"
#include "TEdPersistent.h"
#include "TAboutForm.h"
#include "TEditorMainForm.h"
#include "Single_instance.h"
#include "TFileObject.h"

#include <Qsci/qscicommandset.h>

#include "TASMList.h"
#include "TDATAList.h"
#include "THEXList.h"
#include "TReport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <functional>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QUrl>

using namespace quarlo;

namespace {

class Main_window : public test::Editor_window {
protected:
    static QStringList Tab_texts(const TEditorMainForm& form) {
        QStringList texts;
        for (int i = 0; i < form.Tabs()->count(); ++i)
            texts << form.Tabs()->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"));
        return texts;
    }

    static QByteArray Text_of(const TEditorMainForm& form) { return form.Control()->Text_bytes(); }

    // The window's invariant: one document per tab, tab texts the file names,
    // and the current document is the one of the selected tab (or none
    // without tabs).
    static void Expect_consistent(const TEditorMainForm& form, const char* where) {
        ASSERT_EQ(form.Tabs()->count(), form.Document_count()) << where;
        for (int i = 0; i < form.Document_count(); ++i)
            EXPECT_EQ(form.Tabs()->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&")),
                      QFileInfo(form.Document_of_tab(i)->File_Name).fileName())
                << where << ", tab " << i;
        if (form.Document_count() == 0) {
            EXPECT_EQ(form.Current(), nullptr) << where;
            EXPECT_FALSE(form.Edit_area_visible()) << where;
        } else {
            EXPECT_EQ(form.Current(), form.Document_of_tab(form.Tabs()->currentIndex())) << where;
            EXPECT_TRUE(form.Edit_area_visible()) << where;
        }
    }

    static void Type(TEditorMainForm& form, const QString& text) {
        form.Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        form.Control()->insert(text);
        QCoreApplication::processEvents();
    }

    // Opens ONE.bas, TWO.bas and THREE.bas (each "old\r\n") and types "new"
    // at the end of each; their paths go to `paths`.
    void Open_three_modified(TEditorMainForm& form, QStringList& paths) {
        for (const char* name : {"ONE.bas", "TWO.bas", "THREE.bas"}) {
            paths << Work_file(QString::fromLatin1(name), "old\r\n");
            ASSERT_TRUE(form.OpenFile(paths.last()));
            Type(form, QStringLiteral("new"));
        }
    }

    static QString Modified_question(const QString& path) {
        return QStringLiteral("File \"%1\" has been modified\r\nSave changes ?").arg(path);
    }
};

TEST_F(Main_window, StartWithoutArgumentsLeavesOneNoNameTabAndWritesTheMruSection) {
    auto form = Start();
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("No_name.bas")});
    ASSERT_NE(form->Current(), nullptr);
    EXPECT_EQ(form->Current()->File_Name, QStringLiteral("No_name.bas"));
    EXPECT_TRUE(form->Edit_area_visible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("No_name.bas"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(test::Read_bytes(History_file_path()), QByteArray("[MRU]\r\n\r\n"));
    // The per-user settings file was seeded from the template.
    EXPECT_EQ(test::Read_bytes(Settings_file_path()), test::Read_bytes(Settings_template_path()));
    EXPECT_EQ(form->Panel_text(0), QStringLiteral("     1:   1"));
    EXPECT_EQ(form->Panel_text(1), QString());
    EXPECT_EQ(form->Panel_text(5), QStringLiteral(" Insert"));
}

TEST_F(Main_window, FileArgumentIsOpenedAsTheOnlyTab) {
    const QString path = Work_file(QStringLiteral("MAIN.bas"), "DEVICE 16F84\r\nEND\r\n");
    auto form = Start(path);
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("MAIN.bas")});
    EXPECT_EQ(Text_of(*form), QByteArray("DEVICE 16F84\r\nEND\r\n"));
    EXPECT_EQ(form->windowTitle(), path);
    EXPECT_EQ(form->Panel_text(1), QString());
    EXPECT_EQ(Read_setting(QStringLiteral("WORKING_DIRECTORY"), QStringLiteral("PATHNAME"), QString()), work);
}

TEST_F(Main_window, AMissingCommandLineFileIsReportedBesideTheUsualNewDocument) {
    test::Write_bytes(base + QStringLiteral("/INC/QUARIR_BOOT.EXE"), "#!/bin/sh\n");
    const QString missing = work + QStringLiteral("/GONE.bas");
    auto form = Start(missing);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Cannot Find or Open File\r\"%1\"").arg(missing));
    // The usual new document opens beside the message, as at a start
    // without a file.
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("No_name.bas")});
    EXPECT_TRUE(form->Edit_area_visible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("No_name.bas"));
    // The steps after the open still ran.
    EXPECT_TRUE(form->Action(Command::QUARLO_IR_Bootloader_Option)->isVisible());
    EXPECT_TRUE(form->Action(Command::QUARLO_IR_Bootloader_Option)->isEnabled());
}

TEST_F(Main_window, UntouchedNoNameInTheFirstTabGivesWayToAnOpenedFile) {
    const QString a = Work_file(QStringLiteral("A.bas"), "A\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "B\r\n");
    auto form = Start();
    ASSERT_TRUE(form->OpenFile(a));
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("A.bas")});
    form->NewButtonClick();
    ASSERT_TRUE(form->OpenFile(b));
    EXPECT_EQ(Tab_texts(*form), (QStringList{QStringLiteral("A.bas"), QStringLiteral("No_name.bas"), QStringLiteral("B.bas")}));
    EXPECT_EQ(form->Current(), form->Document_of_tab(2));
    EXPECT_EQ(form->Tabs()->currentIndex(), 2);
}

struct Answer_case {
    const char* name;
    Message_answer answer;
    int tabs_after;
    bool file_changed;
};

TEST_F(Main_window, CloseAsksAboutAModifiedDocument) {
    const Answer_case cases[] = {
        {"Cancel keeps the document and its text", Message_answer::Cancel, 1, false},
        {"No closes without saving", Message_answer::No, 0, false},
        {"Yes saves, then closes", Message_answer::Yes, 0, true},
    };
    for (const Answer_case& c : cases) {
        const QString path = Work_file(QStringLiteral("C.bas"), "old\r\n");
        auto form = Start(path);
        Type(*form, QStringLiteral("typed"));
        EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified")) << c.name;
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        form->Close1Click();
        ASSERT_EQ(dialogs.shown.size(), 1) << c.name;
        EXPECT_EQ(dialogs.shown[0].text, Modified_question(path)) << c.name;
        EXPECT_EQ(dialogs.shown[0].buttons, Message_buttons::Yes_no_cancel) << c.name;
        EXPECT_EQ(form->Tabs()->count(), c.tabs_after) << c.name;
        EXPECT_EQ(test::Read_bytes(path) != QByteArray("old\r\n"), c.file_changed) << c.name;
        if (c.tabs_after == 1) {
            EXPECT_EQ(Text_of(*form), QByteArray("old\r\ntyped")) << c.name;
        }
    }
}

TEST_F(Main_window, CloseAllAnswersYesNoCancelOnThreeModifiedDocuments) {
    QStringList paths;
    auto form = Start();
    ASSERT_NO_FATAL_FAILURE(Open_three_modified(*form, paths));
    form->Tabs()->setCurrentIndex(0);  // the user selects the first tab
    dialogs.answers = {Message_answer::Yes, Message_answer::No, Message_answer::Cancel};
    EXPECT_FALSE(form->CloseAll1Click());
    // Cancel ended Close All at once: three questions, the third document open.
    EXPECT_EQ(Message_texts(), (QStringList{Modified_question(paths[0]), Modified_question(paths[1]),
                                            Modified_question(paths[2])}));
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("THREE.bas")});
    Expect_consistent(*form, "after the cancelled Close All");
    EXPECT_EQ(Text_of(*form), QByteArray("old\r\nnew"));
    EXPECT_EQ(test::Read_bytes(paths[0]), QByteArray("old\r\nnew"));
    EXPECT_EQ(test::Read_bytes(paths[1]), QByteArray("old\r\n"));
    EXPECT_EQ(test::Read_bytes(paths[2]), QByteArray("old\r\n"));
}

TEST_F(Main_window, ClosingTheWindowAsksAboutTheLeftmostDocumentAndCancelKeepsTheRest) {
    QStringList paths;
    auto form = Start();
    ASSERT_NO_FATAL_FAILURE(Open_three_modified(*form, paths));
    dialogs.answers = {Message_answer::No, Message_answer::Cancel};
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Message_texts(), (QStringList{Modified_question(paths[0]), Modified_question(paths[1])}));
    EXPECT_EQ(Tab_texts(*form), (QStringList{QStringLiteral("TWO.bas"), QStringLiteral("THREE.bas")}));
    EXPECT_EQ(form->Tabs()->currentIndex(), 0);
    Expect_consistent(*form, "after the cancelled window close");
    EXPECT_EQ(Text_of(*form), QByteArray("old\r\nnew"));
    // The other document kept its text too.
    form->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Text_of(*form), QByteArray("old\r\nnew"));

    dialogs.shown.clear();
    dialogs.answers = {Message_answer::Yes, Message_answer::Yes};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(test::Read_bytes(paths[1]), QByteArray("old\r\nnew"));
    EXPECT_EQ(test::Read_bytes(paths[2]), QByteArray("old\r\nnew"));
    TEdPersistent history(History_file_path());
    EXPECT_EQ(history.MRU_List(), (QStringList{paths[2], paths[1], paths[0]}));
}

TEST_F(Main_window, ClosingTheWindowWithoutChangesAsksNothing) {
    auto form = Start(Work_file(QStringLiteral("A.bas"), "x\r\n"));
    Type(*form, QStringLiteral("y"));
    form->Control()->undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Panel_text(1), QString());
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(Main_window, SaveKeepsTheOldContentsInTheBakFile) {
    const QString path = Work_file(QStringLiteral("MAIN.bas"), "old line\r\n");
    auto form = Start(path);
    Type(*form, QStringLiteral("new\nline"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/MAIN.BAK")), QByteArray("old line\r\n"));
    EXPECT_EQ(test::Read_bytes(path), QByteArray("old line\r\nnew\r\nline"));
    EXPECT_EQ(form->Panel_text(1), QString());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(Main_window, AFailedBackUpStopsTheSaveAndSaveAsStillSaves) {
    const QString path = Work_file(QStringLiteral("MAIN.bas"), "old\r\n");
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/MAIN.BAK")));  // a folder in the way
    auto form = Start(path);
    Type(*form, QStringLiteral("new"));
    EXPECT_FALSE(form->SaveButtonClick());
    EXPECT_EQ(test::Read_bytes(path), QByteArray("old\r\n"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Error);
    EXPECT_TRUE(dialogs.shown[0].text.endsWith(
        QStringLiteral("\"%1\" has not been saved; Save As can save the text under another name.").arg(path)))
        << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    // Save As writes no back-up copy: the text goes to the new file.
    const QString other = work + QStringLiteral("/OTHER.bas");
    dialogs.save_answers = {other};
    ASSERT_TRUE(form->SaveAs1Click());
    EXPECT_EQ(test::Read_bytes(other), QByteArray("old\r\nnew"));
    EXPECT_EQ(test::Read_bytes(path), QByteArray("old\r\n"));
    EXPECT_EQ(form->Panel_text(1), QString());
}

TEST_F(Main_window, OpenCommandStartsInTheStoredWorkingFolderWithTheFilter) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    ASSERT_TRUE(Prepare_settings_file());
    ASSERT_TRUE(Write_setting(QStringLiteral("WORKING_DIRECTORY"), QStringLiteral("PATHNAME"), work));
    auto form = Start();
    dialogs.open_answers = {QString(), a};
    form->OpenButtonClick();  // cancelled
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("No_name.bas")});
    form->OpenButtonClick();
    ASSERT_EQ(dialogs.open_requests.size(), 2);
    EXPECT_EQ(dialogs.open_requests[0].folder, work);
    EXPECT_EQ(dialogs.open_requests[0].filter,
              QStringLiteral("TARNIC files|*.bas;|INCLUDE files|*.inc;|ASM files|*.asm;|TNC files|*.tnc;|All files|*.*"));
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("A.bas")});
}

TEST_F(Main_window, ReOpenOfANewDocumentEndsWithTheNotFoundMessage) {
    auto form = Start();
    form->ReOpenFileClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Cannot Find or Open File\r\"No_name.bas\""));
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("No_name.bas")});
}

TEST_F(Main_window, ARecentFilesItemOpensItsFile) {
    const QString a = Work_file(QStringLiteral("A&B.bas"), "a\r\n");
    auto form = Start(a);
    ASSERT_TRUE(form->Close1Click());
    const QList<QAction*> items = form->Reopen_menu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->data().toString(), a);
    items[0]->trigger();
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("A&B.bas")});
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\n"));
}

TEST_F(Main_window, EightBitTextComesBackByteForByte) {
    const QByteArray text("' \xA9 caf\xE9\r\nPRINT \"\xB0" "C\"\r\n");
    const QString path = Work_file(QStringLiteral("LATIN.bas"), text);
    auto form = Start(path);
    EXPECT_EQ(Text_of(*form), text);
    Type(*form, QStringLiteral("END"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(test::Read_bytes(path), text + "END");
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/LATIN.BAK")), text);
}

TEST_F(Main_window, AFileKeepsItsLineEndsAndANewFileIsWrittenWithLf) {
    const struct {
        const char* name;
        QByteArray file;
        QByteArray saved;  // after typing a line break and "X" at the end
    } cases[] = {
        {"LF", "A\nB\n", "A\nB\n\nX"},
        {"CR LF", "A\r\nB\r\n", "A\r\nB\r\n\r\nX"},
        {"CR", "A\rB\r", "A\rB\r\rX"},
        {"mixed, first LF", "A\nB\r\nC", "A\nB\nC\nX"},
        {"one line", "A", "A\nX"},
    };
    for (const auto& c : cases) {
        const QString path = Work_file(QStringLiteral("ENDS.bas"), c.file);
        auto form = Start(path);
        form->Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        // The control's own new-line command, as the Enter key gives it.
        form->Control()->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        Type(*form, QStringLiteral("X"));
        ASSERT_TRUE(form->SaveButtonClick()) << c.name;
        EXPECT_EQ(test::Read_bytes(path), c.saved) << c.name;
        form->close();
    }
    auto form = Start();
    Type(*form, QStringLiteral("A"));
    form->Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    form->Control()->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
    Type(*form, QStringLiteral("B"));
    dialogs.save_answers = {work + QStringLiteral("/NEW.bas")};
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/NEW.bas")), QByteArray("A\nB"));
}

TEST_F(Main_window, NewDocumentIsSavedThroughSaveAs) {
    auto form = Start();
    Type(*form, QStringLiteral("PRINT 1"));
    const QString target = work + QStringLiteral("/NEW");
    dialogs.save_answers = {target};
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(test::Read_bytes(target + QStringLiteral(".bas")), QByteArray("PRINT 1"));
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("NEW.bas")});
    EXPECT_EQ(form->windowTitle(), target + QStringLiteral(".bas"));
    ASSERT_EQ(dialogs.save_requests.size(), 1);
    EXPECT_EQ(dialogs.save_requests[0].filter, QStringLiteral("TARNIC files|*.bas;|INCLUDE files|*.inc;|All files|*.*"));
}

TEST_F(Main_window, AFailedSaveStopsTheCloseAndKeepsTheText) {
    QDir().mkpath(work + QStringLiteral("/sub"));
    const QString path = Work_file(QStringLiteral("sub/GONE.bas"), "old\r\n");
    auto form = Start(path);
    Type(*form, QStringLiteral("precious"));
    ASSERT_TRUE(QDir(work + QStringLiteral("/sub")).removeRecursively());
    dialogs.answers = {Message_answer::Yes};
    EXPECT_FALSE(form->Close1Click());
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].kind, Message_kind::Error);
    EXPECT_EQ(form->Tabs()->count(), 1);
    EXPECT_EQ(Text_of(*form), QByteArray("old\r\nprecious"));
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    // Closing the window is refused the same way.
    dialogs.shown.clear();
    dialogs.answers = {Message_answer::Yes};
    EXPECT_FALSE(form->close());
    EXPECT_EQ(form->Tabs()->count(), 1);
    EXPECT_EQ(Text_of(*form), QByteArray("old\r\nprecious"));
}

TEST_F(Main_window, SwitchingTabsKeepsTextUndoSelectionAndBookmarks) {
    const QString a = Work_file(QStringLiteral("A.bas"), "line 1\r\nline 2\r\nline 3\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "other\r\n");
    auto form = Start(a);
    ASSERT_TRUE(form->OpenFile(b));
    form->Tabs()->setCurrentIndex(0);  // the user selects A
    Syntax_memo* control = form->Control();
    control->insertAt(QStringLiteral("X"), 0, 0);
    control->Set_selection_positions(9, 13);
    control->markerAdd(1, 3);
    form->Tabs()->setCurrentIndex(1);  // to B
    EXPECT_EQ(Text_of(*form), QByteArray("other\r\n"));
    EXPECT_EQ(control->markerFindNext(0, 1 << 3), -1) << "A's bookmark must not show in B";
    EXPECT_FALSE(control->isUndoAvailable());
    control->insertAt(QStringLiteral("Y"), 0, 0);
    form->Tabs()->setCurrentIndex(0);  // back to A
    EXPECT_EQ(Text_of(*form), QByteArray("Xline 1\r\nline 2\r\nline 3\r\n"));
    EXPECT_EQ(control->Anchor_position(), 9);
    EXPECT_EQ(control->Caret_position(), 13);
    EXPECT_EQ(control->markerFindNext(0, 1 << 3), 1);
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    control->undo();
    EXPECT_EQ(Text_of(*form), QByteArray("line 1\r\nline 2\r\nline 3\r\n"));
    EXPECT_FALSE(control->Text_modified());
    form->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Text_of(*form), QByteArray("Yother\r\n"));
}

TEST_F(Main_window, RecentListHoldsTwentyNewestFilesAndNeverNoName) {
    auto form = Start();
    QStringList paths;
    for (int i = 0; i < 22; ++i) {
        paths << Work_file(QStringLiteral("F%1.bas").arg(i), "x\r\n");
        ASSERT_TRUE(form->OpenFile(paths.last()));
        ASSERT_TRUE(form->Close1Click());
    }
    form->NewButtonClick();
    ASSERT_TRUE(form->Close1Click());
    QStringList expected;
    for (int i = 21; i >= 2; --i)
        expected << paths[i];
    EXPECT_EQ(form->Recent(), expected);
    // The re-open menu shows the same entries.
    QStringList items;
    for (QAction* item : form->Reopen_menu()->actions())
        items << item->data().toString();
    EXPECT_EQ(items, expected);
    // A file already in the list keeps its place when closed again.
    ASSERT_TRUE(form->OpenFile(paths[10]));
    ASSERT_TRUE(form->Close1Click());
    EXPECT_EQ(form->Recent(), expected);
    EXPECT_FALSE(form->Recent().contains(QStringLiteral("No_name.bas")));
}

TEST_F(Main_window, RecentFilesAreAbsolutePathsThatOpenFromAnyFolder) {
    const QString a = Work_file(QStringLiteral("blink.bas"), "a\r\n");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    auto form = Start(QStringLiteral("blink.bas"));  // as typed on the command line
    EXPECT_EQ(form->Current()->File_Name, a);
    ASSERT_TRUE(form->Close1Click());
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    EXPECT_EQ(form->Recent(), QStringList{a});
    EXPECT_EQ(TEdPersistent(History_file_path()).Read_Section(QStringLiteral("[MRU]")), QStringList{a});
    form->Reopen_menu()->actions().first()->trigger();
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("blink.bas")});
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    QDir::setCurrent(before);
}

TEST_F(Main_window, OpenAndSaveAsDialogsStartInTheCurrentDocumentsFolder) {
    QDir().mkpath(work + QStringLiteral("/sub"));
    const QString in_sub = Work_file(QStringLiteral("sub/A.bas"), "a\r\n");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    auto form = Start();  // No_name and no stored working folder: the start folder
    ASSERT_TRUE(QDir::setCurrent(before));
    form->OpenButtonClick();
    dialogs.save_answers = {QString()};
    form->SaveAs1Click();
    ASSERT_TRUE(form->OpenFile(in_sub));
    form->OpenButtonClick();
    form->SaveAs1Click();
    ASSERT_EQ(dialogs.open_requests.size(), 2);
    ASSERT_EQ(dialogs.save_requests.size(), 2);
    EXPECT_EQ(dialogs.open_requests[0].folder, QDir(work).absolutePath());
    EXPECT_EQ(dialogs.save_requests[0].folder, QDir(work).absolutePath());
    EXPECT_EQ(dialogs.open_requests[1].folder, work + QStringLiteral("/sub"));
    EXPECT_EQ(dialogs.save_requests[1].folder, work + QStringLiteral("/sub"));
}

// Files changed by another program while they are open: the reload
// questions (a suite of its own, so that each test program run stays short).
class Files_changed_outside : public Main_window {
protected:
    // Opens the File menu with the mouse; the menu open.
    static QWidget* Open_file_menu(TEditorMainForm& form) {
        QMenuBar* bar = form.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions().first()).center());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return QApplication::activePopupWidget();
    }
    // Notes what the window shows behind each question asked from now on:
    // the current document, the selected tab, the text, the caption's file
    // and whether a menu is open.
    void Watch_behind_questions(const TEditorMainForm& form, QStringList& seen) {
        dialogs.while_shown = [&form, &seen](const Scripted_dialogs::Shown_message&) {
            seen << QStringLiteral("%1, tab %2, text %3, title %4, %5")
                        .arg(QFileInfo(form.Current()->File_Name).fileName())
                        .arg(form.Tabs()->currentIndex())
                        .arg(QString::fromLatin1(Text_of(form).trimmed()), QFileInfo(form.windowTitle()).fileName(),
                             QApplication::activePopupWidget() != nullptr ? "a menu open" : "no menu");
        };
    }
};

TEST_F(Files_changed_outside, AFileChangedOutsideIsOfferedForReloadWhenTheEditorIsActivatedAgain) {
    const QString a = Work_file(QStringLiteral("A.bas"), "mine\r\n");
    auto form = Start(a);
    Type(*form, QStringLiteral("typed"));
    test::Write_bytes(a, "theirs\n");
    const QString question =
        QStringLiteral("File \"%1\" has been changed outside the editor\r\n"
                       "The changes made in the editor can be brought back with Undo.\r\nDo you wish to reload it?")
            .arg(a);
    // Another window takes the focus, then the editor gets it back.
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    dialogs.answers = {Message_answer::No};
    form->activateWindow();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    form->Check_files_on_disk();  // where the platform gives no activation
    // No: asked once for this version; the editor's text stays, and saving
    // it asks before overwriting. The user did not ask for the question: it
    // is asked as one that no typed key answers (Typed_keys_test shows that
    // on the screen).
    EXPECT_EQ(Message_texts(), QStringList{question});
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].unasked);
    EXPECT_EQ(Text_of(*form), QByteArray("mine\r\ntyped"));
    form->Check_files_on_disk();
    EXPECT_EQ(dialogs.shown.size(), 1);
    // A newer outside version is asked about again; Yes reloads it (with its
    // own line ends) and Undo brings the editor's text back.
    test::Write_bytes(a, "theirs again\n");
    dialogs.answers = {Message_answer::Yes};
    form->Check_files_on_disk();
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(Text_of(*form), QByteArray("theirs again\n"));
    EXPECT_EQ(form->Panel_text(1), QString());
    form->Control()->undo();
    EXPECT_EQ(Text_of(*form), QByteArray("mine\r\ntyped"));
    form->Control()->redo();
    dialogs.shown.clear();
    Type(*form, QStringLiteral("X"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    EXPECT_EQ(test::Read_bytes(a), QByteArray("theirs again\nX"));
}

TEST_F(Files_changed_outside, DocumentsInOtherTabsAreAskedAboutWhereTheyAre) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "b\r\n");
    const QString c = Work_file(QStringLiteral("C.bas"), "c\r\n");
    auto form = Start(a);
    Type(*form, QStringLiteral("typed"));
    ASSERT_TRUE(form->OpenFile(c));
    ASSERT_TRUE(form->OpenFile(b));
    form->Control()->Set_selection_positions(1, 1);
    // A's and C's files change while B is shown; each question is asked
    // with B still shown, and B stays shown after them.
    test::Write_bytes(a, "new a\r\n");
    test::Write_bytes(c, "new c\n");
    QStringList behind;
    Watch_behind_questions(*form, behind);
    dialogs.answers = {Message_answer::Yes, Message_answer::No};
    form->Check_files_on_disk();
    dialogs.while_shown = nullptr;
    EXPECT_EQ(Message_texts(),
              (QStringList{QStringLiteral("File \"%1\" has been changed outside the editor\r\n"
                                          "The changes made in the editor can be brought back with Undo.\r\n"
                                          "Do you wish to reload it?").arg(a),
                           QStringLiteral("File \"%1\" has been changed outside the editor\r\n"
                                          "Do you wish to reload it?").arg(c)}));
    EXPECT_EQ(behind, (QStringList{"B.bas, tab 2, text b, title B.bas, no menu",
                                   "B.bas, tab 2, text b, title B.bas, no menu"}));
    EXPECT_EQ(form->Current()->File_Name, b);
    EXPECT_EQ(Text_of(*form), QByteArray("b\r\n"));
    EXPECT_EQ(form->Control()->Caret_position(), 1);
    EXPECT_EQ(form->Panel_text(1), QString());
    EXPECT_EQ(form->windowTitle(), b);
    Expect_consistent(*form, "after the questions");
    // Yes gave A the file's text (Undo brings the typed text back); No kept
    // C's text, which now counts as modified. Neither is asked about again.
    form->Tabs()->setCurrentIndex(0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Text_of(*form), QByteArray("new a\r\n"));
    EXPECT_EQ(form->Panel_text(1), QString());
    form->Control()->undo();
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\ntyped"));
    form->Tabs()->setCurrentIndex(1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Text_of(*form), QByteArray("c\r\n"));
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    EXPECT_EQ(dialogs.shown.size(), 2) << Message_texts().join('|').toStdString();
    Expect_consistent(*form, "after the tab changes");
}

TEST_F(Files_changed_outside, AMenuOpenedWithAStaleTabBehindLeavesTheUserOnTheirTab) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "b\r\n");
    auto form = Start(a);
    ASSERT_TRUE(form->OpenFile(b));
    Keyboard_in_text(*form);
    ASSERT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    test::Write_bytes(a, "new a\r\n");
    QStringList behind;
    Watch_behind_questions(*form, behind);
    // The user opens the File menu; the editor's activation checks the
    // files while it is open: nothing is asked over the menu, and the text
    // shown stays.
    QWidget* menu = Open_file_menu(*form);
    ASSERT_NE(menu, nullptr);
    form->Check_files_on_disk();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    EXPECT_EQ(form->Current()->File_Name, b);
    EXPECT_EQ(Text_of(*form), QByteArray("b\r\n"));
    // Closing the menu asks about A, with B shown, and leaves the user on B.
    dialogs.answers = {Message_answer::Yes};
    QTest::keyClick(menu, Qt::Key_Escape);
    if (QWidget* still_open = QApplication::activePopupWidget())
        QTest::keyClick(still_open, Qt::Key_Escape);  // the menu bar's own highlight
    Wait_for_message(3000);
    dialogs.while_shown = nullptr;
    ASSERT_EQ(Message_texts(),
              QStringList{QStringLiteral("File \"%1\" has been changed outside the editor\r\nDo you wish to reload it?").arg(a)});
    EXPECT_EQ(behind, QStringList{"B.bas, tab 1, text b, title B.bas, no menu"});
    EXPECT_EQ(form->Current()->File_Name, b);
    EXPECT_EQ(form->Tabs()->currentIndex(), 1);
    EXPECT_EQ(Text_of(*form), QByteArray("b\r\n"));
    EXPECT_EQ(form->windowTitle(), b);
    Expect_consistent(*form, "after the question");
    form->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(Text_of(*form), QByteArray("new a\r\n"));
}

TEST_F(Main_window, EveryMenuCommandIsEnabledWithADocumentOpen) {
    auto form = Start();
    // Every item of the menu bar and the two context menus (items whose
    // state follows the text, the settings or a running program are left out).
    const QStringList follow_state = {"Searchagain1", "PrintPreview1", "QUARLO_IR_Bootloader_Option",
                                      "Run_Program_Option", "PopUp_Menu_RUNLIST", "Undo1", "Redo1",
                                      "Cut1", "Copy1", "Paste1", "Delete1", "Cut2", "Copy2", "Paste2", "Delete2"};
    QList<QMenu*> menus = {form->Control_menu(), form->Tab_menu()};
    for (QAction* top : form->menuBar()->actions())
        menus << top->menu();
    int checked = 0;
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        for (QAction* item : menu->actions()) {
            if (item->menu() != nullptr)
                menus << item->menu();
            const QString name = item->objectName().isEmpty() && item->menu() != nullptr ? item->menu()->objectName()
                                                                                         : item->objectName();
            if (item->isSeparator() || name.isEmpty() || follow_state.contains(name))
                continue;
            ++checked;
            EXPECT_TRUE(item->isEnabled()) << name.toStdString();
        }
    }
    EXPECT_GT(checked, 60);
    for (const Command name : {Command::PrintButton, Command::PreviewButton, Command::NewButton, Command::CompileButton})
        EXPECT_TRUE(form->Action(name)->isEnabled()) << Command_name(name);
    // "Print Preview..." of the File menu is shown but never enabled; the
    // preview is the tool button's.
    EXPECT_TRUE(form->Action(Command::PrintPreview1)->isVisible());
    EXPECT_FALSE(form->Action(Command::PrintPreview1)->isEnabled());
}

TEST_F(Main_window, NulBytesAndBinaryBytesAreLoadedAndSavedWhole) {
    // Every byte value; CR and LF only as the file's CR LF line ends.
    QByteArray bytes("A\0B\r\n", 5);
    for (int value = 0; value < 256; ++value)
        if (value != '\r' && value != '\n')
            bytes += char(value);
    bytes += "\r\n";
    bytes += QByteArray("after the NUL\0\0 and more\r\n", 27);
    const QString path = Work_file(QStringLiteral("BINARY.bas"), bytes);
    auto form = Start(path);
    EXPECT_EQ(Text_of(*form), bytes);
    // A case change over the NUL bytes keeps them (and every other byte).
    form->Control()->Set_selection_positions(0, 3);
    form->Lower1Click();
    EXPECT_EQ(Text_of(*form).size(), bytes.size());
    EXPECT_EQ(Text_of(*form).left(3), QByteArray("a\0b", 3));
    form->Control()->undo();
    Type(*form, QStringLiteral("END"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(test::Read_bytes(path), bytes + "END");
    EXPECT_EQ(test::Read_bytes(work + QStringLiteral("/BINARY.BAK")), bytes);
    // A reload of a changed file keeps its NUL bytes too.
    const QByteArray theirs("X\0Y\r\n", 5);
    test::Write_bytes(path, theirs);
    dialogs.answers = {Message_answer::Yes};
    form->Check_files_on_disk();
    EXPECT_EQ(Text_of(*form), theirs);
}

TEST_F(Files_changed_outside, AFileChangedOutsideIsOfferedWhenTheTextTakesTheFocusAgain) {
    const QString a = Work_file(QStringLiteral("A.bas"), "mine\r\n");
    auto form = Start(a);
    Type(*form, QStringLiteral("typed"));
    test::Write_bytes(a, "theirs\n");
    dialogs.answers = {Message_answer::No};
    // The user clicks back into the text.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(form->Control(), &focus);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("File \"%1\" has been changed outside the editor").arg(a)));
    // Declined: the unsaved text stays, and the same version is not asked
    // about at the next focus.
    EXPECT_EQ(Text_of(*form), QByteArray("mine\r\ntyped"));
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    QCoreApplication::sendEvent(form->Control(), &focus);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(Files_changed_outside, AFileChangedOutsideIsOfferedWhenTheUserSwitchesToItsTab) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "b\r\n");
    const QString c = Work_file(QStringLiteral("C.bas"), "c\r\n");
    auto form = Start(a);
    ASSERT_TRUE(form->OpenFile(b));
    ASSERT_TRUE(form->OpenFile(c));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    const auto question = [](const QString& file) {
        return QStringLiteral("File \"%1\" has been changed outside the editor\r\nDo you wish to reload it?").arg(file);
    };
    // A's and B's files change while C is shown and the text keeps the
    // focus; the user clicks A's tab: A is asked about, and B is left until
    // it is shown.
    test::Write_bytes(a, "new a\r\n");
    test::Write_bytes(b, "new b\r\n");
    dialogs.answers = {Message_answer::Yes};
    form->Tabs()->setCurrentIndex(0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Message_texts(), QStringList{question(a)});
    EXPECT_EQ(form->Current()->File_Name, a);
    EXPECT_EQ(Text_of(*form), QByteArray("new a\r\n"));
    Expect_consistent(*form, "after the reload");
    dialogs.answers = {Message_answer::No};
    form->Tabs()->setCurrentIndex(1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Message_texts(), (QStringList{question(a), question(b)}));
    EXPECT_EQ(form->Current()->File_Name, b);
    EXPECT_EQ(Text_of(*form), QByteArray("b\r\n"));
}

// The user comes back to the editor by clicking the tab of a file that was
// changed meanwhile. The click reaches the window a moment after its
// activation, and the button may be held a while: the tab changes first,
// the question comes after the click, with the clicked tab shown, and after
// Yes that tab stays current and the next key goes into it.
TEST_F(Files_changed_outside, ATabClickThatBringsTheEditorBackLeavesTheClickedTabCurrentAfterTheQuestion) {
    const QString tt = Work_file(QStringLiteral("tt.bas"), "tt\r\n");
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    auto form = Start(tt);
    ASSERT_TRUE(form->OpenFile(a));
    Keyboard_in_text(*form);
    // Another window takes the keyboard; tt.bas changes meanwhile.
    QWidget other;
    other.show();
    other.activateWindow();
    Settle();
    ASSERT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    test::Write_bytes(tt, "new tt\r\n");
    QStringList behind;
    Watch_behind_questions(*form, behind);
    dialogs.answers = {Message_answer::Yes};
    // The click on tt.bas's tab: the window is activated, then the press
    // arrives; the button is held longer than the editor waits after an
    // activation.
    QWindow* window = form->windowHandle();
    const QPoint on_tab = form->Tabs()->mapTo(form.get(), form->Tabs()->tabRect(0).center());
    form->activateWindow();
    Settle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, on_tab);
    QDeadlineTimer held(3 * TEditorMainForm::Click_settle_ms);
    while (!held.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << "asked while the button was down: " << behind.join('|').toStdString();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, on_tab);
    Wait_for_message(5000);
    dialogs.while_shown = nullptr;
    EXPECT_EQ(Message_texts(),
              QStringList{QStringLiteral("File \"%1\" has been changed outside the editor\r\nDo you wish to reload it?").arg(tt)});
    EXPECT_EQ(behind, QStringList{"tt.bas, tab 0, text tt, title tt.bas, no menu"});
    Settle();
    EXPECT_EQ(form->Current()->File_Name, tt);
    EXPECT_EQ(form->Tabs()->currentIndex(), 0);
    EXPECT_EQ(Text_of(*form), QByteArray("new tt\r\n"));
    Expect_consistent(*form, "after the question");
    // The next key goes into tt.bas, and A.bas is left as it was.
    form->Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_X);
    EXPECT_EQ(Text_of(*form), QByteArray("new tt\r\nx"));
    form->Tabs()->setCurrentIndex(1);
    Settle();
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\n"));
    EXPECT_EQ(form->Panel_text(1), QString());
}

TEST_F(Files_changed_outside, AFileDeletedBehindItsTabIsToldOnTheTabChangeKeptModifiedAndAskedAboutAtExit) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "b\r\n");
    auto form = Start(a);
    ASSERT_TRUE(form->OpenFile(b));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    const QString told =
        QStringLiteral("File \"%1\" has been deleted outside the editor\r\nThe text is kept as modified: Save writes it back.")
            .arg(a);
    // A is deleted while B is shown; the user clicks A's tab.
    ASSERT_TRUE(QFile::remove(a));
    form->Tabs()->setCurrentIndex(0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Message_texts(), QStringList{told});
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\n"));
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    // Told once; Save writes the text back.
    form->Tabs()->setCurrentIndex(1);
    form->Tabs()->setCurrentIndex(0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown.size(), 1);
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(test::Read_bytes(a), QByteArray("a\r\n"));
    EXPECT_EQ(form->Panel_text(1), QString());
    // B is deleted behind its tab and the editor is closed at once: the
    // save question says so, and Cancel keeps the editor open with B's text.
    dialogs.shown.clear();
    ASSERT_TRUE(QFile::remove(b));
    dialogs.answers = {Message_answer::Cancel};
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Message_texts(),
              QStringList{QStringLiteral("File \"%1\" has been deleted outside the editor\r\nSave changes ?").arg(b)});
    EXPECT_EQ(form->Tabs()->count(), 1);  // A, unmodified, was closed before
    EXPECT_EQ(form->Current()->File_Name, b);
    EXPECT_EQ(Text_of(*form), QByteArray("b\r\n"));
    dialogs.answers = {Message_answer::Yes};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(test::Read_bytes(b), QByteArray("b\r\n"));
}

// A file deleted behind its tab together with its folder: Save cannot write
// it back there, so the notice points to Save As, which keeps the text.
TEST_F(Files_changed_outside, AFileDeletedWithItsFolderIsToldThatSaveAsKeepsIt) {
    QDir().mkpath(work + QStringLiteral("/gone"));
    const QString a = Work_file(QStringLiteral("gone/A.bas"), "a\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "b\r\n");
    auto form = Start(a);
    ASSERT_TRUE(form->OpenFile(b));
    Settle();
    ASSERT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    ASSERT_TRUE(QDir(work + QStringLiteral("/gone")).removeRecursively());
    form->Tabs()->setCurrentIndex(0);
    Settle();
    EXPECT_EQ(Message_texts(),
              QStringList{QStringLiteral("File \"%1\" has been deleted outside the editor\r\nIts folder is gone too: the "
                                         "text is kept as modified, and Save As saves it under another name.")
                              .arg(a)});
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\n"));
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    // Save As keeps the text elsewhere.
    const QString kept = work + QStringLiteral("/A.bas");
    dialogs.save_answers = {kept};
    ASSERT_TRUE(form->SaveAs1Click());
    EXPECT_EQ(test::Read_bytes(kept), QByteArray("a\r\n"));
    EXPECT_EQ(form->Current()->File_Name, kept);
}

TEST_F(Files_changed_outside, AfterEscapeLeavesTheMenuBarAndAReloadQuestionTheKeysGoToTheText) {
    const QString a = Work_file(QStringLiteral("A.bas"), "mine\r\n");
    auto form = Start(a);
    Keyboard_in_text(*form);
    Type(*form, QStringLiteral("typed"));
    test::Write_bytes(a, "theirs\r\n");
    // The user opens the File menu and closes it with Escape, which leaves
    // the keyboard on the menu bar; the reload question then comes (Yes).
    QWidget* menu = Open_file_menu(*form);
    ASSERT_NE(menu, nullptr);
    form->Check_files_on_disk();
    dialogs.answers = {Message_answer::Yes};
    QTest::keyClick(menu, Qt::Key_Escape);
    Wait_for_message(3000);
    ASSERT_EQ(dialogs.shown.size(), 1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Text_of(*form), QByteArray("theirs\r\n"));
    EXPECT_EQ(QApplication::focusWidget(), form->Control());
    // Ctrl+Z, as the question says, brings the editor's text back, and
    // typing goes into the text.
    QTest::keyClick(form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text_of(*form), QByteArray("mine\r\ntyped"));
    form->Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(form->windowHandle(), Qt::Key_X);
    EXPECT_EQ(Text_of(*form), QByteArray("mine\r\ntypedx"));
}

TEST_F(Main_window, TheLineNumberGutterIsAsWideAsTheLastLineNumberNeeds) {
    // The numbers are drawn this many pixels clear of the gutter's right edge.
    constexpr long number_padding = 3;
    QByteArray lines;
    for (int i = 1; i < 99999; ++i)
        lines += "X\r\n";
    lines += "X";  // line 99,999, with no line end after it
    auto form = Start(Work_file(QStringLiteral("LONG.bas"), lines));
    Syntax_memo* control = form->Control();
    ASSERT_EQ(control->lines(), 99999);
    const auto gutter = [&] { return long(control->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL)); };
    const auto width_of = [&](const char* number) {
        return long(control->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                           (unsigned long)QsciScintillaBase::STYLE_LINENUMBER, number));
    };
    const long at_99999 = gutter();
    EXPECT_GE(at_99999, width_of("99999") + number_padding);
    // One line more: the six digits of 100000 fit whole.
    control->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    control->insert(QStringLiteral("\r\n"));
    ASSERT_EQ(control->lines(), 100000);
    EXPECT_GE(gutter(), width_of("100000") + number_padding);
    EXPECT_GT(gutter(), at_99999);
    // Each text has the gutter its lines need, across a change of tab too.
    const long at_100000 = gutter();
    ASSERT_TRUE(form->OpenFile(Work_file(QStringLiteral("SHORT.bas"), "END\r\n")));
    EXPECT_EQ(gutter(), at_99999);
    form->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(gutter(), at_100000);
    control->undo();
    EXPECT_EQ(gutter(), at_99999);
}

TEST_F(Main_window, StatusPanelsAreWideEnoughForTheirTextsInTheFontInUse) {
    const QString source = Work_file(QStringLiteral("PROG.bas"), "DEVICE 16F877A\r\nEND\r\n");
    Work_file(QStringLiteral("PROG.TNE"), "16F877A,65535,9999,\r\n");
    auto form = Start(source);
    ASSERT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F877A"));
    // Every panel shows its text whole; the device panel also a longer
    // device name than the one shown.
    const QStringList longest = {QString::asprintf("%6d:%4d", 999999, 9999), QStringLiteral("Modified"),
                                 QStringLiteral("DEVICE 18LF46K22"), QStringLiteral("CODE 65535"),
                                 QStringLiteral("RAM 9999"), QStringLiteral(" Overwrite")};
    for (int i = 0; i < 6; ++i) {
        auto* panel = form->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
        ASSERT_NE(panel, nullptr);
        const int room = panel->contentsRect().width();
        EXPECT_GE(room, panel->fontMetrics().horizontalAdvance(form->Panel_text(i))) << i;
        EXPECT_GE(room, panel->fontMetrics().horizontalAdvance(longest[i])) << i;
    }
}

TEST_F(Main_window, CtrlShiftZRedoesAsCtrlYDoes) {
    auto form = Start(Work_file(QStringLiteral("A.bas"), "a\r\n"));
    form->activateWindow();
    form->Control()->setFocus();
    for (const QKeySequence& redo : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        Type(*form, QStringLiteral("X"));
        QTest::keySequence(form->Control(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        EXPECT_EQ(Text_of(*form), QByteArray("a\r\n")) << redo.toString().toStdString();
        QTest::keySequence(form->Control(), redo);
        EXPECT_EQ(Text_of(*form), QByteArray("a\r\nX")) << redo.toString().toStdString();
        form->Control()->undo();
    }
}

TEST_F(Main_window, ToolButtonsShowThemeIconsOrPicturesOfTheirOwnWithTheirTips) {
    const QStringList names = {"NewButton",    "OpenButton",   "SaveButton",    "PrintButton",
                               "PreviewButton", "CutButton",   "CopyButton",    "PasteButton",
                               "UndoButton",   "RedoButton",   "IndentButton",  "UndentButton",
                               "CompileButton", "ProgramButton", "DownloadButton", "ASMButton"};
    const QString theme_before = QIcon::themeName();
    const QStringList paths_before = QIcon::themeSearchPaths();
    // A desktop theme that has only an "edit-cut" icon, a red square.
    const QString themes = folder.filePath(QStringLiteral("icons"));
    QDir().mkpath(themes + QStringLiteral("/quarlo-test/24x24/actions"));
    test::Write_bytes(themes + QStringLiteral("/quarlo-test/index.theme"),
                      "[Icon Theme]\nName=quarlo-test\nDirectories=24x24/actions\n\n"
                      "[24x24/actions]\nSize=24\nType=Fixed\n");
    QPixmap red(24, 24);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(themes + QStringLiteral("/quarlo-test/24x24/actions/edit-cut.png")));
    QIcon::setThemeSearchPaths({themes});
    QIcon::setThemeName(QStringLiteral("quarlo-test"));
    const std::unique_ptr<void, std::function<void(void*)>> restore(this, [&](void*) {
        QIcon::setThemeName(theme_before);
        QIcon::setThemeSearchPaths(paths_before);
    });
    auto form = Start();

    QList<QImage> pictures;
    for (const QString& name : names) {
        QAction* action = test::Action_named(*form, name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_FALSE(action->toolTip().isEmpty()) << name.toStdString();
        const QImage picture = action->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        int painted = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                painted += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(painted, 20) << name.toStdString();
        pictures << picture;
    }
    // Each button has a picture of its own; the theme's icon is taken.
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << names[i].toStdString() << " " << names[j].toStdString();
    const QImage cut = pictures[names.indexOf(QStringLiteral("CutButton"))];
    EXPECT_EQ(QColor(cut.pixel(12, 12)), QColor(Qt::red));
    EXPECT_EQ(form->Action(Command::CutButton)->toolTip(), QStringLiteral("Cut selection to clipboard"));
}

TEST_F(Main_window, TheFindReplaceAndGoToLineDialogsHaveOnlyTheCloseButton) {
    auto form = Start(Work_file(QStringLiteral("A.bas"), "a\r\n"));
    const auto& windows = form->Forms();
    for (QWidget* dialog : std::initializer_list<QWidget*>{windows.find, windows.replace, windows.go_to_line}) {
        ASSERT_NE(dialog, nullptr);
        const std::string class_name = dialog->objectName().toStdString();
        const Qt::WindowFlags flags = dialog->windowFlags();
        // The window manager is told exactly which border icons to show.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << class_name;
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << class_name;
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << class_name;
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << class_name;
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << class_name;
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint)) << class_name;
        // At the size of its contents: nothing to maximise.
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << class_name;
        EXPECT_EQ(dialog->size(), dialog->maximumSize()) << class_name;
        dialog->close();
    }
}

TEST_F(Main_window, ResultWindowsAreToolWindowsOfTheMainWindowAndTheirMarksFollowThem) {
    auto form = Start(Work_file(QStringLiteral("A.bas"), "a\r\n"));
    const auto& windows = form->Forms();
    for (auto [window, item_name] : {std::pair<QWidget*, Command>{windows.asm_list, Command::ShowAsm},
                                     std::pair<QWidget*, Command>{windows.hex, Command::ShowHEX},
                                     std::pair<QWidget*, Command>{windows.data, Command::ShowData},
                                     std::pair<QWidget*, Command>{windows.report, Command::ShowReport}}) {
        QAction* item = form->Action(item_name);
        ASSERT_NE(window, nullptr);
        const std::string class_name = window->objectName().toStdString();
        // A tool window of the main window: the window manager keeps it
        // above the main window (transient for it), framed and closable.
        EXPECT_EQ(window->windowType(), Qt::Tool) << class_name;
        EXPECT_EQ(window->parentWidget(), form.get()) << class_name;
        EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint) << class_name;
        EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint) << class_name;
        item->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isVisible()) << class_name;
        EXPECT_TRUE(item->isChecked()) << class_name;
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), form->windowHandle()) << class_name;
        // A click in the text does not change what is shown or marked.
        form->activateWindow();
        form->Control()->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isVisible()) << class_name;
        EXPECT_TRUE(item->isChecked()) << class_name;
        window->close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->isVisible()) << class_name;
        EXPECT_FALSE(item->isChecked()) << class_name;
        item->trigger();
        window->hide();
        EXPECT_FALSE(item->isChecked()) << class_name;
    }
}

TEST_F(Main_window, MenuKeysReachTheMainWindowFromTheResultWindows) {
    auto form = Start(Work_file(QStringLiteral("A.bas"), "a\r\n"));
    QAction* asm_item = form->Action(Command::ShowAsm);
    QWidget* listing = form->Forms().asm_list;
    QWidget* program = form->Forms().hex;
    QWidget* eeprom = form->Forms().data;
    // The window itself is the active one (a tool window also counts as
    // active while its main window is, which would prove nothing here).
    auto activate = [](QWidget* window) {
        window->activateWindow();
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
    };
    asm_item->trigger();
    ASSERT_TRUE(activate(listing));
    // F4 and F6 from the listing window show the memory windows.
    QTest::keyClick(listing, Qt::Key_F4);
    EXPECT_TRUE(program->isVisible());
    EXPECT_TRUE(form->Action(Command::ShowHEX)->isChecked());
    ASSERT_TRUE(activate(program));
    QTest::keyClick(program, Qt::Key_F6);
    EXPECT_TRUE(eeprom->isVisible());
    // F2 from the EEPROM window hides the listing; Ctrl+F from it opens the
    // find dialog of the main window.
    ASSERT_TRUE(activate(eeprom));
    QTest::keyClick(eeprom, Qt::Key_F2);
    EXPECT_FALSE(listing->isVisible());
    EXPECT_FALSE(asm_item->isChecked());
    ASSERT_TRUE(activate(eeprom));
    QTest::keyClick(eeprom, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(form->Forms().find->isVisible());
    form->Forms().find->close();
}

TEST_F(Main_window, TheReportAfterAFailedCompileLeavesTheStatusBarInView) {
    const QString source = Work_file(QStringLiteral("BAD.bas"), "FROB\r\n");
    Work_file(QStringLiteral("BAD.TNE"), "ERROR\r\n\tError in line 1: FROB\r\n");
    auto form = Start();
    // The main window fills the work area, as when maximised.
    const QRect area = form->screen()->availableGeometry();
    form->setGeometry(area);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->OpenFile(source));
    auto* report = form->Forms().report;
    ASSERT_TRUE(report->isVisible());
    auto* bar = form->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    const QRect status(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_FALSE(report->frameGeometry().intersects(status))
        << report->frameGeometry().y() << "+" << report->frameGeometry().height() << " over " << status.y();
    EXPECT_GT(report->height(), 0);
    EXPECT_EQ(report->Lines(), QStringList{QStringLiteral("\tError in line 1: FROB")});
    // Shown again from the View menu, it stays clear of the status bar.
    form->showReportClick();
    form->showReportClick();
    ASSERT_TRUE(report->isVisible());
    EXPECT_FALSE(report->frameGeometry().intersects(status));
}

TEST_F(Main_window, AboutShowsTheNameAndVersion) {
    auto form = Start();
    QStringList shown;
    dialogs.modal_handler = [&](QDialog& dialog) {
        if (auto* about = qobject_cast<TAboutForm*>(&dialog))
            shown = about->Lines();
        return true;
    };
    form->Action(Command::About1)->trigger();
    EXPECT_EQ(dialogs.modal_shown, QStringList{QStringLiteral("TAboutForm")});
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown.mid(0, 4), (QStringList{"QUARLO+ Compiler", "Version 2.0",
                                            "BASIC compiler for the 12, 14 and 16-bit core devices",
                                            "Written by Ned Harlowe."}));
    EXPECT_TRUE(shown.contains(QStringLiteral("quarlo_ide " QUARLO_VERSION)));
    EXPECT_TRUE(shown.contains(QStringLiteral("Brackwood")));
}

TEST_F(Main_window, TheAboutBoxShowsEveryTextWholeInTheFontsInUse) {
    auto form = Start();
    int checked = 0;
    dialogs.modal_handler = [&](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            ++checked;
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString();
            const QRect place(label->mapTo(&dialog, QPoint(0, 0)), label->size());
            EXPECT_EQ(place.intersected(dialog.rect()).width(), label->width()) << label->text().toStdString();
        }
        dialog.hide();
        return true;
    };
    form->Action(Command::About1)->trigger();
    EXPECT_EQ(checked, 6);
}

TEST_F(Main_window, EmptyRecentListShowsOnlyTheHiddenNoEntriesItem) {
    auto form = Start();
    const QList<QAction*> items = form->Reopen_menu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), QStringLiteral("<No entries>"));
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(items[0]->isVisible());
}

TEST_F(Main_window, AFailedOpenLeavesEveryDocumentAsItWas) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    auto form = Start(a);
    Type(*form, QStringLiteral("typed"));
    const QString missing = work + QStringLiteral("/MISSING.bas");
    EXPECT_FALSE(form->OpenFile(missing));
    EXPECT_FALSE(form->OpenFile(work));  // a folder
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("A.bas")});
    Expect_consistent(*form, "after the failed opens");
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\ntyped"));
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(test::Read_bytes(a), QByteArray("a\r\ntyped"));
}

TEST_F(Main_window, ReloadEndsWhenItsCloseIsCancelled) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    auto form = Start(a);
    Type(*form, QStringLiteral("typed"));
    dialogs.answers = {Message_answer::Yes, Message_answer::Cancel};
    EXPECT_FALSE(form->OpenFile(a));
    EXPECT_EQ(Message_texts(), (QStringList{QStringLiteral("File \"%1\" is already open\rDo you wish to reload ?").arg(a),
                                            Modified_question(a)}));
    EXPECT_FALSE(dialogs.shown[0].unasked);  // the user's own Open
    EXPECT_EQ(Tab_texts(*form), QStringList{QStringLiteral("A.bas")});
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\ntyped"));
}

TEST_F(Main_window, ReloadAfterNoReadsTheFileAgainAsTheLastTab) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    const QString b = Work_file(QStringLiteral("B.bas"), "b\r\n");
    auto form = Start(a);
    ASSERT_TRUE(form->OpenFile(b));
    form->Tabs()->setCurrentIndex(0);
    Type(*form, QStringLiteral("typed"));
    dialogs.answers = {Message_answer::Yes, Message_answer::No};
    ASSERT_TRUE(form->OpenFile(a));
    EXPECT_EQ(Tab_texts(*form), (QStringList{QStringLiteral("B.bas"), QStringLiteral("A.bas")}));
    Expect_consistent(*form, "after the reload");
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\n"));
}

TEST_F(Main_window, SaveAsOntoAFileOpenInAnotherTabIsRefused) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    auto form = Start(a);
    Type(*form, QStringLiteral("unsaved"));
    form->NewButtonClick();
    Type(*form, QStringLiteral("other text"));
    dialogs.save_answers = {a};
    EXPECT_FALSE(form->SaveAs1Click());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Error);
    EXPECT_EQ(test::Read_bytes(a), QByteArray("a\r\n"));
    EXPECT_EQ(Tab_texts(*form), (QStringList{QStringLiteral("A.bas"), QStringLiteral("No_name.bas")}));
    Expect_consistent(*form, "after the refused Save As");
    EXPECT_EQ(form->Current(), form->Document_of_tab(1));
    form->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\nunsaved"));
}

TEST_F(Main_window, TwoPathsDifferingInCaseAreTwoDocuments) {
    const QString lower = Work_file(QStringLiteral("main.bas"), "lower\r\n");
    const QString upper = Work_file(QStringLiteral("MAIN.bas"), "upper\r\n");
    auto form = Start(lower);
    ASSERT_TRUE(form->OpenFile(upper));
    EXPECT_EQ(Tab_texts(*form), (QStringList{QStringLiteral("main.bas"), QStringLiteral("MAIN.bas")}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(Main_window, ADroppedFileIsOpenedNotInsertedAndTheWorkingFolderStays) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    QDir().mkpath(work + QStringLiteral("/drop"));
    const QString dropped = Work_file(QStringLiteral("drop/D.bas"), "dropped\r\n");
    auto form = Start(a);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Control()->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Control()->viewport(), &drop);
    EXPECT_EQ(Tab_texts(*form), (QStringList{QStringLiteral("A.bas"), QStringLiteral("D.bas")}));
    EXPECT_EQ(Text_of(*form), QByteArray("dropped\r\n"));
    form->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(Text_of(*form), QByteArray("a\r\n"));
    EXPECT_EQ(Read_setting(QStringLiteral("WORKING_DIRECTORY"), QStringLiteral("PATHNAME"), QString()), work);
}

TEST_F(Main_window, ClosingTheLastTabHidesTheEditArea) {
    auto form = Start(Work_file(QStringLiteral("A.bas"), "a\r\n"));
    ASSERT_TRUE(form->Close1Click());
    EXPECT_FALSE(form->Edit_area_visible());
    EXPECT_EQ(form->Current(), nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("QUARLO+ Compiler"));
    EXPECT_FALSE(form->Action(Command::CompileButton)->isVisible());
    EXPECT_FALSE(form->Action(Command::Save1)->isVisible());
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(Main_window, MenuShortcutsAreNotTakenByTheControlsKeys) {
    auto form = Start();
    for (const Command id : {Command::SelectAll1, Command::Upper1, Command::Lower1, Command::Capitalise1, Command::Find1,
                             Command::Replace1, Command::Searchagain1, Command::Gotolinenumber1, Command::Open1,
                             Command::Save1, Command::SaveAs1, Command::CompileBASIC, Command::ShowReport,
                             Command::Closepage1}) {
        const char* name = Command_name(id);
        QAction* action = form->Action(id);
        ASSERT_FALSE(action->shortcut().isEmpty()) << name;
        EXPECT_EQ(form->Control()->standardCommands()->boundTo(action->shortcut()[0].toCombined()), nullptr)
            << name << " " << action->shortcut().toString().toStdString();
    }
}

TEST_F(Main_window, EveryWindowIsCreatedWithItsCaptionAndResultWindowsGetADefaultSize) {
    auto form = Start();
    const auto& w = form->Forms();
    const struct {
        QWidget* window;
        const char* name;  // its object name, the class name
        const char* caption;
    } windows[] = {
        {w.find, "TEdFindDlg", "Find text..."}, {w.replace, "TEdReplDlg", "Find and replace text..."},
        {w.go_to_line, "TGotoLineDialog", "Go to line number"}, {w.asm_list, "TASMList", "ASSEMBLER Listing"},
        {w.programmer_path, "TProgPath", "Programmer Directory Path"}, {w.hex, "THEXList", "Program Data"},
        {w.report, "TReport", "Compiler Report"}, {w.epic_path, "TEPICPath", "Find EPIC Directory Path"},
        {w.data, "TDATAList", "Eeprom Data"}, {w.about, "TAboutForm", "QUARLO+"}, {w.ascii, "TASCII", "ASCII Table"},
        {w.bootloader_path, "TBootloader_Parameters", "Bootloader Directory Path"},
        {w.meloader_path, "TFind_MELOADER", "Find MELOADER Directory Path"},
        {w.wait, "TDummy_Virtual_Form", "Initiate Virtual Machine"},
    };
    for (const auto& [window, name, caption] : windows) {
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(name));
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(caption)) << name;
        EXPECT_TRUE(window->isHidden()) << name;
    }
    ASSERT_NE(w.parsers, nullptr);
    // The template holds 0 for every bound: the windows still get a usable size.
    for (const QWidget* window : std::initializer_list<const QWidget*>{w.asm_list, w.hex, w.data, w.report}) {
        const std::string name = window->objectName().toStdString();
        const QRect bounds = window->geometry();
        EXPECT_GE(bounds.width(), 200) << name;
        EXPECT_GE(bounds.height(), 100) << name;
        EXPECT_FALSE(window->isEnabled()) << name;
    }
    // The two memory windows, shown together, do not open on top of each
    // other: program data left of the screen's centre, EEPROM data right.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LT(w.hex->geometry().left(), w.data->geometry().left());
    EXPECT_LE(w.hex->geometry().right(), area.center().x());
    EXPECT_TRUE(area.contains(w.data->geometry())) << "the EEPROM window is kept on the screen";
    // Where the screen has room for both, they stand apart.
    const QRect hex = Stored_window_bounds(QStringLiteral("CODE"), QStringLiteral("HEX"), QSize(300, 300),
                                           Default_place::Left_of_centre);
    const QRect data = Stored_window_bounds(QStringLiteral("EEPROM"), QStringLiteral("DATA"), QSize(300, 100),
                                            Default_place::Right_of_centre);
    EXPECT_FALSE(hex.intersects(data));
    EXPECT_NEAR(hex.center().y(), area.center().y(), 1);
    EXPECT_NEAR(data.center().y(), area.center().y(), 1);
}

TEST_F(Main_window, TheAboutBoxIsBorderlessAndOkOrEscapeClosesIt) {
    auto form = Start();
    TAboutForm* about = form->Forms().about;
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(about->isModal());
    QStringList results;
    int shown = 0;
    dialogs.modal_handler = [&](QDialog& dialog) {
        EXPECT_EQ(&dialog, about);
        dialog.show();
        QCoreApplication::processEvents();
        if (shown++ == 0)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            about->Ok_button()->click();
        results << QString::number(dialog.result()) + (dialog.isVisible() ? " shown" : " hidden");
        return dialog.result() == QDialog::Accepted;
    };
    form->About1Click();
    form->About1Click();
    EXPECT_EQ(results, (QStringList{"0 hidden", "1 hidden"}));
}

TEST_F(Main_window, StoredWindowBoundsAreUsedWhenTheyHoldASize) {
    ASSERT_TRUE(Prepare_settings_file());
    ASSERT_TRUE(Write_setting_integer(QStringLiteral("EDITOR"), QStringLiteral("ASM_WIDTH"), 333));
    ASSERT_TRUE(Write_setting_integer(QStringLiteral("EDITOR"), QStringLiteral("ASM_HEIGHT"), 222));
    ASSERT_TRUE(Write_setting_integer(QStringLiteral("EDITOR"), QStringLiteral("ASM_LEFT"), 10));
    ASSERT_TRUE(Write_setting_integer(QStringLiteral("EDITOR"), QStringLiteral("ASM_TOP"), 20));
    EXPECT_EQ(Stored_window_bounds(QStringLiteral("EDITOR"), QStringLiteral("ASM"), QSize(640, 480)),
              QRect(10, 20, 333, 222));
    ASSERT_TRUE(Write_setting_integer(QStringLiteral("EDITOR"), QStringLiteral("ASM_HEIGHT"), 0));
    EXPECT_EQ(Stored_window_bounds(QStringLiteral("EDITOR"), QStringLiteral("ASM"), QSize(640, 480)).size(),
              QSize(640, 480));
}

// Stored bounds that do not lie on the screen (a hand-edited or foreign
// TNC.INI) are kept to it: the window fits inside the work area with room
// for its frame, so its title bar can be reached.
TEST_F(Main_window, StoredWindowBoundsAreKeptToTheScreen) {
    ASSERT_TRUE(Prepare_settings_file());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        long width, height, left, top;
    };
    const Case cases[] = {
        {"a window larger than any screen", 32767, 32767, 0, 0},
        {"a place far off the screen", 300, 200, 30000, 30000},
        {"a window past the right edge", 300, 200, area.right() - 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::pair<const char*, long> keys[] = {
            {"ASM_WIDTH", c.width}, {"ASM_HEIGHT", c.height}, {"ASM_LEFT", c.left}, {"ASM_TOP", c.top}};
        for (const auto& [key, value] : keys)
            ASSERT_TRUE(Write_setting_integer(QStringLiteral("EDITOR"), QString::fromLatin1(key), value));
        const QRect bounds = Stored_window_bounds(QStringLiteral("EDITOR"), QStringLiteral("ASM"), QSize(640, 480));
        EXPECT_TRUE(area.contains(bounds)) << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x"
                                           << bounds.height();
        EXPECT_GT(bounds.top(), area.top()) << "room above for the title bar";
    }
}

// The number of distinct colours in a region: a blank area, a caret and
// the edge line give a handful; drawn (antialiased, highlighted) text many.
int Colours(const QImage& image, const QRect& region) {
    const QRect inside = region.intersected(image.rect());
    QSet<QRgb> colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

// The window as a user sees it with a BASIC file open: the file's name on
// its tab, the tab drawn, and the program's text drawn in the editor's text
// area (right of its margins); the image is kept for review.
TEST_F(Main_window, ScreenshotOfTheMainWindowWithABasicFile) {
    QByteArray program = test::Read_bytes(QStringLiteral(QUARLO_TEST_SOURCE_DIR "/tests/editor/highlight/styles.bas"));
    const QString path = Work_file(QStringLiteral("BLINK.bas"), program);
    auto form = Start(path);
    form->resize(1000, 560);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QImage shot = form->grab().toImage();
    ASSERT_EQ(shot.size(), form->size());

    QTabBar* tabs = form->Tabs();
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_GE(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("BLINK.bas"));
    const QRect tab(tabs->mapTo(form.get(), tabs->tabRect(tabs->currentIndex()).topLeft()),
                    tabs->tabRect(tabs->currentIndex()).size());
    EXPECT_GT(Colours(shot, tab), 8) << "the tab's name is drawn";

    Syntax_memo* control = form->Control();
    ASSERT_TRUE(control->isVisible());
    int margins = 0;
    for (int margin = 0; margin < control->margins(); ++margin) margins += control->marginWidth(margin);
    QWidget* view = control->viewport();
    const QPoint corner = view->mapTo(form.get(), QPoint(margins, 0));
    const QRect text_area(corner, QSize(view->width() - margins, view->height()));
    ASSERT_GT(text_area.width(), 100);
    EXPECT_GT(Colours(shot, text_area), 16) << "the program's text is drawn";

    const QString folder = QStringLiteral(QUARLO_TEST_ARTIFACTS_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/editor-main.png")));
}

class Without_settings : public test::Editor_environment {
protected:
    bool With_settings_template() const override { return false; }
};

TEST_F(Without_settings, MissingTncIniGivesTheFatalMessage) {
    EXPECT_FALSE(Check_settings_file());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("FATAL ERROR!"));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Could not Find TNC.INI\rMake sure it is in the INC folder and is "
                                                    "not Write Protected\rThe Compiler will now Close"));
    EXPECT_EQ(dialogs.shown[0].buttons, Message_buttons::Ok_cancel);
    EXPECT_FALSE(QFile::exists(Settings_file_path()));
}

TEST_F(Without_settings, AnExistingPerUserSettingsFileIsEnough) {
    QDir().mkpath(QFileInfo(Settings_file_path()).absolutePath());
    test::Write_bytes(Settings_file_path(), "[PROGRAMMER]\r\nTYPE=OTHER\r\n");
    EXPECT_TRUE(Check_settings_file());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(Read_setting(QStringLiteral("PROGRAMMER"), QStringLiteral("TYPE"), QStringLiteral("EPIC")),
              QStringLiteral("OTHER"));
}

TEST_F(Main_window, ALaterStartHandsOverItsFilesAndARefusedOneIsSaidInTheRunningEditor) {
    const QString a = Work_file(QStringLiteral("A.bas"), "mine\r\n");
    auto form = Start(a);
    Single_instance instance;  // the editor's own instance name
    ASSERT_TRUE(instance.Check_Single_Instance());
    form->Serve_later_starts(instance);
    Type(*form, QStringLiteral("typed"));
    // The later start names a missing file and the file open here.
    QProcess editor;
    editor.setProgram(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_ide"));
    editor.setArguments({QStringLiteral("GONE.bas"), a});
    editor.setWorkingDirectory(work);
    dialogs.answers = {Message_answer::Ok, Message_answer::No};
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(10000));
    QDeadlineTimer bound(15000);
    while ((editor.state() != QProcess::NotRunning || dialogs.shown.size() < 2) && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(editor.exitCode(), 1);
    EXPECT_EQ(Message_texts(), (QStringList{QStringLiteral("Cannot Find or Open File\r\"%1/GONE.bas\"").arg(work),
                                            QStringLiteral("File \"%1\" is already open\rDo you wish to reload ?").arg(a)}));
    // The editor asks as it comes to the front, while the user may be
    // typing elsewhere: no typed key answers the question.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].unasked);
    // No keeps the unsaved text.
    EXPECT_EQ(form->Document_count(), 1);
    EXPECT_EQ(Text_of(*form), QByteArray("mine\r\ntyped"));
}

}  // namespace
