// TEdReplDlg: the replace dialog ("Find and replace text..."): modeless; OK
// replaces the next match (asking first when "Prompt on Replace" is
// ticked); Replace All replaces every match from the start of the text in
// one pass as one undo step, says how many it replaced, and keeps the text
// and options as the last search. A replacement the text's encoding cannot
// hold is refused with a message; the Tab key goes from the text to find
// to the replacement.
#pragma once

#include "Search_dialog.h"

namespace quarlo {

class TEdReplDlg : public Search_dialog {
    Q_OBJECT
public:
    explicit TEdReplDlg(QWidget* parent = nullptr);

    void Show_Replace(const QString& initial_text, int options, TEdPersistent* history, Syntax_memo* control);
    void OKButtonClick();
    // The number of replacements made.
    int ReplaceAllButtonClick();

    QComboBox* ReplHistoryBox = nullptr;
    QCheckBox* PromptOnReplBox = nullptr;
    QPushButton* ReplaceAllButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;  // FormShow
    bool Save_histories() override;
    void FindHistoryBoxChange() override;

private:
    // "Replace this instance of ... with ... ?" (Yes, No, Cancel).
    int Ask(const QString& text, const QString& put);
};

}  // namespace quarlo
