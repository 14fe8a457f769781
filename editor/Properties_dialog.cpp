/*
 * Keeps the editor options in the "Editor" group of the settings store and lets the user change
 * them in a modal dialog. The two free functions move an Editor_properties value to and from the
 * store; the dialog moves one to and from its boxes and does not touch the store itself. A change
 * therefore lasts only when the value read back from the accepted dialog is passed to the save
 * function. Both sides use the same number ranges, so a loaded value always fits its box.
 */
#include "Properties_dialog.h"

#include "Editor_settings.h"
#include "TParserRepository.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace quarlo {

Editor_properties Load_editor_properties() {
    QSettings store = Editor_store();
    store.beginGroup(QStringLiteral("Editor"));
    // A default-built value supplies the fallback for each missing key, so the defaults are
    // written down only in the struct.
    const Editor_properties defaults;
    Editor_properties p;
    // toInt gives 0 for text that is not a number, so such an entry ends as 1, the lower bound,
    // and not as the default 4. A stored 40 becomes 16.
    p.tab_width = std::clamp(store.value(QStringLiteral("TabWidth"), defaults.tab_width).toInt(), 1, 16);
    p.indent_width = std::clamp(store.value(QStringLiteral("IndentWidth"), defaults.indent_width).toInt(), 1, 16);
    p.use_tabs = store.value(QStringLiteral("UseTabs"), defaults.use_tabs).toBool();
    p.auto_indent = store.value(QStringLiteral("AutoIndent"), defaults.auto_indent).toBool();
    p.right_margin = std::clamp(store.value(QStringLiteral("RightMargin"), defaults.right_margin).toInt(), 1, 500);
    p.show_right_margin = store.value(QStringLiteral("ShowRightMargin"), defaults.show_right_margin).toBool();
    p.line_numbers = store.value(QStringLiteral("LineNumbers"), defaults.line_numbers).toBool();
    return p;
}

// The numbers are stored as given, without clamping; the limits apply when they are next loaded.
bool Save_editor_properties(QWidget* parent, const Editor_properties& p) {
    QSettings store = Editor_store();
    store.beginGroup(QStringLiteral("Editor"));
    store.setValue(QStringLiteral("TabWidth"), p.tab_width);
    store.setValue(QStringLiteral("IndentWidth"), p.indent_width);
    store.setValue(QStringLiteral("UseTabs"), p.use_tabs);
    store.setValue(QStringLiteral("AutoIndent"), p.auto_indent);
    store.setValue(QStringLiteral("RightMargin"), p.right_margin);
    store.setValue(QStringLiteral("ShowRightMargin"), p.show_right_margin);
    store.setValue(QStringLiteral("LineNumbers"), p.line_numbers);
    // Leaves the group first, so that the store is handed on at its root.
    store.endGroup();
    // setValue returns nothing, so whether the values were stored is known only from this call.
    return Sync_settings_store(parent, store);
}

Properties_dialog::Properties_dialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Properties_dialog"));
    setWindowTitle(QStringLiteral("Editor Properties"));
    setModal(true);
    auto spin = [this](const char* name, int low, int high) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        // Keep these limits equal to the clamps in Load_editor_properties: a QSpinBox silently
        // pulls a value outside its range to the nearest limit.
        box->setRange(low, high);
        return box;
    };
    auto check = [this](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    TabWidthBox = spin("TabWidthBox", 1, 16);
    IndentWidthBox = spin("IndentWidthBox", 1, 16);
    UseTabsBox = check("UseTabsBox", "Use &tab characters");
    AutoIndentBox = check("AutoIndentBox", "&Auto indent");
    RightMarginBox = spin("RightMarginBox", 1, 500);
    ShowMarginBox = check("ShowMarginBox", "Show the &right margin");
    LineNumbersBox = check("LineNumbersBox", "Show &line numbers");
    auto* form = new QFormLayout;
    // A row given a text label makes the box that label's buddy, so Alt+W moves to the tab width.
    // The letters after "&" differ across all seven captions; a new row needs a free one.
    form->addRow(QStringLiteral("Tab &width"), TabWidthBox);
    form->addRow(QStringLiteral("&Indent step"), IndentWidthBox);
    form->addRow(QString(), UseTabsBox);
    form->addRow(QString(), AutoIndentBox);
    form->addRow(QStringLiteral("Right &margin column"), RightMarginBox);
    form->addRow(QString(), ShowMarginBox);
    form->addRow(QString(), LineNumbersBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Must follow the creation of all the boxes, since Set_properties uses every pointer.
    Set_properties(Editor_properties());
    hide();
}

void Properties_dialog::Set_properties(const Editor_properties& p) {
    TabWidthBox->setValue(p.tab_width);
    IndentWidthBox->setValue(p.indent_width);
    UseTabsBox->setChecked(p.use_tabs);
    AutoIndentBox->setChecked(p.auto_indent);
    RightMarginBox->setValue(p.right_margin);
    ShowMarginBox->setChecked(p.show_right_margin);
    LineNumbersBox->setChecked(p.line_numbers);
}

// Builds a fresh value from the boxes, which can be compared with an earlier one by operator== to
// see whether anything was changed.
Editor_properties Properties_dialog::Properties() const {
    Editor_properties p;
    p.tab_width = TabWidthBox->value();
    p.indent_width = IndentWidthBox->value();
    p.use_tabs = UseTabsBox->isChecked();
    p.auto_indent = AutoIndentBox->isChecked();
    p.right_margin = RightMarginBox->value();
    p.show_right_margin = ShowMarginBox->isChecked();
    p.line_numbers = LineNumbersBox->isChecked();
    return p;
}

}  // namespace quarlo
