/*
 * Paints a window's caption strip and turns mouse presses on it into moving or closing the window.
 * Colours and rectangles are not stored but worked out when needed, from the palette, the window's
 * active state and the bar's current size. Resizing places the close box, and the caption gets the
 * width left beside it. The close box is a child that paints itself with the bar's own colour
 * helpers, so both change together.
 */
#include "caption_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace kit {

namespace {

constexpr int kPadding = 8;  // between the bar's edges, the caption and the close box

QFont captionFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

bool active(const QWidget& bar) { return bar.window()->isActiveWindow(); }

QColor barColour(const QWidget& bar) {
    return bar.palette().color(active(bar) ? QPalette::Highlight : QPalette::Mid);
}

QColor inkColour(const QWidget& bar) {
    return bar.palette().color(active(bar) ? QPalette::HighlightedText : QPalette::WindowText);
}

// The close box: a cross, on a lighter square while the pointer is over it or presses it.
class CloseBox final : public QAbstractButton {
public:
    explicit CloseBox(QWidget& bar) : QAbstractButton(&bar) {
        setObjectName("CloseBox");
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QString::fromUtf8("Schließen"));
        setToolTip(QString::fromUtf8("Schließen"));
        // Repaints the box as the pointer enters or leaves, which the lighter square in paintEvent
        // depends on.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QWidget& bar = *parentWidget();
        if (isDown() || underMouse()) painter.fillRect(rect(), barColour(bar).lighter(isDown() ? 150 : 125));
        QPen pen(inkColour(bar), 2);
        painter.setPen(pen);
        const QRectF cross =
            QRectF(rect()).adjusted(width() * 0.3, height() * 0.3, -width() * 0.3, -height() * 0.3);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    }
};

}  // namespace

CaptionBar::CaptionBar(QWidget& screen) : QWidget(&screen), screen_(screen), closeBox_(new CloseBox(*this)) {
    setObjectName("CaptionBar");
    setFont(captionFont());
    setFocusPolicy(Qt::NoFocus);
    // The member is held as a plain QWidget, so the cast is needed to reach the clicked signal.
    connect(static_cast<QAbstractButton*>(closeBox_), &QAbstractButton::clicked, &screen, &QWidget::close);
}

// Static, so it measures the bold caption font itself: a font 15 px high gives 27, one of 10 px
// stays at the minimum of 24.
int CaptionBar::barHeight() { return std::max(24, QFontMetrics(captionFont()).height() + 12); }

QRect CaptionBar::closeBoxRect() const {
    const int side = height() - 4;
    return QRect(width() - side - 2, 2, side, side);
}

// In a bar 300 by 27 the close box starts at 275, so the caption runs from 8 for 259 px; a very
// narrow bar gives width 0, not a negative one.
QRect CaptionBar::captionRect() const {
    return QRect(kPadding, 0, std::max(0, closeBoxRect().left() - 2 * kPadding), height());
}

QString CaptionBar::shownCaption() const {
    return fontMetrics().elidedText(screen_.windowTitle(), Qt::ElideRight, captionRect().width());
}

void CaptionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    closeBox_->setGeometry(closeBoxRect());
}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), barColour(*this));
    painter.setPen(inkColour(*this));
    painter.drawText(captionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownCaption());
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
    // The window system moves the window while the button is held.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
    // Accepted for every button, so a press on the bar does not travel on to the screen beneath.
    event->accept();
}

bool CaptionBar::event(QEvent* event) {
    // The colours are chosen while painting, so a change of activation shows only after a repaint.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        update();
        closeBox_->update();
    }
    return QWidget::event(event);
}

}  // namespace kit
