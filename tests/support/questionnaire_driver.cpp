/*
 * Turns answer letters into clicks on the form's radio buttons and reads the checked buttons back
 * into letters, both through the numbering that radio() looks up. Rows are clicked directly on
 * their widgets, but a page is submitted by a mouse event sent to the window.
 */
#include "questionnaire_driver.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

using namespace kit;

namespace kalvorin::test_support {

void scrollIntoView(QWidget& control) {
    // Climbs through every ancestor, so nested scroll areas are adjusted from the innermost
    // outwards.
    for (QWidget* w = control.parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) scroll->ensureWidgetVisible(&control, 0, 0);
}

QRadioButton* radio(const Form& questionnaire, int number) {
    return questionnaire.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(number));
}

void answerPage(const Form& questionnaire, std::string_view twenty) {
    const PageAnswers answers = page(twenty);
    for (int n = 1; n <= kItemsPerPage; ++n) {
        const Answer a = answers[static_cast<std::size_t>(n - 1)];
        // For row 3, 'j' clicks RadioButton5 and 'n' RadioButton6; '-' clicks nothing, so a choice
        // already made there stays.
        if (a != Answer::Unanswered) radio(questionnaire, a == Answer::Yes ? 2 * n - 1 : 2 * n)->click();
    }
}

void answerFourPages(const Form& questionnaire, const std::array<std::string_view, kPageCount>& pages) {
    auto* next = questionnaire.findChild<QPushButton*>(QStringLiteral("Button1"));
    for (const std::string_view twenty : pages) {
        answerPage(questionnaire, twenty);
        scrollIntoView(*next);
        // The click lands at a position in the window, not on the widget itself, so the button
        // must be scrolled into view first.
        QTest::mouseClick(questionnaire.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          next->mapTo(&questionnaire, next->rect().center()));
    }
}

std::string shownAnswers(const Form& questionnaire) {
    PageAnswers answers{};
    for (int n = 1; n <= kItemsPerPage; ++n) {
        const bool yes = radio(questionnaire, 2 * n - 1)->isChecked();
        const bool no = radio(questionnaire, 2 * n)->isChecked();
        answers[static_cast<std::size_t>(n - 1)] = yes ? Answer::Yes : no ? Answer::No : Answer::Unanswered;
    }
    return letters(answers);
}

QStringList resultLines(const TForm8& results) {
    QStringList lines;
    for (const auto* label : results.resultLabels()) lines << label->text();
    return lines;
}

}  // namespace kalvorin::test_support
