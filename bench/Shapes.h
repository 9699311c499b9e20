// Input shapes for measuring how the cost grows: a construct repeated n times, as
// a list (items one after another) or as a nesting (each item inside the last).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::bench {

std::vector<std::string> shapeNames();
bool isNesting(std::string_view name);
// The shape with n items; none for an unknown name.
std::optional<std::string> generateShape(std::string_view name, std::size_t n);

}  // namespace morvane::bench
