// about_box: the about box of a module.
#include "Boundary.h"
#include "forms/Forms.h"
#include "store/Export.h"

#include STANDIN_SYMBOLS

extern "C" EXPORTED void SUITE_CALL 外部接口_关于(HostInt conn, const char* title, const char* version)
    EXPORT_AS(外部接口_关于);

void SUITE_CALL 外部接口_关于(HostInt, const char* title, const char* version) {
    standin::guarded("外部接口_关于", [&] {
        const auto t = standin::fromHost(title), v = standin::fromHost(version);
        if (!t || !v || !forms::hasBackend()) return;
        forms::showMessageBox({*t + "\n\n版本：" + *v + "\n\nQuorvex软件 版权所有", "关于",
                               forms::Icon::Information, forms::Buttons::Ok});
    });
}
