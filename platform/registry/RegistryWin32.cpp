// The current user's settings in the Windows registry, under HKEY_CURRENT_USER. Paths and texts
// cross as UTF-16 (the W calls), numbers as REG_DWORD, texts as REG_SZ.
#include "printing/components/Registry.h"

#include "store/Text.h"

#include <optional>
#include <windows.h>

namespace registry {

namespace {

std::wstring wide(std::string_view utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(std::max(n, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string utf8(std::wstring_view w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(std::max(n, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// "software\打印设置\ID": the key "software\打印设置" and the value "ID".
struct Location {
    std::wstring key, value;
};

Location locate(std::string_view path) {
    const auto slash = path.rfind('\\');
    if (slash == std::string_view::npos) return {{}, wide(path)};
    return {wide(path.substr(0, slash)), wide(path.substr(slash + 1))};
}

bool write(std::string_view path, DWORD type, const void* data, DWORD bytes) {
    const Location at = locate(path);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, at.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExW(key, at.value.c_str(), 0, type, static_cast<const BYTE*>(data), bytes) ==
                    ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

} // namespace

std::int32_t readNumber(std::string_view path) {
    const Location at = locate(path);
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, at.key.c_str(), at.value.c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return 0;
    return static_cast<std::int32_t>(value);
}

std::string readText(std::string_view path) {
    const Location at = locate(path);
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, at.key.c_str(), at.value.c_str(), RRF_RT_REG_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
        return {};
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, at.key.c_str(), at.value.c_str(), RRF_RT_REG_SZ, nullptr,
                     value.data(), &size) != ERROR_SUCCESS)
        return {};
    value.resize(wcsnlen(value.c_str(), value.size()));
    return utf8(value);
}

bool writeNumber(std::string_view path, std::int32_t value) {
    const DWORD v = static_cast<DWORD>(value);
    return write(path, REG_DWORD, &v, sizeof v);
}

bool writeText(std::string_view path, std::string_view value) {
    if (!text::isValidUtf8(value)) return false;
    const std::wstring w = wide(value);
    return write(path, REG_SZ, w.c_str(), DWORD((w.size() + 1) * sizeof(wchar_t)));
}

} // namespace registry
