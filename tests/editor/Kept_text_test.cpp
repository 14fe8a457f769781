// What the user typed stays when the editor is asked to close, to preview a
// long text or to open a file too large for it, on the screen under a
// window manager (as Typed_keys_test runs it): Exit, by the menu or by the
// window's close button, asks before an edit of the assembler listing goes;
// a long preview shows its first page at once and closes on Escape; a file above the largest document is
// refused with a message while every other tab keeps its text.
#include "Editor_window_support.h"
#include "Editor_printer.h"
#include "Syntax_memo.h"
#include "TPreviewForm.h"
#include "Window_manager_support.h"
#include "source/Text_list.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace quarlo;

namespace {

constexpr char Kept_text_marker[] = "QUARLO_KEPT_TEXT_INNER";

TEST(Kept_text, UnderAWindowManager) { test::Run_under_window_manager(Kept_text_marker, "Kept_text_inner.*", 3); }

class Kept_text_inner : public test::Window_manager_window<Kept_text_marker> {
protected:
    // The text of every tab, in tab order (each tab shown in turn, the
    // shown one shown again at the end).
    static QList<QByteArray> Tab_texts(TEditorMainForm& form) {
        const int shown = form.Tabs()->currentIndex();
        QList<QByteArray> texts;
        for (int i = 0; i < form.Tabs()->count(); ++i) {
            form.Tabs()->setCurrentIndex(i);
            Settle();
            texts << form.Control()->Text_bytes();
        }
        form.Tabs()->setCurrentIndex(shown);
        Settle();
        return texts;
    }
};

// What the window manager sends when the user clicks the close button of a
// window's frame: WM_DELETE_WINDOW of the WM_PROTOCOLS the window takes.
void Click_close_button(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "not on the xcb platform";
    xcb_connection_t* connection = x11->connection();
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.winId());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// Two programs open, B's listing edited by the user in its window (or not),
// with both tabs still open or after Close All; then Exit, by File > Exit or
// by the close button. With an edit the question comes, the ordinary box
// the user's own command asks with: No keeps the editor open and the edit;
// Yes (to the question asked again) closes it. Without an edit nothing is
// asked and the editor closes.
TEST_F(Kept_text_inner, ExitAsksBeforeAnEditedListingGoes) {
    enum class Exit { Menu, Close_button };
    const struct {
        const char* name;
        bool edited;
        bool close_all;
        Exit exit;
    } rows[] = {
        {"an edit, tabs open, File > Exit", true, false, Exit::Menu},
        {"an edit, tabs open, the close button", true, false, Exit::Close_button},
        {"an edit, after Close All, File > Exit", true, true, Exit::Menu},
        {"an edit, after Close All, the close button", true, true, Exit::Close_button},
        {"no edit, tabs open, File > Exit", false, false, Exit::Menu},
        {"no edit, after Close All, the close button", false, true, Exit::Close_button},
    };
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        const QString a = Work_file(QStringLiteral("A%1.bas").arg(number), "END\r\n");
        const QString b = Work_file(QStringLiteral("B%1.bas").arg(number), "END\r\n");
        Work_file(QStringLiteral("B%1.ASM").arg(number), "\tclrw\r\n");
        auto form = Start(a);
        form->setGeometry(40, 40, 900, 600);
        ASSERT_TRUE(form->OpenFile(b));
        form->activateWindow();
        ASSERT_TRUE(test::Wait_for([&] { return form->isActiveWindow(); }, test::State_bound));
        form->ASMButtonClick();
        TASMList* listing = form->Forms().asm_list;
        ASSERT_TRUE(listing->isVisible());
        QString kept = listing->Text()->text();
        if (row.edited) {
            listing->activateWindow();
            ASSERT_TRUE(test::Wait_for([&] { return listing->isActiveWindow(); }, test::State_bound));
            listing->Text()->setFocus();
            QTest::keyClicks(listing->Text(), QStringLiteral("; mine"));
            kept = listing->Text()->text();
            ASSERT_EQ(kept, QStringLiteral("; mine\tclrw\r\n"));
        }
        if (row.close_all) {
            // A's tab shown as B's closes asks before the listing shows A's
            // file: No keeps the edit.
            dialogs.answers = {Message_answer::No, Message_answer::No};
            ASSERT_TRUE(form->CloseAll1Click());
            dialogs.answers.clear();
            ASSERT_EQ(form->Tabs()->count(), 0);
            ASSERT_EQ(listing->Text_modified(), row.edited);
            if (row.edited) {
                ASSERT_EQ(listing->Text()->text(), kept);
            }
        }
        const int tabs = form->Tabs()->count();
        const auto exit = [&] {
            if (row.exit == Exit::Menu)
                form->Action(Command::Exit1)->trigger();
            else
                Click_close_button(*form);
        };
        const auto asked = [&] { return !dialogs.shown.isEmpty() || !form->isVisible(); };
        dialogs.shown.clear();
        if (row.edited) {
            dialogs.answers = {Message_answer::No};
            exit();
            ASSERT_TRUE(test::Wait_for(asked, test::State_bound)) << "Exit did nothing";
            ASSERT_EQ(dialogs.shown.size(), 1) << "the editor closed without a question";
            EXPECT_EQ(dialogs.shown[0].kind, Message_kind::Confirmation);
            EXPECT_EQ(dialogs.shown[0].buttons, Message_buttons::Yes_no);
            EXPECT_FALSE(dialogs.shown[0].unasked) << "the user's own Exit asks with the ordinary box";
            EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("The assembler text has been changed\r\nDiscard the changes?"));
            Settle();
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->Tabs()->count(), tabs);
            EXPECT_EQ(listing->Text()->text(), kept);
            EXPECT_TRUE(listing->Text_modified());
            dialogs.shown.clear();
            dialogs.answers = {Message_answer::Yes};
        }
        exit();
        ASSERT_TRUE(test::Wait_for([&] { return !form->isVisible(); }, test::State_bound)) << "the editor stayed open";
        EXPECT_EQ(dialogs.shown.size(), row.edited ? 1 : 0) << Message_texts().join('|').toStdString();
    }
}

// A Print Preview of a long text shows its first page while the rest is
// still being measured, and Escape closes it at once: the measuring stops,
// the editor takes keys again and every tab keeps its text, the unsaved one
// too. Print pressed while pages are still measured measures the rest first
// with its progress box, whose Escape goes back to the preview.
TEST_F(Kept_text_inner, ALongPreviewShowsItsFirstPageAtOnceAndEscapeClosesIt) {
    QByteArray lines;
    for (int i = 0; i < 60000; ++i)
        lines += "    Count = Count + " + QByteArray::number(i % 97) + "   ' line " + QByteArray::number(i + 1) + "\r\n";
    const QString unsaved = Work_file(QStringLiteral("UNSAVED.bas"), "END\r\n");
    const QString long_file = Work_file(QStringLiteral("LONG.bas"), lines);
    auto form = Start(unsaved);
    form->setGeometry(40, 40, 900, 600);
    form->activateWindow();
    ASSERT_TRUE(test::Wait_for([&] { return form->isActiveWindow(); }, test::State_bound));
    Keyboard_in_text(*form);
    QTest::keyClicks(form->Control(), QStringLiteral("mine "));
    ASSERT_TRUE(form->OpenFile(long_file));
    Keyboard_in_text(*form);
    const QList<QByteArray> texts = Tab_texts(*form);
    ASSERT_EQ(texts, (QList<QByteArray>{"mine END\r\n", lines}));

    const struct {
        const char* name;
        bool print_first;
    } rows[] = {
        {"Escape in the preview", false},
        {"Print, Escape in its progress box, then Escape in the preview", true},
    };
    // The preview is run on the screen, as the user sees it; any other
    // dialog (the print dialog) would be cancelled.
    dialogs.modal_handler = [](QDialog& dialog) {
        return dialog.objectName() == "TPreviewForm" && dialog.exec() == QDialog::Accepted;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Preview_printer& pages = form->Preview_pages();
        enum class Stage { Preview, Progress, Back_in_preview, Closing };
        Stage stage = Stage::Preview;
        QString first_label;
        bool first_complete = true;
        int first_ink = 0;
        QString progress_text;
        bool back_complete = true;
        QStringList unexpected;
        bool progress_before_preview = false;
        QTimer watch;  // where the keyboard is, once each window holds it
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isActiveWindow())
                return;
            auto* preview = modal->objectName() == "TPreviewForm" ? qobject_cast<TPreviewForm*>(modal) : nullptr;
            auto* box = qobject_cast<QProgressDialog*>(modal);
            if (preview == nullptr && box == nullptr) {
                unexpected << modal->objectName() + " " + modal->windowTitle();
                modal->close();
                return;
            }
            if (stage == Stage::Preview && preview != nullptr) {
                first_complete = pages.Pagination_complete();
                first_label = preview->CurPageLabel->text();
                const QImage shown = preview->findChild<QWidget*>(QStringLiteral("PB1"))->grab().toImage();
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x)
                        first_ink += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
                if (row.print_first) {
                    stage = Stage::Progress;
                    QTimer::singleShot(0, preview->PrintBut, &QPushButton::click);
                } else {
                    stage = Stage::Closing;
                    test::Press_later(form.get(), Qt::Key_Escape, Qt::NoModifier);
                }
            } else if (stage == Stage::Preview && box != nullptr) {
                progress_before_preview = true;  // the preview waits for the whole pagination: stop it
                test::Press_later(form.get(), Qt::Key_Escape, Qt::NoModifier);
            } else if (stage == Stage::Progress && box != nullptr) {
                progress_text = box->labelText();
                stage = Stage::Back_in_preview;
                test::Press_later(form.get(), Qt::Key_Escape, Qt::NoModifier);
            } else if (stage == Stage::Back_in_preview && preview != nullptr) {
                back_complete = pages.Pagination_complete();
                stage = Stage::Closing;
                test::Press_later(form.get(), Qt::Key_Escape, Qt::NoModifier);
            }
        });
        watch.start();
        form->Action(Command::PreviewButton)->trigger();
        watch.stop();
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join('|').toStdString();
        EXPECT_FALSE(progress_before_preview) << "a progress box came before the preview";
        EXPECT_EQ(stage, Stage::Closing);
        EXPECT_FALSE(first_complete) << "the preview came only after the whole pagination";
        EXPECT_TRUE(first_label.startsWith(QStringLiteral("Page 1 of "))) << first_label.toStdString();
        EXPECT_GT(first_ink, 100) << "the first page was shown blank";
        if (row.print_first) {
            EXPECT_TRUE(progress_text.startsWith(QStringLiteral("Paginating page "))) << progress_text.toStdString();
            EXPECT_FALSE(back_complete) << "Escape did not stop the measuring for the print";
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Closed, the preview measures no more.
        const int measured = pages.Page_Count();
        QTest::qWait(300);
        EXPECT_EQ(pages.Page_Count(), measured);
        EXPECT_FALSE(pages.Pagination_complete());
        // The editor answers: a key typed into the text goes in.
        ASSERT_TRUE(test::Wait_for([&] { return form->isActiveWindow(); }, test::State_bound));
        Keyboard_in_text(*form);
        form->Control()->Set_selection_positions(0, 0);
        QTest::keyClicks(form->Control(), QStringLiteral("x"));
        EXPECT_EQ(form->Control()->Text_bytes(), "x" + lines);
        form->Control()->undo();
        EXPECT_EQ(Tab_texts(*form), texts);
    }
    dialogs.modal_handler = nullptr;
    EXPECT_EQ(dialogs.modal_shown, (QStringList{"TPreviewForm", "TPreviewForm"}));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    dialogs.answers = {Message_answer::No, Message_answer::No};  // closing: the unsaved text is not saved
    form->close();
}

// A file above the largest document (a sparse file, no bytes on disk),
// beside a tab with unsaved text: opened by the editor, handed by a later
// start of the editor, or grown on disk while open (the reload question,
// then Yes, or File > Open of the file open already): a message whose
// first line says that the file is above the limit, the editor runs on,
// and every tab keeps its text.
TEST_F(Kept_text_inner, AFileAboveTheLargestDocumentIsRefusedAndNoTextIsLost) {
    enum class Way { Open, Later_start, Reload_question, Open_again };
    const struct {
        const char* name;
        Way way;
    } rows[] = {
        {"opened", Way::Open},
        {"handed by a later start", Way::Later_start},
        {"grown on disk, reloaded on Yes", Way::Reload_question},
        {"grown on disk, opened again", Way::Open_again},
    };
    const qint64 too_large = qint64(Text_list::Max_text_file_bytes) + 1;
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        const QString unsaved = Work_file(QStringLiteral("MINE%1.bas").arg(number), "END\r\n");
        const QString big = Work_file(QStringLiteral("BIG%1.bas").arg(number), "' big\r\n");
        auto form = Start(unsaved);
        form->setGeometry(40, 40, 900, 600);
        form->activateWindow();
        ASSERT_TRUE(test::Wait_for([&] { return form->isActiveWindow(); }, test::State_bound));
        Keyboard_in_text(*form);
        QTest::keyClicks(form->Control(), QStringLiteral("mine "));
        const bool open_first = row.way == Way::Reload_question || row.way == Way::Open_again;
        if (open_first) {
            ASSERT_TRUE(form->OpenFile(big));
            Keyboard_in_text(*form);
            QTest::keyClicks(form->Control(), QStringLiteral("also "));
        }
        const QList<QByteArray> texts = Tab_texts(*form);
        QFile::resize(big, too_large);
        ASSERT_EQ(QFileInfo(big).size(), too_large);
        dialogs.shown.clear();
        switch (row.way) {
        case Way::Open: EXPECT_FALSE(form->OpenFile(big)); break;
        case Way::Later_start: EXPECT_FALSE(form->OpenFile(big, TEditorMainForm::Open_origin::Later_start)); break;
        case Way::Reload_question:
            dialogs.answers = {Message_answer::Yes};
            form->Check_files_on_disk();
            break;
        case Way::Open_again:
            dialogs.answers = {Message_answer::Yes};  // would reload, and close the tab first
            EXPECT_FALSE(form->OpenFile(big));
            break;
        }
        Settle();
        const QString refusal =
            QStringLiteral("File \"%1\" is larger than 64 MB, the largest file the editor opens").arg(big);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.shown.back().text, refusal);
        EXPECT_EQ(dialogs.shown.back().kind, Message_kind::Error);
        EXPECT_EQ(dialogs.shown.size(), row.way == Way::Reload_question ? 2 : 1) << Message_texts().join('|').toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Tab_texts(*form), texts);
        for (int i = 0; i < form->Document_count(); ++i) {
            const TFileObject* document = form->Document_of_tab(i);
            EXPECT_TRUE(i == form->Tabs()->currentIndex() ? document->Is_Modified(form->Control())
                                                          : document->Store_Is_Modified())
                << "tab " << i;
        }
        dialogs.shown.clear();
        dialogs.answers = {Message_answer::No, Message_answer::No};  // closing: nothing saved
        form->close();
    }
}

}  // namespace
