#pragma once

// A screen's window: its frame, its modal chain, and how it keeps inside the screen.
//
// The controls live on a content widget at the layout's fixed size, inside a scroll area
// that fills the window. Where the window has room for the layout, the scroll area shows
// no scroll bar and the screen looks as if it had none; where the available area of the
// screen is smaller, the window is as large as the area allows and the layout scrolls
// (scroll bars, mouse wheel, Page Up and Page Down), and the control that has the keyboard
// focus is always scrolled into view.
//
// The layout, its fonts and the screen's place on the desktop are shown larger as a whole where
// the desktop's general font is larger than standard (layoutScale).

#include "controls.h"
#include "layout_scale.h"

#include <QDialog>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

class QScrollArea;

namespace kit {

class CaptionBar;
class WindowPolicy;

/// How a screen's window looks before its controls are added.
struct FrameSpec {
    // The main screen is a fixed-size window of its own (it stands in the task bar); tool
    // windows are fixed-size with a small caption; sizeable windows have the full caption bar.
    enum Kind { MainWindow, ToolWindow, Sizeable };
    Kind kind;
    QPoint position;  // top-left corner of the whole window on the desktop
    QSize size;       // client size for tool windows, outer size for sizeable windows
    Surface background;
    FontSpec defaultFont;
    QString caption;
    QString spokenName;  // what the window is, for screen readers: short, without the caption's address
};

/// A screen: one window with one instance for the life of the program. Closing it (its
/// own close box included) only hides it; every control keeps its state.
///
/// The screens open one over another; what each is to the window manager is the window
/// policy's: the screen reports to the one it is given (setWindowPolicy, window_policy.h).
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const FrameSpec& frame);
    ~Form() override;

    /// Shows the screen on top of the innermost open screen, transient for it, and blocks
    /// input to every other screen until it closes.
    int ShowModal();
    /// Ends ShowModal (or, for the main screen, the program) and hides the screen.
    void Close() { close(); }

    /// Sizes every label of the screen to its text; done when the screen opens and whenever
    /// a label's text changes on the open screen. The content grows where a text reaches
    /// past the layout, so that it scrolls into view rather than being cut off.
    void measureLabels();

    /// The widget the screen's controls are placed on, in the layout's coordinates.
    QWidget& content() const { return *content_; }

    /// Showing moves the window into the available area of its screen first (keepOnScreen).
    void setVisible(bool visible) override;

    /// Whether the screen is open and no other screen is open over it. A click that arrives
    /// otherwise (a mnemonic's delayed click after the screen was covered, say) is ignored.
    bool takesInput() const;

    /// The screen this one was opened from, while it is open through ShowModal.
    Form* opener() const { return opener_; }

    /// The open screen that takes input: the innermost modal screen, else the main screen.
    static Form* innermost();

    FrameSpec::Kind kind() const { return kind_; }

    /// The screen draws its caption bar itself, with a close box only, at the top of a window
    /// without a frame: for a window system that would frame the window with buttons its
    /// layout has not. Before the screen is first shown.
    void drawOwnCaptionBar();
    /// The caption bar the screen draws itself, if any.
    CaptionBar* ownCaptionBar() const { return captionBar_; }

    /// The scale the screen shows its layout at: the desktop's general font when the screen was
    /// made (LayoutScale::forGeneralFont). The builders place controls by it.
    const LayoutScale& layoutScale() const { return scale_; }

    /// The window policy the screen reports to (null for none: the screen does what Qt alone
    /// does). The caller keeps the policy alive while the screen may open, close or change state.
    void setWindowPolicy(WindowPolicy* policy) { policy_ = policy; }
    WindowPolicy* windowPolicy() const { return policy_; }

    /// A text screen readers read as the screen opens (the window's description), and not
    /// again when the screen is active once more after a screen opened over it has closed:
    /// it stays in the screen's labels for reading on request.
    void setReadOnOpening(const QString& text);

protected:
    /// What is kept in view while `focus`, one of the screen's controls, has the focus: an area
    /// of the content, shown whole where it fits, else from its top-left corner. The control
    /// with a margin around it; a screen may give a larger area (a whole row, say).
    virtual QRect areaToShow(QWidget& focus) const;

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// The window's native window, created on first use.
    QWindow* ensureWindow();
    /// Moves the window into the available area of its screen where it would reach out of it.
    void keepOnScreen();
    /// Places the window once more where its frame, once known, differs from the guess.
    void checkFrame();
    /// The window's frame margins as the window manager draws them, or the best guess.
    QMargins frameMarginsOrGuess() const;
    /// The own caption bar, if any, and the line around the window that comes with it: what
    /// the window has around its scroll area.
    QMargins ownFrame() const;
    /// Puts the own caption bar, if any, at the top and the scroll area inside the own frame.
    void placeParts();
    /// Scrolls the area of the focus widget, if it is one of this screen's controls, into view.
    void showFocus();

    FrameSpec::Kind kind_;
    LayoutScale scale_;
    QSize layoutSize_;     // the client size the layout was made for, scaled
    QMargins placedWith_;  // the frame margins the window was last placed by
    QSize placedSize_;     // the client size it was last given by that
    QScrollArea* scroll_;
    QWidget* content_;
    CaptionBar* captionBar_ = nullptr;
    QMetaObject::Connection followFocus_;
    QPointer<Form> opener_;
    WindowPolicy* policy_ = nullptr;
    QPoint home_;  // where the screen opens
    QString readOnOpening_;
    bool prepared_ = false;

public:
    template <typename T = QWidget>
    T* control(const QString& name) const {
        return content_->findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }
};

}  // namespace kit
