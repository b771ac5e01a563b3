#pragma once

// The questionnaire and the results screen as the tests, the monkey, the gallery and the
// benchmark drive and read them.

#include "answer_codec.h"
#include "form.h"
#include "layout.h"
#include "results_screen.h"

#include <QRadioButton>
#include <QStringList>

#include <string>
#include <string_view>

namespace kalvorin::test_support {

/// Scrolls every scroll area around `control` until the control is fully in view, as a person
/// does before clicking it on a screen too small for the whole layout.
void scrollIntoView(QWidget& control);

/// RadioButton`number` of the questionnaire: 2n - 1 is row n's "ja", 2n its "nein".
QRadioButton* radio(const Form& questionnaire, int number);

/// Answers the page on display as a person clicks: 'j' yes, 'n' no, '-' leaves the row.
void answerPage(const Form& questionnaire, std::string_view twenty);

/// What the page on display shows as answered, in the same letters.
std::string shownAnswers(const Form& questionnaire);

/// The four result lines on the results screen, top to bottom.
QStringList resultLines(const TForm8& results);

}  // namespace kalvorin::test_support
