// The entry points behind the five exports. Texts arrive and leave as zero-terminated GBK.
#pragma once

#include "suite/HostTypes.h"

namespace module {

HostInt 外部接口_下发任务(HostInt 参数_MYSQL句柄, const char* 参数_职工编号, const char* 参数_菜单编号);
HostInt 外部接口_显示并选中(HostInt 参数_MYSQL句柄, const char* 参数_职工编号, const char* 参数_菜单编号,
                            HostInt 参数_选中id);
void 外部接口_调用dll(HostInt 参数_句柄, const char* 参数_员工编号, const char* 参数_菜单编号,
                      const char* 参数_标志, HostInt 参数_附加参数, int 参数_数组个数);
// The returned texts belong to the module until the same function is called again or the module
// is unloaded.
const char* 系统接口_取版本信息();
const char* 系统接口_取接口信息();

// Releases the texts last returned by the two functions above.
void releaseReturnedTexts();

} // namespace module
