// TReport: the compiler report window: a read-only text of the result
// file's message lines in a tool window with a frame, placed across the
// bottom of the work area; the user can move, size and close it. Its height
// is kept in [REPORT_FORM] TOP (0 or missing: a quarter of the work area).
#pragma once

#include "Result_window.h"

class QPlainTextEdit;

namespace quarlo {

class TReport : public Result_window {
    Q_OBJECT
public:
    explicit TReport(QWidget* parent = nullptr);

    // Reads the stored height (a default when it is 0 or missing).
    void FormCreate();
    QPlainTextEdit* Memo() const { return ReportMemo; }
    void Set_lines(const QStringList& lines);
    QStringList Lines() const;
    // When the window (with its frame) overlaps `kept` (global coordinates,
    // such as the main window's status bar), it moves up to end just above
    // it, made shorter when the work area above is too short for it.
    void Keep_clear_of(const QRect& kept);

protected:
    void Store_bounds() override;

private:
    QPlainTextEdit* ReportMemo = nullptr;
};

}  // namespace quarlo
