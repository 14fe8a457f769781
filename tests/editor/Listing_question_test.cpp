// The question before an edit of the assembler listing is dropped, on the
// screen under a window manager (as Typed_keys_test runs it): it comes up
// because of a tab change, a compile (F9) or the View item, not because of
// a key meant for it, so no typed key answers it; a click or Alt and a
// button's letter does.
#include "Editor_window_support.h"
#include "Syntax_memo.h"
#include "Window_manager_support.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <iterator>

using namespace quarlo;

namespace {

constexpr char Listing_question_marker[] = "QUARLO_LISTING_QUESTION_INNER";

TEST(Listing_question, IsAnsweredByNoTypedKeyUnderAWindowManager) {
    test::Run_under_window_manager(Listing_question_marker, "Listing_question_inner.*", 1);
}

class Listing_question_inner : public test::Window_manager_window<Listing_question_marker> {};

// The listing of the program shown is edited, then the question comes up
// by {a click on another tab, F9 in the listing, F2 (View > ASSEMBLER Data)
// bringing the hidden listing back}. Once it holds the keyboard, the keys
// that answer an ordinary box (Space, Return, y, n, Escape) come 100 ms,
// 400 ms and 1 s later: the question still stands, the listing keeps the
// edit and the question lists every key as not taken. Then the user
// answers: a click on No keeps the edit, a click on Yes or Alt+Y shows the
// program's assembler file.
TEST_F(Listing_question_inner, TakesNoTypedKeyWhateverBroughtItUp) {
    enum class Trigger { Tab_click, F9, View_item };
    using test::Answer;
    const struct {
        const char* name;
        Trigger trigger;
        Answer answer;
    } rows[] = {
        {"a click on another tab, then a click on No", Trigger::Tab_click, Answer::Click_no},
        {"F9, then a click on Yes", Trigger::F9, Answer::Click_yes},
        {"View > ASSEMBLER Data (F2), then Alt+Y", Trigger::View_item, Answer::Alt_y},
    };
    // A compiler that succeeds and writes only its result file.
    Write_script(base + QStringLiteral("/quarlo_cc"), "printf '16F84,10,2,\\r\\n' > \"${1%.*}.TNE\"\n");
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        const QString a = Work_file(QStringLiteral("A%1.bas").arg(number), "END\r\n");
        const QString b = Work_file(QStringLiteral("B%1.bas").arg(number), "END\r\n");
        Work_file(QStringLiteral("A%1.ASM").arg(number), "\tnop\r\n");
        Work_file(QStringLiteral("B%1.ASM").arg(number), "\tclrw\r\n");
        auto form = Start(a);
        form->setGeometry(40, 40, 900, 600);
        ASSERT_TRUE(form->OpenFile(b));
        form->activateWindow();
        ASSERT_TRUE(test::Wait_for([&] { return form->isActiveWindow(); }, test::State_bound));
        // B's listing, edited by the user in its window.
        form->ASMButtonClick();
        TASMList* listing = form->Forms().asm_list;
        ASSERT_TRUE(listing->isVisible());
        listing->activateWindow();
        ASSERT_TRUE(test::Wait_for([&] { return listing->isActiveWindow(); }, test::State_bound));
        listing->Text()->setFocus();
        QTest::keyClicks(listing->Text(), QStringLiteral("; mine"));
        const QString edited = listing->Text()->text();
        ASSERT_EQ(edited, QStringLiteral("; mine\tclrw\r\n"));
        if (row.trigger == Trigger::View_item) {
            // Hidden with F2 in the listing; the main window has the keyboard.
            QTest::keyClick(listing->windowHandle(), Qt::Key_F2);
            ASSERT_TRUE(test::Wait_for([&] { return !listing->isVisible() && form->isActiveWindow(); },
                                       test::State_bound));
        }
        Install_dialog_service(nullptr);

        test::Question question;
        test::Typed_then_answered user(row.answer);
        QString text_before_answer;
        const auto tick = [&] {
            user.Step(form.get(), question, [&] { text_before_answer = listing->Text()->text(); });
        };
        QString stuck;
        switch (row.trigger) {
        case Trigger::Tab_click: stuck = test::Click_tab_and_watch(*form, 0, question, tick); break;
        case Trigger::F9:
        case Trigger::View_item: {
            const Qt::Key key = row.trigger == Trigger::F9 ? Qt::Key_F9 : Qt::Key_F2;
            stuck = test::Watch_question(
                question, [&] { QTest::keyClick(QGuiApplication::focusWindow(), key); }, [&](qint64) { tick(); });
            break;
        }
        }
        Install_dialog_service(&dialogs);
        EXPECT_TRUE(stuck.isEmpty()) << stuck.toStdString();
        EXPECT_TRUE(user.up_before_answer) << "a typed key answered the question";
        EXPECT_EQ(user.asked, QStringLiteral("The assembler text has been changed\nDiscard the changes?"));
        EXPECT_EQ(text_before_answer, edited) << "the listing changed while the question was up";
        const QStringList listed = user.Listed();
        EXPECT_EQ(user.sign, Unasked_question_note(Unasked_keys_not_taken(listed.size(), listed)));
        EXPECT_TRUE(listing->isVisible());
        const QString program = row.trigger == Trigger::Tab_click ? a : b;
        ASSERT_EQ(form->Current()->File_Name, program);
        if (row.answer == Answer::Click_no) {
            EXPECT_EQ(listing->Text()->text(), edited);
        } else {
            EXPECT_EQ(listing->Text()->text(), row.trigger == Trigger::Tab_click ? QStringLiteral("\tnop\r\n")
                                                                                 : QStringLiteral("\tclrw\r\n"));
            EXPECT_FALSE(listing->Text_modified());
        }
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        // The edit that No kept is asked about once more as the editor
        // closes; Yes lets it close.
        if (row.answer == Answer::Click_no) dialogs.answers.append(Message_answer::Yes);
        form->close();
        EXPECT_EQ(Message_texts(), row.answer == Answer::Click_no
                                       ? QStringList{QStringLiteral("The assembler text has been changed\r\nDiscard the changes?")}
                                       : QStringList{});
        dialogs.shown.clear();
    }
}

}  // namespace
