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
    ProfileScreen(QWidget* owner, const ProfileLayout& layout);
};

class TForm10 : public ProfileScreen {
public:
    explicit TForm10(QWidget* owner);
};

class TForm11 : public ProfileScreen {
public:
    explicit TForm11(QWidget* owner);
};

class TForm12 : public ProfileScreen {
public:
    explicit TForm12(QWidget* owner);
};

class TForm13 : public ProfileScreen {
public:
    explicit TForm13(QWidget* owner);
};
