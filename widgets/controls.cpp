#include "controls.h"

#include "colours.h"
#include "jpeg_decoder.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QShortcutEvent>
#include <QtMath>

#include <optional>

namespace kit {

void installFontSubstitutes() {
    // Liberation Sans has Arial's metrics, so texts measured for Arial keep their widths.
    // "MS Sans Serif" would otherwise fall back to a wider sans face on most Linux systems.
    QFont::insertSubstitutions(kArial, {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions(kMsSansSerif, {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions(kComicSans, {"Comic Neue", "Comic Relief"});
}

QFont makeFont(const FontSpec& spec, const LayoutScale& scale) {
    QFont font{QString::fromLatin1(spec.family)};
    font.setPixelSize(scale(spec.pixelSize));
    font.setBold(spec.style.testFlag(FontStyle::Bold));
    font.setItalic(spec.style.testFlag(FontStyle::Italic));
    font.setUnderline(spec.style.testFlag(FontStyle::Underline));
    font.setStyleHint(QFont::SansSerif, QFont::NoFontMerging);
    return font;
}

QColor surfaceColor(Surface surface) {
    switch (surface) {
        case Surface::ButtonFace: return QApplication::palette().color(QPalette::Button);
        case Surface::HighlightText: return paperColor(QApplication::palette());
        case Surface::Menu: {
            // A desktop that gives menus no colour of their own, or an unusable one, has them
            // in the window colour.
            const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
            return menu.isValid() && menu.alpha() == 255 ? menu
                                                         : QApplication::palette().color(QPalette::Window);
        }
    }
    return QApplication::palette().color(QPalette::Window);
}

void fillBackground(QWidget& widget, Surface surface) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, surfaceColor(surface));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QColor inkColor(const Ink& ink, const QPalette& palette, const QColor& surface, bool large) {
    const double least = large ? kMinimumLargeTextContrast : kMinimumTextContrast;
    if (!ink.rgb) {
        const QColor role = palette.color(QPalette::WindowText);
        return contrastRatio(role, surface) >= least ? role : plainTextColor(surface);
    }
    const QColor designed = QColor::fromRgb(*ink.rgb);
    if (drawsClassicColours(palette)) return designed;
    const double enhanced = large ? kEnhancedLargeTextContrast : kEnhancedTextContrast;
    return readableInk(designed, surface, isHighContrast(palette) ? enhanced : least);
}

void Label::measure() {
    if (fixed_ || (measuredText_ == text() && measuredFont_ == font())) return;
    if (font().italic()) {
        adjustSize();  // slanted glyphs reach past their advance; QLabel allows for that
    } else {
        // The advance of the shaped text, and a pixel for rounding, is what QLabel's own size
        // hint arrives at through a full text layout, which cost most of a page turn.
        const QFontMetricsF metrics(font());
        resize(qCeil(metrics.horizontalAdvance(text())) + 1, qCeil(metrics.height()));
    }
    measuredText_ = text();
    measuredFont_ = font();
}

void Label::setFixed(QSize size) {
    setFixedSize(size);
    fixed_ = true;
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new text posts a layout request to the screen; a new font does not.
    if (event->type() == QEvent::FontChange && window()->isVisible()) measure();
}

void PictureBox::setPicture(const QString& resource) {
    resource_ = resource;
    for (auto& rendering : renderings_) rendering.reset();
    update();
}

void PictureBox::setLayoutScale(double factor) {
    layoutScale_ = factor;
    update();
}

const QImage& PictureBox::picture() const {
    // A rendering that cannot be decoded gives way to the other one, scaled.
    const int preferred = devicePixelRatioF() * layoutScale_ > 1.0 ? 1 : 0;
    for (const int scale : {preferred, 1 - preferred}) {
        std::optional<QImage>& rendering = renderings_[scale];
        if (!rendering) {
            QString path = resource_;
            if (const qsizetype dot = path.lastIndexOf(QLatin1Char('.')); scale == 1 && dot >= 0)
                path.insert(dot, QLatin1String("@2x"));
            rendering = loadJpegResource(path);
            rendering->setDevicePixelRatio(scale + 1);
        }
        if (!rendering->isNull()) return *rendering;
    }
    return *renderings_[preferred];
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QImage& shown = picture();
    if (shown.isNull()) return;
    QPainter painter(this);
    painter.setClipRect(rect());
    if (shown.devicePixelRatio() != devicePixelRatioF() * layoutScale_)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF natural = shown.deviceIndependentSize() * layoutScale_;
    painter.drawImage(QRectF(QPointF(0, 0), natural), shown);
    // The pictures are drawn on white paper. On a dark surface a thin frame, halfway between
    // the surface and the text on it, makes the white ground a card laid on it rather than a
    // hole in the screen.
    const QColor surface = palette().color(QPalette::Window);
    if (contrastRatio(Qt::white, surface) > contrastRatio(Qt::black, surface)) {
        const QColor text = plainTextColor(surface);
        const QColor edge =
            QColor::fromRgbF((surface.redF() + text.redF()) / 2, (surface.greenF() + text.greenF()) / 2,
                             (surface.blueF() + text.blueF()) / 2);
        const QRect drawn = QRect(QPoint(0, 0), natural.toSize()) & rect();
        painter.setPen(QPen(edge, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(drawn).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

bool Button::event(QEvent* event) {
    // Alt plus the mnemonic presses the button at once. Qt's own handling animates the press
    // and clicks a tenth of a second later, when the screen may have closed or opened again.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        setFocus(Qt::ShortcutFocusReason);
        click();
        return true;
    }
    return QPushButton::event(event);
}

FocusRing::FocusRing(QWidget& window, std::function<QWidget*(QWidget* focus)> target)
    : QFocusFrame(&window), window_(window), target_(std::move(target)) {
    setObjectName("FocusRing");
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focus) {
    // The focus leaving for another window stays where it is, for when it comes back.
    if (focus && focus->window() != &window_) return;
    setWidget(focus ? target_(focus) : nullptr);
    if (widget()) raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = QFocusFrame::eventFilter(watched, event);
    // QFocusFrame tucks itself under its widget whenever that moves or shows; the ring
    // stays on top, over the neighbours it overlaps.
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
            if (widget() && isVisible()) raise();
            break;
        default: break;
    }
    return handled;
}

void paintFocusFrame(QWidget& widget) {
    constexpr int kWidth = 2;
    QPainter painter(&widget);
    const QPalette& palette = widget.palette();
    painter.setPen(QPen(focusColor(palette, palette.color(QPalette::Window)), kWidth));
    constexpr qreal kInset = kWidth / 2.0;
    painter.drawRect(QRectF(widget.rect()).adjusted(kInset, kInset, -kInset, -kInset));
}

void FocusRing::paintEvent(QPaintEvent*) { paintFocusFrame(*this); }

}  // namespace kit
