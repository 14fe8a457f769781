// Keys the user types on while a box comes up, under a window manager (an X
// server with openbox, the editor on the xcb platform, its boxes on the
// screen): the keys typed before a box could be read never answer it; the
// reload question, which the user never asked for, is answered by no typed
// key at all and lists the keys it did not take. The outer test starts the
// server and the window manager and runs this program again, as the inner
// tests, on that display; it is skipped when Xvfb or openbox is missing.
#include "Editor_window_support.h"
#include "Syntax_memo.h"
#include "Window_manager_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <iterator>
#include <memory>

using namespace quarlo;

namespace {

constexpr char Typed_keys_marker[] = "QUARLO_TYPED_KEYS_INNER";

TEST(Typed_keys, NeverAnswerAQuestionUnderAWindowManager) {
    test::Run_under_window_manager(Typed_keys_marker, "Typed_keys_inner.*", 2);
}

class Typed_keys_inner : public test::Window_manager_window<Typed_keys_marker> {
protected:
    // The box a click brought up, as the test follows it.
    struct Question {
        QPointer<QMessageBox> box;
        bool seen = false;
        QElapsedTimer holding;  // since it took the keyboard

        void Look() {
            if (!seen)
                if (auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); modal != nullptr) {
                    box = modal;
                    seen = true;
                }
            if (seen && !box.isNull() && !holding.isValid() && box->isActiveWindow())
                holding.start();
        }
        bool Over() const { return seen && box.isNull(); }
    };

    // Presses the mouse on a tab, lets the button come up 150 ms later, and
    // runs `tick` every 20 ms until the box the click brought up has closed.
    // A box still up 20 s after the press is closed (No), so that a fault
    // ends the test instead of holding it; the text returned then says what
    // was seen ("" when all went as it should).
    QString Click_tab_and_watch(TEditorMainForm& form, int tab, Question& question, const std::function<void()>& tick) {
        QWindow* window = form.windowHandle();
        const QPoint on_tab = form.Tabs()->mapTo(&form, form.Tabs()->tabRect(tab).center());
        QElapsedTimer since_press;
        bool released = false;
        QString stuck;
        QTimer ticker;
        ticker.setInterval(20);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            question.Look();
            if (question.Over())
                return;
            if (!released && since_press.elapsed() >= 150) {
                // The button comes up; the question may come now.
                released = true;
                QTimer::singleShot(0, &form,
                                   [&] { QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, on_tab); });
            }
            if (question.seen && since_press.elapsed() >= 20000) {
                const QWindow* keyboard = QGuiApplication::focusWindow();
                stuck = QStringLiteral("still up 20 s after the click: active %1, held %2 ms, keyboard in \"%3\"")
                            .arg(question.box->isActiveWindow())
                            .arg(question.holding.isValid() ? question.holding.elapsed() : -1)
                            .arg(keyboard == nullptr ? QStringLiteral("nothing") : keyboard->title());
                question.box->done(QMessageBox::No);
                return;
            }
            tick();
        });
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, on_tab);
        since_press.start();
        ticker.start();
        EXPECT_TRUE(test::Wait_for([&] { return question.Over(); }, test::State_bound)) << "no question";
        ticker.stop();
        Settle();
        return stuck;
    }

    // Presses a key where the keyboard is, from a timer event of its own, as
    // the X server's keys come one by one: a key after which a question
    // opens (the question waits in a loop of its own) holds up no later key.
    // `before` runs first, with the window that has the keyboard.
    static void Press_later(QObject* context, Qt::Key key, Qt::KeyboardModifiers modifiers,
                            const std::function<bool()>& before = [] { return true; }) {
        QTimer::singleShot(0, context, [key, modifiers, before] {
            QWindow* keyboard = QGuiApplication::focusWindow();
            if (keyboard != nullptr && before())
                QTest::keyClick(keyboard, key, modifiers);
        });
    }

    // Two files open, the second shown and active; the first one's tab is
    // then clicked.
    std::unique_ptr<TEditorMainForm> Start_two(const QString& a, const QString& b,
                                               const std::function<void(TEditorMainForm&)>& in_a = {}) {
        auto form = Start(a);
        form->setGeometry(40, 40, 900, 600);
        form->activateWindow();
        EXPECT_TRUE(test::Wait_for([&] { return form->isActiveWindow(); }, test::State_bound));
        form->Control()->setFocus();
        if (in_a)
            in_a(*form);
        EXPECT_TRUE(form->OpenFile(b));
        form->Control()->setFocus();
        Settle();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        return form;
    }
};

// The user clicks the tab of a file that was deleted outside the editor and
// types on: the keys go where the keyboard is, as the X server sends them
// (into the text, then to the window that has the focus). The notice about
// the file comes when the click is over; the keys typed before it took the
// keyboard went into the text, and those typed in its first moments are
// dropped: none answers it, though Space would press its button. A key
// pressed once the notice has been up a while answers it.
TEST_F(Typed_keys_inner, KeysTypedBeforeAQuestionCouldBeReadNeverAnswerIt) {
    const QString a = Work_file(QStringLiteral("A.bas"), "a\r\n");
    auto form = Start_two(a, Work_file(QStringLiteral("B.bas"), "b\r\n"));
    ASSERT_TRUE(QFile::remove(a));
    Install_dialog_service(nullptr);  // the boxes on the screen from here on
    Question question;
    bool answer_posted = false;
    bool answered = false;    // the answer reached the notice
    int typed_into_text = 0;  // keys typed while no notice was up
    int typed_at_box = 0;     // keys typed while it was up
    const auto press = [&](bool answer) {
        Press_later(form.get(), Qt::Key_Space, Qt::NoModifier, [&, answer] {
            question.Look();
            if (answer)
                answered = !question.box.isNull();
            else
                ++(question.seen ? typed_at_box : typed_into_text);
            return true;
        });
    };
    const QString stuck = Click_tab_and_watch(*form, 0, question, [&] {
        if (answer_posted)
            return;
        if (question.holding.isValid() && question.holding.elapsed() >= Message_key_settle_ms + 300) {
            press(true);
            answer_posted = true;
        } else if (!question.holding.isValid() || question.holding.elapsed() < Message_key_settle_ms / 3) {
            // Typed on into the first moment of the notice (well before it
            // could count a key, however late a busy machine delivers them).
            press(false);
        }
    });
    Install_dialog_service(&dialogs);
    EXPECT_TRUE(stuck.isEmpty()) << stuck.toStdString();
    EXPECT_TRUE(answered) << "a key typed before the notice could be read answered it";
    EXPECT_GT(typed_into_text, 0) << "no key typed before the notice came";
    EXPECT_GT(typed_at_box, 0) << "no key typed as the notice came";
    ASSERT_EQ(form->Current()->File_Name, a);
    // The keys typed before the notice are in the text, which is kept,
    // modified.
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray(typed_into_text, ' ') + "a\r\n");
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    dialogs.answers = {Message_answer::No, Message_answer::No};
    form->close();
}

// The reload question, brought up by a click on the tab of a file another
// program changed while the user types on into its modified text (a key
// each 100 ms). Once the question holds the keyboard, the keys that would
// answer an ordinary box (Space, Return, y, n, Escape) come 100 ms, 400 ms
// and 1 s later: none answers it, the file is not reloaded and the text keeps the
// user's edits, and the question lists every one of them as not taken. The
// keys typed before it came are in the text. Then the user answers: a
// click on No or Yes, or Alt+Y, does what it says.
TEST_F(Typed_keys_inner, TheReloadQuestionTakesNoTypedKeyAndSaysSo) {
    enum class Answer { Click_no, Click_yes, Alt_y };
    const struct {
        const char* name;
        Answer answer;
    } rows[] = {
        {"a click on No", Answer::Click_no},
        {"a click on Yes", Answer::Click_yes},
        {"Alt+Y", Answer::Alt_y},
    };
    // Sent at the question 100 ms, 400 ms and 1 s after it took the
    // keyboard, and listed by it so.
    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Y, Qt::Key_N, Qt::Key_Escape};
    const QString keys_as_listed = QStringLiteral(" <Return>yn<Esc>");
    const int send_at[] = {100, 400, 1000};
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        dialogs.shown.clear();
        const QString a = Work_file(QStringLiteral("R%1.bas").arg(number), "a\r\n");
        auto form = Start_two(a, Work_file(QStringLiteral("S%1.bas").arg(number), "b\r\n"), [](TEditorMainForm& editor) {
            QTest::keyClicks(editor.Control(), QStringLiteral("mine"));  // the user's edits
        });
        test::Write_bytes(a, "a\r\ntheirs\r\n");  // another program appends a line
        Install_dialog_service(nullptr);

        Question question;
        int typed_into_text = 0;
        std::size_t keys_sent = 0;
        bool answer_posted = false;
        QByteArray text_before_answer;
        QString sign;  // what the question said below its text before the answer
        bool up_before_answer = false;
        QElapsedTimer last_typed;
        const QString stuck = Click_tab_and_watch(*form, 0, question, [&] {
            if (!question.seen) {
                if (!last_typed.isValid() || last_typed.elapsed() >= 100) {
                    last_typed.start();
                    Press_later(form.get(), Qt::Key_X, Qt::NoModifier, [&] {
                        question.Look();
                        if (question.seen)
                            return false;  // typed on at the question below
                        ++typed_into_text;
                        return true;
                    });
                }
            } else if (!question.holding.isValid()) {
                // Coming up: no key until it holds the keyboard.
            } else if (keys_sent < std::size(send_at) && question.holding.elapsed() >= send_at[keys_sent]) {
                for (const Qt::Key key : keys)
                    Press_later(form.get(), key, Qt::NoModifier);
                ++keys_sent;
            } else if (keys_sent == std::size(send_at) && !answer_posted && question.holding.elapsed() >= 1300) {
                answer_posted = true;
                up_before_answer = question.box->isVisible();
                sign = question.box->informativeText();
                text_before_answer = form->Control()->Text_bytes();
                switch (row.answer) {
                case Answer::Click_no: QTest::mouseClick(question.box->button(QMessageBox::No), Qt::LeftButton); break;
                case Answer::Click_yes: QTest::mouseClick(question.box->button(QMessageBox::Yes), Qt::LeftButton); break;
                case Answer::Alt_y: Press_later(form.get(), Qt::Key_Y, Qt::AltModifier); break;
                }
            }
        });
        Install_dialog_service(&dialogs);
        EXPECT_TRUE(stuck.isEmpty()) << stuck.toStdString();
        EXPECT_TRUE(up_before_answer) << "a typed key answered the question";
        EXPECT_GT(typed_into_text, 0) << "no key typed before the question came";
        const QByteArray edited = "mine" + QByteArray(typed_into_text, 'x') + "a\r\n";
        EXPECT_EQ(text_before_answer, edited) << "the text changed while the question was up";
        EXPECT_EQ(sign, QString::fromLatin1(Unasked_question_hint) + QStringLiteral("\n") +
                            Unasked_keys_not_taken(keys_as_listed.repeated(std::size(send_at))));
        ASSERT_EQ(form->Current()->File_Name, a);
        if (row.answer == Answer::Click_yes || row.answer == Answer::Alt_y) {
            EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("a\r\ntheirs\r\n"));
            EXPECT_EQ(form->Panel_text(1), QString());
        } else {
            EXPECT_EQ(form->Control()->Text_bytes(), edited);
            EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
        }
        dialogs.answers = {Message_answer::No, Message_answer::No};
        form->close();
        dialogs.answers.clear();
    }
}

}  // namespace
