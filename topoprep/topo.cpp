/*
 * Gives a view into data_name without its trailing blanks, valid until that string changes.
 */
#include "topoprep/topo.hpp"

namespace topo {

std::string_view Topo::name_trimmed() const {
    std::string_view name = data_name;
    std::size_t last = name.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : name.substr(0, last + 1);
}

}  // namespace topo
