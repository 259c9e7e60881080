// Exports under the GBK bytes of a Chinese name. With the header that gbk_symbols() generates:
//   extern "C" EXPORTED int SUITE_CALL 外部接口_执行语句(HostInt, const char*) EXPORT_AS(外部接口_执行语句);
#pragma once

#ifdef _WIN32
// A Windows DLL exports what its generated .def names (gbk_symbols): the compiler's export directive
// would look the name up with a second '_' in front.
#define EXPORTED
// The label is the symbol as written: the C prefix '_' of 32-bit Windows, and no @<bytes> suffix.
#define EXPORT_AS(name) __asm__("_" GBK_SYMBOL_##name)
#else
#define EXPORTED __attribute__((visibility("default")))
#define EXPORT_AS(name) __asm__(GBK_SYMBOL_##name)
#endif
