// Keys the user types on while a box comes up, under a window manager (an X
// server with openbox, the editor on the xcb platform, its boxes on the
// screen): the keys typed before a box could be read never answer it; the
// reload question, which the user never asked for, is answered by no typed
// key at all and lists the keys it did not take, at a size that a burst of
// keys does not change; nor is the question before a save overwrites a file
// another program changed. The outer test starts the
// server and the window manager and runs this program again, as the inner
// tests, on that display; it is skipped when Xvfb or openbox is missing.
#include "Editor_window_support.h"
#include "Syntax_memo.h"
#include "Window_manager_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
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
    test::Run_under_window_manager(Typed_keys_marker, "Typed_keys_inner.*", 4);
}

class Typed_keys_inner : public test::Window_manager_window<Typed_keys_marker> {
protected:
    using Question = test::Question;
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
        test::Press_later(form.get(), Qt::Key_Space, Qt::NoModifier, [&, answer] {
            question.Look();
            if (answer)
                answered = !question.box.isNull();
            else
                ++(question.seen ? typed_at_box : typed_into_text);
            return true;
        });
    };
    const QString stuck = test::Click_tab_and_watch(*form, 0, question, [&] {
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
    using test::Answer;
    const struct {
        const char* name;
        Answer answer;
    } rows[] = {
        {"a click on No", Answer::Click_no},
        {"a click on Yes", Answer::Click_yes},
        {"Alt+Y", Answer::Alt_y},
    };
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
        test::Typed_then_answered user(row.answer);
        QByteArray text_before_answer;
        QElapsedTimer last_typed;
        const QString stuck = test::Click_tab_and_watch(*form, 0, question, [&] {
            if (!question.seen) {
                if (!last_typed.isValid() || last_typed.elapsed() >= 100) {
                    last_typed.start();
                    test::Press_later(form.get(), Qt::Key_X, Qt::NoModifier, [&] {
                        question.Look();
                        if (question.seen)
                            return false;  // typed on at the question below
                        ++typed_into_text;
                        return true;
                    });
                }
            } else {
                user.Step(form.get(), question, [&] { text_before_answer = form->Control()->Text_bytes(); });
            }
        });
        Install_dialog_service(&dialogs);
        EXPECT_TRUE(stuck.isEmpty()) << stuck.toStdString();
        EXPECT_TRUE(user.up_before_answer) << "a typed key answered the question";
        EXPECT_GT(typed_into_text, 0) << "no key typed before the question came";
        const QByteArray edited = "mine" + QByteArray(typed_into_text, 'x') + "a\r\n";
        EXPECT_EQ(text_before_answer, edited) << "the text changed while the question was up";
        const QStringList listed = user.Listed();
        EXPECT_EQ(user.sign, Unasked_question_note(Unasked_keys_not_taken(listed.size(), listed)));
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

// The overwrite question, brought up by Ctrl+S on a text whose file another
// program rewrote (its reload declined): Return, the key of an ordinary
// box's default button, typed alone once the question could take it, or
// with the other keys that answer such a box (Space, y, n, Escape), answers
// nothing, and the file keeps the other program's text. Then the user
// answers (1.3 s after the question took the keyboard): a click on No keeps
// the file and the text modified; Alt+Y writes the editor's text.
TEST_F(Typed_keys_inner, TheOverwriteQuestionTakesNoTypedKey) {
    using test::Answer;
    const struct {
        const char* name;
        bool return_alone;  // Return, and nothing else, typed before the answer
        Answer answer;
    } rows[] = {
        {"Return, then a click on No", true, Answer::Click_no},
        {"the keys of a box, then a click on No", false, Answer::Click_no},
        {"the keys of a box, then Alt+Y", false, Answer::Alt_y},
    };
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        dialogs.shown.clear();
        // The second file is shown: the user types into it.
        const QString a = Work_file(QStringLiteral("W%1.bas").arg(number), "a\r\n");
        auto form = Start_two(Work_file(QStringLiteral("V%1.bas").arg(number), "b\r\n"), a);
        QTest::keyClicks(form->Control(), QStringLiteral("mine"));
        test::Write_bytes(a, "a\r\ntheirs\r\n");  // another program appends a line
        dialogs.shown.clear();
        dialogs.answers = {Message_answer::No};  // the reload is declined
        form->Check_files_on_disk();
        ASSERT_EQ(dialogs.shown.size(), 1) << Message_texts().join('|').toStdString();
        Settle();
        Install_dialog_service(nullptr);

        Question question;
        test::Typed_then_answered user(row.answer);
        if (row.return_alone)
            user.keys_sent = std::size(test::Typed_then_answered::send_at);  // no other key
        bool return_sent = false;
        QByteArray file_before_answer;
        const QString stuck = test::Watch_question(
            question, [&] { test::Press_later(form.get(), Qt::Key_S, Qt::ControlModifier); },
            [&](qint64) {
                if (!question.seen)
                    return;
                if (row.return_alone && !return_sent && question.holding.isValid() &&
                    question.holding.elapsed() >= Message_key_settle_ms + 300) {
                    // Once the question could take a key: a reflex Return.
                    return_sent = true;
                    test::Press_later(form.get(), Qt::Key_Return, Qt::NoModifier);
                    return;
                }
                user.Step(form.get(), question, [&] { file_before_answer = test::Read_bytes(a); });
            });
        EXPECT_EQ(return_sent, row.return_alone);
        Install_dialog_service(&dialogs);
        EXPECT_TRUE(stuck.isEmpty()) << stuck.toStdString();
        EXPECT_TRUE(user.up_before_answer) << "a typed key answered the question";
        EXPECT_EQ(user.asked, QStringLiteral("File \"%1\" has been changed on disk since it was loaded or saved\n"
                                             "Overwrite it with the text in the editor?")
                                  .arg(a));
        EXPECT_EQ(file_before_answer, QByteArray("a\r\ntheirs\r\n")) << "the file was written before the answer";
        ASSERT_EQ(form->Current()->File_Name, a);
        if (row.answer == Answer::Alt_y) {
            EXPECT_EQ(test::Read_bytes(a), QByteArray("minea\r\n"));
            EXPECT_EQ(form->Panel_text(1), QString());
        } else {
            EXPECT_EQ(test::Read_bytes(a), QByteArray("a\r\ntheirs\r\n"));
            EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
        }
        dialogs.answers = {Message_answer::No, Message_answer::No};
        form->close();
        dialogs.answers.clear();
    }
}

// Thousands of keys typed at the reload question (a hand resting on the
// keyboard, a paste into a terminal that went to the editor): the question
// keeps its size and its buttons on the screen, and says how many keys it
// did not take and the last of them. An Alt+Y pressed before the question
// could take the keyboard is listed as Alt+Y, not as a "y", and said to have
// come too early; Alt+N, once the question has held the keyboard, answers.
TEST_F(Typed_keys_inner, ABurstOfKeysKeepsTheReloadQuestionsSizeAndAltNStillAnswers) {
    const QString a = Work_file(QStringLiteral("BURST.bas"), "a\r\n");
    auto form = Start_two(a, Work_file(QStringLiteral("OTHER.bas"), "b\r\n"), [](TEditorMainForm& editor) {
        QTest::keyClicks(editor.Control(), QStringLiteral("mine"));
    });
    test::Write_bytes(a, "a\r\ntheirs\r\n");
    Install_dialog_service(nullptr);
    // The burst: the letters, Space and Return, over and over.
    constexpr int burst = 5000;
    QList<Qt::Key> burst_keys;
    QStringList listed{QStringLiteral("<Alt+Y>")};
    for (int i = 0; i < burst; ++i) {
        const int k = i % 28;
        burst_keys << (k < 26 ? Qt::Key(Qt::Key_A + k) : k == 26 ? Qt::Key_Space : Qt::Key_Return);
        listed << (k < 26 ? QString(QChar('a' + k)) : k == 26 ? QStringLiteral("<Space>") : QStringLiteral("<Return>"));
    }
    Question question;
    bool early_sent = false;
    bool early_pressed = false;
    bool burst_sent = false;
    bool answer_posted = false;
    QSize size_at_start;
    QSize size_after_burst;
    QString sign;
    bool buttons_on_screen = false;
    QElapsedTimer since_burst;
    const QString stuck = test::Click_tab_and_watch(*form, 0, question, [&] {
        if (!question.holding.isValid() || question.box.isNull())
            return;
        if (!early_sent) {
            // At once, well before the question could take a key.
            size_at_start = question.box->size();
            early_sent = true;
            test::Press_later(form.get(), Qt::Key_Y, Qt::AltModifier, [&] {
                early_pressed = question.holding.isValid() && question.holding.elapsed() < Message_key_settle_ms / 3;
                return early_pressed;
            });
        } else if (!burst_sent && question.holding.elapsed() >= Message_key_settle_ms + 100) {
            burst_sent = true;
            QTimer::singleShot(0, form.get(), [&] {
                QWindow* keyboard = QGuiApplication::focusWindow();
                for (const Qt::Key key : burst_keys)
                    if (keyboard != nullptr)
                        QTest::keyClick(keyboard, key);
                since_burst.start();
            });
        } else if (since_burst.isValid() && since_burst.elapsed() >= 300 && !answer_posted) {
            answer_posted = true;
            size_after_burst = question.box->size();
            sign = question.box->informativeText();
            const QRect screen = question.box->screen()->availableGeometry();
            buttons_on_screen = true;
            for (const QAbstractButton* button : question.box->buttons())
                buttons_on_screen = buttons_on_screen &&
                                    screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
            test::Press_later(form.get(), Qt::Key_N, Qt::AltModifier);
        }
    });
    Install_dialog_service(&dialogs);
    EXPECT_TRUE(stuck.isEmpty()) << stuck.toStdString();
    ASSERT_TRUE(answer_posted) << "a key answered the question before Alt+N";
    EXPECT_TRUE(early_pressed) << "no Alt+Y in the question's first moment";
    EXPECT_EQ(size_after_burst, size_at_start)
        << "the question was " << size_at_start.width() << "x" << size_at_start.height() << ", then "
        << size_after_burst.width() << "x" << size_after_burst.height();
    EXPECT_TRUE(buttons_on_screen);
    EXPECT_EQ(sign, Unasked_question_note(Unasked_keys_not_taken(listed.size(), listed),
                                          Unasked_answer_too_early(QStringLiteral("Alt+Y"))));
    // No: the text keeps the user's edits.
    ASSERT_EQ(form->Current()->File_Name, a);
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("minea\r\n"));
    EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
    dialogs.answers = {Message_answer::No, Message_answer::No};
    form->close();
}

}  // namespace
