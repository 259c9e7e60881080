#include "reading/LetterRules.h"

#include "store/Store.h"

namespace reading {

bool isBlankText(std::string_view text) {
    static constexpr std::string_view fullWidthSpace = "\u3000";
    while (!text.empty()) {
        if (text.starts_with(fullWidthSpace)) {
            text.remove_prefix(fullWidthSpace.size());
        } else if (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                   text.front() == '\n') {
            text.remove_prefix(1);
        } else {
            return false;
        }
    }
    return true;
}

std::string replyType(std::string_view type) {
    using namespace store::letter;
    if (type == refusalRequest) return refusalReply;
    if (type == refusalReply) return refusalRequest;
    if (type == report) return reportReply;
    if (type == reportReply) return report;
    return std::string(type);
}

std::string newLetterCaption(std::string_view type) {
    if (type == store::letter::report) return std::string(type) + "--草稿文件";
    return composingCaption(type);
}

std::string composingCaption(std::string_view type) {
    return std::string(type) + "---草稿文件";
}

} // namespace reading
