#pragma once

// The questionnaire and the results screen as the tests, the monkey, the gallery and the
// benchmark drive and read them.

#include "answer_codec.h"
#include "form.h"
#include "layout.h"
#include "results_screen.h"

#include <QRadioButton>
#include <QStringList>

#include <array>
#include <string>
#include <string_view>

namespace kalvorin::test_support {

/// Scrolls every scroll area around `control` until the control is fully in view, as a person
/// does before clicking it on a screen too small for the whole layout.
void scrollIntoView(QWidget& control);

/// RadioButton`number` of the questionnaire: 2n - 1 is row n's "ja", 2n its "nein".
QRadioButton* radio(const kit::Form& questionnaire, int number);

/// Answers the page on display as a person clicks: 'j' yes, 'n' no, '-' leaves the row.
void answerPage(const kit::Form& questionnaire, std::string_view twenty);

/// Answers the four pages of the open questionnaire as a person does: each page's rows clicked,
/// then "&weiter" clicked through the window system. The last click opens the results screen,
/// and returns only once that has closed.
void answerFourPages(const kit::Form& questionnaire, const std::array<std::string_view, kPageCount>& pages);

/// What the page on display shows as answered, in the same letters.
std::string shownAnswers(const kit::Form& questionnaire);

/// The four result lines on the results screen, top to bottom.
QStringList resultLines(const TForm8& results);

}  // namespace kalvorin::test_support
