#include "ModuleLibrary.h"

#include "store/Text.h"
#include "suite/SiblingLibrary.h"

#include <stdexcept>

namespace host {

namespace {

std::string gbk(const std::string& utf8, const char* what) {
    auto converted = text::utf8ToGbk(utf8);
    if (!converted)
        throw std::invalid_argument(std::string(what) + " '" + utf8 + "' cannot be written in GBK");
    return *converted;
}

std::string utf8(const char* gbkText, const char* what) {
    auto converted = text::gbkToUtf8(gbkText ? gbkText : "");
    if (!converted) throw std::runtime_error(std::string("the module's ") + what + " is not GBK text");
    return *converted;
}

template <class F> F as(void* symbol) {
    return reinterpret_cast<F>(symbol);
}

} // namespace

ModuleLibrary::ModuleLibrary(const std::string& file) {
    std::string error;
    handle_ = suite::openLibrary(file, error);
    if (!handle_) throw std::runtime_error("cannot load the module: " + error);
    try {
        下发任务_ = as<decltype(下发任务_)>(resolve("外部接口_下发任务"));
        显示并选中_ = as<decltype(显示并选中_)>(resolve("外部接口_显示并选中"));
        调用dll_ = as<decltype(调用dll_)>(resolve("外部接口_调用dll"));
        取版本信息_ = as<decltype(取版本信息_)>(resolve("系统接口_取版本信息"));
        取接口信息_ = as<decltype(取接口信息_)>(resolve("系统接口_取接口信息"));
    } catch (...) {
        suite::closeLibrary(handle_);
        throw;
    }
}

ModuleLibrary::~ModuleLibrary() {
    suite::closeLibrary(handle_);
}

void* ModuleLibrary::resolve(const char* utf8Name) {
    void* symbol = suite::findFunction(handle_, gbk(utf8Name, "the export name").c_str());
    if (!symbol) throw std::runtime_error(std::string("the module does not export ") + utf8Name);
    return symbol;
}

HostInt ModuleLibrary::下发任务(HostInt conn, const std::string& employee, const std::string& menu) {
    return 下发任务_(conn, gbk(employee, "the employee number").c_str(),
                     gbk(menu, "the menu number").c_str());
}

HostInt ModuleLibrary::显示并选中(HostInt conn, const std::string& employee, const std::string& menu,
                                  HostInt id) {
    return 显示并选中_(conn, gbk(employee, "the employee number").c_str(),
                       gbk(menu, "the menu number").c_str(), id);
}

void ModuleLibrary::调用dll(HostInt conn, const std::string& employee, const std::string& menu,
                            const std::string& flag, const std::vector<std::string>& extraTexts) {
    // The extra texts travel back to back, each with its terminating zero.
    std::string packed;
    for (const std::string& t : extraTexts)
        packed += gbk(t, "the extra text") + '\0';
    const HostInt address = extraTexts.empty() ? 0 : reinterpret_cast<HostInt>(packed.data());
    调用dll_(conn, gbk(employee, "the employee number").c_str(), gbk(menu, "the menu number").c_str(),
             gbk(flag, "the flag").c_str(), address, int(extraTexts.size()));
}

std::string ModuleLibrary::取版本信息() {
    return utf8(取版本信息_(), "version text");
}

std::string ModuleLibrary::取接口信息() {
    return utf8(取接口信息_(), "interface text");
}

} // namespace host
