#pragma once

#include "form.h"
#include "layout.h"
#include "test_run.h"

#include <QGroupBox>
#include <QRadioButton>

#include <array>
#include <optional>

class ScreenSet;

/// The questionnaire: the four pages of twenty statements in turn. It owns the program's
/// one test run.
class TForm4 : public kit::Form {
public:
    explicit TForm4(ScreenSet& screens);
    ~TForm4() override;

    void Button1Click();  // "&weiter"

    const kalvorin::TestRun& run() const { return run_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    QRect areaToShow(QWidget& focus) const override;

private:
    struct Row {
        kit::Label* statement;
        QGroupBox* box;
        QRadioButton* yes;
        QRadioButton* no;
    };

    kalvorin::PageAnswers answers() const;
    void showPage(int page);
    /// The button of a row that takes the focus: its answer, or "ja" while unanswered.
    QRadioButton* focusTarget(std::size_t row) const;
    QString rowName(std::size_t row, bool withPage) const;
    void focusFirstUnansweredRow();
    bool moveFocus(QRadioButton* from, int key);

    ScreenSet& screens_;
    kalvorin::TestRun run_;
    std::array<Row, kalvorin::kItemsPerPage> rows_{};
    kit::Label* Label22;  // page indicator
    kit::FocusRing* ring_;
    std::optional<std::size_t> pageSaidOn_;  // the row whose name says the page, if any
};
