#pragma once

#include "form.h"
#include "layout.h"

class ScreenSet;

/// The main screen: welcome text and the way to the test, the overview and the about box.
class TForm1 : public kit::Form {
public:
    explicit TForm1(ScreenSet& screens);

    void Button1Click();  // "mehr Infos"
    void Button3Click();  // "&Copyright"
    void Button4Click();  // "zum &Test"
    void Button5Click();  // "Die &4 Temperamente"
    void Button6Click();  // "B&eenden"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ScreenSet& screens_;
};
