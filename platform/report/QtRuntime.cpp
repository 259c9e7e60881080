#include "QtRuntime.h"

#include <QApplication>

namespace report {

bool ensureGuiApplication() {
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    static int argc = 3;
    static char name[] = "report", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // A widgets application, so that a Qt backend started later in the process can use it; it stays
    // for the life of the process (or until that backend ends it), as Qt must outlive every picture.
    new QApplication(argc, argv);
    return true;
}

} // namespace report
