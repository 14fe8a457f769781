// TPreviewForm: the print preview window ("Preview Form", modal): the
// pages of a Preview_printer, one or two side by side, at a zoom from the
// zoom list (fit to page, fit to width, custom, 25% to 400%), an inch grid,
// page navigation, and Print for a range of pages with copies.
//
// Two pages are shown as the printed pairs (1 and 2, 3 and 4, ...); the
// current page of the pair is framed in the highlight colour.
//
// Layout: at "Fit To Page" the page's height fills the visible height less
// 20 pixels; at "Fit To Width" its width the visible width less 20; a zoom
// of 1.0 shows the page at its real size on the screen. A left click on the
// page zooms in by 1.5, a right click out ("Custom"); a zoom other than fit
// to page shows one page. With the hand tool a drag on the page pans it.
// The go-to-page dialog ("Go to Page Number") asks for a page number.
//
// The form shows the pages measured so far and goes on measuring the rest
// in steps while it is open (the page count and the buttons follow);
// closing it stops the measuring.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolButton;

namespace quarlo {

class Preview_printer;

// TGoPageForm: the page number box (from 1 to the page count), OK, Cancel.
class TGoPageForm : public QDialog {
    Q_OBJECT
public:
    TGoPageForm(int pages, int current, QWidget* parent = nullptr);
    QSpinBox* PageNum = nullptr;
};

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    TPreviewForm(Preview_printer& printer, QWidget* parent = nullptr);

    void Set_Page(int page);
    void Update_Buttons();
    // The layout for the zoom box's choice (ScrollBox1Resize).
    void Layout_pages();
    void NextPageButClick();
    void PrevPageButClick();
    void FirstPageSpeedClick();
    void LastPageSpeedClick();
    void Zoom_click(bool zoom_in);
    void PageNumSpeedClick();
    // The hand tool: a drag of (dx, dy) pixels moves the page with the mouse.
    void Pan_by(int dx, int dy);
    bool Hand_tool() const;

    int Current_page() const { return Current_Page; }
    // The pages (from 0) the left and right views show: the current page
    // alone, or with two pages the pair that holds it (1 and 2, 3 and 4,
    // ...); -1 or a page past the last leaves a view empty.
    int Left_page() const;
    int Right_page() const;
    double Zoom() const { return Zoom_Factor; }

    QPushButton* PrintBut = nullptr;
    QPushButton* PrevPageBut = nullptr;
    QPushButton* NextPageBut = nullptr;
    QPushButton* CloseBut = nullptr;
    QComboBox* ZoomBox = nullptr;
    QToolButton* FitPageBut = nullptr;
    QToolButton* FitWidthBut = nullptr;
    QToolButton* GridBut = nullptr;
    QToolButton* OnePageBut = nullptr;
    QToolButton* TwoPageBut = nullptr;
    QToolButton* ZoomCursorBut = nullptr;
    QToolButton* HandCursorBut = nullptr;
    QToolButton* FirstPageSpeed = nullptr;
    QToolButton* PrevPageSpeed = nullptr;
    QToolButton* NextPageSpeed = nullptr;
    QToolButton* LastPageSpeed = nullptr;
    QToolButton* PageNumSpeed = nullptr;
    QLabel* CurPageLabel = nullptr;
    QLabel* ZoomLabel = nullptr;
    // Measures the pages not yet measured, a step at a time.
    QTimer* Pagination_timer = nullptr;

signals:
    // Print was pressed.
    void Print_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Preview_printer& Printer;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* ContainPanel = nullptr;
    QWidget* PB1 = nullptr;
    QWidget* PB2 = nullptr;
    int Current_Page = 0;
    double Zoom_Factor = 1.0;
    bool Grid_On = false;
};

}  // namespace quarlo
