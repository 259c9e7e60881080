// The version export of one stand-in library; compiled into each with its own name and version.
#include "Boundary.h"
#include "VersionText.h"
#include "store/Export.h"

#include STANDIN_SYMBOLS

extern "C" EXPORTED const char* SUITE_CALL 系统接口_取版本信息() EXPORT_AS(系统接口_取版本信息);

const char* SUITE_CALL 系统接口_取版本信息() {
    static std::string answer;
    return standin::guarded("系统接口_取版本信息", standin::noText, [] {
        return standin::toHost(answer, standin::versionText(STANDIN_LIBRARY, STANDIN_VERSION));
    });
}
