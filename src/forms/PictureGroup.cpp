#include "PictureGroup.h"

#include <cstdint>

namespace forms {

namespace {
constexpr char magic[] = "PGRP";

bool readU32(const std::string& b, std::size_t& pos, std::uint32_t& v) {
    if (pos > b.size() || b.size() - pos < 4) return false;
    v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[pos + i]);
    pos += 4;
    return true;
}

void writeU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
} // namespace

std::optional<std::vector<std::string>> parsePictureGroup(const std::string& bytes) {
    if (bytes.compare(0, 4, magic) != 0) return std::nullopt;
    std::size_t pos = 4;
    std::uint32_t count = 0;
    if (!readU32(bytes, pos, count)) return std::nullopt;
    std::vector<std::string> pictures;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        if (!readU32(bytes, pos, length) || bytes.size() - pos < length) return std::nullopt;
        pictures.push_back(bytes.substr(pos, length));
        pos += length;
    }
    return pictures;
}

std::string pictureAt(const std::string& groupBytes, int n) {
    auto pictures = parsePictureGroup(groupBytes);
    if (!pictures || n < 0 || n >= int(pictures->size())) return {};
    return (*pictures)[n];
}

std::string makePictureGroup(const std::vector<std::string>& pictures) {
    std::string out = magic;
    writeU32(out, std::uint32_t(pictures.size()));
    for (const auto& p : pictures) {
        writeU32(out, std::uint32_t(p.size()));
        out += p;
    }
    return out;
}

} // namespace forms
