#pragma once

#include "test_run.h"
#include "window_layer.h"

#include <QGroupBox>
#include <QRadioButton>

#include <array>

class ScreenSet;

/// The questionnaire: the four pages of twenty statements in turn. It owns the program's
/// one test run.
class TForm4 : public Form {
public:
    TForm4(QWidget* owner, const ScreenSet& screens);

    void Button1Click();  // "&weiter"

    const kalvorin::TestRun& run() const { return run_; }

private:
    struct Row {
        Label* statement;
        QGroupBox* box;
        QRadioButton* yes;
        QRadioButton* no;
    };

    kalvorin::PageAnswers answers() const;
    void showPage(int page);

    const ScreenSet& screens_;
    kalvorin::TestRun run_;
    std::array<Row, kalvorin::kItemsPerPage> rows_{};
    Label* Label22;  // page indicator
};

/// The message for a page with unanswered statements.
class TForm9 : public Form {
public:
    explicit TForm9(QWidget* owner);

    void Button1Click();  // "zurück"
};
