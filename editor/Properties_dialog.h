// Properties_dialog: the editor control's options (tab width, indent step,
// tab characters, auto-indent, the right margin, line numbers),
// kept in the editor's settings store (QSettings "QUARLO_ZIDE_COMP", group
// "Editor") and applied to the control at start and on OK.
#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace quarlo {

struct Editor_properties {
    int tab_width = 4;
    int indent_width = 1;
    bool use_tabs = true;
    bool auto_indent = true;
    int right_margin = 80;
    bool show_right_margin = true;
    bool line_numbers = true;
    friend bool operator==(const Editor_properties&, const Editor_properties&) = default;
};

// The stored properties (the defaults above for missing keys) and storing
// them; a store that does not take them is said (Sync_settings_store) and
// gives false.
Editor_properties Load_editor_properties();
bool Save_editor_properties(QWidget* parent, const Editor_properties& properties);

class Properties_dialog : public QDialog {
    Q_OBJECT
public:
    explicit Properties_dialog(QWidget* parent = nullptr);

    void Set_properties(const Editor_properties& properties);
    Editor_properties Properties() const;

    QSpinBox* TabWidthBox = nullptr;
    QSpinBox* IndentWidthBox = nullptr;
    QCheckBox* UseTabsBox = nullptr;
    QCheckBox* AutoIndentBox = nullptr;
    QSpinBox* RightMarginBox = nullptr;
    QCheckBox* ShowMarginBox = nullptr;
    QCheckBox* LineNumbersBox = nullptr;
};

}  // namespace quarlo
