#include "window_layer.h"

#include "jpeg_decoder.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QtMath>
#include <QPointer>
#include <QShortcutEvent>

void installFontSubstitutes() {
    // Liberation Sans has Arial's metrics, so texts measured for Arial keep their widths.
    // "MS Sans Serif" would otherwise fall back to a wider sans face on most Linux systems.
    QFont::insertSubstitutions(kArial, {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions(kMsSansSerif, {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions(kComicSans, {"Comic Neue", "Comic Relief"});
}

QFont makeFont(const FontSpec& spec) {
    QFont font{QString::fromLatin1(spec.family)};
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.style & Bold);
    font.setItalic(spec.style & Italic);
    font.setUnderline(spec.style & Underline);
    font.setStyleHint(QFont::SansSerif, QFont::NoFontMerging);
    return font;
}

QColor surfaceColor(Surface surface) {
    switch (surface) {
        case Surface::ButtonFace: return QApplication::palette().color(QPalette::Button);
        case Surface::HighlightText: return QApplication::palette().color(QPalette::HighlightedText);
        case Surface::Menu: return QApplication::palette("QMenu").color(QPalette::Window);
    }
    return QApplication::palette().color(QPalette::Window);
}

namespace {

void fillBackground(QWidget& widget, Surface surface) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, surfaceColor(surface));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QColor inkColor(const Ink& ink) {
    return ink.rgb ? QColor::fromRgb(*ink.rgb) : QApplication::palette().color(ink.role);
}

}  // namespace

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

const QImage& PictureBox::picture() const {
    // A rendering that cannot be decoded gives way to the other one, scaled.
    const int preferred = devicePixelRatioF() > 1.0 ? 1 : 0;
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
    if (shown.devicePixelRatio() != devicePixelRatioF())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), shown);
}

Label* addLabel(QWidget& parent, const LabelSpec& spec) {
    auto* label = new Label(&parent);
    label->setObjectName(spec.name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(makeFont(spec.font));
    label->setAlignment(spec.alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, inkColor(spec.ink));
    label->setPalette(palette);
    if (spec.background) fillBackground(*label, *spec.background);
    label->move(spec.pos);
    label->setText(spec.text);
    if (spec.size) label->setFixed(*spec.size);
    if (parent.window()->isVisible()) label->measure();
    return label;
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

Button* addButton(QWidget& parent, const ButtonSpec& spec) {
    auto* button = new Button(spec.text, &parent);
    button->setObjectName(spec.name);
    button->setGeometry(QRect(spec.pos, spec.size));
    button->setCursor(spec.cursor);
    return button;
}

PictureBox* addPicture(QWidget& parent, const PictureSpec& spec) {
    auto* box = new PictureBox(&parent);
    box->setObjectName(spec.name);
    box->setGeometry(QRect(spec.pos, spec.box));
    box->setPicture(QString::fromLatin1(spec.resource));
    box->setAccessibleName(QString::fromUtf8(spec.description));
    return box;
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

void FocusRing::paintEvent(QPaintEvent*) {
    constexpr int kWidth = 2;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kWidth));
    painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
}

Form::Form(const FrameSpec& frame) : QDialog(nullptr) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    switch (frame.kind) {
        case FrameSpec::MainWindow:
            flags |= Qt::Window;
            setFixedSize(frame.size);
            break;
        case FrameSpec::ToolWindow:
            flags |= Qt::Tool;
            setFixedSize(frame.size);
            break;
        case FrameSpec::Sizeable:
            flags |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
            resize(frame.size - kSizeableFrameExtra);
            break;
    }
    setWindowFlags(flags);
    if (frame.kind != FrameSpec::MainWindow) setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    setWindowTitle(frame.caption);
    setFont(makeFont(frame.defaultFont));
    fillBackground(*this, frame.background);
    move(frame.position);
}

int Form::ShowModal() {
    QPointer<QWidget> opener = QApplication::activeWindow();
    const int result = exec();
    // Hand the keyboard back to the screen underneath, also without a window manager.
    if (opener && opener->isVisible()) opener->activateWindow();
    return result;
}

bool Form::takesInput() const {
    const QWidget* modal = QApplication::activeModalWidget();
    return isVisible() && (modal == nullptr || modal == this);
}

void Form::measureLabels() {
    for (Label* label : findChildren<Label*>()) label->measure();
}

bool Form::event(QEvent* event) {
    // Qt posts this to the screen when a label's text changes while the screen is open.
    if (event->type() == QEvent::LayoutRequest) measureLabels();
    return QDialog::event(event);
}

void Form::showEvent(QShowEvent* event) {
    measureLabels();
    QDialog::showEvent(event);
    // A screen that opens takes the keyboard, whatever the window manager decides.
    activateWindow();
}
