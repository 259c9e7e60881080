#include "Boundary.h"

#include "store/Text.h"

namespace standin {

std::optional<std::string> fromHost(const char* gbk) {
    if (!gbk) return std::nullopt;
    return text::gbkToUtf8(gbk);
}

const char* toHost(std::string& slot, std::string_view utf8) {
    slot = text::utf8ToGbk(utf8).value_or(std::string());
    return slot.c_str();
}

} // namespace standin
