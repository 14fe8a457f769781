/*
 * Lets the user set the path of an outside program, and in one dialog also its name and command
 * line, and keeps them in the settings. The derived constructors build their boxes and then call
 * Finish_layout, which adds the buttons and leaves the dialog disabled and hidden, so whoever runs
 * it must enable it first. Showing it calls FormActivate, which fills the boxes from the settings.
 * Browse goes through Choose_file, and OK writes the values back before it accepts.
 */
#include "Path_dialogs.h"

#include "Dialog_service.h"
#include "Editor_settings.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarlo {

Path_dialog::Path_dialog(const char* object_name, const char* caption, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(object_name));
    setWindowTitle(QString::fromLatin1(caption));
    setModal(true);
}

// Called last by the derived constructors, because the button row is appended below whatever the
// layout already holds. OK is the default button, so Enter presses it unless another button has
// taken over that role.
void Path_dialog::Finish_layout(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok_button = new QPushButton(QStringLiteral("OK"), this);
    ok_button->setObjectName(QStringLiteral("OKButton"));
    ok_button->setDefault(true);
    auto* cancel_button = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_button->setObjectName(QStringLiteral("CancelButton"));
    row->addWidget(ok_button);
    row->addWidget(cancel_button);
    // OKButtonClick is virtual, so the click reaches the derived class's version, which decides
    // what is stored.
    connect(ok_button, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(cancel_button, &QPushButton::clicked, this, &Path_dialog::CancelButtonClick);
    layout->addLayout(row);
    setEnabled(false);
    hide();
}

// Filling the boxes here and not in the constructor has two effects: a second showing picks up
// settings changed since the first, and the virtual call reaches a derived object that is fully
// built.
void Path_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

QString Path_dialog::Choose_file(const char* title, const QString& file_name, const QString& filter) {
    File_dialog_request request;
    request.caption = QString::fromLatin1(title);
    request.folder = QDir::rootPath();
    request.file_name = file_name;
    request.filter = filter;
    return Dialogs().open_file(this, request);
}

void Path_dialog::CancelButtonClick() { reject(); }

Program_path_dialog::Program_path_dialog(const Program_path_texts& texts, QWidget* parent)
    : Path_dialog(texts.object_name, texts.caption, parent), Texts(texts) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromLatin1(texts.label), this));
    auto* row = new QHBoxLayout;
    Box = new QLineEdit(this);
    Box->setObjectName(QString::fromLatin1(texts.box_name));
    Box->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    row->addWidget(Box, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    connect(browse, &QPushButton::clicked, this, &Program_path_dialog::BrowseButtonClick);
    Finish_layout(layout);
}

void Program_path_dialog::FormActivate() {
    // The present Path is passed as the default, so a missing key leaves the path as it was.
    Path = Read_setting(QString::fromLatin1(Texts.section), QStringLiteral("PATHNAME"), Path);
    Box->setText(Path);
}

void Program_path_dialog::BrowseButtonClick() {
    const QString chosen =
        Choose_file(Texts.browse_title, QString::fromLatin1(Texts.file_name), QString::fromLatin1(Texts.filter));
    // An empty answer means nothing was chosen, and Path keeps its value. The box is set in both
    // cases, which also replaces text typed into it with the path that OK would store.
    if (!chosen.isEmpty())
        Path = chosen;
    Box->setText(Path);
}

void Program_path_dialog::OKButtonClick() {
    Store_settings(this, {{QString::fromLatin1(Texts.section), QStringLiteral("PATHNAME"), Path}});
    accept();
}

// In this class `Path` is the line edit and `Path_field` the stored text, while in
// Program_path_dialog `Path` is the text itself.
External_program_dialog::External_program_dialog(const External_program_texts& texts, QWidget* parent)
    : Path_dialog(texts.object_name, texts.caption, parent), Texts(texts) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Name = new QLineEdit(this);
    Name->setObjectName(QString::fromLatin1(texts.name_box));
    Path = new QLineEdit(this);
    Path->setObjectName(QString::fromLatin1(texts.path_box));
    Path->setMinimumWidth(320);
    Params = new QLineEdit(this);
    Params->setObjectName(QString::fromLatin1(texts.params_box));
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    // The labels span both columns, so a long one does not widen the column of the boxes alone and
    // push the Browse button aside.
    grid->addWidget(new QLabel(QString::fromLatin1(texts.name_label), this), 0, 0, 1, 2);
    grid->addWidget(Name, 1, 0);
    grid->addWidget(new QLabel(QString::fromLatin1(texts.path_label), this), 2, 0, 1, 2);
    grid->addWidget(Path, 3, 0);
    grid->addWidget(browse, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Optional Command Line Parameters"), this), 4, 0, 1, 2);
    grid->addWidget(Params, 5, 0);
    layout->addLayout(grid);
    auto* group = new QGroupBox(QStringLiteral("Command line Parameter options"), this);
    auto* help = new QVBoxLayout(group);
    for (const char* line : {"(%FULL) Insert full pathname.", "(%PIC) Insert PICmicro type.",
                             "(%FILENAME) Insert Hex filename only."})
        help->addWidget(new QLabel(QString::fromLatin1(line), group));
    layout->addWidget(group);
    connect(browse, &QPushButton::clicked, this, &External_program_dialog::BrowseButtonClick);
    Finish_layout(layout);
}

// Fills the boxes and leaves the fields alone; the fields take their values from Browse and OK. A
// key that is missing shows the field's present value.
void External_program_dialog::FormActivate() {
    const QString section = QString::fromLatin1(Texts.section);
    Name->setText(Read_setting(section, QStringLiteral("NAME"), Name_field));
    Path->setText(Read_setting(section, QStringLiteral("EXT_PATH"), Path_field));
    Params->setText(Read_setting(section, QStringLiteral("CMD_LINE"), Params_field));
}

void External_program_dialog::BrowseButtonClick() {
    const QString chosen = Choose_file(Texts.browse_title, QStringLiteral("*.EXE"), QStringLiteral("EXE Files|*.EXE;"));
    if (!chosen.isEmpty())
        Path_field = chosen;
    Path->setText(Path_field);
}

void External_program_dialog::OKButtonClick() {
    // The fields are set before accept() because the main window reads Name_field once the dialog
    // has returned. Only an empty box becomes "Undefined"; a name made of a space is kept as it
    // is.
    Name_field = Name->text().isEmpty() ? QStringLiteral("Undefined") : Name->text();
    Path_field = Path->text();
    Params_field = Params->text();
    const QString section = QString::fromLatin1(Texts.section);
    Store_settings(this, {{section, QStringLiteral("NAME"), Name_field},
                          {section, QStringLiteral("EXT_PATH"), Path_field},
                          {section, QStringLiteral("CMD_LINE"), Params_field}});
    accept();
}

}  // namespace quarlo
