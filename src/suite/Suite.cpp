#include "suite/Suite.h"

#include "store/ConnectionState.h"
#include "store/Text.h"
#include "suite/SiblingLibrary.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <tuple>
#include <type_traits>

namespace suite {

namespace {

// The C type of each service type at the library boundary: texts as zero-terminated GBK.
template <class T> struct CType { using type = T; };
template <> struct CType<std::string> { using type = const char*; };

// An argument converted for the call; a text that GBK cannot hold stops the call.
template <class T> struct Carried {
    T value;
    bool ok() const { return true; }
    T get() const { return value; }
};
template <> struct Carried<std::string> {
    std::optional<std::string> gbk;
    bool ok() const { return gbk.has_value(); }
    const char* get() const { return gbk->c_str(); }
};

Carried<std::string> carry(const std::string& s) {
    return {text::utf8ToGbk(s)};
}
template <class T> Carried<T> carry(T v) {
    return {v};
}

void* resolve(const char* sibling, const char* name) {
    std::string error;
    void* library = openSibling(sibling, error);
    if (!library) {
        std::cerr << "suite: cannot load " << sibling << ": " << error << "\n";
        return nullptr;
    }
    const auto symbol = text::utf8ToGbk(name);
    void* fn = symbol ? findFunction(library, symbol->c_str()) : nullptr;
    if (!fn) std::cerr << "suite: " << libraryFile(sibling) << " has no function " << name << "\n";
    return fn;
}

#ifdef TASK_CHECK_STACK
extern "C" int checked_call(void* fn, int count, const std::uint32_t* args, std::uint32_t* result);

template <class T> std::uint32_t word(T v) {
    if constexpr (std::is_pointer_v<T>)
        return std::uint32_t(reinterpret_cast<std::uintptr_t>(v));
    else
        return std::uint32_t(v);
}

// Test builds of the Windows DLL call every service through checked_call, which tells whether the
// service removed its arguments from the stack, as the Windows API convention has it. A service of
// another convention corrupts the caller's stack without a sign, so a mismatch stops the program.
template <class Fn, class... C> auto callService(Fn fn, const char* name, C... args) {
    using R = std::invoke_result_t<Fn, C...>;
    const std::uint32_t words[] = {word(args)..., 0};
    std::uint32_t result = 0;
    if (const int left = checked_call(reinterpret_cast<void*>(fn), int(sizeof...(C)), words, &result)) {
        std::cerr << "suite: " << name << " left " << left << " bytes on the stack\n";
        std::abort();
    }
    if constexpr (std::is_pointer_v<R>)
        return reinterpret_cast<R>(result);
    else if constexpr (!std::is_void_v<R>)
        return static_cast<R>(result);
}
#else
template <class Fn, class... C> auto callService(Fn fn, const char*, C... args) {
    return fn(args...);
}
#endif

bool isQuery(std::string_view service) {
    return service == "外部接口_单项查询" || service == "外部接口_多项查询";
}

// The connection a service works on: its first argument when that is one.
template <class... A> store::Connection connectionOf(const A&...) {
    return nullptr;
}
template <class... A> store::Connection connectionOf(const HostInt& conn, const A&...) {
    return reinterpret_cast<store::Connection>(conn);
}

// Makes the entry look its library function up at the first call. It answers the failure value (0,
// the empty text) when the function is missing or an argument cannot be sent, and, for a service on
// the connection, when the connection has been lost: the services are the one way the module reaches
// the database, so nothing more is sent on a dead connection, and each call's error is looked at.
template <class R, class... A>
void bind(std::function<R(A...)>& entry, const char* sibling, const char* name) {
    using Fn = typename CType<R>::type(SUITE_CALL*)(typename CType<std::remove_cvref_t<A>>::type...);
    entry = [sibling, name, fn = Fn(nullptr), looked = false](A... args) mutable -> R {
        const store::Connection conn = connectionOf(args...);
        if (store::connectionLost(conn)) {
            if (isQuery(name)) store::noteFailedRead();
            return R();
        }
        if (!looked) {
            fn = reinterpret_cast<Fn>(resolve(sibling, name));
            looked = true;
        }
        if (!fn) return R();
        auto carried = std::make_tuple(carry(args)...);
        if (!std::apply([](const auto&... c) { return (c.ok() && ...); }, carried)) return R();
        const auto call = [&] {
            return std::apply([&](const auto&... c) { return callService(fn, name, c.get()...); }, carried);
        };
        // A query service's empty answer with an error on the connection is a read that failed.
        const auto noteAnswer = [&](bool empty) {
            if (store::noteLastError(conn) != 0 && empty && isQuery(name)) store::noteFailedRead();
        };
        if constexpr (std::is_void_v<R>) {
            call();
            store::noteLastError(conn);
        } else if constexpr (std::is_same_v<R, std::string>) {
            const char* result = call();
            noteAnswer(!result || !*result);
            return result ? text::gbkToUtf8(result).value_or(std::string()) : std::string();
        } else {
            const R result = call();
            noteAnswer(result == R());
            return result;
        }
    };
}

store::Connection connectionOf(HostInt conn) {
    return reinterpret_cast<store::Connection>(conn);
}

// Every statement of the module, and every read that locks, waits for another user's row lock a few
// seconds at most, and that for itself alone: the host's session keeps its settings.
void shortLockWaits(Services& s) {
    s.执行语句 = [bound = s.执行语句](HostInt conn, const std::string& sql) {
        return bound(conn, store::withShortLockWait(connectionOf(conn), sql));
    };
    const auto locking = [](HostInt conn, const std::string& sql) {
        return store::isLockingRead(sql) ? store::withShortLockWait(connectionOf(conn), sql) : sql;
    };
    s.单项查询 = [bound = s.单项查询, locking](HostInt conn, const std::string& sql,
                                               const std::string& field) {
        return bound(conn, locking(conn, sql), field);
    };
    s.多项查询 = [bound = s.多项查询, locking](HostInt conn, const std::string& sql) {
        return bound(conn, locking(conn, sql));
    };
}

Services bindings() {
    Services s;
    bind(s.错误报告, "BASE_SERVICES.dll", "外部接口_错误报告");
    bind(s.日志报告, "base_services.dll", "外部接口_日志报告");
    bind(s.开始事务, "base_services.dll", "外部接口_开始事务");
    bind(s.保存事务, "base_services.dll", "外部接口_保存事务");
    bind(s.回滚事务, "base_services.dll", "外部接口_回滚事务");
    bind(s.版本需求检查, "common_services.dll", "外部接口_版本需求检查");
    bind(s.取主标题, "common_services.dll", "外部接口_取主标题");
    bind(s.取副标题, "common_services.dll", "外部接口_取副标题");
    bind(s.取权限, "common_services.dll", "外部接口_取权限");
    bind(s.是否有某权限, "common_services.dll", "外部接口_是否有某权限");
    bind(s.信息框, "common_services.dll", "外部接口_信息框");
    bind(s.执行语句, "common_services.dll", "外部接口_执行语句");
    bind(s.单项查询, "common_services.dll", "外部接口_单项查询");
    bind(s.多项查询, "common_services.dll", "外部接口_多项查询");
    shortLockWaits(s);
    bind(s.取服务器时间, "common_services.dll", "外部接口_取服务器时间");
    bind(s.取配置, "multi_tools.dll", "外部接口_取配置");
    bind(s.添加人员, "multi_tools.dll", "外部接口_添加人员");
    bind(s.取默认方案编号, "picker.dll", "外部接口_取默认方案编号");
    bind(s.筛选, "picker.dll", "外部接口_筛选");
    bind(s.刷新超表, "picker.dll", "外部接口_刷新超表");
    bind(s.取记录总数, "picker.dll", "外部接口_取记录总数");
    bind(s.通知, "message_alerts.dll", "外部接口_通知");
    bind(s.界面色_取子窗口图片, "skin_colors.dll", "外部接口_界面色_取子窗口图片");
    bind(s.界面色_取工具条图片组, "skin_colors.dll", "外部接口_界面色_取工具条图片组");
    bind(s.界面色_取树型框小图片图片组, "skin_colors.dll", "外部接口_界面色_取树型框小图片图片组");
    bind(s.界面色_取超级按钮图片组, "skin_colors.dll", "外部接口_界面色_取超级按钮图片组");
    bind(s.界面色_取背景颜色, "skin_colors.dll", "外部接口_界面色_取背景颜色");
    bind(s.界面色_取边框颜色, "skin_colors.dll", "外部接口_界面色_取边框颜色");
    bind(s.关于, "about_box.dll", "外部接口_关于");
    bind(s.帮助, "help_viewer.dll", "外部接口_帮助");
    return s;
}

} // namespace

Services& services() {
    static Services s = bindings();
    return s;
}

void resetServices() {
    services() = bindings();
}

} // namespace suite
