// The Qt Widgets backend of the forms layer.
#pragma once

#include "forms/Forms.h"

#include <memory>

// Makes the application object when the process has none yet; argc and argv must outlive it.
std::unique_ptr<forms::Backend> makeQtBackend(int& argc, char** argv);
