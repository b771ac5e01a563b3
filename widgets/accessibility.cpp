#include "accessibility.h"

#include "form.h"
#include "layout.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>

namespace kit {

namespace {

constexpr const char* kHiddenProperty = "kalvorinHiddenFromScreenReaders";
constexpr const char* kRoleProperty = "kalvorinAccessibleRole";
constexpr const char* kKeyProperty = "kalvorinAccessibleKeyBinding";

// A widget as Qt presents it, with a role of our choosing, and without the children that
// are hidden from screen readers.
class Accessible : public QAccessibleWidget {
public:
    Accessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shownChildren();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        return static_cast<int>(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // The children Qt itself presents (no windows, no focus frames, no menus), less the hidden.
    // A screen presents its controls as its own children, not the scroll area they lie in.
    QList<QWidget*> shownChildren() const {
        QList<QWidget*> shown;
        const auto* form = qobject_cast<const Form*>(widget());
        for (QObject* object : (form ? &form->content() : widget())->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !qobject_cast<QFocusFrame*>(child) &&
                !qobject_cast<QMenu*>(child) && !hiddenFromScreenReaders(*child))
                shown.append(child);
        }
        return shown;
    }
};

// A button as Qt presents it (its role, checked state and press action), with the key that
// presses it as the press action's key binding.
class KeyedButton : public QAccessibleWidget {
public:
    KeyedButton(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        if (name != pressAction()) return {};
        return {button()->property(kKeyProperty).toString()};
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* button = qobject_cast<QAbstractButton*>(widget);
        button && button->property(kKeyProperty).isValid())
        return new KeyedButton(button, qobject_cast<QRadioButton*>(button) ? QAccessible::RadioButton
                                       : button->isCheckable()             ? QAccessible::CheckBox
                                                                           : QAccessible::Button);
    if (const QVariant role = widget->property(kRoleProperty); role.isValid())
        return new Accessible(widget, static_cast<QAccessible::Role>(role.toInt()));
    if (qobject_cast<PictureBox*>(widget)) return new Accessible(widget, QAccessible::Graphic);
    if (qobject_cast<Form*>(widget)) return new Accessible(widget, QAccessible::Dialog);
    return nullptr;
}

}  // namespace

void setAccessibleKeyBinding(QAbstractButton& button, const QString& key) {
    button.setProperty(kKeyProperty, key);
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(&button);
        known && !dynamic_cast<KeyedButton*>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void hideFromScreenReaders(QWidget& widget) { widget.setProperty(kHiddenProperty, true); }

bool hiddenFromScreenReaders(const QWidget& widget) { return widget.property(kHiddenProperty).toBool(); }

void setAccessibleRole(QWidget& widget, QAccessible::Role role) {
    widget.setProperty(kRoleProperty, static_cast<int>(role));
    // Qt keeps the interface it made for a widget until the widget goes, and may have asked
    // for it already (Qt 6.8's setWindowTitle does, from the form's constructor): one made
    // with another role is dropped, so that the next question makes one with this role.
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(&widget);
        known && known->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

QString joinForReading(std::initializer_list<QString> parts) {
    QStringList words;
    for (const QString& part : parts)
        if (const QString simple = part.simplified(); !simple.isEmpty()) words << simple;
    return words.join(QLatin1Char(' '));
}

void readAsOne(QLabel& first, std::initializer_list<QLabel*> rest) {
    QString text = first.text();
    for (QLabel* label : rest) {
        text = joinForReading({text, label->text()});
        hideFromScreenReaders(*label);
    }
    first.setAccessibleName(joinForReading({text}));
}

void readAsHeading(QLabel& label) {
    setAccessibleRole(label, QAccessible::Heading);
    label.setAccessibleName(label.text());
}

ReadingStop::ReadingStop(QWidget& parent, QAccessible::Role role, const QString& text,
                         std::vector<QWidget*> lines)
    : QWidget(&parent), lines_(std::move(lines)) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleRole(*this, role);
    setAccessibleName(text);
    for (QWidget* line : lines_) hideFromScreenReaders(*line);
}

void ReadingStop::fit() {
    QRect covered;
    for (const QWidget* line : lines_) covered |= line->geometry();
    setGeometry(covered.adjusted(-kMargin, -kMargin / 2, kMargin, kMargin / 2));
}

void ReadingStop::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ReadingStop::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void ReadingStop::paintEvent(QPaintEvent*) {
    // From the moment the screen opens, however the focus came here: a stop is only ever
    // reached by the keyboard or put in focus as the screen opens.
    if (hasFocus()) paintFocusFrame(*this);
}

ReadingStop& ReadingOrder::add(QWidget& parent, QAccessible::Role role, const QString& text,
                               std::vector<QWidget*> lines) {
    auto* stop = new ReadingStop(parent, role, text, std::move(lines));
    stops_.push_back(stop);
    stop->setObjectName(QStringLiteral("ReadingStop%1").arg(stops_.size()));
    return *stop;
}

void ReadingOrder::readFromTheTop() const {
    for (ReadingStop* stop : stops_) stop->fit();
    if (!stops_.empty()) stops_.front()->setFocus(Qt::OtherFocusReason);
}

void installAccessibleRoles() { QAccessible::installFactory(accessibleFor); }

void setGermanAsProgramLocale() {
    // Screen readers ask the program for its language; Qt answers with the default locale,
    // which would otherwise be the session's.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

}  // namespace kit
