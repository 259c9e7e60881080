// The current user's settings in the Windows registry, under HKEY_CURRENT_USER. Paths and texts
// cross as UTF-16 (the W calls), numbers as REG_DWORD, texts as REG_SZ.
#include "printing/components/Registry.h"

#include "store/Text.h"
#include "store/Utf16.h"

#include <cstring>
#include <optional>
#include <windows.h>

namespace registry {

using text::utf8;
using text::wide;

namespace {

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

std::vector<Entry> readKey(std::string_view keyPath) {
    std::vector<Entry> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(keyPath).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return values;
    DWORD count = 0, longestName = 0, longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                         &longestData, nullptr, nullptr) == ERROR_SUCCESS) {
        std::wstring name(longestName + 1, L'\0');
        std::vector<BYTE> data(longestData + sizeof(wchar_t));
        for (DWORD i = 0; i < count; ++i) {
            DWORD nameSize = DWORD(name.size()), dataSize = DWORD(data.size()), type = 0;
            if (RegEnumValueW(key, i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize) !=
                ERROR_SUCCESS)
                continue;
            std::string path = std::string(keyPath) + "\\" + utf8(std::wstring_view(name.data(), nameSize));
            if (type == REG_DWORD && dataSize == sizeof(DWORD)) {
                DWORD v = 0;
                std::memcpy(&v, data.data(), sizeof v);
                values.push_back({std::move(path), static_cast<std::int32_t>(v)});
            } else if (type == REG_SZ) {
                std::wstring text(dataSize / sizeof(wchar_t), L'\0');
                std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
                text.resize(wcsnlen(text.c_str(), text.size()));
                values.push_back({std::move(path), utf8(text)});
            }
        }
    }
    RegCloseKey(key);
    return values;
}

// The registry keeps every value whole; the values are set one after another.
bool writeAll(const std::vector<Entry>& entries) {
    for (const Entry& e : entries)
        if (const auto* text = std::get_if<std::string>(&e.value); text && !text::isValidUtf8(*text))
            return false;
    bool ok = true;
    for (const Entry& e : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&e.value)) {
            const DWORD v = static_cast<DWORD>(*number);
            ok = write(e.path, REG_DWORD, &v, sizeof v) && ok;
        } else {
            const std::wstring w = wide(std::get<std::string>(e.value));
            ok = write(e.path, REG_SZ, w.c_str(), DWORD((w.size() + 1) * sizeof(wchar_t))) && ok;
        }
    }
    return ok;
}

} // namespace registry
