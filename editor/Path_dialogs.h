// Path_dialogs: the shared shape of the four programmer and bootloader
// dialogs.
//
// Program_path_dialog (EPIC, MELOADER): one path, kept in the field `Path`.
//   Activate: Path := [section] PATHNAME (default: Path); the box shows it.
//   Browse: a file-open dialog; a chosen file becomes Path; the box shows Path.
//   OK: Path (not text typed into the box) is written to [section] PATHNAME.
//   Cancel or closing: nothing is written.
// A settings file that does not take what OK writes is said (the values
// hold until the editor closes); the dialog closes with OK all the same.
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
class QVBoxLayout;

namespace quarlo {

// The frame both dialogs share: modal, disabled and hidden until run; each
// showing reads the settings again (FormActivate); Cancel writes nothing.
class Path_dialog : public QDialog {
    Q_OBJECT
public:
    virtual void FormActivate() = 0;
    virtual void OKButtonClick() = 0;
    void CancelButtonClick();

protected:
    Path_dialog(const char* object_name, const char* caption, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    // Ends the layout with the OK and Cancel row, then disables and hides
    // the dialog until it is run.
    void Finish_layout(QVBoxLayout* layout);
    // A file-open dialog from the root folder; "" when nothing was chosen.
    QString Choose_file(const char* title, const QString& file_name, const QString& filter);
};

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

class Program_path_dialog : public Path_dialog {
    Q_OBJECT
public:
    Program_path_dialog(const Program_path_texts& texts, QWidget* parent);

    QString Path;
    QLineEdit* Path_box() const { return Box; }

    void FormActivate() override;
    void BrowseButtonClick();
    void OKButtonClick() override;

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

class External_program_dialog : public Path_dialog {
    Q_OBJECT
public:
    External_program_dialog(const External_program_texts& texts, QWidget* parent);

    QString Name_field;
    QString Path_field;
    QString Params_field;
    QLineEdit* Name_box() const { return Name; }
    QLineEdit* Path_box() const { return Path; }
    QLineEdit* Params_box() const { return Params; }

    void FormActivate() override;
    void BrowseButtonClick();
    void OKButtonClick() override;

private:
    External_program_texts Texts;
    QLineEdit* Name = nullptr;
    QLineEdit* Path = nullptr;
    QLineEdit* Params = nullptr;
};

}  // namespace quarlo
