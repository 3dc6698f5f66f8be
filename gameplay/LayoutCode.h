#pragma once
// A touch layout as a short text code to share or keep: "FF" and 67 letters, digits, '-' and
// '_' (the layout's bytes with a check sum, in URL-safe base 64). Places are kept to 4 canvas
// units, sizes to steps of 0.05 and opacity to sixteen steps.
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/TouchLayout.h"

std::string encodeLayout(const TouchLayout& layout);
/// The layout a code holds (spaces and line breaks around it are ignored), or nothing, with
/// `error` saying what is wrong with it.
std::optional<TouchLayout> decodeLayout(std::string_view code, std::string& error);
/// The layout as a code gives it back: what the store and an export keep.
TouchLayout quantized(const TouchLayout& layout);
