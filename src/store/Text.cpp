#include "Text.h"

#include <cerrno>
#include <iconv.h>

namespace text {

namespace {

std::optional<std::string> convert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return std::nullopt;
    std::string src(in);
    std::string out(src.size() * 2 + 8, '\0');
    char* inPtr = src.data();
    std::size_t inLeft = src.size();
    std::size_t done = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = out.data() + done;
        std::size_t outLeft = out.size() - done;
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        done = out.size() - outLeft;
        if (r != std::size_t(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        ok = false; // EILSEQ or EINVAL: a character the target cannot hold, or a truncated one
        break;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(done);
    return out;
}

// Length of the UTF-8 sequence that starts with lead byte c.
std::size_t sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    return 4;
}

} // namespace

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
    if (!isValidUtf8(utf8)) return std::nullopt;
    return convert("GBK", "UTF-8", utf8);
}

std::optional<std::string> gbkToUtf8(std::string_view gbk) {
    return convert("UTF-8", "GBK", gbk);
}

bool isValidUtf8(std::string_view s) {
    return convert("UTF-8", "UTF-8", s).has_value();
}

std::size_t gbkLength(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); i += sequenceLength(static_cast<unsigned char>(utf8[i])))
        n += static_cast<unsigned char>(utf8[i]) < 0x80 ? 1 : 2;
    return n;
}

std::string gbkPrefix(std::string_view utf8, std::size_t bytes) {
    std::size_t i = 0, used = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t width = c < 0x80 ? 1 : 2;
        if (used + width > bytes) break;
        used += width;
        i += sequenceLength(c);
    }
    return std::string(utf8.substr(0, std::min(i, utf8.size())));
}

} // namespace text
