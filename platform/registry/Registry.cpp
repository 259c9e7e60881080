// The current user's settings in one file: a first line "task-registry 2", then one value a line,
// "N<tab>path<tab>number" or "S<tab>path<tab>text", with "\", tab, CR and LF escaped as \\ \t \r \n,
// and a last line "end <bytes>" giving the length of everything before it, so that a file cut short
// is known for damaged. Files of the first version, without that line, are still read.
//
// Every save replaces the file through a temporary file and a rename, so that it is never half
// written, and reads, changes and replaces it under an advisory lock on a file beside it, so that two
// programs of the same user saving at once never mix their settings or lose one of them.
#include "printing/components/Registry.h"

#include "SamePath.h"

#include "forms/Forms.h"
#include "store/Text.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace registry {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view header = "task-registry 2", firstHeader = "task-registry 1", endWord = "end ";
// Far beyond what the settings need: a larger file is no store of ours, and reading it would hold up
// the window that asked.
constexpr std::uintmax_t largestStore = 1 << 20;

fs::path storeFile() {
    if (const char* file = std::getenv("TASK_REGISTRY_FILE"); file && *file) return file;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".config";
    else
        base = ".";
    return base / "task_dispatch" / "registry";
}

std::string escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        default:
            return std::nullopt;
        }
    }
    if (!text::isValidUtf8(out)) return std::nullopt;
    return out;
}

std::optional<Entry> parseLine(std::string_view line) {
    const auto tab1 = line.find('\t');
    const auto tab2 = tab1 == line.npos ? line.npos : line.find('\t', tab1 + 1);
    if (tab2 == line.npos || tab1 != 1) return std::nullopt;
    auto path = unescape(line.substr(2, tab2 - 2));
    const std::string_view data = line.substr(tab2 + 1);
    if (!path || path->empty()) return std::nullopt;
    if (line[0] == 'N') {
        std::int32_t number = 0;
        auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), number);
        if (error != std::errc() || end != data.data() + data.size()) return std::nullopt;
        return Entry{*path, number};
    }
    if (line[0] == 'S') {
        auto text = unescape(data);
        if (!text) return std::nullopt;
        return Entry{*path, *text};
    }
    return std::nullopt;
}

std::optional<std::vector<Entry>> parseLines(std::string_view body) {
    std::vector<Entry> values;
    std::istringstream in{std::string(body)};
    for (std::string line; std::getline(in, line);) {
        auto v = parseLine(line);
        if (!v) return std::nullopt;
        values.push_back(std::move(*v));
    }
    return values;
}

std::optional<std::vector<Entry>> parse(std::string_view content) {
    const auto firstEnd = content.find('\n');
    if (firstEnd == content.npos) return std::nullopt;
    const std::string_view first = content.substr(0, firstEnd);
    if (first == firstHeader) return parseLines(content.substr(firstEnd + 1));
    if (first != header || content.size() < firstEnd + 2 || content.back() != '\n') return std::nullopt;
    // The last line counts the bytes before it: a file cut anywhere fails the count or loses the line.
    const auto lastStart = content.rfind('\n', content.size() - 2) + 1;
    const std::string_view last = content.substr(lastStart, content.size() - 1 - lastStart);
    if (!last.starts_with(endWord)) return std::nullopt;
    std::size_t counted = 0;
    const std::string_view digits = last.substr(endWord.size());
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), counted);
    if (error != std::errc() || end != digits.data() + digits.size() || counted != lastStart)
        return std::nullopt;
    return parseLines(content.substr(firstEnd + 1, lastStart - firstEnd - 1));
}

std::string format(const std::vector<Entry>& values) {
    std::string content(header);
    content += '\n';
    for (const Entry& e : values) {
        if (const auto* number = std::get_if<std::int32_t>(&e.value))
            content += "N\t" + escape(e.path) + '\t' + std::to_string(*number) + '\n';
        else
            content += "S\t" + escape(e.path) + '\t' + escape(std::get<std::string>(e.value)) + '\n';
    }
    content += std::string(endWord) + std::to_string(content.size()) + '\n';
    return content;
}

// The lock on the file beside the store; the store itself is replaced while it is held.
class StoreLock {
  public:
    explicit StoreLock(const fs::path& file) {
        fs::path lock = file;
        lock += ".lock";
        fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_); // releases the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

enum class Found { Values, Absent, Unreadable, Damaged };

struct Loaded {
    Found found = Found::Absent;
    std::vector<Entry> values;
    std::string problem; // what the user is to be told
};

Loaded read(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return {Found::Unreadable, {}, std::strerror(errno)};
    }
    struct stat st {};
    Loaded loaded;
    if (::fstat(fd, &st) != 0) {
        loaded = {Found::Unreadable, {}, std::strerror(errno)};
    } else if (!S_ISREG(st.st_mode)) {
        loaded = {Found::Unreadable, {}, "不是普通文件"};
    } else if (std::uintmax_t(st.st_size) > largestStore) {
        loaded.found = Found::Damaged;
    } else {
        std::string content(std::size_t(st.st_size), '\0');
        std::size_t got = 0;
        int error = 0;
        while (got < content.size() && error == 0) {
            const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
            if (n > 0)
                got += std::size_t(n);
            else if (n == 0)
                break; // shorter than it was a moment ago: the count line tells
            else if (errno != EINTR)
                error = errno;
        }
        if (error != 0) {
            loaded = {Found::Unreadable, {}, std::strerror(error)};
        } else if (auto values = parse(std::string_view(content).substr(0, got))) {
            loaded = {Found::Values, std::move(*values), {}};
        } else {
            loaded.found = Found::Damaged;
        }
    }
    ::close(fd);
    return loaded;
}

// A damaged file is kept aside for inspection; the settings start again from their defaults.
void setAside(const fs::path& file, Loaded& loaded) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(file, aside, ec);
    loaded.problem = ec ? "打印设置文件“" + file.string() + "”已损坏，将使用默认设置。"
                        : "打印设置文件已损坏，已改名为“" + aside.string() + "”，将使用默认设置。";
}

// The store as it can be used, read under the lock when there is one; a damaged file is set aside.
Loaded load(const fs::path& file) {
    Loaded loaded = read(file);
    if (loaded.found == Found::Damaged) setAside(file, loaded);
    if (loaded.found == Found::Unreadable)
        loaded.problem = "打印设置文件“" + file.string() + "”无法读取（" + loaded.problem +
                         "），将使用默认设置，该文件不会被覆盖。";
    return loaded;
}

void tell(const std::string& problem) {
    if (!problem.empty() && forms::hasBackend())
        forms::showMessageBox({problem, "提示", forms::Icon::Warning, forms::Buttons::Ok});
}

bool save(const fs::path& file, const std::vector<Entry>& values) {
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    const std::string content = format(values);
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(content.data(), 1, content.size(), out) == content.size();
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temporary, file, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temporary, ec);
    return ok;
}

} // namespace

std::vector<Entry> readKey(std::string_view key) {
    const fs::path file = storeFile();
    Loaded loaded;
    {
        // Without a lock (a folder that cannot hold one) the store is still read, only not set aside.
        StoreLock lock(file);
        loaded = lock.held() ? load(file) : read(file);
    }
    tell(loaded.problem);
    std::vector<Entry> values;
    for (Entry& e : loaded.values) {
        const auto slash = e.path.rfind('\\');
        if (slash != std::string::npos && samePath(std::string_view(e.path).substr(0, slash), key))
            values.push_back(std::move(e));
    }
    return values;
}

bool writeAll(const std::vector<Entry>& entries) {
    for (const Entry& e : entries)
        if (const auto* text = std::get_if<std::string>(&e.value); text && !text::isValidUtf8(*text))
            return false;
    const fs::path file = storeFile();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    bool ok = false;
    std::string problem;
    {
        StoreLock lock(file);
        if (!lock.held()) return false;
        Loaded loaded = load(file);
        // What cannot be read is not replaced: the user may yet recover it.
        if (loaded.found != Found::Unreadable) {
            problem = loaded.problem;
            for (const Entry& e : entries) {
                std::erase_if(loaded.values, [&](const Entry& v) { return samePath(v.path, e.path); });
                loaded.values.push_back(e);
            }
            ok = save(file, loaded.values);
        }
    }
    tell(problem);
    return ok;
}

} // namespace registry
