/* A host written apart from the module's code, in C, as a suite host would be: it loads the module
 * DLL by file name, finds each export by its GBK name and by its ordinal, and calls every export
 * through checked_call, which tells whether the callee removed its arguments from the stack.
 *
 *   test_host            checks, prints what fails, exits 1 on any failure
 *   test_host --texts    prints the version text and then the interface text, as the module's bytes */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

int checked_call(void* fn, int count, const unsigned* args, unsigned* result);

static int failures = 0;

static void fail(const char* what) {
    fprintf(stderr, "test_host: %s\n", what);
    ++failures;
}

/* The GBK bytes of the export names, ordinal 1 to 5. */
static const char* const names[] = {
    "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xb5\xf7\xd3\xc3\x64\x6c\x6c",             /* 外部接口_调用dll */
    "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xcf\xc2\xb7\xa2\xc8\xce\xce\xf1",         /* 外部接口_下发任务 */
    "\xcd\xe2\xb2\xbf\xbd\xd3\xbf\xda\x5f\xcf\xd4\xca\xbe\xb2\xa2\xd1\xa1\xd6\xd0", /* 外部接口_显示并选中 */
    "\xcf\xb5\xcd\xb3\xbd\xd3\xbf\xda\x5f\xc8\xa1\xb0\xe6\xb1\xbe\xd0\xc5\xcf\xa2", /* 系统接口_取版本信息 */
    "\xcf\xb5\xcd\xb3\xbd\xd3\xbf\xda\x5f\xc8\xa1\xbd\xd3\xbf\xda\xd0\xc5\xcf\xa2", /* 系统接口_取接口信息 */
};
enum { 调用dll, 下发任务, 显示并选中, 取版本信息, 取接口信息, exportCount };

/* Calls an export and checks that it left the stack as it found it. */
static unsigned call(void* fn, const char* what, int count, const unsigned* args) {
    unsigned result = 0;
    const int left = checked_call(fn, count, args, &result);
    if (left != 0) {
        char line[128];
        snprintf(line, sizeof line, "%s left %d bytes on the stack", what, left);
        fail(line);
    }
    return result;
}

/* A function in the C convention, which leaves its arguments to the caller: checked_call must see them. */
static unsigned __cdecl leavesItsArguments(unsigned a, unsigned b) {
    return a + b;
}

static unsigned text(const char* s) {
    return (unsigned)(UINT_PTR)s;
}

int main(int argc, char** argv) {
    const int printTexts = argc > 1 && strcmp(argv[1], "--texts") == 0;
    const unsigned two[] = {1, 2};
    unsigned sum = 0;
    if (checked_call((void*)leavesItsArguments, 2, two, &sum) != 8 || sum != 3)
        return fail("checked_call does not see the arguments a callee leaves"), 1;
    HMODULE module = LoadLibraryA("task_dispatch.dll");
    if (!module) {
        fprintf(stderr, "test_host: cannot load task_dispatch.dll (error %lu)\n", GetLastError());
        return 1;
    }
    void* fn[exportCount];
    for (int i = 0; i < exportCount; ++i) {
        fn[i] = (void*)GetProcAddress(module, names[i]);
        if (!fn[i]) fail("an export is missing under its GBK name");
        if ((void*)GetProcAddress(module, MAKEINTRESOURCEA(i + 1)) != fn[i])
            fail("an ordinal does not name the export of its place");
    }
    if (failures) return 1;

    const char* version = (const char*)(UINT_PTR)call(fn[取版本信息], "系统接口_取版本信息", 0, NULL);
    const char* info = (const char*)(UINT_PTR)call(fn[取接口信息], "系统接口_取接口信息", 0, NULL);
    if (!version || !info) return fail("a text export answered nothing"), 1;
    if (printTexts) {
        _setmode(_fileno(stdout), _O_BINARY);
        fputs(version, stdout);
        fputs(info, stdout);
    }
    const unsigned employee = text("0001"), menu = text("0701");
    const unsigned open[] = {0, employee, menu};
    if (call(fn[下发任务], "外部接口_下发任务", 3, open) != 0) fail("外部接口_下发任务 without a connection opened something");
    const unsigned select[] = {0, employee, menu, 12};
    if (call(fn[显示并选中], "外部接口_显示并选中", 4, select) != 0)
        fail("外部接口_显示并选中 without a connection opened something");
    static const char extra[] = "12\0x";
    const unsigned dispatch[] = {0, employee, menu, text(names[显示并选中]), text(extra), 2};
    call(fn[调用dll], "外部接口_调用dll", 6, dispatch);
    const unsigned other[] = {0, employee, menu, text("other"), 0, 0};
    call(fn[调用dll], "外部接口_调用dll", 6, other);
    /* A second call answers the same text. */
    char first[4096];
    snprintf(first, sizeof first, "%s", version);
    const char* again = (const char*)(UINT_PTR)call(fn[取版本信息], "系统接口_取版本信息", 0, NULL);
    if (!again || strcmp(again, first) != 0) fail("系统接口_取版本信息 changed its text");

    if (!FreeLibrary(module)) fail("FreeLibrary failed");
    return failures ? 1 : 0;
}
