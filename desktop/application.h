#pragma once

#include <QApplication>
#include <QPalette>

/// Application-wide set-up before any screen exists: name, icon, fonts, and the classic
/// light colours where the running palette is dark.
void prepareApplication(QApplication& app);

/// The light colours the screens were designed for: the classic desktop scheme.
QPalette classicPalette();

/// Whether every fixed text colour of the screens keeps 4.5:1 against the surfaces that the
/// running palette gives them (see surfaceColor); false where the palette is dark.
bool fixedTextIsReadable();

/// Switches the program to the classic colours where the running palette would leave the
/// screens' fixed text colours unreadable: every colour role, and radio buttons outlined
/// dark enough to be seen on the dialog grey. Screens created afterwards take them.
void keepFixedTextReadable();

/// Whether keepFixedTextReadable() put the classic colours in place of the desktop's.
bool runsInClassicColours();

/// The least contrast ratio of a control's outline and of the focus indicator to the colours
/// next to them: WCAG 2, level AA, for user interface components.
inline constexpr double kMinimumOutlineContrast = 3.0;

/// The least contrast ratio of text to its background: WCAG 2, level AA, for text of body size.
inline constexpr double kMinimumTextContrast = 4.5;

/// The WCAG 2 contrast ratio of two colours, from 1 (1:1) to 21 (21:1).
double contrastRatio(const QColor& a, const QColor& b);
