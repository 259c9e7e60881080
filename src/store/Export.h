// Exports under the GBK bytes of a Chinese name. With the header that gbk_symbols() generates:
//   extern "C" EXPORTED int 外部接口_执行语句(HostInt, const char*) EXPORT_AS(外部接口_执行语句);
#pragma once

#define EXPORTED __attribute__((visibility("default")))
#define EXPORT_AS(name) __asm__(GBK_SYMBOL_##name)
