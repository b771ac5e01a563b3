#include "screen_set.h"

#include "about_box.h"
#include "main_screen.h"
#include "overview_screen.h"
#include "profile_screen.h"
#include "questionnaire_screen.h"
#include "results_screen.h"

ScreenSet::ScreenSet() {
    // Start-up order; the main screen first, so that it becomes the main window.
    form1_ = std::make_unique<TForm1>(*this);
    QWidget* owner = form1_.get();
    form2_ = new TForm2(owner);
    form3_ = new TForm3(owner, *this);
    form4_ = new TForm4(owner, *this);
    form8_ = new TForm8(owner, *this);
    form9_ = new TForm9(owner);
    form10_ = new TForm10(owner);
    form11_ = new TForm11(owner);
    form12_ = new TForm12(owner);
    form13_ = new TForm13(owner);
}

ScreenSet::~ScreenSet() = default;
