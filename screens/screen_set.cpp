/*
 * Builds all the screens, then gives each the one shared window policy, which also answers whether
 * input is still pending.
 */
#include "screen_set.h"

#include "about_box.h"
#include "desktop_policy.h"
#include "main_screen.h"
#include "message_screen.h"
#include "overview_screen.h"
#include "profile_screen.h"
#include "questionnaire_screen.h"
#include "results_screen.h"

using namespace kit;

// A screen may keep the set it receives here, but its constructor must not fetch screens declared
// after it: their pointers are still null.
ScreenSet::ScreenSet()
    // Start-up order; the main screen first, so that it becomes the main window.
    : policy_(std::make_unique<DesktopPolicy>()),
      form1_(std::make_unique<TForm1>(*this)),
      form2_(std::make_unique<TForm2>()),
      form3_(std::make_unique<TForm3>(*this)),
      form4_(std::make_unique<TForm4>(*this)),
      form8_(std::make_unique<TForm8>(*this)),
      form9_(std::make_unique<TForm9>()),
      form10_(std::make_unique<TForm10>()),
      form11_(std::make_unique<TForm11>()),
      form12_(std::make_unique<TForm12>()),
      form13_(std::make_unique<TForm13>()) {
    for (Form* form : forms()) form->setWindowPolicy(policy_.get());
}

// Defaulted here, where the screen types are complete; unique_ptr cannot delete the header's
// forward-declared ones.
ScreenSet::~ScreenSet() = default;

bool ScreenSet::inputPending() const { return policy_->inputPending(); }

std::vector<Form*> ScreenSet::forms() {
    // A screen left out here gets no window policy.
    return {form1_.get(), form2_.get(),  form3_.get(),  form4_.get(),  form8_.get(),
            form9_.get(), form10_.get(), form11_.get(), form12_.get(), form13_.get()};
}
