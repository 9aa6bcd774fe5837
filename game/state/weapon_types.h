// The weapon enumerations of the gun shop and the level. Their values and the
// names of the GunType values are part of the saved progress: a gun's
// ownership key begins with the name of its category ("Sniper3").
#pragma once

#include <cstdint>
#include <string_view>

/// A gun category of the first front end's gun shop.
enum class GunType : std::int32_t {
    Pistol = 0,
    Sniper = 1,
    Rifle = 2,
};

/// The sniper rifles, in shop order.
enum class SniperType : std::int32_t {
    Sniper = 0,
    Sniper2 = 1,
    AccuracyL96 = 2,
    SniperBarrett = 3,
};

/// The assault rifles, in shop order.
enum class RiflesType : std::int32_t {
    AK47 = 0,
    M4 = 1,
    MP5 = 2,
    Shotgun = 3,
};

/// The pistols, in shop order.
enum class Pistols : std::int32_t {
    m1911 = 0,
};

/// The name of a gun category as the saved keys spell it: "Pistol", "Sniper" or
/// "Rifle". A value outside the enumeration (a bad cast from a stored number) is
/// logged as an error and gives an empty text. The text is static; it never dangles.
std::string_view GunTypeName(GunType type);
