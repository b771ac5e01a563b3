/*
 * Controls what screen readers are told about widgets. Marks are stored as dynamic properties on
 * the widgets themselves. The factory registered by installAccessibleRoles() reads the role when
 * Qt asks for an interface, and Accessible reads the hidden mark whenever its children are listed.
 * Hiding a widget therefore works through its parent, which must itself be presented by an
 * Accessible.
 */
#include "accessibility.h"

#include "window_layer.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QLabel>
#include <QMenu>

namespace {

constexpr const char* kHiddenProperty = "kalvorinHiddenFromScreenReaders";
constexpr const char* kRoleProperty = "kalvorinAccessibleRole";

// A widget as Qt presents it, with a role of our choosing, and without the children that
// are hidden from screen readers.
class Accessible : public QAccessibleWidget {
public:
    Accessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        // The index counts shown children only. childCount() and indexOfChild() use the same
        // filtered list, so the three agree even after a widget has been hidden.
        const QList<QWidget*> children = shownChildren();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        // An object that is no widget casts to null, which the list never contains, so the answer
        // is -1.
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

QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // A role set explicitly wins over the defaults by class below. Qt keeps the interface it is
    // given for an object, so the role should be set before the first query.
    if (const QVariant role = widget->property(kRoleProperty); role.isValid())
        return new Accessible(widget, static_cast<QAccessible::Role>(role.toInt()));
    if (qobject_cast<PictureBox*>(widget)) return new Accessible(widget, QAccessible::Graphic);
    if (qobject_cast<Form*>(widget)) return new Accessible(widget, QAccessible::Dialog);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

}  // namespace

void hideFromScreenReaders(QWidget& widget) { widget.setProperty(kHiddenProperty, true); }

bool hiddenFromScreenReaders(const QWidget& widget) { return widget.property(kHiddenProperty).toBool(); }

void setAccessibleRole(QWidget& widget, QAccessible::Role role) {
    widget.setProperty(kRoleProperty, static_cast<int>(role));
}

QString joinForReading(std::initializer_list<QString> parts) {
    QStringList words;
    for (const QString& part : parts)
        if (const QString simple = part.simplified(); !simple.isEmpty()) words << simple;
    return words.join(QLatin1Char(' '));
}

// The labels in rest stay visible; only their separate reading is dropped, their text having moved
// into the accessible name of first. That name is a snapshot: a later setText() on one of the
// labels does not update it.
void readAsOne(QLabel& first, std::initializer_list<QLabel*> rest) {
    QString text = first.text();
    for (QLabel* label : rest) {
        text = joinForReading({text, label->text()});
        hideFromScreenReaders(*label);
    }
    first.setAccessibleName(joinForReading({text}));
}

void installAccessibleRoles() { QAccessible::installFactory(accessibleFor); }
