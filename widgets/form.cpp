#include "form.h"

#include "caption_bar.h"
#include "layout.h"
#include "placement.h"
#include "window_policy.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <optional>

namespace kit {

namespace {

constexpr int kOwnBorder = 1;  // the line around a window with its own caption bar

// The widget the controls are placed on. Qt posts a label's layout request to the label's
// parent: here it reaches the screen, which measures its labels (see Form::event).
class Content : public QWidget {
public:
    Content(Form& form, QSize size) : form_(form) {
        setObjectName("Content");
        resize(size);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) form_.measureLabels();
        return QWidget::event(event);
    }

private:
    Form& form_;
};

}  // namespace

Form::Form(const FrameSpec& frame)
    : QDialog(nullptr),
      kind_(frame.kind),
      scale_(LayoutScale::forGeneralFont(QApplication::font())),
      layoutSize_(scale_(frame.kind == FrameSpec::Sizeable ? frame.size - kSizeableFrameExtra : frame.size)),
      scroll_(new QScrollArea(this)),
      content_(new Content(*this, layoutSize_)),
      home_(scale_(frame.position)) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    switch (frame.kind) {
        case FrameSpec::MainWindow:
            flags |= Qt::Window;
            setFixedSize(layoutSize_);
            break;
        case FrameSpec::ToolWindow:
            flags |= Qt::Tool;
            setFixedSize(layoutSize_);
            break;
        case FrameSpec::Sizeable:
            // A dialog to Qt, so that the window system learns which screen it stands over;
            // a normal window to the window manager (the window policy), which gives it the full
            // caption bar and leaves it where it is put: some attach dialogs to their parent.
            flags |= Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
            resize(layoutSize_);
            break;
    }
    // The scroll area draws nothing of its own: no frame, the window's background around the
    // content, and no stop for Tab.
    scroll_->setObjectName("ScrollArea");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(content_);
    scroll_->setGeometry(rect());
    // A control that takes the focus from a mouse press stays where it is under the pointer:
    // scrolled now, the release would land beside it and the click be lost.
    followFocus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this && QGuiApplication::mouseButtons() == Qt::NoButton) showFocus();
    });
    setWindowFlags(flags);
    if (frame.kind != FrameSpec::MainWindow) setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    setWindowTitle(frame.caption);
    // Screen readers name a window by its caption, which here carries a web address or an
    // advert, read out whenever the window becomes active: they hear what the window is.
    setAccessibleName(frame.spokenName);
    setFont(makeFont(frame.defaultFont, scale_));
    fillBackground(*this, frame.background);
    move(home_);
}

// The focus moves while the controls are destroyed; the scroll area goes with them.
Form::~Form() { disconnect(followFocus_); }

QWindow* Form::ensureWindow() {
    if (!windowHandle()) create();
    if (!prepared_) {
        prepared_ = true;
        if (policy_) policy_->prepare(*this);
    }
    return windowHandle();
}

Form* Form::innermost() {
    if (auto* modal = qobject_cast<Form*>(QApplication::activeModalWidget())) return modal;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        if (form && form->kind_ == FrameSpec::MainWindow && form->isVisible()) return form;
    }
    return nullptr;
}

void Form::setReadOnOpening(const QString& text) {
    readOnOpening_ = text;
    if (isVisible()) setAccessibleDescription(text);
}

int Form::ShowModal() {
    // Only the innermost screen takes input, so it is the one whose handler opens this one.
    opener_ = innermost();
    // The opener's text was read as it opened; returning to it, its name and focus suffice.
    if (opener_) opener_->setAccessibleDescription({});
    keepOnScreen();  // before the native window exists, see setVisible
    ensureWindow();
    if (policy_) policy_->openOver(*this, opener_);
    const int result = exec();
    const QPointer<Form> opener = opener_;
    opener_ = nullptr;
    if (policy_) policy_->closed(*this, opener);
    return result;
}

bool Form::takesInput() const {
    const QWidget* modal = QApplication::activeModalWidget();
    return isVisible() && (modal == nullptr || modal == this);
}

void Form::measureLabels() {
    QRect used(QPoint(0, 0), layoutSize_);
    for (QWidget* control : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* label = qobject_cast<Label*>(control)) label->measure();
        // Overlays that only frame the focus lie over what they frame.
        if (!control->isHidden() && !control->testAttribute(Qt::WA_TransparentForMouseEvents))
            used |= control->geometry();
    }
    const QSize size(used.right() + 1, used.bottom() + 1);
    if (content_->size() != size) content_->resize(size);
}

QRect Form::areaToShow(QWidget& focus) const {
    const int margin = scale_(50);  // as QScrollArea::ensureWidgetVisible keeps around a widget
    return QRect(focus.mapTo(content_, QPoint(0, 0)), focus.size())
        .adjusted(-margin, -margin, margin, margin);
}

void Form::showFocus() {
    QWidget* focus = focusWidget();
    if (!isVisible() || !focus || !content_->isAncestorOf(focus)) return;
    const QRect area = areaToShow(*focus);
    const QRect shown(area.topLeft(), area.size().boundedTo(scroll_->viewport()->size()));
    scroll_->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2, shown.height() / 2);
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && policy_) policy_->activated(*this);
    return QDialog::event(event);
}

void Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool wasMinimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (minimised != wasMinimised && policy_) policy_->minimisedOrRestored(*this, minimised);
}

QMargins Form::frameMarginsOrGuess() const {
    if (captionBar_) return {};  // the window has no frame
    const QWindow* window = windowHandle();
    const QMargins margins = window ? window->frameMargins() : QMargins();
    if (!margins.isNull()) return margins;
    if (policy_)
        if (const auto seen = policy_->seenFrame(kind_)) return *seen;
    // The frame of a screen the window manager has framed already (the main screen, for the
    // first screen opened over it): the same guess on the first opening as on later ones.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowHandle())
            if (const QMargins framed = widget->windowHandle()->frameMargins(); !framed.isNull())
                return framed;
    if (policy_)
        if (const auto seen = policy_->seenFrame(std::nullopt)) return *seen;
    return kClassicFrameMargins;
}

void Form::keepOnScreen() {
    const QMargins margins = frameMarginsOrGuess();
    placedWith_ = margins;
    // pos() is the frame's top-left corner, also before the window has been framed.
    const QRect frame(pos(), size().grownBy(margins));
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // A screen opens at its layout's size wherever that fits; a sizeable one that was given
    // another size keeps that.
    measureLabels();
    const bool resized = kind_ == FrameSpec::Sizeable && placedSize_.isValid() && size() != placedSize_;
    const QSize wanted = resized ? size() : content_->size().grownBy(ownFrame());
    const int bar = resized ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const QSize client = clientSizeFor(wanted, area.size().shrunkBy(margins), bar);
    const QRect fitted = fitInto(QRect(pos(), client.grownBy(margins)), area);
    const QSize fittedClient = fitted.size().shrunkBy(margins);
    if (fittedClient != size()) {
        if (kind_ == FrameSpec::Sizeable)
            resize(fittedClient);
        else
            setFixedSize(fittedClient);
    }
    placedSize_ = fittedClient;
    if (fitted.topLeft() != frame.topLeft()) move(fitted.topLeft());
}

void Form::setVisible(bool visible) {
    // Before the window shows, and the first time before Qt creates its native window (see
    // ShowModal): until the window manager has framed a new window, Qt places a move of the
    // created window by its client area, not by its frame.
    if (visible && !isVisible()) keepOnScreen();
    const bool hiding = !visible && isVisible();
    if (hiding && policy_) policy_->closing(*this, opener_);
    QDialog::setVisible(visible);
    // A screen over another opens where it stood the first time on every reopening, with a
    // native window of its own each time where the policy asks for it.
    if (hiding && kind_ != FrameSpec::MainWindow && windowHandle() && policy_ &&
        policy_->newWindowEachOpening()) {
        destroy();
        prepared_ = false;
        move(home_);
    }
}

void Form::showEvent(QShowEvent* event) {
    if (!readOnOpening_.isEmpty()) setAccessibleDescription(readOnOpening_);
    ensureWindow();  // shown without ShowModal, as the gallery does
    measureLabels();
    QDialog::showEvent(event);
    if (policy_) policy_->shown(*this);
    checkFrame();
    // Screens put their focus where it belongs as they open, after this.
    QTimer::singleShot(0, this, [this] { showFocus(); });
}

void Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeParts();
    showFocus();
}

void Form::placeParts() {
    const QMargins frame = ownFrame();
    if (captionBar_) captionBar_->setGeometry(0, 0, width(), frame.top());
    scroll_->setGeometry(rect().marginsRemoved(frame));
}

QMargins Form::ownFrame() const {
    return captionBar_ ? QMargins(kOwnBorder, captionBar_->height(), kOwnBorder, kOwnBorder) : QMargins();
}

void Form::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!captionBar_) return;
    // A line around the window, which has no frame: a screen over another of the same colour
    // stands out from it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Form::drawOwnCaptionBar() {
    if (captionBar_) return;
    captionBar_ = new CaptionBar(*this);
    captionBar_->resize(width(), CaptionBar::barHeight());
    // Only the window's type stays: Qt drops the frameless hint where a title or button hint
    // is set.
    setWindowFlags((windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    const QSize grown = size().grownBy(ownFrame());
    if (kind_ == FrameSpec::Sizeable)
        resize(grown);
    else
        setFixedSize(grown);
    placeParts();
    captionBar_->show();
}

void Form::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    checkFrame();
}

void Form::checkFrame() {
    // The frame the window manager draws, the guess for screens of this kind not yet framed.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (margins.isNull()) return;
    if (policy_) policy_->frameSeen(kind_, margins);
    // The window was placed by a guess at its frame: by the real one, it may reach out of
    // the available area or have room to spare, so it is placed once more.
    if (isVisible() && margins != placedWith_) {
        placedWith_ = margins;
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) keepOnScreen();
        });
    }
}

}  // namespace kit
