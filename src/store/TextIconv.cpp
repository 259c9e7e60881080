#include "store/TextCodec.h"

#include <cerrno>
#include <iconv.h>

namespace text {

namespace {

// An iconv descriptor for one direction, opened once: opening one costs far more than converting a
// statement. Texts are converted on the user-interface thread only, as everything of the module runs.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != iconv_t(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::optional<std::string> operator()(std::string_view in) {
        if (cd_ == iconv_t(-1)) return std::nullopt;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        // iconv reads the input without writing to it, whatever its prototype says.
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        std::string out(in.size() * 2 + 8, '\0');
        std::size_t done = 0;
        while (inLeft > 0) {
            char* outPtr = out.data() + done;
            std::size_t outLeft = out.size() - done;
            const std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            done = out.size() - outLeft;
            if (r != std::size_t(-1)) break;
            // EILSEQ or EINVAL: a character the target cannot hold, or a truncated one
            if (errno != E2BIG) return std::nullopt;
            out.resize(out.size() * 2);
        }
        out.resize(done);
        return out;
    }

  private:
    iconv_t cd_;
};

} // namespace

std::optional<std::string> encodeGbk(std::string_view utf8) {
    static Converter toGbk("GBK", "UTF-8");
    return toGbk(utf8);
}

std::optional<std::string> decodeGbk(std::string_view gbk) {
    static Converter fromGbk("UTF-8", "GBK");
    return fromGbk(gbk);
}

} // namespace text
