#pragma once

// What screen readers are told about the screens beyond what Qt tells them by itself.

#include <QAccessible>
#include <QString>

#include <initializer_list>

class QLabel;
class QWidget;

/// Leaves a control out of what screen readers see of its screen, for a control whose text
/// reaches them another way (joined into a neighbour's sentence, or carried by its row).
void hideFromScreenReaders(QWidget& widget);
bool hiddenFromScreenReaders(const QWidget& widget);

/// The role a screen reader announces a widget with, in place of the one Qt gives it.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

/// Text lines drawn one under the other but read as one: `first` is named with all of
/// their texts, joined by spaces, and the rest are left out for screen readers.
void readAsOne(QLabel& first, std::initializer_list<QLabel*> rest);

/// Joins texts for reading aloud: single spaces between them, none at either end.
QString joinForReading(std::initializer_list<QString> parts);

/// Installs the accessibility interfaces behind the functions above; picture boxes are
/// announced as images. Call once, after the application object exists.
void installAccessibleRoles();
