#pragma once

#include "temperament.h"

#include <array>
#include <string_view>
#include <vector>

namespace kalvorin {

/// The two text columns under one heading of a profile screen: strengths on the left,
/// weaknesses on the right (under "Das Wichtigste" both say what to learn). One entry per
/// line, UTF-8.
struct ProfileSection {
    std::vector<std::string_view> left;
    std::vector<std::string_view> right;
};

/// Sections in heading order: "Gefühlseigenschaften", "Beziehung zu anderen",
/// "Arbeit und andere Aktivitäten", "Das Wichtigste".
using ProfileText = std::array<ProfileSection, 4>;

/// The text of one temperament's profile screen.
const ProfileText& profileText(Temperament t);

}  // namespace kalvorin
