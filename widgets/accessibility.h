#pragma once

// What screen readers are told about the screens beyond what Qt tells them by itself.

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <vector>

class QAbstractButton;
class QLabel;
class QWidget;

namespace kit {

/// Leaves a control out of what screen readers see of its screen, for a control whose text
/// reaches them another way (joined into a neighbour's sentence, or carried by its row).
void hideFromScreenReaders(QWidget& widget);
bool hiddenFromScreenReaders(const QWidget& widget);

/// The role a screen reader announces a widget with, in place of the one Qt gives it.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

/// The key that presses a button without moving to it first, where screen readers look for
/// it: the key binding of the button's press action.
void setAccessibleKeyBinding(QAbstractButton& button, const QString& key);

/// Text lines drawn one under the other but read as one: `first` is named with all of
/// their texts, joined by spaces, and the rest are left out for screen readers.
void readAsOne(QLabel& first, std::initializer_list<QLabel*> rest);

/// Joins texts for reading aloud: single spaces between them, none at either end.
QString joinForReading(std::initializer_list<QString> parts);

/// Announces a label as a heading, named by its text.
void readAsHeading(QLabel& label);

/// A place Tab stops at for screen readers: a heading, or one or more lines of text read
/// whole. It covers the lines it stands for (which it hides from screen readers) and draws
/// nothing but a focus frame while it has the focus, also the one it is given as its screen
/// opens.
class ReadingStop : public QWidget {
public:
    ReadingStop(QWidget& parent, QAccessible::Role role, const QString& text, std::vector<QWidget*> lines);

    /// Covers its lines as they are sized now, with room for the frame.
    void fit();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kMargin = 4;  // room for the frame around the lines
    std::vector<QWidget*> lines_;
};

/// A screen's reading stops in reading order, as Tab reaches them: ReadingStop1, 2, ...
class ReadingOrder {
public:
    ReadingStop& add(QWidget& parent, QAccessible::Role role, const QString& text,
                     std::vector<QWidget*> lines);

    /// As the screen opens, once its labels are sized: each stop covers its lines, and the
    /// first has the focus, and shows it.
    void readFromTheTop() const;

    const std::vector<ReadingStop*>& stops() const { return stops_; }

private:
    std::vector<ReadingStop*> stops_;
};

/// Installs the accessibility interfaces behind the functions above; picture boxes are
/// announced as images. Call once, after the application object exists.
void installAccessibleRoles();

/// Makes German (Germany) the whole program's default locale: what Qt answers screen readers
/// that ask for the program's language (every text it shows or says is German), and what
/// every QLocale made without arguments formats with. The user's regional settings stay in
/// QLocale::system().
void setGermanAsProgramLocale();

}  // namespace kit
