// The current user's settings in the Windows registry, under HKEY_CURRENT_USER\software\打印设置,
// where the module keeps all its values. Paths and texts cross as UTF-16 (the W calls), numbers as
// REG_DWORD, texts as REG_SZ.
#include "printing/components/Registry.h"

#include "Entries.h"
#include "store/Text.h"

#include <windows.h>

namespace registry {

namespace {

const std::string storeKey = "software\\打印设置";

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

bool set(HKEY key, const std::wstring& name, const Entry& e) {
    if (const auto* number = std::get_if<std::int32_t>(&e.value)) {
        const DWORD v = static_cast<DWORD>(*number);
        return RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v) ==
               ERROR_SUCCESS;
    }
    const std::wstring text = wide(std::get<std::string>(e.value));
    return RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          DWORD((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

} // namespace

std::vector<Entry> readAll() {
    std::vector<Entry> entries;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(storeKey).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return entries;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256, type = 0, size = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        const std::string path = storeKey + "\\" + utf8(std::wstring_view(name, nameLength));
        if (type == REG_DWORD && size == sizeof(DWORD)) {
            DWORD v = 0, vSize = sizeof v;
            if (RegGetValueW(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &v, &vSize) == ERROR_SUCCESS)
                entries.push_back({path, static_cast<std::int32_t>(v)});
        } else if (type == REG_SZ) {
            std::wstring v(size / sizeof(wchar_t) + 1, L'\0');
            DWORD vSize = DWORD(v.size() * sizeof(wchar_t));
            if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, v.data(), &vSize) == ERROR_SUCCESS) {
                v.resize(wcsnlen(v.c_str(), v.size()));
                entries.push_back({path, utf8(v)});
            }
        }
    }
    RegCloseKey(key);
    return entries;
}

// The registry writes value by value; the values are checked first, so that nothing is stored when
// one of them cannot be.
bool writeAll(const std::vector<Entry>& entries) {
    for (const Entry& e : entries)
        if (const auto* text = std::get_if<std::string>(&e.value); text && !text::isValidUtf8(*text))
            return false;
    bool ok = true;
    for (const Entry& e : entries) {
        const Location at = locate(e.path);
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, at.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return false;
        ok = set(key, at.value, e) && ok;
        RegCloseKey(key);
    }
    return ok;
}

} // namespace registry
