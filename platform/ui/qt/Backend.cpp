#include "Backend.h"

#include "Convert.h"
#include "FontDialog.h"
#include "Modality.h"
#include "QtBackend.h"
#include "Timer.h"
#include "Window.h"

#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace qtforms {

namespace {

QMessageBox::Icon toQIcon(forms::Icon i) {
    switch (i) {
    case forms::Icon::Information:
        return QMessageBox::Information;
    case forms::Icon::Warning:
        return QMessageBox::Warning;
    case forms::Icon::Error:
        return QMessageBox::Critical;
    case forms::Icon::Question:
        return QMessageBox::Question;
    case forms::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct Choice {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<Choice> choices(forms::Buttons b) {
    using forms::IDCANCEL, forms::IDNO, forms::IDOK, forms::IDYES;
    switch (b) {
    case forms::Buttons::Ok:
        return {{QMessageBox::Ok, IDOK}};
    case forms::Buttons::OkCancel:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case forms::Buttons::YesNo:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case forms::Buttons::YesNoCancel:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    }
    return {{QMessageBox::Ok, IDOK}};
}

} // namespace

Backend::Backend(std::unique_ptr<QApplication> app) : app_(std::move(app)) {}

// Widgets must go before the application object does.
Backend::~Backend() {
    for (Window* w : std::vector<Window*>(windows_))
        w->backendGone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<forms::Window> Backend::createWindow(const forms::FormSpec& form) {
    const forms::Handle handle = newHandle();
    auto window = std::make_unique<Window>(*this, form, handle);
    enrol(handle, window.get());
    windows_.push_back(window.get());
    return window;
}

void Backend::enrol(forms::Handle h, forms::Control* c) {
    controls_[h] = c;
}

void Backend::forget(forms::Handle h) {
    controls_.erase(h);
}

void Backend::windowGone(const Window* w) {
    std::erase(windows_, w);
}

void Backend::raise(Window* w) {
    std::erase(windows_, w);
    windows_.push_back(w);
}

forms::Control* Backend::findByHandle(forms::Handle h) {
    auto found = controls_.find(h);
    return found == controls_.end() ? nullptr : found->second;
}

std::vector<forms::TopLevel> Backend::topLevelWindows() {
    std::vector<forms::TopLevel> out;
    // Front to back, as Windows enumerates them: the window shown or activated last lies on top.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->visible()) out.push_back({(*it)->handle(), (*it)->text()});
    return out;
}

// The last button is the one Escape and the close box give.
int Backend::messageBox(const forms::MessageBoxInfo& info) {
    QMessageBox box(toQIcon(info.icon), qs(info.title), qs(info.text));
    box.setFont(formFont({}));
    const auto options = choices(info.buttons);
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (const Choice& c : options)
        answers.emplace_back(box.addButton(c.button), c.answer);
    box.setEscapeButton(answers.back().first);
    box.setDefaultButton(qobject_cast<QPushButton*>(answers.front().first));
    execOwned(*this, box);
    for (const auto& [button, answer] : answers)
        if (box.clickedButton() == button) return answer;
    return options.back().answer;
}

std::optional<forms::Font> Backend::chooseFont(const forms::Font& initial) {
    FontDialog dialog(initial);
    execOwned(*this, dialog);
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

int Backend::popupMenu(const std::vector<std::string>& items) {
    QMenu menu;
    menu.setFont(formFont({}));
    for (const std::string& item : items)
        menu.addAction(qs(item));
    const QAction* chosen = menu.exec(QCursor::pos());
    const auto actions = menu.actions();
    return chosen ? int(actions.indexOf(chosen)) : -1;
}

std::optional<std::string> Backend::saveFileName(const std::string& title, const std::string& suggestedName,
                                                 const std::string& filter) {
    const QString path =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), qs(title), qs(suggestedName), qs(filter));
    if (path.isEmpty()) return std::nullopt;
    return utf8(path);
}

std::unique_ptr<forms::Timer> Backend::createTimer() {
    return std::make_unique<Timer>();
}

// Nested: the cursor comes back when every wait has ended.
void Backend::setWaitCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitDepth_;
    } else if (waitDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitDepth_;
    }
}

void Backend::processEvents() {
    QCoreApplication::processEvents();
}

bool Backend::grab(forms::Window& w, const std::string& pngPath) {
    auto* window = dynamic_cast<Window*>(&w);
    QWidget* widget = window ? window->widget() : nullptr;
    return widget && widget->grab().save(qs(pngPath), "PNG");
}

} // namespace qtforms

std::unique_ptr<forms::Backend> makeQtBackend(int& argc, char** argv) {
    std::unique_ptr<QApplication> app;
    if (!QApplication::instance()) {
        app = std::make_unique<QApplication>(argc, argv);
        // Windows come and go with the module's calls; the last one closing ends nothing.
        app->setQuitOnLastWindowClosed(false);
    }
    return std::make_unique<qtforms::Backend>(std::move(app));
}
