/*
 * Compares the directory before and after a run and returns the first break of the rules as a
 * message, or an empty string. Files present before are checked first for removal or change, then
 * those present afterwards for unexpected arrivals.
 */
#include "fuzz/file_rules.hpp"

namespace fuzz {
std::string upper_name(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

std::string file_rule_break(const FileRules& rules, const Snapshot& before, const Snapshot& after,
                            const std::set<std::string>& exempt) {
    for (const auto& [name, bytes] : before) {
        std::string key = upper_name(name);
        auto now = after.find(name);
        if (now == after.end()) {
            // Exemption does not excuse a removal; only consumes does.
            if (!rules.consumes.count(key)) return name + " was removed, but the program does not consume it";
        } else if (now->second != bytes && !rules.rewrites.count(key) && !exempt.count(key)) {
            return name + " was changed, but the program only reads it or creates it where absent";
        }
    }
    for (const auto& [name, bytes] : after) {
        std::string key = upper_name(name);
        if (before.count(name) || rules.creates.count(key) || rules.rewrites.count(key) || exempt.count(key))
            continue;
        return name + " appeared, but the program does not write it";
    }
    return {};
}

}  // namespace fuzz
