// Printing in the Windows build: the print dialog (printer, pages, copies) and the printer's device
// context, set to the table's paper and orientation.
// The forms layer before the system headers, whose macros share its constants' names.
#include "Printer.h"
#include "forms/Forms.h"

#include "PagePainterWin32.h"
#include "store/Utf16.h"

#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <cstring>

namespace report {

using text::wide;

namespace {

constexpr const char* cannotStart = "打印机无法开始打印！";
constexpr const char* noPrinter = "没有可用的打印机！";
constexpr const char* printFailed = "打印失败，打印任务已取消！";

// The Windows paper for ours where it has one; nothing for the Chinese book sizes, which go by size.
short windowsPaper(int paper) {
    switch (paper) {
    case 1:
        return DMPAPER_A3;
    case 3:
        return DMPAPER_A5;
    case 4:
        return DMPAPER_ISO_B4;
    case 5:
        return DMPAPER_B5;
    case 6:
    case 7:
    case 8:
        return 0;
    default:
        return DMPAPER_A4;
    }
}

void applyPage(DEVMODEW& mode, const PageSetup& setup) {
    mode.dmOrientation = setup.orientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.dmFields |= DM_ORIENTATION;
    if (const short paper = windowsPaper(setup.paper)) {
        mode.dmPaperSize = paper;
        mode.dmFields = (mode.dmFields | DM_PAPERSIZE) & ~DWORD(DM_PAPERWIDTH | DM_PAPERLENGTH);
    } else {
        const auto [width, height] = paperSize(setup.paper); // 0.1 mm, as DEVMODE counts
        mode.dmPaperSize = 0;
        mode.dmPaperWidth = short(width);
        mode.dmPaperLength = short(height);
        mode.dmFields = (mode.dmFields | DM_PAPERWIDTH | DM_PAPERLENGTH) & ~DWORD(DM_PAPERSIZE);
    }
}

std::wstring defaultPrinter() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return {};
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) return {};
    name.resize(wcslen(name.c_str()));
    return name;
}

// The printer's own settings with the table's paper and orientation, as its driver completes them;
// empty when the printer cannot be asked.
std::vector<BYTE> printerSettings(const std::wstring& printer, const PageSetup& setup) {
    HANDLE h = nullptr;
    std::wstring name = printer;
    if (!OpenPrinterW(name.data(), &h, nullptr)) return {};
    std::vector<BYTE> settings;
    const LONG size = DocumentPropertiesW(nullptr, h, name.data(), nullptr, nullptr, 0);
    if (size > 0) {
        std::vector<BYTE> own(static_cast<std::size_t>(size));
        auto* mode = reinterpret_cast<DEVMODEW*>(own.data());
        if (DocumentPropertiesW(nullptr, h, name.data(), mode, nullptr, DM_OUT_BUFFER) == IDOK) {
            applyPage(*mode, setup);
            settings.resize(std::size_t(size));
            if (DocumentPropertiesW(nullptr, h, name.data(), reinterpret_cast<DEVMODEW*>(settings.data()),
                                    mode, DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK)
                settings = own;
        }
    }
    ClosePrinter(h);
    return settings;
}

// The pages (clipped to the table's), `copies` times, as one print job; output names a file or is null.
std::string printPages(HDC dc, const Table& table, int from, int to, int copies, const wchar_t* output) {
    const auto pages = table.pages();
    from = std::max(from, 1);
    to = std::min(to, int(pages.size()));
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = L"打印预览";
    doc.lpszOutput = output;
    if (StartDocW(dc, &doc) <= 0) return cannotStart;
    const double k = GetDeviceCaps(dc, LOGPIXELSX) / 254.0;
    // Our page is the whole sheet; the device's starts at its printable area.
    const int x = -GetDeviceCaps(dc, PHYSICALOFFSETX), y = -GetDeviceCaps(dc, PHYSICALOFFSETY);
    for (int copy = 0; copy < std::max(copies, 1); ++copy)
        for (int page = from; page <= to; ++page) {
            if (StartPage(dc) <= 0) {
                AbortDoc(dc);
                return printFailed;
            }
            drawPage(dc, table, pages, page, {k, x, y});
            if (EndPage(dc) <= 0) {
                AbortDoc(dc);
                return printFailed;
            }
        }
    return EndDoc(dc) > 0 ? std::string() : printFailed;
}

HGLOBAL globalCopy(const std::vector<BYTE>& bytes) {
    if (bytes.empty()) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return nullptr;
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

} // namespace

bool onDesktop() {
    return forms::backend().name() == "win32";
}

std::string printToFile(const Table& table, const std::string& path, int from, int to) {
    const std::wstring printer = defaultPrinter();
    if (printer.empty()) return noPrinter;
    std::vector<BYTE> settings = printerSettings(printer, table.source().pageSetup());
    HDC dc = CreateDCW(nullptr, printer.c_str(), nullptr,
                       settings.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(settings.data()));
    if (!dc) return cannotStart;
    const std::wstring file = wide(path);
    const std::string result = printPages(dc, table, from, to, 1, file.c_str());
    DeleteDC(dc);
    return result;
}

std::string printWithDialog(const Table& table, int) {
    const int pageCount = int(table.pages().size());
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    const HWND owner = reinterpret_cast<HWND>(forms::eventWindow());
    dialog.hwndOwner = IsWindow(owner) ? owner : nullptr;
    // The dialog opens on the default printer set to the table's paper and orientation.
    if (const std::wstring printer = defaultPrinter(); !printer.empty())
        dialog.hDevMode = globalCopy(printerSettings(printer, table.source().pageSetup()));
    dialog.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
    dialog.nMinPage = 1;
    dialog.nMaxPage = WORD(std::min(pageCount, 0xffff));
    dialog.nFromPage = 1;
    dialog.nToPage = dialog.nMaxPage;
    dialog.nCopies = 1;
    std::string result;
    if (PrintDlgW(&dialog)) {
        const bool range = dialog.Flags & PD_PAGENUMS;
        result = printPages(dialog.hDC, table, range ? dialog.nFromPage : 1,
                            range ? dialog.nToPage : pageCount, dialog.nCopies, nullptr);
    } else if (const DWORD error = CommDlgExtendedError(); error != 0) {
        result = error == PDERR_NODEVICES || error == PDERR_NODEFAULTPRN ? noPrinter : cannotStart;
    }
    if (dialog.hDC) DeleteDC(dialog.hDC);
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
    return result;
}

} // namespace report
