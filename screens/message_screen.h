#pragma once

#include "form.h"
#include "layout.h"

/// The message for a page with unanswered statements.
class TForm9 : public kit::Form {
public:
    TForm9();

    void Button1Click();  // "zurück"

protected:
    void showEvent(QShowEvent* event) override;
};
