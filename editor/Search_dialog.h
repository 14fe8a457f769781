// Search_dialog: what the find and replace dialogs share: the text box
// with its history list, the option boxes and direction buttons, OK and
// Cancel, and the search of the editor control with its "not found"
// message. Both dialogs are modeless tool windows of the main window,
// created once and shown and hidden while the editor runs.
//
// The history lists grow while a dialog is shown (a new text goes to the
// top, a known one keeps its place) and are written to the history store,
// cut to 20 entries, when it closes (Cancel, Esc or the window's close).
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;
class QRadioButton;

namespace quarlo {

class Syntax_memo;
class TEdPersistent;
struct Search_hit;

class Search_dialog : public QDialog {
    Q_OBJECT
public:
    explicit Search_dialog(QWidget* parent = nullptr);

    // Ticks the boxes from the options (16 case, 64 whole words, 32
    // regular expressions, 128 backwards) and reads them back (flag 8 is
    // never part of it).
    void Options_To_Controls();
    void Controls_To_Options();
    int Options() const { return Search_Options; }

    QComboBox* FindHistoryBox = nullptr;
    QCheckBox* UseCaseBox = nullptr;
    QCheckBox* WholeWordBox = nullptr;
    QCheckBox* RegExBox = nullptr;
    QRadioButton* FwdDirection = nullptr;
    QRadioButton* BackDirection = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void CancelButtonClick();
    // Closes the dialog as the editor closes: its histories are written, and
    // a history file that does not take them is left to the caller to say
    // (once, with whatever else the editor could not write as it closed).
    // False when the file did not take them.
    bool Close_at_exit();

signals:
    // A search ran (the main window updates its commands).
    void Searched();

protected:
    // Keeps the four values of a Show_Find or Show_Replace call and shows the
    // dialog; a visible dialog only comes to the front.
    void Show_with(const QString& initial_text, int options, TEdPersistent* history, Syntax_memo* control);
    // Puts a text at the top of a box's list when the list lacks it.
    static void Add_to_list(QComboBox* box, const QString& text);
    static QStringList List_of(const QComboBox* box);
    // Fills a box's list and selects the initial text, appending it first
    // when it is missing (an empty text too when `even_empty`).
    void Fill_list(QComboBox* box, const QStringList& entries, bool even_empty);
    // "\"<text>\" not found".
    void Not_found(const QString& text);
    // Writes the lists to the history store.
    // Writes the histories to the history file; false when it could not.
    virtual bool Save_histories();
    // Enables the commands that need a text to search for.
    virtual void FindHistoryBoxChange();

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    QGridLayout* Options_grid = nullptr;  // the option boxes, for more of them
    QString Initial_Text;
    int Search_Options = 0;
    TEdPersistent* History = nullptr;
    Syntax_memo* Control = nullptr;

private:
    bool Closing_at_exit = false;
    bool Histories_saved = true;  // by the last close
};

// An editable history box that never completes a typed text from its list.
void Keep_typed_text(QComboBox* box);

// Gives the keyboard back to the window of `window` (raised and active, its
// focus widget focused) after a message it showed.
void Take_keyboard_back(QWidget* window);

}  // namespace quarlo
