#include "QtRuntime.h"

#include <QApplication>

namespace report {

bool ensureGuiApplication() {
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    static int argc = 3;
    static char name[] = "report", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // A widgets application, so that a Qt backend started later in the process can use it; kept for
    // the life of the process, as Qt must outlive every picture drawn with it.
    static auto* application = new QApplication(argc, argv);
    return application != nullptr;
}

} // namespace report
