// Writes a header that maps each exported Chinese name to its GBK bytes, written as an escaped
// string literal for an asm label: GBK_SYMBOL_<name> "\xcd\xe2...". One name per input line.
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <string>

namespace {

bool toGbk(const std::string& utf8, std::string& gbk) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == iconv_t(-1)) return false;
    std::string in = utf8;
    gbk.assign(in.size() * 2 + 4, '\0');
    char* src = in.data();
    char* dst = gbk.data();
    size_t srcLeft = in.size(), dstLeft = gbk.size();
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1);
    iconv_close(cd);
    gbk.resize(gbk.size() - dstLeft);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gbk_symbol_header NAMES OUT\n";
        return 2;
    }
    std::ifstream names(argv[1]);
    std::ofstream out(argv[2]);
    if (!names || !out) {
        std::cerr << "cannot open " << argv[1] << " or " << argv[2] << "\n";
        return 1;
    }
    out << "// Generated from " << argv[1] << "; do not edit.\n#pragma once\n";
    std::string name;
    while (std::getline(names, name)) {
        if (name.empty() || name[0] == '#') continue;
        std::string gbk;
        if (!toGbk(name, gbk)) {
            std::cerr << "not representable in GBK: " << name << "\n";
            return 1;
        }
        out << "#define GBK_SYMBOL_" << name << " \"";
        for (unsigned char c : gbk) {
            // The assembler reads the label as a plain name: only letters, digits and '_' may stand
            // as they are, so a GBK trail byte in the ASCII range would break it.
            if (c < 0x80 && c != '_' && !std::isalnum(c)) {
                std::cerr << "GBK bytes of " << name << " hold a character the assembler refuses\n";
                return 1;
            }
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out << hex;
        }
        out << "\"\n";
    }
    return 0;
}
