/*
 * Ties the board model's enumerations to the names that stand for them in files and to translated
 * descriptions for messages. Each EnumNames specialisation holds a table of value and name pairs
 * and a Tr called what; enumName and enumFromName search that table in opposite directions. A new
 * enumerator needs its own row, or it is written as an empty name and cannot be read back.
 * Changing a name makes files that hold the old one fail to match.
 */
#pragma once

#include "app/Tr.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The enumerations of the board model. Each is written in files by the name of its value; the
// name tables below are the only place where values and names meet.
enum class ButtonKind { category, descriptor };
enum class CaptureMode { automatic, manual };
enum class BoardBackground { plain, pitch, image };
enum class ButtonShape { rect, rounded, circle, triangle, triangleRight, trapezoid, star };
enum class FontPreset { small, medium, large, huge };

// Declared without a body, so using enumName or enumFromName on an enumeration that has no
// specialisation fails at compile time.
template<class E>
struct EnumNames;

template<>
struct EnumNames<ButtonKind>
{
    static constexpr std::array<std::pair<ButtonKind, std::string_view>, 2> table{{
        {ButtonKind::category, "category"},
        {ButtonKind::descriptor, "descriptor"},
    }};
    // Goes into the refusal message as the sort of value that was expected when a name is not in
    // the table.
    static constexpr Tr what{"button kind", "jenis tombol"};
};

template<>
struct EnumNames<CaptureMode>
{
    // "auto" is a keyword in C++, hence the longer value name in code.
    static constexpr std::array<std::pair<CaptureMode, std::string_view>, 2> table{{
        {CaptureMode::automatic, "auto"},
        {CaptureMode::manual, "manual"},
    }};
    static constexpr Tr what{"capture mode", "mode rekam"};
};

template<>
struct EnumNames<BoardBackground>
{
    static constexpr std::array<std::pair<BoardBackground, std::string_view>, 3> table{{
        {BoardBackground::plain, "plain"},
        {BoardBackground::pitch, "pitch"},
        {BoardBackground::image, "image"},
    }};
    static constexpr Tr what{"board background", "latar papan"};
};

template<>
struct EnumNames<ButtonShape>
{
    static constexpr std::array<std::pair<ButtonShape, std::string_view>, 7> table{{
        {ButtonShape::rect, "rect"},
        {ButtonShape::rounded, "rounded"},
        {ButtonShape::circle, "circle"},
        {ButtonShape::triangle, "triangle"},
        {ButtonShape::triangleRight, "triangleRight"},
        {ButtonShape::trapezoid, "trapezoid"},
        {ButtonShape::star, "star"},
    }};
    static constexpr Tr what{"button shape", "bentuk tombol"};
};

template<>
struct EnumNames<FontPreset>
{
    static constexpr std::array<std::pair<FontPreset, std::string_view>, 4> table{{
        {FontPreset::small, "small"},
        {FontPreset::medium, "medium"},
        {FontPreset::large, "large"},
        {FontPreset::huge, "huge"},
    }};
    static constexpr Tr what{"font", "ukuran huruf"};
};

template<class E>
constexpr std::string_view enumName(E value)
{
    for (const auto &[candidate, name] : EnumNames<E>::table) {
        if (candidate == value)
            return name;
    }
    // A value without a row, such as one cast from an integer, gives an empty view.
    return {};
}

// The match is exact, including case: "rect" gives ButtonShape::rect, "Rect" gives nullopt, and
// the caller decides whether that is an error.
template<class E>
constexpr std::optional<E> enumFromName(std::string_view name)
{
    for (const auto &[value, candidate] : EnumNames<E>::table) {
        if (candidate == name)
            return value;
    }
    return std::nullopt;
}

// Caption point size of a font preset; the sizes grow from small to huge.
constexpr double fontPointSize(FontPreset font)
{
    switch (font) {
    case FontPreset::small:
        return 11;
    case FontPreset::medium:
        return 14;
    case FontPreset::large:
        return 18;
    case FontPreset::huge:
        return 26;
    }
    // Reached only by a value outside the enumerators, which gets the medium size.
    return 14;
}
