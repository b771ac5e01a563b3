#pragma once

#include "accessibility.h"
#include "form.h"
#include "layout.h"
#include "temperament.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

/// Where one temperament's profile puts its things; the texts come from profileText().
struct ProfileLayout {
    kalvorin::Temperament temperament;
    QPoint position;
    QSize outerSize;
    const char* caption;  // before " --- " and the publisher's address
    const char* title;
    int titleX;
    std::array<int, 4> headingY;
    std::array<kit::PictureSpec, 5> pictures;
};

/// The lines of one column as sentences for reading aloud: a line that starts in lower case
/// continues the phrase above it, as in the profile texts; each phrase becomes one sentence.
QString readAloud(std::span<const std::string_view> lines);

/// A temperament's strengths and weaknesses in four areas, with five pictures down the
/// middle. It has no buttons: the close box returns to the overview.
///
/// For the keyboard and screen readers, Tab goes through it in reading order: each section's
/// heading, then its left column, then its right column, each read whole as sentences. These
/// stops draw nothing but a focus frame, on the first heading from the opening on.
class ProfileScreen : public kit::Form {
public:
    explicit ProfileScreen(const ProfileLayout& layout);

    /// The stops in reading order, as Tab reaches them.
    const std::vector<kit::ReadingStop*>& readingStops() const { return stops_.stops(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    kit::ReadingOrder stops_;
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
