#include "form.h"

#include "layout.h"
#include "placement.h"
#include "window_policy.h"
#include "x11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <optional>

namespace {

// Frame margins seen on screens of each kind, the guess for a screen not framed yet.
std::optional<QMargins> seenMargins[3];

}  // namespace

Form::Form(const FrameSpec& frame) : QDialog(nullptr), kind_(frame.kind), home_(frame.position) {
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
            // A dialog to Qt, so that the window system learns which screen it stands over;
            // a normal window to the window manager (the window policy), which gives it the full
            // caption bar and leaves it where it is put: some attach dialogs to their parent.
            flags |= Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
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
    watchClicksOnBlockedScreens();
}

QWindow* Form::ensureWindow() {
    if (!windowHandle()) create();
    if (!prepared_) {
        prepared_ = true;
        window_policy::prepare(*this);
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

int Form::ShowModal() {
    // Only the innermost screen takes input, so it is the one whose handler opens this one.
    opener_ = innermost();
    keepOnScreen();  // before the native window exists, see setVisible
    ensureWindow();
    window_policy::openOver(*this, opener_);
    const int result = exec();
    const QPointer<Form> opener = opener_;
    opener_ = nullptr;
    window_policy::closed(*this, opener);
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
    if (event->type() == QEvent::WindowActivate) window_policy::activated(*this);
    return QDialog::event(event);
}

void Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool wasMinimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (minimised != wasMinimised) window_policy::minimisedOrRestored(*this, minimised);
}

QMargins Form::frameMarginsOrGuess() const {
    const QWindow* window = windowHandle();
    const QMargins margins = window ? window->frameMargins() : QMargins();
    if (!margins.isNull()) return margins;
    if (const auto& seen = seenMargins[kind_]) return *seen;
    // The frame of a screen the window manager has framed already (the main screen, for the
    // first screen opened over it): the same guess on the first opening as on later ones.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowHandle())
            if (const QMargins framed = widget->windowHandle()->frameMargins(); !framed.isNull())
                return framed;
    for (const auto& seen : seenMargins)
        if (seen) return *seen;
    return kClassicFrameMargins;
}

void Form::keepOnScreen() {
    const QMargins margins = frameMarginsOrGuess();
    // pos() is the frame's top-left corner, also before the window has been framed.
    const QRect frame(pos(), size().grownBy(margins));
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect fitted = fitInto(frame, screen->availableGeometry(), kind_ == FrameSpec::Sizeable);
    if (fitted.size() != frame.size()) resize(fitted.size().shrunkBy(margins));
    if (fitted.topLeft() != frame.topLeft()) move(fitted.topLeft());
}

void Form::setVisible(bool visible) {
    // Before the window shows, and the first time before Qt creates its native window (see
    // ShowModal): until the window manager has framed a new window, Qt places a move of the
    // created window by its client area, not by its frame.
    if (visible && !isVisible()) keepOnScreen();
    const bool hiding = !visible && isVisible();
    QDialog::setVisible(visible);
    // A screen over another opens where it stood the first time on every reopening, with a
    // native X11 window of its own each time: a window manager does not always put a window
    // that is shown again where it stood (icewm moves it down by its caption's height each
    // time). Elsewhere the window is kept.
    if (hiding && kind_ != FrameSpec::MainWindow && windowHandle() &&
        QGuiApplication::platformName() == QLatin1String("xcb")) {
        destroy();
        prepared_ = false;
        move(home_);
    }
}

void Form::showEvent(QShowEvent* event) {
    ensureWindow();  // shown without ShowModal, as the gallery does
    measureLabels();
    QDialog::showEvent(event);
    window_policy::shown(*this);
}

void Form::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The frame the window manager draws, the guess for screens of this kind not yet framed.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (!margins.isNull()) seenMargins[kind_] = margins;
}
