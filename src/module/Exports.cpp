// The five exports of the module library, under the GBK bytes of their names. Nothing thrown inside
// may leave them: the host is not C++.
#include "module/DefaultBackend.h"
#include "module/Entry.h"
#include "base/Module.h"
#include "base/State.h"
#include "store/Export.h"
#include "task_dispatch_symbols.h"

extern "C" {
EXPORTED void SUITE_CALL 外部接口_调用dll(HostInt, const char*, const char*, const char*, HostInt, int)
    EXPORT_AS(外部接口_调用dll);
EXPORTED HostInt SUITE_CALL 外部接口_下发任务(HostInt, const char*, const char*) EXPORT_AS(外部接口_下发任务);
EXPORTED HostInt SUITE_CALL 外部接口_显示并选中(HostInt, const char*, const char*, HostInt)
    EXPORT_AS(外部接口_显示并选中);
EXPORTED const char* SUITE_CALL 系统接口_取版本信息() EXPORT_AS(系统接口_取版本信息);
EXPORTED const char* SUITE_CALL 系统接口_取接口信息() EXPORT_AS(系统接口_取接口信息);
}

namespace {

// The module's state is made at the host's first call of any export, before the export's own work
// (so the task centre controller's breadcrumb comes first), and never while the library loads; so is
// the backend, when the host brought none.
template <class F> auto guarded(F&& f, decltype(f()) onFailure) noexcept {
    try {
        if (!forms::hasBackend())
            if (auto native = module::makeDefaultBackend()) forms::installBackend(std::move(native));
        module::load();
        return f();
    } catch (...) {
        return onFailure;
    }
}

#ifndef _WIN32
// At dlclose, or at exit when the host never closes the library. The Windows DLL's counterpart is
// in ExportsWin32.cpp.
__attribute__((destructor)) void onUnload() {
    try {
        module::unload();
    } catch (...) {
    }
}
#endif

} // namespace

void SUITE_CALL 外部接口_调用dll(HostInt conn, const char* employee, const char* menu, const char* flag,
                                 HostInt extra, int count) {
    guarded([&] { return (module::外部接口_调用dll(conn, employee, menu, flag, extra, count), 0); }, 0);
}

HostInt SUITE_CALL 外部接口_下发任务(HostInt conn, const char* employee, const char* menu) {
    return guarded([&] { return module::外部接口_下发任务(conn, employee, menu); }, HostInt(0));
}

HostInt SUITE_CALL 外部接口_显示并选中(HostInt conn, const char* employee, const char* menu, HostInt id) {
    return guarded([&] { return module::外部接口_显示并选中(conn, employee, menu, id); }, HostInt(0));
}

const char* SUITE_CALL 系统接口_取版本信息() {
    return guarded([] { return module::系统接口_取版本信息(); }, static_cast<const char*>(""));
}

const char* SUITE_CALL 系统接口_取接口信息() {
    return guarded([] { return module::系统接口_取接口信息(); }, static_cast<const char*>(""));
}
