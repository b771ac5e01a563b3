#pragma once

#include "form.h"
#include "layout.h"
#include "temperament.h"

class ScreenSet;

/// The overview of the four temperaments, with a button to each profile.
class TForm3 : public kit::Form {
public:
    explicit TForm3(ScreenSet& screens);

    /// Opens the profile of the temperament, over this screen.
    void openProfile(kalvorin::Temperament temperament);

    void Button1Click();  // "&sanguinisch"
    void Button2Click();  // "&phlegmatisch"
    void Button3Click();  // "&cholerisch"
    void Button4Click();  // "&melancholisch"
    void Button6Click();  // "B&eenden"

private:
    ScreenSet& screens_;
};
