#include "Scenario.h"

#include "store/Text.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace scenario {

namespace {

struct SourceLine {
    int number = 0;
    std::size_t indent = 0;
    std::string_view content; // without the indentation and trailing blanks
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<SourceLine> splitLines(std::string_view source) {
    std::vector<SourceLine> lines;
    int number = 0;
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
        ++number;
        if (!text::isValidUtf8(line)) throw ParseError(number, "the line is not UTF-8 text");
        while (!line.empty() && isBlank(line.back()))
            line.remove_suffix(1);
        std::size_t indent = 0;
        while (indent < line.size() && isBlank(line[indent])) {
            if (line[indent] == '\t') throw ParseError(number, "indent with spaces, not tabs");
            ++indent;
        }
        line.remove_prefix(indent);
        if (line.empty() || line.front() == '#') continue;
        lines.push_back({number, indent, line});
    }
    return lines;
}

// Reads the words and the text of one statement.
class Cursor {
  public:
    Cursor(int line, std::string_view content) : line_(line), rest_(content) {}

    // The next word, or empty at the end of the line.
    std::string_view word() {
        skipBlanks();
        std::size_t n = 0;
        while (n < rest_.size() && !isBlank(rest_[n]))
            ++n;
        std::string_view w = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return w;
    }

    std::string requiredWord(const char* what) {
        std::string_view w = word();
        if (w.empty()) throw ParseError(line_, std::string("missing ") + what);
        return std::string(w);
    }

    // A word, or a name with blanks in double quotes.
    std::string name(const char* what) {
        skipBlanks();
        if (rest_.starts_with('"')) {
            const std::size_t close = rest_.find('"', 1);
            if (close == std::string_view::npos)
                throw ParseError(line_, "the quoted name has no closing quote");
            std::string n(rest_.substr(1, close - 1));
            rest_.remove_prefix(close + 1);
            return n;
        }
        return requiredWord(what);
    }

    int number(const char* what, int min) {
        const std::string w = requiredWord(what);
        int value = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (ec != std::errc() || end != w.data() + w.size() || value < min)
            throw ParseError(line_, std::string(what) + " must be a whole number" +
                                        (min > 0 ? " from 1" : "") + ", not '" + w + "'");
        return value;
    }

    std::string_view rest() {
        skipBlanks();
        return std::exchange(rest_, {});
    }

    bool atEnd() {
        skipBlanks();
        return rest_.empty();
    }

    void end() {
        if (!atEnd())
            throw ParseError(line_, "unexpected '" + std::string(rest_) + "' at the end of the line");
    }

    // The rest of the line as a text; in double quotes it may be empty, keep outer blanks and use
    // the escapes \" \\ \n \t.
    void text(Statement& s, const char* what) {
        if (atEnd()) throw ParseError(line_, std::string("missing ") + what);
        optionalText(s);
    }

    void optionalText(Statement& s) {
        if (atEnd()) return;
        s.hasText = true;
        if (rest_.front() != '"') {
            s.text = rest_;
            rest_ = {};
            return;
        }
        s.literal = true;
        std::size_t i = 1;
        for (; i < rest_.size() && rest_[i] != '"'; ++i) {
            if (rest_[i] != '\\') {
                s.text += rest_[i];
                continue;
            }
            if (++i == rest_.size()) break;
            switch (rest_[i]) {
            case '"':
                s.text += '"';
                break;
            case '\\':
                s.text += '\\';
                break;
            case 'n':
                s.text += '\n';
                break;
            case 't':
                s.text += '\t';
                break;
            default:
                throw ParseError(line_, std::string("unknown escape \\") + rest_[i] + " in a quoted text");
            }
        }
        if (i >= rest_.size()) throw ParseError(line_, "the quoted text has no closing quote");
        rest_.remove_prefix(i + 1);
        end();
    }

    // A row named by the next word, or by "value" and the word after it.
    RowRef rowWord() {
        std::string w = requiredWord("the row");
        if (w == "value") w += " " + requiredWord("the item value");
        auto r = parseRow(w);
        if (!r) throw ParseError(line_, "name the row by its number from 1 or as 'value <item value>'");
        return *r;
    }

    RowRef row() {
        skipBlanks();
        auto r = parseRow(rest_);
        if (!r) throw ParseError(line_, "name the row by its number from 1 or as 'value <item value>'");
        rest_ = {};
        return *r;
    }

  private:
    void skipBlanks() {
        while (!rest_.empty() && isBlank(rest_.front()))
            rest_.remove_prefix(1);
    }

    int line_;
    std::string_view rest_;
};

int answerCode(int line, std::string_view word) {
    if (word == "yes") return forms::IDYES;
    if (word == "no") return forms::IDNO;
    if (word == "ok") return forms::IDOK;
    if (word == "cancel") return forms::IDCANCEL;
    throw ParseError(line, "answer yes, no, ok or cancel, not '" + std::string(word) + "'");
}

forms::Date parseDate(int line, std::string_view w) {
    forms::Date d;
    char dash1 = 0, dash2 = 0;
    std::istringstream in{std::string(w)};
    in >> d.year >> dash1 >> d.month >> dash2 >> d.day;
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const bool ok = in && in.peek() == EOF && dash1 == '-' && dash2 == '-' && d.year >= 1 && d.month >= 1 &&
                    d.month <= 12 && d.day >= 1 && d.day <= days[d.month - 1] &&
                    (d.month != 2 || d.day <= 28 || leap);
    if (!ok) throw ParseError(line, "'" + std::string(w) + "' is not a date like 2007-1-22");
    return d;
}

void parseCheck(Cursor& c, Statement& s) {
    const std::string kind = c.requiredWord("what to check");
    auto control = [&] { s.control = c.requiredWord("the control's name"); };
    if (kind == "caption") {
        s.verb = Verb::CheckCaption;
        c.text(s, "the expected caption");
    } else if (kind == "text") {
        s.verb = Verb::CheckText;
        control();
        c.text(s, "the expected text (\"\" for none)");
    } else if (kind == "enabled" || kind == "disabled") {
        s.verb = kind == "enabled" ? Verb::CheckEnabled : Verb::CheckDisabled;
        control();
        c.end();
    } else if (kind == "visible" || kind == "hidden") {
        s.verb = kind == "visible" ? Verb::CheckVisible : Verb::CheckHidden;
        control();
        c.optionalText(s);
    } else if (kind == "ticked" || kind == "unticked") {
        s.verb = kind == "ticked" ? Verb::CheckTicked : Verb::CheckUnticked;
        control();
        c.optionalText(s);
    } else if (kind == "rows") {
        s.verb = Verb::CheckRows;
        control();
        s.number = c.number("the number of rows", 0);
        c.end();
    } else if (kind == "cell") {
        s.verb = Verb::CheckCell;
        control();
        s.row = c.rowWord();
        s.column = c.requiredWord("the column");
        c.text(s, "the expected text (\"\" for none)");
    } else if (kind == "column") {
        s.verb = Verb::CheckColumn;
        control();
        s.number = c.number("the column", 1);
        c.text(s, "the expected title");
    } else if (kind == "status") {
        s.verb = Verb::CheckStatus;
        control();
        s.number = c.number("the status bar part", 1);
        c.text(s, "the expected text (\"\" for none)");
    } else if (kind == "geometry") {
        s.verb = Verb::CheckGeometry;
        control();
        s.rect.left = c.number("the left edge", -1000000);
        s.rect.top = c.number("the top edge", -1000000);
        s.rect.width = c.number("the width", 0);
        s.rect.height = c.number("the height", 0);
        c.end();
    } else if (kind == "sql") {
        s.verb = Verb::CheckSql;
        s.control = c.name("the query in double quotes");
        c.text(s, "the expected rows (\"\" for none)");
    } else if (kind == "wait") {
        if (c.word() != "cursor") throw ParseError(s.line, "write 'check wait cursor'");
        s.verb = Verb::CheckWaitCursor;
        c.end();
    } else if (kind == "message" || kind == "dialog") {
        s.verb = kind == "message" ? Verb::CheckMessage : Verb::CheckDialog;
        c.text(s, kind == "message" ? "the expected text of the message box" : "the expected detail");
    } else if (kind == "selected") {
        s.verb = Verb::CheckSelected;
        control();
        c.text(s, "the selected row, node or item (none for nothing)");
    } else if (kind == "colour") {
        s.verb = Verb::CheckColour;
        control();
        s.row = RowRef{false, c.number("the row", 1)};
        c.text(s, "the expected colour (#RRGGBB, or none for the list's own)");
    } else {
        throw ParseError(s.line, "unknown check '" + kind + "'");
    }
}

Statement parseStatement(const SourceLine& l) {
    Cursor c(l.number, l.content);
    Statement s;
    s.line = l.number;
    const std::string verb(c.word());
    auto control = [&] { s.control = c.requiredWord("the control's name"); };
    if (verb == "window") {
        s.verb = Verb::Window;
        c.text(s, "the window's caption or form name");
    } else if (verb == "expect") {
        if (c.word() != "message") throw ParseError(l.number, "write 'expect message <text>'");
        s.verb = Verb::ExpectMessage;
        c.text(s, "the message code or text");
    } else if (verb == "answer") {
        s.verb = Verb::Answer;
        s.answer = answerCode(l.number, c.requiredWord("the answer"));
        c.optionalText(s);
    } else if (verb == "dialog") {
        s.verb = Verb::Dialog;
        s.control = c.name("the dialog's name");
        c.optionalText(s);
    } else if (verb == "open") {
        if (c.word() != "dialog") throw ParseError(l.number, "write 'open dialog <name>'");
        s.verb = Verb::OpenDialog;
        s.control = c.name("the dialog's name");
        c.end();
    } else if (verb == "picture") {
        s.verb = Verb::Picture;
        c.text(s, "the picture's name");
    } else if (verb == "click" || verb == "close") {
        s.verb = verb == "click" ? Verb::Click : Verb::Close;
        if (s.verb == Verb::Click) control();
        c.end();
    } else if (verb == "toolbar") {
        s.verb = Verb::Toolbar;
        control();
        c.text(s, "the button's text");
    } else if (verb == "type") {
        s.verb = Verb::Type;
        control();
        c.text(s, "the text to type (\"\" to empty the box)");
    } else if (verb == "tick" || verb == "untick") {
        s.verb = verb == "tick" ? Verb::Tick : Verb::Untick;
        control();
        c.optionalText(s);
    } else if (verb == "date") {
        s.verb = Verb::Date;
        control();
        s.date = parseDate(l.number, c.requiredWord("the date"));
        c.end();
    } else if (verb == "tree") {
        s.verb = Verb::Tree;
        control();
        c.text(s, "the node's text");
    } else if (verb == "row" || verb == "doubleclick") {
        s.verb = verb == "row" ? Verb::Row : Verb::DoubleClick;
        control();
        s.row = c.row();
    } else if (verb == "rightclick") {
        s.verb = Verb::RightClick;
        control();
        c.optionalText(s);
    } else if (verb == "choose") {
        s.verb = Verb::Choose;
        control();
        c.text(s, "the item's text");
    } else if (verb == "tab") {
        s.verb = Verb::Tab;
        control();
        s.number = c.number("the page", 1);
        c.end();
    } else if (verb == "drag") {
        s.verb = Verb::Drag;
        control();
        s.number = c.number("the position", -1000000);
        c.end();
    } else if (verb == "today") {
        throw ParseError(l.number, "'today' comes first, before the first window");
    } else if (verb == "sql") {
        s.verb = Verb::Sql;
        s.control = c.name("the statement in double quotes");
        c.end();
    } else if (verb == "in") {
        const std::string window = c.name("the window's caption or form name");
        Statement inner = parseStatement({l.number, l.indent, c.rest()});
        if (inner.isExpectation() || inner.verb == Verb::Sql || !inner.window.empty())
            throw ParseError(l.number, "'in WINDOW' takes an action or a check on that window");
        inner.window = window;
        return inner;
    } else if (verb == "check") {
        parseCheck(c, s);
    } else {
        throw ParseError(l.number, "unknown statement '" + verb + "'");
    }
    return s;
}

class Parser {
  public:
    explicit Parser(std::vector<SourceLine> lines) : lines_(std::move(lines)) {}

    Script script() {
        if (!lines_.empty() && lines_.front().indent != 0)
            throw ParseError(lines_.front().number, "unexpected indentation");
        Script s;
        if (!lines_.empty() && lines_.front().content.starts_with("today ")) {
            Cursor c(lines_.front().number, lines_.front().content.substr(6));
            s.today = parseDate(lines_.front().number, c.requiredWord("the date"));
            c.end();
            ++pos_;
        }
        s.statements = block(0, true);
        if (pos_ < lines_.size()) throw ParseError(lines_[pos_].number, "unexpected indentation");
        return s;
    }

  private:
    std::vector<Statement> block(std::size_t indent, bool topLevel) {
        std::vector<Statement> statements;
        while (pos_ < lines_.size() && lines_[pos_].indent == indent) {
            Statement s = parseStatement(lines_[pos_++]);
            if (topLevel && !s.isExpectation())
                throw ParseError(s.line, "an action or check needs a window: put it in a 'window' block");
            if (s.verb == Verb::Window && pos_ < lines_.size() && lines_[pos_].indent > indent)
                s.block = block(lines_[pos_].indent, false);
            if (pos_ < lines_.size() && lines_[pos_].indent > indent)
                throw ParseError(lines_[pos_].number, "unexpected indentation");
            statements.push_back(std::move(s));
        }
        return statements;
    }

    std::vector<SourceLine> lines_;
    std::size_t pos_ = 0;
};

bool globMatches(std::string_view pattern, std::string_view actual) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == actual;
    const std::string_view head = pattern.substr(0, star);
    if (actual.substr(0, head.size()) != head) return false;
    pattern.remove_prefix(star + 1);
    for (std::size_t from = head.size(); from <= actual.size(); ++from)
        if (globMatches(pattern, actual.substr(from))) return true;
    return false;
}

} // namespace

Script parse(std::string_view source) {
    return Parser(splitLines(source)).script();
}

Script parseFile(const std::string& path) {
    // A UTF-8 name, which the system's wide calls open on Windows.
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the scenario " + path);
    std::stringstream content;
    content << in.rdbuf();
    return parse(content.str());
}

std::optional<RowRef> parseRow(std::string_view w) {
    RowRef r;
    if (w.starts_with("value ")) {
        r.byValue = true;
        w.remove_prefix(6);
        while (w.starts_with(' '))
            w.remove_prefix(1);
    }
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), r.number);
    if (ec != std::errc() || end != w.data() + w.size() || w.empty() || (!r.byValue && r.number < 1))
        return {};
    return r;
}

bool textMatches(const Statement& s, std::string_view actual) {
    return s.literal ? s.text == actual : globMatches(s.text, actual);
}

} // namespace scenario
