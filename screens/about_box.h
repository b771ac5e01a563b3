#pragma once

#include "form.h"
#include "layout.h"

/// The about box: who wrote the program, where to get it, the terms of copying.
class TForm2 : public kit::Form {
public:
    TForm2();

    void Button1Click();  // "&Ok"
};
