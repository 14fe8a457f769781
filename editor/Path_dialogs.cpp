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

namespace {

QHBoxLayout* Ok_cancel_row(QDialog* dialog, const std::function<void()>& ok, const std::function<void()>& cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok_button = new QPushButton(QStringLiteral("OK"), dialog);
    ok_button->setObjectName(QStringLiteral("OKButton"));
    ok_button->setDefault(true);
    auto* cancel_button = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel_button->setObjectName(QStringLiteral("CancelButton"));
    row->addWidget(ok_button);
    row->addWidget(cancel_button);
    QObject::connect(ok_button, &QPushButton::clicked, dialog, ok);
    QObject::connect(cancel_button, &QPushButton::clicked, dialog, cancel);
    return row;
}

}  // namespace

Program_path_dialog::Program_path_dialog(const Program_path_texts& texts, QWidget* parent)
    : QDialog(parent), Texts(texts) {
    setObjectName(QString::fromLatin1(texts.object_name));
    setWindowTitle(QString::fromLatin1(texts.caption));
    setModal(true);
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
    layout->addLayout(Ok_cancel_row(this, [this] { OKButtonClick(); }, [this] { CancelButtonClick(); }));
    connect(browse, &QPushButton::clicked, this, &Program_path_dialog::BrowseButtonClick);
    setEnabled(false);
    hide();
}

void Program_path_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void Program_path_dialog::FormActivate() {
    Path = Read_setting(QString::fromLatin1(Texts.section), QStringLiteral("PATHNAME"), Path);
    Box->setText(Path);
}

void Program_path_dialog::BrowseButtonClick() {
    File_dialog_request request;
    request.caption = QString::fromLatin1(Texts.browse_title);
    request.folder = QDir::rootPath();
    request.file_name = QString::fromLatin1(Texts.file_name);
    request.filter = QString::fromLatin1(Texts.filter);
    const QString chosen = Dialogs().open_file(this, request);
    if (!chosen.isEmpty())
        Path = chosen;
    Box->setText(Path);
}

void Program_path_dialog::OKButtonClick() {
    Write_setting(QString::fromLatin1(Texts.section), QStringLiteral("PATHNAME"), Path);
    accept();
}

void Program_path_dialog::CancelButtonClick() { reject(); }

External_program_dialog::External_program_dialog(const External_program_texts& texts, QWidget* parent)
    : QDialog(parent), Texts(texts) {
    setObjectName(QString::fromLatin1(texts.object_name));
    setWindowTitle(QString::fromLatin1(texts.caption));
    setModal(true);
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
    layout->addLayout(Ok_cancel_row(this, [this] { OKButtonClick(); }, [this] { CancelButtonClick(); }));
    connect(browse, &QPushButton::clicked, this, &External_program_dialog::BrowseButtonClick);
    setEnabled(false);
    hide();
}

void External_program_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void External_program_dialog::FormActivate() {
    const QString section = QString::fromLatin1(Texts.section);
    Name->setText(Read_setting(section, QStringLiteral("NAME"), Name_field));
    Path->setText(Read_setting(section, QStringLiteral("EXT_PATH"), Path_field));
    Params->setText(Read_setting(section, QStringLiteral("CMD_LINE"), Params_field));
}

void External_program_dialog::BrowseButtonClick() {
    File_dialog_request request;
    request.caption = QString::fromLatin1(Texts.browse_title);
    request.folder = QDir::rootPath();
    request.file_name = QStringLiteral("*.EXE");
    request.filter = QStringLiteral("EXE Files|*.EXE;");
    const QString chosen = Dialogs().open_file(this, request);
    if (!chosen.isEmpty())
        Path_field = chosen;
    Path->setText(Path_field);
}

void External_program_dialog::OKButtonClick() {
    Name_field = Name->text().isEmpty() ? QStringLiteral("Undefined") : Name->text();
    Path_field = Path->text();
    Params_field = Params->text();
    const QString section = QString::fromLatin1(Texts.section);
    Write_setting(section, QStringLiteral("NAME"), Name_field);
    Write_setting(section, QStringLiteral("EXT_PATH"), Path_field);
    Write_setting(section, QStringLiteral("CMD_LINE"), Params_field);
    accept();
}

void External_program_dialog::CancelButtonClick() { reject(); }

}  // namespace quarlo
