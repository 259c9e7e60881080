#include "store/TextCodec.h"

#include <windows.h>

namespace text {

namespace {

constexpr UINT gbkCodePage = 936;

// Code page 936 gives GBK's user-defined areas private-use characters, which the Linux converter
// refuses: a text must convert alike on both builds.
bool holdsPrivateUse(const std::wstring& w) {
    for (wchar_t c : w)
        if (c >= 0xE000 && c <= 0xF8FF) return true;
    return false;
}

std::optional<std::wstring> toWide(UINT codePage, std::string_view in) {
    const int size = int(in.size());
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(), size, nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(), size, wide.data(), n);
    return wide;
}

// Nothing when a character has no form in the code page: no default character, no best fit.
std::optional<std::string> fromWide(UINT codePage, const std::wstring& wide) {
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* defaultCheck = utf8 ? nullptr : &usedDefault; // the UTF-8 page refuses the check
    const int size = int(wide.size());
    const int n = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, defaultCheck);
    if (n <= 0 || usedDefault) return std::nullopt;
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, out.data(), n, nullptr, defaultCheck);
    return out;
}

} // namespace

std::optional<std::string> encodeGbk(std::string_view utf8) {
    const auto wide = toWide(CP_UTF8, utf8);
    if (!wide || holdsPrivateUse(*wide)) return std::nullopt;
    return fromWide(gbkCodePage, *wide);
}

std::optional<std::string> decodeGbk(std::string_view gbk) {
    const auto wide = toWide(gbkCodePage, gbk);
    if (!wide || holdsPrivateUse(*wide)) return std::nullopt;
    // A well-formed pair that the code page leaves undefined comes back as its default character
    // without an error: only a text that converts back to the same bytes was understood.
    if (fromWide(gbkCodePage, *wide) != gbk) return std::nullopt;
    return fromWide(CP_UTF8, *wide);
}

} // namespace text
