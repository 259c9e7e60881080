// Exports under the GBK bytes of a Chinese name. With the header that gbk_symbols() generates:
//   extern "C" EXPORTED int SUITE_CALL 外部接口_执行语句(HostInt, const char*) EXPORT_AS(外部接口_执行语句);
#pragma once

#ifdef _WIN32
// The label is the symbol as written: the C prefix '_' of 32-bit Windows, and no @<bytes> suffix.
// The export directive names it as the linker looks it up, without that prefix; the compiler's own
// dllexport would name it with the prefix and the linker would then look for a second one. A DLL
// with such directives exports nothing else (a .def may add ordinals).
#define EXPORTED
#define EXPORT_AS(name)                                                                                      \
    __asm__("_" GBK_SYMBOL_##name);                                                                          \
    __asm__(".section .drectve\n.ascii \" -export:\\\"" GBK_SYMBOL_##name "\\\"\"\n.text")
#else
#define EXPORTED __attribute__((visibility("default")))
#define EXPORT_AS(name) __asm__(GBK_SYMBOL_##name)
#endif
