/*
 * Shows the printer's pages on screen, one or two at a time, with zoom, panning and page moves.
 * Page changes go through Set_Page, followed by Update_Buttons; zoom changes go through
 * Layout_pages, which reads the zoom box and sizes and places both views. The views hold no page
 * of their own: at each paint they ask the form which page to draw and fetch it from the printer.
 * A timer drives the pagination in steps while the window is open, so the page count can grow
 * after the window appears.
 */
#include "TPreviewForm.h"

#include "Dialog_service.h"
#include "Editor_printer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace quarlo {

namespace {

// Matches the zoom box entries from index 3 on: "25%" at index 3 takes element 0 and "400%" at
// index 11 takes element 8. The two lists must change together.
constexpr double Zoom_list_factors[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

// One page view: draws its page scaled to its size, with the inch grid, and
// a frame in the highlight colour while it shows the current page of two.
class Page_view : public QWidget {
public:
    // The grid flag is held by reference and the page as a function, so a repaint is enough to
    // show a new state. The printer and the flag must outlive the view.
    Page_view(Preview_printer& printer, const bool& grid, std::function<int()> page, QWidget* parent)
        : QWidget(parent), Printer(printer), Grid(grid), Page(std::move(page)) {
        // Qt no longer clears the background, so paintEvent has to cover the whole rectangle
        // itself, with the page or with the plain fill.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setToolTip(QStringLiteral("Page View.  With Zoom Tool, left or right click to zoom in/out."));
    }
    std::function<void(bool)> Clicked;
    std::function<void(int, int)> Dragged;  // by how much, while the hand tool drags
    std::function<bool()> Hand;
    std::function<bool()> Framed;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int index = Page();
        // The right view gets -1 in one-page mode, and an index past the end when an odd last page
        // stands alone: with 5 pages and the last one current, the right index is 5. Both give an
        // empty area.
        if (index < 0 || index >= Printer.Page_Count()) {
            painter.fillRect(rect(), palette().window());
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), Printer.Page(index));  // drawn now from the page's text
        if (Grid) {
            painter.setPen(QColor(192, 192, 192));
            const QSize paper = Printer.Paper_size();
            // Paper sizes are in units of Reference_dpi; these factors turn them into view pixels
            // at the present zoom.
            const double sx = double(width()) / paper.width();
            const double sy = double(height()) / paper.height();
            // The integer division counts whole inches: paper 8.5 inches wide gets lines at 1 to
            // 8.
            for (int i = 1; i <= paper.width() / Preview_printer::Reference_dpi; ++i)
                painter.drawLine(QPointF(i * Preview_printer::Reference_dpi * sx, 0),
                                 QPointF(i * Preview_printer::Reference_dpi * sx, height()));
            for (int j = 1; j <= paper.height() / Preview_printer::Reference_dpi; ++j)
                painter.drawLine(QPointF(0, j * Preview_printer::Reference_dpi * sy),
                                 QPointF(width(), j * Preview_printer::Reference_dpi * sy));
        }
        // The frame is four filled strips, so it stays inside the view, where a wide pen would be
        // cut at the edge.
        if (Framed && Framed()) {
            constexpr int frame = 3;  // pixels, inside the page's edge
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette().highlight());
            const QRect r = rect();
            painter.drawRect(QRect(r.left(), r.top(), r.width(), frame));
            // QRect::bottom() is the last row inside the rectangle, hence the + 1: at height 100
            // it is 99, and the strip covers rows 97 to 99.
            painter.drawRect(QRect(r.left(), r.bottom() - frame + 1, r.width(), frame));
            painter.drawRect(QRect(r.left(), r.top(), frame, r.height()));
            painter.drawRect(QRect(r.right() - frame + 1, r.top(), frame, r.height()));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The hand tool takes the press before zooming is considered. Each callback is tested
        // first because calling an empty std::function throws.
        if (Hand && Hand()) {
            Pan_from = event->globalPosition().toPoint();
            Panning = true;
            return;
        }
        if (Clicked && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
            Clicked(event->button() == Qt::LeftButton);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!Panning || !Dragged)
            return;
        // Global positions are needed because the view itself moves under the pointer as it
        // scrolls. A pointer going from x 200 to 190 reports +10, which scrolls right by 10 and so
        // keeps the page under the hand.
        const QPoint at = event->globalPosition().toPoint();
        Dragged(Pan_from.x() - at.x(), Pan_from.y() - at.y());
        Pan_from = at;
    }
    void mouseReleaseEvent(QMouseEvent*) override { Panning = false; }

private:
    Preview_printer& Printer;
    const bool& Grid;
    std::function<int()> Page;
    QPoint Pan_from;
    bool Panning = false;
};

}  // namespace

TPreviewForm::TPreviewForm(Preview_printer& printer, QWidget* parent) : QDialog(parent), Printer(printer) {
    setObjectName(QStringLiteral("TPreviewForm"));
    setWindowTitle(QStringLiteral("Preview Form"));
    setModal(true);
    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    auto tool = [this](const char* name, const char* caption, const char* tip, bool checkable) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(tip));
        b->setCheckable(checkable);
        return b;
    };
    PrintBut = button("PrintBut", "&Print...", "Print the Current Document");
    PrevPageBut = button("PrevPageBut", "Pre&v", "Move to Previous Page in Document");
    NextPageBut = button("NextPageBut", "&Next", "Advance to Next Page in Document");
    ZoomBox = new QComboBox(this);
    ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    // Layout_pages goes by these positions: 0 fits the page, 1 fits the width, 2 uses Zoom_Factor,
    // and the percentages follow.
    ZoomBox->addItems({"Fit To Page", "Fit To Width", "Custom", "25%", "50%", "75%", "100%", "125%", "150%", "200%",
                       "300%", "400%"});
    FitPageBut = tool("FitPageBut", "Fit Page", "Fit to Page", true);
    FitWidthBut = tool("FitWidthBut", "Fit Width", "Fit to Width", true);
    GridBut = tool("GridBut", "Grid", "Turns Grid On/Off", true);
    OnePageBut = tool("OnePageBut", "&1", "Display One page at a time", true);
    TwoPageBut = tool("TwoPageBut", "&2", "Display Two pages side by side", true);
    OnePageBut->setChecked(true);
    CloseBut = button("CloseBut", "&Close", "Close the Print Preview window");
    ZoomCursorBut = tool("ZoomCursorBut", "Zoom", "Selects the Zoom Tool to zoom in or out", true);
    HandCursorBut = tool("HandCursorBut", "Hand", "Selects the Hand Tool to pan across the Page", true);
    // Among siblings Qt keeps one auto-exclusive button checked. Just these two are set so, which
    // makes them a pair without touching the other checkable buttons.
    ZoomCursorBut->setAutoExclusive(true);
    HandCursorBut->setAutoExclusive(true);
    ZoomCursorBut->setChecked(true);
    FirstPageSpeed = tool("FirstPageSpeed", "|<", "Go to First Page in Document", false);
    PrevPageSpeed = tool("PrevPageSpeed", "<", "Move to Previous Page in Document", false);
    NextPageSpeed = tool("NextPageSpeed", ">", "Advance to Next Page in Document", false);
    LastPageSpeed = tool("LastPageSpeed", ">|", "Go to Last Page in Document", false);
    PageNumSpeed = tool("PageNumSpeed", "#", "Go to Page by Page Number", false);
    CurPageLabel = new QLabel(this);
    CurPageLabel->setObjectName(QStringLiteral("CurPageLabel"));
    ZoomLabel = new QLabel(this);
    ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{PrintBut, PrevPageBut, NextPageBut, ZoomBox, FitPageBut,
                                                      FitWidthBut, GridBut, ZoomCursorBut, HandCursorBut,
                                                      OnePageBut, TwoPageBut})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(CloseBut);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Layout_pages sets the panel's size; a resizable widget would have it overridden by the
    // scroll area.
    ScrollBox1->setWidgetResizable(false);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    ContainPanel = new QWidget;
    ContainPanel->setBackgroundRole(QPalette::Dark);
    ContainPanel->setAutoFillBackground(true);
    PB1 = new Page_view(Printer, Grid_On, [this] { return Left_page(); }, ContainPanel);
    PB2 = new Page_view(Printer, Grid_On, [this] { return Right_page(); }, ContainPanel);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB2->setObjectName(QStringLiteral("PB2"));
    auto* first_view = static_cast<Page_view*>(PB1);
    first_view->Clicked = [this](bool zoom_in) { Zoom_click(zoom_in); };
    first_view->Hand = [this] { return Hand_tool(); };
    first_view->Dragged = [this](int dx, int dy) { Pan_by(dx, dy); };
    // Of two pages side by side, the current one is framed: a move to the
    // other page of the pair shows where the user now is.
    first_view->Framed = [this] { return TwoPageBut->isChecked() && Left_page() == Current_Page; };
    static_cast<Page_view*>(PB2)->Framed = [this] { return TwoPageBut->isChecked() && Right_page() == Current_Page; };
    ScrollBox1->setWidget(ContainPanel);
    ScrollBox1->viewport()->installEventFilter(this);
    auto* status = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{FirstPageSpeed, PrevPageSpeed, NextPageSpeed, LastPageSpeed,
                                                      PageNumSpeed})
        status->addWidget(w);
    status->addWidget(CurPageLabel);
    status->addWidget(ZoomLabel);
    status->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(status);

    // activated comes from the user's choice and not from setCurrentIndex, so Layout_pages can
    // change the index without calling itself. The first pass may show or hide scroll bars; the
    // second works with the visible area that results.
    connect(ZoomBox, &QComboBox::activated, this, [this] {
        Layout_pages();
        Layout_pages();
    });
    connect(FitPageBut, &QToolButton::clicked, this, [this] {
        ZoomBox->setCurrentIndex(0);
        Layout_pages();
    });
    connect(FitWidthBut, &QToolButton::clicked, this, [this] {
        ZoomBox->setCurrentIndex(1);
        Layout_pages();
    });
    connect(GridBut, &QToolButton::toggled, this, [this](bool on) {
        Grid_On = on;
        PB1->update();
        PB2->update();
    });
    connect(TwoPageBut, &QToolButton::clicked, this, [this] {
        // The click has already toggled the button, so pressing it while checked would switch it
        // off; this puts it back on. Fit To Page has to be selected before the layout, which drops
        // the second page at any other zoom.
        TwoPageBut->setChecked(true);
        OnePageBut->setChecked(false);
        ZoomBox->setCurrentIndex(0);
        Layout_pages();
    });
    connect(OnePageBut, &QToolButton::clicked, this, [this] {
        OnePageBut->setChecked(true);
        TwoPageBut->setChecked(false);
        ZoomBox->setCurrentIndex(0);
        Layout_pages();
    });
    connect(NextPageBut, &QPushButton::clicked, this, &TPreviewForm::NextPageButClick);
    connect(PrevPageBut, &QPushButton::clicked, this, &TPreviewForm::PrevPageButClick);
    connect(FirstPageSpeed, &QToolButton::clicked, this, &TPreviewForm::FirstPageSpeedClick);
    connect(LastPageSpeed, &QToolButton::clicked, this, &TPreviewForm::LastPageSpeedClick);
    connect(NextPageSpeed, &QToolButton::clicked, this, &TPreviewForm::NextPageButClick);
    connect(PrevPageSpeed, &QToolButton::clicked, this, &TPreviewForm::PrevPageButClick);
    connect(PageNumSpeed, &QToolButton::clicked, this, &TPreviewForm::PageNumSpeedClick);
    // toggled also fires when choosing the zoom tool unchecks the hand, which brings the cross
    // cursor back.
    connect(HandCursorBut, &QToolButton::toggled, this, [this](bool hand) {
        PB1->setCursor(hand ? Qt::OpenHandCursor : Qt::CrossCursor);
        PB2->setCursor(hand ? Qt::OpenHandCursor : Qt::CrossCursor);
    });
    PB1->setCursor(Qt::CrossCursor);
    PB2->setCursor(Qt::CrossCursor);
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::reject);
    connect(PrintBut, &QPushButton::clicked, this, &TPreviewForm::Print_requested);
    resize(900, 700);  // the size it returns to from maximised
    setWindowState(windowState() | Qt::WindowMaximized);
    Pagination_timer = new QTimer(this);
    Pagination_timer->setObjectName(QStringLiteral("Pagination_timer"));
    Pagination_timer->setInterval(0);  // a step whenever the window has nothing else to do
    // A step may add pages, so the current page is set again to refresh the "of" count and redraw
    // the views, and the buttons are updated since Next may now be possible.
    connect(Pagination_timer, &QTimer::timeout, this, [this] {
        if (Printer.Paginate_step())
            Pagination_timer->stop();
        Set_Page(Current_Page);
        Update_Buttons();
    });
    // Closing the window ends the steps even if pages remain to be counted.
    connect(this, &QDialog::finished, Pagination_timer, &QTimer::stop);
    if (!Printer.Pagination_complete())
        Pagination_timer->start();
    Set_Page(0);
    Update_Buttons();
    Layout_pages();
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    // ScrollBox1Resize: the layout follows the visible area's size.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize)
        Layout_pages();
    // The event is passed on, since the scroll area still has to handle its own resize.
    return QDialog::eventFilter(watched, event);
}

// Works out the zoom from the selected entry, sizes both views to it, then centres them in the
// panel or, where they do not fit, leaves a 10 pixel margin and lets the scroll area scroll.
void TPreviewForm::Layout_pages() {
    int index = ZoomBox->currentIndex();
    if (index < 0) {
        index = 0;
        ZoomBox->setCurrentIndex(0);
    }
    FitPageBut->setChecked(index == 0);
    FitWidthBut->setChecked(index == 1);
    const double pixels_per_inch = logicalDpiY();
    // An empty paper size would make the fits below divide by zero, so a stand-by size is used.
    const QSize paper = Printer.Paper_size().isEmpty() ? QSize(816, 1056) : Printer.Paper_size();
    const double paper_width = double(paper.width()) / Preview_printer::Reference_dpi;    // inches
    const double paper_height = double(paper.height()) / Preview_printer::Reference_dpi;  // inches
    const QSize client = ScrollBox1->viewport()->size();
    // The 20 pixels are the margins, 10 on each side. At 96 pixels per inch, a visible height of
    // 1076 and paper 11 inches high, Fit To Page gives (1076 - 20) / 96 / 11 = 1.0. It goes by
    // height alone, as Fit To Width goes by width.
    double zoom = 1.0;
    if (index == 0)
        zoom = (client.height() - 20) / pixels_per_inch / paper_height;
    else if (index == 1)
        zoom = (client.width() - 20) / pixels_per_inch / paper_width;
    else if (index == 2)
        zoom = Zoom_Factor;
    else if (index >= 3 && index <= 11)
        zoom = Zoom_list_factors[index - 3];
    // Two pages are shown at Fit To Page and at no other zoom.
    if (index != 0) {
        OnePageBut->setChecked(true);
        TwoPageBut->setChecked(false);
    }
    // A visible area under 20 pixels gives a negative fit, and repeated zooming out nears zero;
    // the floor keeps the factor positive for later multiplication.
    zoom = std::max(zoom, 0.01);
    const QSize page(int(pixels_per_inch * zoom * paper_width), int(pixels_per_inch * zoom * paper_height));
    PB1->resize(page);
    PB2->resize(page);
    PB2->setVisible(TwoPageBut->isChecked());
    // With pages 400 wide, one needs 420 and two need 840: 10 + 400 + 20 + 400 + 10.
    const int total = page.width() + 20 + (TwoPageBut->isChecked() ? page.width() + 20 : 0);
    // One pixel less than the visible area, so that pages that fit do not bring up scroll bars.
    const int height = std::max(page.height() + 20, client.height() - 1);
    const int width = std::max(total, client.width() - 1);
    ContainPanel->resize(width, height);
    const int top = page.height() + 20 < height ? height / 2 - page.height() / 2 : 10;
    // total - 20 is the width without the outer margins. For two pages of 400 in a panel of 1000,
    // left is 500 - 410 = 90, the second page starts at 510 and ends at 910, and 90 remain on the
    // right.
    const int left = total < width ? width / 2 - (total - 20) / 2 : 10;
    PB1->move(left, top);
    PB2->move(left + page.width() + 20, top);
    // Keeping the factor in use lets a click zoom on from what is shown, even after a fit.
    Zoom_Factor = zoom;
    ZoomLabel->setText(QLocale().toString(zoom * 100, 'f', 0) + QStringLiteral("%"));
    PB1->update();
    PB2->update();
}

// Steps from the last factor laid out: at a fit of 80% a left click gives 120%. Custom must be
// selected before the layout, as no other entry reads Zoom_Factor. It also returns the window to
// one page.
void TPreviewForm::Zoom_click(bool zoom_in) {
    Zoom_Factor = zoom_in ? Zoom_Factor * 1.5 : Zoom_Factor / 1.5;
    ZoomBox->setCurrentIndex(2);
    Layout_pages();
}

// Takes a page counted from 0 and shows it counted from 1. The range is not checked here, so
// callers keep to it, and they call Update_Buttons afterwards.
void TPreviewForm::Set_Page(int page) {
    Current_Page = page;
    CurPageLabel->setText(QStringLiteral("Page %1 of %2").arg(page + 1).arg(Printer.Page_Count()));
    PB1->update();
    PB2->update();
}

int TPreviewForm::Left_page() const {
    // Two pages side by side are the pages 1 and 2, 3 and 4, ... as they
    // come off the printer, whichever of the two is the current page.
    return TwoPageBut->isChecked() ? Current_Page - Current_Page % 2 : Current_Page;
}

int TPreviewForm::Right_page() const { return TwoPageBut->isChecked() ? Left_page() + 1 : -1; }

// Has to run after a change of page or page count. Next and Prev are set first because the small
// buttons copy their state.
void TPreviewForm::Update_Buttons() {
    NextPageBut->setEnabled(Current_Page + 1 < Printer.Page_Count());
    PrevPageBut->setEnabled(Current_Page > 0);
    LastPageSpeed->setEnabled(NextPageBut->isEnabled());
    NextPageSpeed->setEnabled(NextPageBut->isEnabled());
    FirstPageSpeed->setEnabled(PrevPageBut->isEnabled());
    PrevPageSpeed->setEnabled(PrevPageBut->isEnabled());
    PageNumSpeed->setEnabled(Printer.Page_Count() >= 2);
}

bool TPreviewForm::Hand_tool() const { return HandCursorBut->isChecked(); }

// The scroll bars limit the value to their range, so dragging past an edge stops there.
void TPreviewForm::Pan_by(int dx, int dy) {
    ScrollBox1->horizontalScrollBar()->setValue(ScrollBox1->horizontalScrollBar()->value() + dx);
    ScrollBox1->verticalScrollBar()->setValue(ScrollBox1->verticalScrollBar()->value() + dy);
}

void TPreviewForm::PageNumSpeedClick() {
    // The box counts pages from 1, hence + 1 going in and - 1 coming out. Its upper limit is the
    // page count at the moment it opens, even if pagination later adds pages.
    TGoPageForm dialog(Printer.Page_Count(), Current_Page + 1, this);
    if (!Dialogs().run_modal(dialog))
        return;
    Set_Page(dialog.PageNum->value() - 1);
    Update_Buttons();
}

TGoPageForm::TGoPageForm(int pages, int current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TGoPageForm"));
    setWindowTitle(QStringLiteral("Go to Page Number"));
    setModal(true);
    PageNum = new QSpinBox(this);
    PageNum->setObjectName(QStringLiteral("PageNum"));
    // The range comes before the value, because a spin box cuts a value to its range, 0 to 99 by
    // default: page 150 would become 99. The lower bound of 1 keeps the range valid when there are
    // no pages.
    PageNum->setRange(1, std::max(1, pages));
    PageNum->setValue(current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageNum);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TPreviewForm::NextPageButClick() {
    // Tested here as well as in Update_Buttons, so the page stays in range whatever the buttons'
    // state.
    if (Current_Page + 1 < Printer.Page_Count())
        Set_Page(Current_Page + 1);
    Update_Buttons();
}

void TPreviewForm::PrevPageButClick() {
    if (Current_Page > 0)
        Set_Page(Current_Page - 1);
    Update_Buttons();
}

void TPreviewForm::FirstPageSpeedClick() {
    Set_Page(0);
    Update_Buttons();
}

void TPreviewForm::LastPageSpeedClick() {
    // This is the last page counted so far while pagination is running; with no pages, -1 is
    // raised to 0.
    Set_Page(std::max(0, Printer.Page_Count() - 1));
    Update_Buttons();
}

}  // namespace quarlo
