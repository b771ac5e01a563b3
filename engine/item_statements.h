#pragma once

#include "answer.h"

#include <array>
#include <string_view>

namespace kalvorin::detail {

/// The 80 statements, UTF-8, page 1 item 1 first; index (page - 1) * 20 + (item - 1).
extern const std::array<std::string_view, kPageCount * kItemsPerPage> kItemStatements;

}  // namespace kalvorin::detail
