#include "form.h"

#include "layout.h"
#include "placement.h"
#include "x11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <optional>
#include <vector>

namespace {

// Frame margins seen on screens of each kind, the guess for a screen not framed yet.
std::optional<QMargins> seenMargins[3];

// Qt's X11 window type override: the window manager is told "normal window" whatever Qt's
// own type makes of the window.
constexpr const char* kX11WindowTypeProperty = "_q_xcb_wm_window_type";
constexpr int kX11NormalWindow = 0x1;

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
      layoutSize_(frame.kind == FrameSpec::Sizeable ? frame.size - kSizeableFrameExtra : frame.size),
      scroll_(new QScrollArea(this)),
      content_(new Content(*this, layoutSize_)) {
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
            // a normal window to the window manager (below), which gives it the full caption
            // bar and leaves it where it is put: some attach dialogs to their parent.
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
    followFocus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this) showFocus();
    });
    setWindowFlags(flags);
    if (frame.kind != FrameSpec::MainWindow) setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    setWindowTitle(frame.caption);
    setFont(makeFont(frame.defaultFont));
    fillBackground(*this, frame.background);
    move(frame.position);
    watchClicksOnBlockedScreens();
}

// The focus moves while the controls are destroyed; the scroll area goes with them.
Form::~Form() { disconnect(followFocus_); }

QWindow* Form::ensureWindow() {
    if (!windowHandle()) create();
    typeForWindowManager();
    return windowHandle();
}

void Form::typeForWindowManager() {
    if (typed_ || kind_ != FrameSpec::Sizeable) return;
    typed_ = true;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // Qt writes the window type whenever the window's flags change, so they change twice
    // before the window is mapped.
    QWindow* window = windowHandle();
    window->setProperty(kX11WindowTypeProperty, kX11NormalWindow);
    const Qt::WindowFlags flags = window->flags();
    window->setFlags(flags | Qt::WindowContextHelpButtonHint);
    window->setFlags(flags);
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
    QWindow* window = ensureWindow();
    window->setTransientParent(opener_ ? opener_->windowHandle() : nullptr);
    keepOutOfTaskBar(*window);
    const int result = exec();
    window->setTransientParent(nullptr);
    const QPointer<Form> opener = opener_;
    opener_ = nullptr;
    // Hand the keyboard back to the screen underneath, also without a window manager.
    if (opener && opener->isVisible()) opener->activateWindow();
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

void Form::showFocus() {
    QWidget* focus = focusWidget();
    if (isVisible() && focus && content_->isAncestorOf(focus)) scroll_->ensureWidgetVisible(focus);
}

bool Form::event(QEvent* event) {
    // The window manager gave the keyboard to a screen that another one blocks: a click on
    // it, its task bar entry, or the screen over it was minimised.
    if (event->type() == QEvent::WindowActivate) giveWayToInnermost();
    return QDialog::event(event);
}

void Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool wasMinimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (minimised && !wasMinimised && this == innermost()) {
        // The screen that takes input was minimised: the program goes down as a whole, as far
        // as the window manager lets it, and comes back as a whole (giveWayToInnermost).
        for (Form* form = opener_; form; form = form->opener_)
            if (!(form->windowState() & Qt::WindowMinimized)) minimise(*form);
    } else if (wasMinimised && !minimised) {
        giveWayToInnermost();  // restored from the task bar, say
    }
}

void Form::giveWayToInnermost() {
    Form* top = innermost();
    if (!top || top == this || !isVisible() || QApplication::activeModalWidget() != top) return;
    // Once the event at hand has been dealt with, and once for the events of one click.
    if (top->handingOver_) return;
    top->handingOver_ = true;
    QTimer::singleShot(0, top, [top] {
        if (top->isVisible() && top == innermost()) top->bringForward();
        top->handingOver_ = false;
    });
}

void Form::bringForward() {
    std::vector<Form*> chain;
    for (Form* form = this; form; form = form->opener_) chain.push_back(form);
    // The main screen first, so that each screen ends up over the one it was opened from.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Form* form = *it;
        if (form->windowState() & Qt::WindowMinimized) restoreMinimised(*form);
        form->raise();
    }
    activateWindow();
    // A window manager may refuse the activation (kwin, when the screen that was given the
    // keyboard is blocked by this one).
    if (!(windowState() & Qt::WindowMinimized) && windowHandle()->isExposed()) takeKeyboardFromSibling(*this);
}

QMargins Form::frameMarginsOrGuess() const {
    const QWindow* window = windowHandle();
    const QMargins margins = window ? window->frameMargins() : QMargins();
    if (!margins.isNull()) return margins;
    if (const auto& seen = seenMargins[kind_]) return *seen;
    for (const auto& seen : seenMargins)
        if (seen) return *seen;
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
    const QSize wanted = resized ? size() : content_->size();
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
    QDialog::setVisible(visible);
}

void Form::showEvent(QShowEvent* event) {
    typeForWindowManager();  // shown without ShowModal, as the gallery does
    measureLabels();
    QDialog::showEvent(event);
    // A screen that opens takes the keyboard, whatever the window manager decides.
    activateWindow();
    checkFrame();
    // Screens put their focus where it belongs as they open, after this.
    QTimer::singleShot(0, this, [this] { showFocus(); });
}

void Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    scroll_->setGeometry(rect());
    showFocus();
}

void Form::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    checkFrame();
}

void Form::checkFrame() {
    // The frame the window manager draws, the guess for screens of this kind not yet framed.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (margins.isNull()) return;
    seenMargins[kind_] = margins;
    // The window was placed by a guess at its frame: by the real one, it may reach out of
    // the available area or have room to spare, so it is placed once more.
    if (isVisible() && margins != placedWith_) {
        placedWith_ = margins;
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) keepOnScreen();
        });
    }
}
