#include "Backends.h"

#include "qt/QtBackend.h"

#include <QApplication>

BackendFactory nativeBackendFactory() {
    return {"qt", [] {
                static int argc = 1;
                static char name[] = "test_forms";
                static char* argv[] = {name, nullptr};
                // One application for the whole program, made before any backend as a host makes its
                // own; each test's backend then uses it.
                static QApplication* application = new QApplication(argc, argv);
                (void)application;
                return makeQtBackend(argc, argv);
            }};
}
