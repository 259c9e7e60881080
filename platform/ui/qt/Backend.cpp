#include "Backend.h"

#include "Convert.h"
#include "FontDialog.h"
#include "Modality.h"
#include "QtBackend.h"
#include "Timer.h"
#include "Window.h"

#include "forms/Keyboard.h"

#include <QAccessibleWidget>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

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
    const char* text;
};

std::vector<Choice> choices(forms::Buttons b) {
    using forms::IDCANCEL, forms::IDNO, forms::IDOK, forms::IDYES;
    switch (b) {
    case forms::Buttons::Ok:
        return {{QMessageBox::Ok, IDOK, "确定"}};
    case forms::Buttons::OkCancel:
        return {{QMessageBox::Ok, IDOK, "确定"}, {QMessageBox::Cancel, IDCANCEL, "取消"}};
    case forms::Buttons::YesNo:
        return {{QMessageBox::Yes, IDYES, "是"}, {QMessageBox::No, IDNO, "否"}};
    case forms::Buttons::YesNoCancel:
        return {{QMessageBox::Yes, IDYES, "是"},
                {QMessageBox::No, IDNO, "否"},
                {QMessageBox::Cancel, IDCANCEL, "取消"}};
    }
    return {{QMessageBox::Ok, IDOK, "确定"}};
}

// The key of a key press as forms::keyboard writes keys; nothing for keys it has no name for.
std::optional<forms::keyboard::Chord> chordOf(const QKeyEvent& e) {
    static const std::map<int, const char*> names{
        {Qt::Key_Return, "Enter"}, {Qt::Key_Enter, "Enter"},     {Qt::Key_Escape, "Esc"},
        {Qt::Key_Tab, "Tab"},      {Qt::Key_Backtab, "Tab"},     {Qt::Key_Space, "Space"},
        {Qt::Key_Delete, "Del"},   {Qt::Key_Home, "Home"},       {Qt::Key_End, "End"},
        {Qt::Key_PageUp, "PgUp"},  {Qt::Key_PageDown, "PgDown"}, {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},    {Qt::Key_Left, "Left"},       {Qt::Key_Right, "Right"}};
    const int key = e.key();
    std::string name;
    if (const auto found = names.find(key); found != names.end())
        name = found->second;
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        name = "F" + std::to_string(key - Qt::Key_F1 + 1);
    else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        name = char(key);
    else
        return std::nullopt;
    const auto m = e.modifiers();
    return forms::keyboard::Chord{name, bool(m & Qt::ControlModifier),
                                  bool(m & Qt::ShiftModifier) || key == Qt::Key_Backtab,
                                  bool(m & Qt::AltModifier)};
}

// Every key press reaches the keyboard model before the focused widget sees it, once, at that widget;
// Tab stays with Qt's focus chain, which the windows order by the model.
class KeyFilter final : public QObject {
  public:
    explicit KeyFilter(Backend& b) : backend_(b) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(o);
        QWidget* focus = QApplication::focusWidget();
        if (widget != focus && !(focus == nullptr && widget->isWindow())) return false;
        Window* window = backend_.windowOf(widget->window());
        const auto chord = chordOf(*static_cast<QKeyEvent*>(e));
        if (!window || window->destroyed() || !chord || chord->key == "Tab") return false;
        return forms::keyboard::press(*window, *chord, window->controlOf(focus));
    }

  private:
    Backend& backend_;
};

// The module's windows are windows to a screen reader, and those shown modally dialogs.
QAccessibleInterface* accessibleWindow(const QString&, QObject* o) {
    auto* top = dynamic_cast<TopLevelWidget*>(o);
    if (!top) return nullptr;
    return new QAccessibleWidget(top, top->dialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

Backend::Backend(std::unique_ptr<QApplication> app)
    : app_(std::move(app)), keys_(std::make_unique<KeyFilter>(*this)) {
    QCoreApplication::instance()->installEventFilter(keys_.get());
    static const bool factory = (QAccessible::installFactory(accessibleWindow), true);
    (void)factory;
}

Window* Backend::windowOf(const QWidget* top) const {
    for (Window* w : windows_)
        if (w->widget() == top) return w;
    return nullptr;
}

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
    for (const Choice& c : options) {
        QPushButton* button = box.addButton(c.button);
        button->setText(qs(c.text));
        answers.emplace_back(button, c.answer);
    }
    // A box is as wide as its caption needs, so that the caption is never cut.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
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
