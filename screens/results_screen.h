#pragma once

#include "accessibility.h"
#include "form.h"
#include "layout.h"
#include "percent_scale.h"

#include <array>
#include <vector>

class ScreenSet;

/// The results of a finished run: four lines that the questionnaire writes before it opens
/// the screen, and the way to the overview.
class TForm8 : public kit::Form {
public:
    explicit TForm8(ScreenSet& screens);

    void Button1Click();  // "Stärken + Schwächen"
    void Button2Click();  // "beenden"

    /// Result lines 1 to 4, in the order phlegmatic, sanguine, choleric, melancholic.
    std::array<kit::Label*, 4> resultLabels() const { return {Label1, Label2, Label3, Label4}; }

    /// Writes the four result lines of a finished run, with the user's decimal separator.
    void showResult(const kalvorin::TemperamentResult& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ScreenSet& screens_;
    kit::Label* Label1;
    kit::Label* Label2;
    kit::Label* Label3;
    kit::Label* Label4;
    kit::ReadingOrder stops_;  // for screen readers: the heading "Ergebnis", then the four lines
};
