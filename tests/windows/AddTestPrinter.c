/* Gives the test prefix a default printer that writes PostScript files, so that print jobs have a
   real printer device context: Wine's PostScript driver with the description file named on the command
   line. Nothing changes when the printer is there already. */
#include <windows.h>
#include <winspool.h>

#include <stdio.h>
#include <wchar.h>

static const wchar_t printerName[] = L"Task Test Printer";
static const wchar_t driverName[] = L"Wine PostScript Driver";
static const wchar_t description[] = L"task-test.ppd";

/* The description goes where the driver looks for its data file and where a driver's files are copied from.
 */
static int placeDescription(const wchar_t* source) {
    wchar_t dir[MAX_PATH], target[MAX_PATH];
    DWORD need = 0;
    if (!GetPrinterDriverDirectoryW(NULL, NULL, 1, (BYTE*)dir, sizeof dir, &need)) return 0;
    swprintf(target, MAX_PATH, L"%ls\\%ls", dir, description);
    if (!CopyFileW(source, target, FALSE)) return 0;
    swprintf(target, MAX_PATH, L"%ls\\3", dir);
    CreateDirectoryW(target, NULL);
    swprintf(target, MAX_PATH, L"%ls\\3\\%ls", dir, description);
    return CopyFileW(source, target, FALSE);
}

/* Written where the system keeps the default printer: SetDefaultPrinterW would also tell every top-level
   window, and wait for the windows of the other tests running meanwhile. */
static int makeDefault(void) {
    static const wchar_t device[] = L"Task Test Printer,winspool,FILE:";
    wchar_t now[256];
    DWORD size = 256;
    if (GetDefaultPrinterW(now, &size) && wcscmp(now, printerName) == 0) return 0;
    if (RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows",
                        L"Device", REG_SZ, device, sizeof device) != ERROR_SUCCESS) {
        fprintf(stderr, "cannot make the printer the default\n");
        return 1;
    }
    return 0;
}

int wmain(int argc, wchar_t** argv) {
    HANDLE printer = NULL;
    if (argc != 2) {
        fprintf(stderr, "usage: add_test_printer <description file>\n");
        return 2;
    }
    if (!OpenPrinterW((wchar_t*)printerName, &printer, NULL)) {
        DRIVER_INFO_3W driver = {0};
        PRINTER_INFO_2W info = {0};
        if (!placeDescription(argv[1])) {
            fprintf(stderr, "cannot place the printer description: %lu\n", GetLastError());
            return 1;
        }
        driver.cVersion = 3;
        driver.pName = (wchar_t*)driverName;
        driver.pDriverPath = L"wineps.drv";
        driver.pConfigFile = L"wineps.drv";
        driver.pDataFile = (wchar_t*)description;
        driver.pDependentFiles = L"\0";
        if (!AddPrinterDriverExW(NULL, 3, (BYTE*)&driver, APD_COPY_NEW_FILES)) {
            fprintf(stderr, "cannot add the printer driver: %lu\n", GetLastError());
            return 1;
        }
        info.pPrinterName = (wchar_t*)printerName;
        info.pDriverName = (wchar_t*)driverName;
        info.pPortName = L"FILE:";
        info.pPrintProcessor = L"WinPrint";
        info.pDatatype = L"RAW";
        printer = AddPrinterW(NULL, 2, (BYTE*)&info);
        if (!printer) {
            fprintf(stderr, "cannot add the printer: %lu\n", GetLastError());
            return 1;
        }
    }
    ClosePrinter(printer);
    return makeDefault();
}
