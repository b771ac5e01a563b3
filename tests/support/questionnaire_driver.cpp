#include "questionnaire_driver.h"

#include <QScrollArea>

namespace kalvorin::test_support {

void scrollIntoView(QWidget& control) {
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
        if (a != Answer::Unanswered) radio(questionnaire, a == Answer::Yes ? 2 * n - 1 : 2 * n)->click();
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
