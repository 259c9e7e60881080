// The module library, loaded by file name, with its five exports found by the GBK bytes of their
// names. Texts are given and returned here in UTF-8 and cross the boundary as GBK.
#pragma once

#include "suite/HostTypes.h"

#include <string>
#include <vector>

namespace host {

class ModuleLibrary {
  public:
    // Throws std::runtime_error when the library or one of its exports cannot be found.
    explicit ModuleLibrary(const std::string& file);
    ~ModuleLibrary(); // unloads it: the module releases its state
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // These throw std::invalid_argument for a text that GBK cannot hold.
    HostInt 下发任务(HostInt conn, const std::string& employee, const std::string& menu);
    HostInt 显示并选中(HostInt conn, const std::string& employee, const std::string& menu, HostInt id);
    void 调用dll(HostInt conn, const std::string& employee, const std::string& menu, const std::string& flag,
                 const std::vector<std::string>& extraTexts);
    // Throw std::runtime_error when the module's text is not GBK.
    std::string 取版本信息();
    std::string 取接口信息();

  private:
    void* resolve(const char* utf8Name);

    void* handle_;
    HostInt(SUITE_CALL* 下发任务_)(HostInt, const char*, const char*);
    HostInt(SUITE_CALL* 显示并选中_)(HostInt, const char*, const char*, HostInt);
    void(SUITE_CALL* 调用dll_)(HostInt, const char*, const char*, const char*, HostInt, int);
    const char*(SUITE_CALL* 取版本信息_)();
    const char*(SUITE_CALL* 取接口信息_)();
};

} // namespace host
