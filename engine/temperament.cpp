/*
 * Maps a temperament to the lower-case German word that ends a result line; a value outside the
 * four enumerators throws std::out_of_range.
 */
#include "temperament.h"

#include <stdexcept>

namespace kalvorin {

std::string_view adjective(Temperament t) {
    switch (t) {
        case Temperament::Sanguine: return "sanguinisch";
        case Temperament::Choleric: return "cholerisch";
        case Temperament::Phlegmatic: return "phlegmatisch";
        case Temperament::Melancholic: return "melancholisch";
    }
    throw std::out_of_range("unknown temperament");
}

}  // namespace kalvorin
