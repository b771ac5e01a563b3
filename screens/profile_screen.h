#pragma once

#include "temperament.h"
#include "window_layer.h"

#include <array>

/// Where one temperament's profile puts its things; the texts come from profileText().
struct ProfileLayout {
    kalvorin::Temperament temperament;
    QPoint position;
    QSize outerSize;
    const char* caption;  // before " --- " and the publisher's address
    const char* title;
    int titleX;
    std::array<int, 4> headingY;
    std::array<PictureSpec, 5> pictures;
};

/// A temperament's strengths and weaknesses in four areas, with five pictures down the
/// middle. It has no buttons: the close box returns to the overview.
class ProfileScreen : public Form {
public:
    explicit ProfileScreen(const ProfileLayout& layout);
};

class TForm10 : public ProfileScreen {
public:
    TForm10();
};

class TForm11 : public ProfileScreen {
public:
    TForm11();
};

class TForm12 : public ProfileScreen {
public:
    TForm12();
};

class TForm13 : public ProfileScreen {
public:
    TForm13();
};
