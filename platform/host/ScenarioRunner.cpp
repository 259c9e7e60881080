#include "ScenarioRunner.h"

#include "ScenarioActions.h"

#include <algorithm>
#include <stdexcept>

namespace scenario {

namespace {

std::string quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

std::string describe(const Statement& s) {
    switch (s.verb) {
    case Verb::Window:
        return "window " + quoted(s.text);
    case Verb::Dialog:
    case Verb::OpenDialog:
        return "dialog " + quoted(s.control);
    default:
        return s.hasText ? "a message box showing " + quoted(s.text) : "a message box";
    }
}

std::string neverCame(const Statement& s) {
    const bool opens = s.verb == Verb::Window || s.verb == Verb::Dialog || s.verb == Verb::OpenDialog;
    return describe(s) + (opens ? " never opened" : " never came");
}

std::string describe(const forms::MessageBoxInfo& info) {
    return "message box " + quoted(info.text) + (info.title.empty() ? "" : " titled " + quoted(info.title));
}

bool offers(forms::Buttons b, int answer) {
    switch (b) {
    case forms::Buttons::Ok:
        return answer == forms::IDOK;
    case forms::Buttons::OkCancel:
        return answer == forms::IDOK || answer == forms::IDCANCEL;
    case forms::Buttons::YesNo:
        return answer == forms::IDYES || answer == forms::IDNO;
    case forms::Buttons::YesNoCancel:
        return answer != forms::IDOK;
    }
    return false;
}

std::string buttonName(int answer) {
    switch (answer) {
    case forms::IDYES:
        return "yes";
    case forms::IDNO:
        return "no";
    case forms::IDOK:
        return "ok";
    default:
        return "cancel";
    }
}

// The open window with this form name or a caption holding the text, front to back.
forms::Window* openWindow(const std::string& name) {
    for (const forms::TopLevel& t : forms::backend().topLevelWindows()) {
        auto* w = dynamic_cast<forms::Window*>(forms::backend().findByHandle(t.handle));
        if (w && !w->destroyed() && (w->formName() == name || w->text().find(name) != std::string::npos))
            return w;
    }
    return nullptr;
}

std::string joinedLines(std::string_view text) {
    std::string joined(text);
    std::replace(joined.begin(), joined.end(), '\n', '|');
    return joined;
}

bool shows(const forms::MessageBoxInfo& info, const std::string& text) {
    return info.text.find(text) != std::string::npos || info.title.find(text) != std::string::npos;
}

} // namespace

int cautiousAnswer(forms::Buttons b) {
    switch (b) {
    case forms::Buttons::Ok:
        return forms::IDOK;
    case forms::Buttons::YesNo:
        return forms::IDNO;
    default:
        return forms::IDCANCEL;
    }
}

// An empty scenario expects the module to show nothing; what it shows anyway counts against line 1.
ScenarioRunner::ScenarioRunner(const Script& script, ui::UserActions& actions, Database* database)
    : actions_(actions), database_(database) {
    frames_.push_back({&script.statements, 0, nullptr, 1});
}

void ScenarioRunner::fail(int line, std::string reason) {
    if (!failure_) failure_ = Failure{line, std::move(reason)};
}

const Statement* ScenarioRunner::nextExpectation(Verb a, Verb b) {
    Frame& f = frames_.back();
    if (f.next == f.block->size()) return nullptr;
    const Statement& s = (*f.block)[f.next];
    if (s.verb != a && s.verb != b) return nullptr;
    ++f.next;
    f.line = s.line;
    return &s;
}

void ScenarioRunner::unexpected(const std::string& what) {
    const Frame& f = frames_.back();
    if (f.next < f.block->size() && (*f.block)[f.next].isExpectation()) {
        const Statement& s = (*f.block)[f.next];
        fail(s.line, "expected " + describe(s) + ", but " + what + " came");
    } else {
        fail(f.line, "unexpected " + what);
    }
}

void ScenarioRunner::windowShown(forms::Window& w, bool modal) {
    const std::string what = "window " + quoted(w.text()) + " (form " + w.formName() + ")";
    const Statement* s = failure_ ? nullptr : nextExpectation(Verb::Window, Verb::Window);
    if (!s) {
        if (!failure_) unexpected(what);
    } else if (w.formName() != s->text && w.text().find(s->text) == std::string::npos) {
        fail(s->line, "expected " + describe(*s) + ", but " + what + " opened");
    } else {
        frames_.push_back({&s->block, 0, &w, s->line});
        run(frames_.size() - 1);
        frames_.pop_back();
        if (!modal && !failure_) return; // a window of its own may stay open
        if (!w.destroyed())
            fail(s->line, "window " + quoted(s->text) + " is still open at the end of its block");
    }
    if (!w.destroyed()) w.destroy();
}

void ScenarioRunner::run(std::size_t depth) {
    while (!failure_) {
        Frame& f = frames_[depth];
        if (f.next == f.block->size()) return;
        const Statement& s = (*f.block)[f.next];
        if (s.isExpectation()) return fail(s.line, neverCame(s));
        ++f.next;
        f.line = s.line;
        std::optional<std::string> reason;
        if (runOwn(s, f.window, reason)) {
            if (reason) fail(s.line, *reason);
            continue;
        }
        forms::Window* w = f.window;
        if (!s.window.empty() && !(w = openWindow(s.window)))
            return fail(s.line, "no window " + quoted(s.window) + " is open");
        if (w->destroyed()) return fail(s.line, "window " + w->formName() + " is closed already");
        waitShowsBefore_ = actions_.waitCursorShows();
        // The frame may move while the action opens further windows: use nothing of it afterwards.
        if (s.verb == Verb::Close && !s.window.empty())
            w->requestClose(); // as the system sends it, to a disabled window too
        else if (auto refused = perform(s, *w, actions_))
            fail(s.line, *refused);
    }
}

bool ScenarioRunner::runOwn(const Statement& s, forms::Window* w, std::optional<std::string>& reason) {
    switch (s.verb) {
    case Verb::Picture:
        if (pictures_.empty()) {
            reason = "this run saves no pictures (taskhost --pictures FOLDER)";
        } else {
            // What the actions left queued is done; the backend paints the window as it takes it.
            forms::backend().processEvents();
            const std::string file = pictures_ + "/" + s.text + ".png";
            if (!w || !forms::backend().grab(*w, file))
                reason = "the picture " + file + " could not be saved";
        }
        return true;
    case Verb::Sql:
    case Verb::CheckSql:
        try {
            if (!database_) throw std::runtime_error("this run has no database connection of its own");
            const std::string rows = database_->run(s.control);
            if (s.verb == Verb::CheckSql && !textMatches(s, rows))
                reason = "the query gives " + quoted(rows) + ", expected " + quoted(s.text);
        } catch (const std::exception& e) {
            reason = "the statement failed: " + std::string(e.what());
        }
        return true;
    case Verb::CheckWaitCursor: {
        if (actions_.waitCursorShows() == waitShowsBefore_)
            reason = "the last action showed no wait cursor";
        else if (actions_.waitCursorDepth() != 0)
            reason = "the wait cursor is still shown";
        return true;
    }
    case Verb::CheckMessage:
        if (!lastBox_)
            reason = "no message box was shown";
        else if (!textMatches(s, lastBox_->text))
            reason = "the last message box said " + quoted(lastBox_->text) + ", expected " + quoted(s.text);
        return true;
    case Verb::CheckDialog:
        if (!lastDialog_)
            reason = "no dialog was shown";
        else if (!textMatches(s, *lastDialog_))
            reason = "the last dialog was given " + quoted(*lastDialog_) + ", expected " + quoted(s.text);
        return true;
    default:
        return false;
    }
}

std::optional<int> ScenarioRunner::messageBox(const forms::MessageBoxInfo& info) {
    lastBox_ = info;
    const std::string what = describe(info);
    const Statement* s = failure_ ? nullptr : nextExpectation(Verb::ExpectMessage, Verb::Answer);
    if (!s) {
        if (!failure_) unexpected(what);
        return cautiousAnswer(info.buttons);
    }
    if (s->hasText && !shows(info, s->text)) {
        fail(s->line, "expected " + describe(*s) + ", but " + what + " came");
        return cautiousAnswer(info.buttons);
    }
    if (s->verb == Verb::ExpectMessage && info.buttons != forms::Buttons::Ok) {
        fail(s->line, what + " asks a question: say 'answer <button> " + s->text + "'");
        return cautiousAnswer(info.buttons);
    }
    const int answer = s->verb == Verb::Answer ? s->answer : forms::IDOK;
    if (!offers(info.buttons, answer)) {
        fail(s->line, what + " has no " + buttonName(answer) + " button");
        return cautiousAnswer(info.buttons);
    }
    return answer;
}

std::optional<std::string> ScenarioRunner::dialog(std::string_view name, std::string_view detail) {
    lastDialog_ = joinedLines(detail);
    const std::string what =
        "dialog " + quoted(name) + (detail.empty() ? "" : " (" + std::string(detail) + ")");
    const Statement* s = failure_ ? nullptr : nextExpectation(Verb::Dialog, Verb::OpenDialog);
    if (!s) {
        if (!failure_) unexpected(what);
    } else if (s->control != name) {
        fail(s->line, "expected " + describe(*s) + ", but " + what + " opened");
    } else if (s->verb == Verb::OpenDialog) {
        return std::nullopt; // its window comes next
    } else {
        return s->text;
    }
    return std::string(); // nothing chosen
}

void ScenarioRunner::finish() {
    const Frame& root = frames_.front();
    if (root.next < root.block->size())
        fail((*root.block)[root.next].line, neverCame((*root.block)[root.next]));
}

} // namespace scenario
