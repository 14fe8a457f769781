// Path_dialogs: the shared shape of the four programmer and bootloader
// dialogs.
//
// Program_path_dialog (EPIC, MELOADER): one path, kept in the field `Path`.
//   Activate: Path := [section] PATHNAME (default: Path); the box shows it.
//   Browse: a file-open dialog; a chosen file becomes Path; the box shows Path.
//   OK: Path (not text typed into the box) is written to [section] PATHNAME.
//   Cancel or closing: nothing is written.
// External_program_dialog (user programmer, user bootloader): name, path
// and command line.
//   Activate: the boxes show [section] NAME, EXT_PATH, CMD_LINE (defaults:
//   the fields).
//   Browse: a chosen file becomes the path field and the path box shows it.
//   OK: name := the name box or "Undefined"; path and parameters := their
//   boxes; the three are written to NAME, EXT_PATH, CMD_LINE.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QLabel;

namespace quarlo {

struct Program_path_texts {
    const char* object_name;
    const char* caption;
    const char* section;
    const char* label;
    const char* box_name;
    const char* browse_title;
    const char* filter;
    const char* file_name;
};

class Program_path_dialog : public QDialog {
    Q_OBJECT
public:
    Program_path_dialog(const Program_path_texts& texts, QWidget* parent);

    QString Path;
    QLineEdit* Path_box() const { return Box; }

    void FormActivate();
    void BrowseButtonClick();
    void OKButtonClick();
    void CancelButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Program_path_texts Texts;
    QLineEdit* Box = nullptr;
};

struct External_program_texts {
    const char* object_name;
    const char* caption;
    const char* section;
    const char* name_label;
    const char* name_box;
    const char* path_label;
    const char* path_box;
    const char* params_box;
    const char* browse_title;
};

class External_program_dialog : public QDialog {
    Q_OBJECT
public:
    External_program_dialog(const External_program_texts& texts, QWidget* parent);

    QString Name_field;
    QString Path_field;
    QString Params_field;
    QLineEdit* Name_box() const { return Name; }
    QLineEdit* Path_box() const { return Path; }
    QLineEdit* Params_box() const { return Params; }

    void FormActivate();
    void BrowseButtonClick();
    void OKButtonClick();
    void CancelButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    External_program_texts Texts;
    QLineEdit* Name = nullptr;
    QLineEdit* Path = nullptr;
    QLineEdit* Params = nullptr;
};

}  // namespace quarlo
