// A scenario: what a user does with the module's windows, as a small line-based language (see
// SCENARIOS.md). The parser turns its text into statements; ScenarioRunner plays them.
#pragma once

#include "forms/Forms.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

enum class Verb {
    // Expectations: met by what the preceding action (or the module call) shows.
    Window,
    ExpectMessage,
    Answer,
    OpenDialog, // the dialog is left to open its own window, which comes as a window of its own
    Dialog,
    // Actions on the window of the enclosing block.
    Click,
    Toolbar,
    Type,
    Tick,
    Untick,
    Date,
    Tree,
    Row,
    DoubleClick,
    RightClick,
    Choose,
    Tab,
    Drag,
    Close,
    Sql,     // a statement of another user, on a connection of its own
    Picture, // a picture of the block's window, saved when the run saves pictures
    // Checks on the window of the enclosing block.
    CheckCaption,
    CheckText,
    CheckEnabled,
    CheckDisabled,
    CheckVisible,
    CheckHidden,
    CheckTicked,
    CheckUnticked,
    CheckRows,
    CheckCell,
    CheckColumn,
    CheckStatus,
    CheckSelected,
    CheckColour,
    CheckGeometry,
    CheckSql,
    CheckWaitCursor,
    CheckMessage,
    CheckDialog,
};

// A list row as the scenario names it: its position counted from 1, or its item value.
struct RowRef {
    bool byValue = false;
    std::intptr_t number = 0;
};

struct Statement {
    int line = 0;
    Verb verb = Verb::Click;
    std::string window;           // `in WINDOW ...`: another open window than the block's
    std::string control;          // the control it addresses, if any; Sql, CheckSql: the statement
    std::string text;             // its text argument: caption, typed text, item, expected text...
    bool hasText = false;         // an optional text was given
    bool literal = false;         // the text was quoted: '*' matches itself
    int answer = 0;               // Answer: forms::IDYES, IDNO, IDOK or IDCANCEL
    int number = 0;               // tab page, splitter position, row count, status part, column (from 1)
    RowRef row;                   // Row, DoubleClick, CheckCell, CheckColour, CheckSelected of a list
    forms::Rect rect;             // CheckGeometry
    std::string column;           // CheckCell: a column number from 1 or a column title
    forms::Date date;             // Date
    std::vector<Statement> block; // Window: what happens in that window

    bool isExpectation() const { return verb <= Verb::Dialog; }
};

struct Script {
    std::optional<forms::Date> today; // `today`: the date of the run, before the first window
    std::vector<Statement> statements;
};

class ParseError : public std::runtime_error {
  public:
    ParseError(int line, const std::string& reason)
        : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line), reason_(reason) {}
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

  private:
    int line_;
    std::string reason_;
};

// Parses a scenario (UTF-8 text); throws ParseError naming the line.
Script parse(std::string_view source);
Script parseFile(const std::string& path);

// A row as written after a list's name: "2" (the second row) or "value 12" (item value 12).
std::optional<RowRef> parseRow(std::string_view);

// Whether a shown text matches an expected one: equal, where an unquoted '*' matches any run of
// characters.
bool textMatches(const Statement&, std::string_view actual);

} // namespace scenario
