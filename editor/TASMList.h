// TASMList: the "ASSEMBLER Listing" window: the assembler file of the
// current document in an editable, highlighted control, and the two
// re-assemble commands, which save the text and run gpasm on it with the
// compiler's options:
//   gpasm -i -k -a inhx8m|inhx32 -w 2 -r dec <file>
// gpasm runs as the compiler runs it, in a folder of its own run (so it
// clears no file of the user's, such as an x.o), and its outputs are moved
// beside the file as X.HEX, X.LST, X.ERR and x.cod; the old ones are deleted
// first. Re-Assemble as adds ".ASM" to a name typed without an
// extension, and asks before it replaces a file other than the document's
// own assembler file or any output of it (X.HEX, X.LST, X.ERR, x.cod), and
// before it writes the output files of another program open in the editor,
// whether or not they exist yet.
// When the error file holds an error ("Error..." lines), no HEX file was
// written or an output is not whole (a HEX file without its end record, a
// listing without its size line, a cut .cod: gpasm ends well on a full
// disk), the command fails: its HEX, listing and .cod files are deleted and
// Assembly_failed carries the error file's lines (or says that no HEX file
// was written, or which output is not whole). A run that succeeds says so in
// Assembly_succeeded: "\tRE-ASSEMBLED OK. HEX file \"X.HEX\"" (or "WITH
// WARNINGS", followed by the error file's lines).
// Bounds: [EDITOR] ASM_WIDTH, ASM_LEFT, ASM_TOP, ASM_HEIGHT.
#pragma once

#include "Result_window.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QsciScintilla;

namespace quarlo {

class TASMList : public Result_window {
    Q_OBJECT
public:
    explicit TASMList(QWidget* parent = nullptr);

    // Reads the stored bounds (a default size when they are 0 or missing).
    void FormCreate();
    QsciScintilla* Text() const { return ASMText; }
    QMenu* Popup() const { return ASM_POPUP; }

    // The document's assembler file; Re-Assemble is offered only while the
    // document has a file of its own.
    QString Asm_File_Name;
    bool Document_has_file = false;
    // 18 for a 16-bit-core device (INHX32), else 14.
    int Core = 14;
    // The files of the documents open in the editor's other tabs (the
    // document whose assembler file this is left out); set by the main
    // window.
    std::function<QStringList()> Open_programs;

    // Loads the file (empty text when it does not exist) and names it in the
    // title ("ASSEMBLER Listing - X.ASM"); the text is unmodified afterwards.
    void Load(const QString& file_name);
    bool Text_modified() const;
    // The user chose to keep the edit in the window over the listing of the
    // program shown (No to the question before it is dropped): the window's
    // refreshes leave it, unasked, until it changes again, is assembled, or
    // a compile would replace it. Set by the main window.
    bool Edit_kept = false;

    bool Assemble1Click();
    bool Assemble_ASClick();
    bool ExecuteAndWait(const QString& program, const QStringList& arguments);
    void ASM_POPUPPopup();
    // Enables the commands as the document and a running program allow.
    void Update_commands();

signals:
    // The assembler reported errors (the lines of its error file), wrote no
    // HEX file or left an output that is not whole.
    void Assembly_failed(const QStringList& lines);
    // The assembler wrote whole outputs: the run's report lines.
    void Assembly_succeeded(const QStringList& lines);

protected:
    void Store_bounds() override;

private:
    bool Assemble_file(const QString& file_name);
    // Deletes the run's HEX, listing and .cod files, reports `lines` and
    // gives false.
    bool Assembly_failed_with(const std::string& asm_file, const QStringList& lines);
    // The open program (of Open_programs) whose output files the assembler
    // file's outputs would be, or "".
    QString Open_program_named(const QString& asm_file) const;

    QsciScintilla* ASMText = nullptr;
    QMenu* ASM_POPUP = nullptr;
    QAction* Assemble1 = nullptr;
    QAction* Assemble_AS = nullptr;
};

}  // namespace quarlo
