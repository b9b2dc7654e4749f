// Value lists written by a layout and variable lists filled by a read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rec {

using Value = std::variant<int32_t, float, std::string_view>;

// Values in the order the data forms take them; arrays are appended whole.
class Values {
public:
    Values() = default;
    Values(std::initializer_list<Value> values) : items_(values) {}
    Values& add(Value v) { items_.push_back(v); return *this; }
    Values& add(std::span<const float> a) { for (float x : a) items_.push_back(x); return *this; }
    Values& add(std::span<const int32_t> a) { for (int32_t x : a) items_.push_back(x); return *this; }
    const std::vector<Value>& items() const { return items_; }

private:
    std::vector<Value> items_;
};

// A variable a read stores into: an integer, a real, or a text of fixed length
// (the string's current size is its length; an A field fills it).
using Target = std::variant<int32_t*, float*, std::string*>;

class Targets {
public:
    Targets() = default;
    Targets(std::initializer_list<Target> targets) : items_(targets) {}
    Targets& add(Target t) { items_.push_back(t); return *this; }
    Targets& add(std::span<float> a) { for (float& x : a) items_.push_back(&x); return *this; }
    Targets& add(std::span<int32_t> a) { for (int32_t& x : a) items_.push_back(&x); return *this; }
    const std::vector<Target>& items() const { return items_; }

private:
    std::vector<Target> items_;
};

}  // namespace rec
